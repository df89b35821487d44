// Buffered appends with checked flushes and positioned reads, through the file layer.
#include "BufferedFile.h"

#include "FileLayer.h"

#include "com/RuntimeError.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>

namespace folhara {

namespace com = talvex::com;

BufferedFile::~BufferedFile() { close(); }

bool BufferedFile::open(const QString& path, int flags, int mode)
{
    close();
    path_ = path;
    written_ = 0;
    buffer_.clear();
    buffer_.reserve(BufferSize);
    // Last, so a refusal leaves the system's errno for the caller.
    fd_ = FileLayer::current().open(QFile::encodeName(path), flags, mode);
    return fd_ >= 0;
}

bool BufferedFile::holdLock()
{
    if (fd_ < 0) return false;
    // A file system without locks: no clean-up can lock the file either, so none removes it.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    struct stat info {};
    return ::fstat(fd_, &info) == 0 && info.st_nlink > 0;
}

bool BufferedFile::close()
{
    buffer_.clear();
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return FileLayer::current().close(fd) == 0;
}

size_t BufferedFile::writeOut(int64_t offset, const char* data, size_t size) const
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = FileLayer::current().write(fd_, data + done, size - done, offset + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

void BufferedFile::flush()
{
    if (buffer_.empty()) return;
    if (fd_ < 0) com::raise(com::err::BadFileNameOrNumber);
    const size_t done = writeOut(written_, buffer_.data(), buffer_.size());
    written_ += int64_t(done);
    buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(done));
    if (!buffer_.empty()) com::raise(com::err::DiskFull);
}

void BufferedFile::append(std::string_view bytes)
{
    if (fd_ < 0) com::raise(com::err::BadFileNameOrNumber);
    if (buffer_.size() + bytes.size() > BufferSize) {
        flush();  // reports a refused write before anything of this call is stored
        if (bytes.size() > BufferSize) {
            // Too big for the buffer: straight to the file, stored only when taken whole (a
            // refused part lies beyond the file's size and the next write goes over it).
            if (writeOut(written_, bytes.data(), bytes.size()) != bytes.size()) com::raise(com::err::DiskFull);
            written_ += int64_t(bytes.size());
            return;
        }
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void BufferedFile::appendZeros(int64_t count)
{
    static const char zeros[4096] = {};
    while (count > 0) {
        const auto n = size_t(std::min<int64_t>(count, sizeof zeros));
        append(std::string_view(zeros, n));
        count -= int64_t(n);
    }
}

void BufferedFile::appendUtf16(QStringView text)
{
    const auto* units = reinterpret_cast<const char*>(text.utf16());
    const size_t bytes = size_t(text.size()) * 2;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        append(std::string_view(units, bytes));
    } else {
        std::vector<char> le(bytes);
        for (qsizetype i = 0; i < text.size(); ++i) qToLittleEndian<uint16_t>(text[i].unicode(), le.data() + i * 2);
        append(std::string_view(le.data(), le.size()));
    }
}

void BufferedFile::writeAt(int64_t offset, std::string_view bytes)
{
    flush();
    if (writeOut(offset, bytes.data(), bytes.size()) != bytes.size()) com::raise(com::err::DiskFull);
    written_ = std::max(written_, offset + int64_t(bytes.size()));
}

void BufferedFile::sync()
{
    flush();
    if (FileLayer::current().sync(fd_) != 0) com::raise(com::err::DiskFull);
}

size_t BufferedFile::readAt(int64_t offset, char* into, size_t size) const
{
    if (fd_ < 0 || offset < 0) return 0;
    size_t done = 0;
    // The part the system holds.
    while (done < size && offset + int64_t(done) < written_) {
        const auto want = size_t(std::min<int64_t>(int64_t(size - done), written_ - offset - int64_t(done)));
        const ssize_t n = FileLayer::current().read(fd_, into + done, want, offset + int64_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return done;
        done += size_t(n);
    }
    // The part still in the buffer.
    if (done < size && offset + int64_t(done) >= written_) {
        const auto from = size_t(offset + int64_t(done) - written_);
        if (from < buffer_.size()) {
            const size_t n = std::min(size - done, buffer_.size() - from);
            std::memcpy(into + done, buffer_.data() + from, n);
            done += n;
        }
    }
    return done;
}

}  // namespace folhara
