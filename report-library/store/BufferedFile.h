// One file of the page store or of a report file, written at disk speed: appends are gathered
// in a buffer and go to the system in large blocks. Every write the system refuses is reported
// by the call that made it (an append that found the buffer full, `flush`, `writeAt`), as the
// runtime's disk-full error; bytes the system has not taken stay in the buffer, so nothing an
// earlier call was told is stored gets lost, and a later flush tries them again. Reads by
// position see the buffered tail too. All calls go through the current `FileLayer`.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace folhara {

class BufferedFile {
public:
    static constexpr size_t BufferSize = 64 * 1024;

    BufferedFile() = default;
    ~BufferedFile();  // closes without flushing: whoever needs the bytes flushes first
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    // Opens with the system's open flags (O_RDWR, O_CREAT ...); false, errno telling why, when
    // the system refuses.
    bool open(const QString& path, int flags, int mode = 0600);
    bool isOpen() const { return fd_ >= 0; }
    // Takes the lock that tells other processes a living store holds the file (released when
    // the file closes or the process ends, however it ends). False when a clean-up took the
    // file for a dead store's before the lock: it holds the lock itself, or already removed
    // the file (it removes only what it has locked, so a file locked here stays).
    bool holdLock();
    // Closes; buffered bytes are dropped. False when the system reports an error on closing.
    bool close();
    const QString& path() const { return path_; }

    // Bytes in the file, the buffered ones included.
    int64_t size() const { return written_ + int64_t(buffer_.size()); }

    // Appends at the end. When the bytes do not fit beside those already buffered, the buffer
    // is written first; if the system refuses it, the disk-full error is raised and nothing of
    // this call is stored.
    void append(std::string_view bytes);
    void appendZeros(int64_t count);
    // Text as UTF-16LE, two bytes a character.
    void appendUtf16(QStringView text);
    // Writes the buffer; raises the disk-full error when the system refuses part of it.
    void flush();
    // Writes over bytes already in the file (flushing first); raises like `flush`.
    void writeAt(int64_t offset, std::string_view bytes);
    // Flushes and asks the system to put the file on the disk; raises when it cannot.
    void sync();

    // Copies up to `size` bytes at `offset` into `into`; the number copied (short at the end of
    // the file or when the system fails the read).
    size_t readAt(int64_t offset, char* into, size_t size) const;

private:
    // Writes `size` bytes at `offset`; the number the system took before refusing.
    size_t writeOut(int64_t offset, const char* data, size_t size) const;

    int fd_ = -1;
    QString path_;
    int64_t written_ = 0;  // bytes the system has taken
    std::vector<char> buffer_;
};

}  // namespace folhara
