// FaultyRowsFile: the system's positioned writes and reads of the rows' file, counted, one of
// them failing when armed.
#include "FaultyRowsFile.h"

#include "data/SpillFile.h"

#include <cerrno>
#include <unistd.h>

namespace talvex::data::testing {

FaultyRowsFile::FaultyRowsFile(Fault fault, int n, bool persistent) : fault_(fault), failAt_(n), persistent_(persistent)
{
    // Both calls are installed through the seam for as long as this object lives, and each lambda
    // captures `this`. Each call is counted before the fault check, so a failed call still counts.
    // The byte total grows only by what the system reports as written.
    detail::seam::setKeptRowsCalls({
        [this](int fd, const char* bytes, size_t size, int64_t position) -> ssize_t {
            ++writes_;
            if (fault_ == Fault::Write && failsNow(writes_)) {
                errno = ENOSPC;
                return -1;
            }
            const ssize_t n = ::pwrite(fd, bytes, size, position);
            if (n > 0) bytesWritten_ += n;
            return n;
        },
        [this](int fd, char* bytes, size_t size, int64_t position) -> ssize_t {
            ++reads_;
            if (fault_ == Fault::Read && failsNow(reads_)) {
                errno = EIO;
                return -1;
            }
            return ::pread(fd, bytes, size, position);
        },
    });
}

// Clearing the calls here means no lambda reaches this object after it is gone. This is also why
// only one instance can be installed at a time.
FaultyRowsFile::~FaultyRowsFile() { detail::seam::setKeptRowsCalls({}); }

bool FaultyRowsFile::failsNow(int count)
{
    // With failAt_ 3, only the third call fails; with `persistent`, the fourth and later ones fail
    // too. With n 0, no call fails, because counts start at 1.
    const bool fails = count == failAt_ || (persistent_ && failAt_ > 0 && count > failAt_);
    if (fails) ++failures_;
    return fails;
}

}  // namespace talvex::data::testing
