// SpillFile: an unnamed temporary file, appended to and read back through a window.
#include "SpillFile.h"

#include "DataErrors.h"
#include "Descriptions.h"

#include "com/RuntimeError.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace talvex::data::detail {

namespace {

// Set through seam::setKeptRowsCalls; while a member is empty, writeAt and readAt use pwrite and
// pread.
seam::KeptRowsCalls& testCalls()
{
    static seam::KeptRowsCalls calls;
    return calls;
}

ssize_t writeAt(int fd, const char* bytes, size_t size, int64_t position)
{
    const auto& write = testCalls().write;
    return write ? write(fd, bytes, size, position) : ::pwrite(fd, bytes, size, position);
}

ssize_t readAt(int fd, char* bytes, size_t size, int64_t position)
{
    const auto& read = testCalls().read;
    return read ? read(fd, bytes, size, position) : ::pread(fd, bytes, size, position);
}

}  // namespace

void seam::setKeptRowsCalls(KeptRowsCalls calls) { testCalls() = std::move(calls); }

SpillFile::~SpillFile()
{
    if (fd_ >= 0) ::close(fd_);
}

bool SpillFile::open()
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    if (folder.isEmpty()) return false;  // the temporary folder named is not there
    // O_TMPFILE on the folder makes a file with no directory entry, so the system frees it when
    // the descriptor closes.
    fd_ = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // A file system without unnamed files: a named one, removed at once.
        QByteArray name = folder + "/talvex-rows-XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0) ::unlink(name.constData());
    }
    return fd_ >= 0;
}

int64_t SpillFile::append(const char* bytes, size_t size)
{
    // The file opens on the first append; after any failure, every later append returns -1 without
    // trying again.
    if (unusable_ || (fd_ < 0 && !open())) {
        unusable_ = true;
        return -1;
    }
    for (size_t done = 0; done < size;) {
        // Loops because a write may take fewer bytes than asked; an interrupted call is retried.
        const ssize_t n = writeAt(fd_, bytes + done, size - done, end_ + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // What did go out stays unused: the caller keeps these bytes, and the next ones, itself.
            unusable_ = true;
            return -1;
        }
        done += size_t(n);
    }
    // end_ moves only after the whole run is written, so a failed append leaves earlier positions
    // valid.
    const int64_t at = end_;
    end_ += int64_t(size);
    return at;
}

const char* SpillFile::read(int64_t position, size_t size, size_t ahead)
{
    // With windowStart_ 1000 and windowSize_ 4096, 100 bytes at 4990 are served from the window,
    // while 100 at 5000 are read anew.
    if (position >= windowStart_ && position + int64_t(size) <= windowStart_ + int64_t(windowSize_))
        return window_.data() + (position - windowStart_);
    const size_t want = std::max(size, ahead);
    if (window_.size() < want) window_.resize(want);
    size_t done = 0;
    while (done < want) {
        const ssize_t n = readAt(fd_, window_.data() + done, want - done, position + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the file ends here, so the window may hold fewer than ahead bytes.
        if (n <= 0) break;
        done += size_t(n);
    }
    // The buffer was partly overwritten, so the window is emptied before raising to keep later
    // reads from serving it.
    if (done < size) {
        windowStart_ = -1;
        windowSize_ = 0;
        com::raise(err::DiskOrNetworkError, describe(Description::KeptRowsUnreadable));
    }
    windowStart_ = position;
    windowSize_ = done;
    return window_.data();
}

}  // namespace talvex::data::detail
