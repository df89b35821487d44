// What the process's allocator does with the memory a program frees. A program that prints
// keeps it for its next requests: printing a page to PDF allocates and frees buffers of 16 MB
// (the page's compression), and handed back to the system after every page they cost more in
// system calls and page faults than the page's own drawing.
#pragma once

namespace talvex::runtime {

// Large blocks come from the heap, and freed memory stays there for reuse (up to 128 MB of it
// at the heap's end) instead of going back to the system at once. Called by a program's main
// before anything allocates much. The peak grows by little: a buffer's pages are resident only
// where it was written.
void keepFreedMemory();

}  // namespace talvex::runtime
