// The file calls of the page store and the report-file writer, behind one small interface: the
// system's calls by default, or a layer a test installs to make a chosen write fail on the very
// path the store takes. Calls answer as the system's do: -1 with errno set on failure.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace folhara {

class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual int open(const QByteArray& path, int flags, int mode);
    // Positioned writes and reads: the descriptor's own offset is never used.
    virtual ssize_t write(int fd, const char* data, size_t size, int64_t offset);
    virtual ssize_t read(int fd, char* data, size_t size, int64_t offset);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const QByteArray& from, const QByteArray& to);
    virtual int remove(const QByteArray& path);

    // The layer every store and writer uses from now on.
    static FileLayer& current();
};

// Installs a layer for its own lifetime (tests only); the previous one comes back after it.
class ScopedFileLayer {
public:
    explicit ScopedFileLayer(FileLayer& layer);
    ~ScopedFileLayer();
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

private:
    FileLayer* previous_;
};

}  // namespace folhara
