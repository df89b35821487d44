#include "BlockCopier.h"

#include "FileErrorNumber.h"
#include "ReplacingFile.h"

#include "com/RuntimeError.h"

#include <QFile>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace talvex::pack {

namespace {

namespace errnum {
inline constexpr int32_t InternalError = 51;
}  // namespace errnum

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

QByteArray pathBytes(const QString& path) { return QFile::encodeName(path); }

// Writes all of `size` bytes, carrying on after a partial write.
bool writeAll(int fd, const char* data, int64_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Reads up to `size` bytes; fewer only at the end of the file. -1 on failure.
int64_t readUpTo(int fd, char* data, int64_t size)
{
    int64_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, static_cast<size_t>(size - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += n;
    }
    return got;
}

CopyResult failure(int32_t number) { return CopyResult{number}; }

// The copy goes into a new file beside the target, which takes the target's place only once it
// is complete (ReplacingFile).
CopyResult copyOpenFiles(int in, const CopyTarget& target, int64_t total, int64_t block, CopyProgress& progress)
{
    ReplacingFile out(target);
    if (const int32_t error = out.open()) return failure(error);
    std::vector<char> buffer(static_cast<size_t>(block));
    int64_t copied = 0;
    while (copied < total) {
        const int64_t want = std::min(block, total - copied);
        const int64_t got = readUpTo(in, buffer.data(), want);
        if (got < 0) return failure(sourceFileError(errno));
        // A source that shrank while being copied ends the copy with what it still held.
        if (got == 0) break;
        if (!writeAll(out.handle(), buffer.data(), got)) return failure(targetFileError(errno));
        copied += got;
        progress.copied(copied);
        if (got < want) break;
    }
    return CopyResult{out.commit()};
}

}  // namespace

int64_t blockBytes(int16_t code)
{
    switch (code) {
    case Block_1K: return 1024;
    case Block_5K: return 5120;
    case Block_10K: return 10240;
    default: return 0;
    }
}

int16_t eventErrorNumber(int32_t number)
{
    if (number >= -32768 && number <= 32767) return static_cast<int16_t>(number);
    // A runtime error wrapped as a component error code (facility 0x0A) keeps its number.
    if ((static_cast<uint32_t>(number) & 0xFFFF0000u) == 0x800A0000u) {
        const uint32_t low = static_cast<uint32_t>(number) & 0xFFFFu;
        if (low <= 32767) return static_cast<int16_t>(low);
    }
    return static_cast<int16_t>(errnum::InternalError);
}

CopyResult copyBlocks(const QString& source, const QString& target, int16_t blockSizeCode, CopyProgress& progress)
{
    try {
        // The source first, read-only: a missing source is never created.
        if (source.isEmpty()) return failure(com::err::FileNotFound);
        // Only a regular file is copied. A folder, a pipe, a device or a socket is refused
        // before it is opened: opening a pipe for reading waits for a writer, and reading a
        // device may never end. The open itself cannot wait, and what it opened is checked again
        // in case the name meanwhile went to something else.
        const QByteArray sourcePath = pathBytes(source);
        struct stat named {};
        if (::stat(sourcePath.constData(), &named) != 0) return failure(sourceFileError(errno));
        if (!S_ISREG(named.st_mode)) return failure(com::err::PathFileAccess);
        const Fd in(::open(sourcePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!in.valid()) return failure(sourceFileError(errno));
        struct stat sourceInfo {};
        if (::fstat(in.get(), &sourceInfo) != 0) return failure(sourceFileError(errno));
        if (!S_ISREG(sourceInfo.st_mode)) return failure(com::err::PathFileAccess);
        const int64_t total = sourceInfo.st_size;
        // An empty source is reported as a missing one.
        if (total <= 0) return failure(com::err::FileNotFound);
        const int64_t block = blockBytes(blockSizeCode);
        if (block == 0) return failure(com::err::InvalidUseOfNull);
        if (target.isEmpty()) return failure(com::err::BadFileNameOrNumber);
        // The target is a regular file or a new name: a pipe, a device or a folder is refused
        // before anything is written (a pipe nobody reads would hold the copy for ever). Only
        // looked at, never opened: the copy goes into a new file that replaces it.
        CopyTarget to;
        if (const int32_t error = findCopyTarget(pathBytes(target), to)) return failure(error);
        if (to.exists && !S_ISREG(to.info.st_mode)) return failure(com::err::PathFileAccess);
        // The same file under another name (or the same name): it already holds the copy.
        const bool sameFile = to.exists && to.info.st_dev == sourceInfo.st_dev && to.info.st_ino == sourceInfo.st_ino;
        // A file with other names (hard links) is refused too: a replaced file leaves the old
        // contents under the other names, and one written in place can end half old, half new.
        if (to.exists && !sameFile && to.info.st_nlink > 1) return failure(com::err::PathFileAccess);

        progress.started(total);
        if (sameFile) {
            progress.copied(total);
            return {};
        }
        // A file the user may not write keeps its contents, though the folder would take a new one.
        if (to.exists && ::faccessat(AT_FDCWD, to.path.constData(), W_OK, AT_EACCESS) != 0)
            return failure(targetFileError(errno));
        return copyOpenFiles(in.get(), to, total, block, progress);
    } catch (const com::RuntimeError& e) {
        return failure(e.number());
    } catch (const std::exception&) {
        return failure(errnum::InternalError);
    }
}

}  // namespace talvex::pack
