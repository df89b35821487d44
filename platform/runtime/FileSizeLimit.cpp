// The file-size limit's signal, ignored: a write past the limit then fails with EFBIG.
#include "FileSizeLimit.h"

#include <csignal>

namespace talvex::runtime {

void refuseWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace talvex::runtime
