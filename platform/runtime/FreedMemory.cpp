// The allocator's settings for freed memory (GNU C library; other libraries keep their own).
#include "FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace talvex::runtime {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // The largest threshold the library takes: blocks below 32 MB come from the heap, and a
    // freed one is not given back while less than 128 MB lies free at the heap's end.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

}  // namespace talvex::runtime
