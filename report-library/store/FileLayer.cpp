// The system's file calls, and the switch a test uses to put its own layer in their place.
#include "FileLayer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace folhara {

namespace {
// The default layer, built on first use and kept for the program's life; current() falls back to
// it whenever no layer is installed.
FileLayer& systemLayer()
{
    static FileLayer layer;
    return layer;
}
// Null means the system layer; within this file only ScopedFileLayer sets it.
FileLayer* g_current = nullptr;
}  // namespace

int FileLayer::open(const QByteArray& path, int flags, int mode)
{
    // O_CLOEXEC is added to every open, so the descriptor is closed in any program started by
    // exec.
    return ::open(path.constData(), flags | O_CLOEXEC, mode);
}

ssize_t FileLayer::write(int fd, const char* data, size_t size, int64_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

ssize_t FileLayer::read(int fd, char* data, size_t size, int64_t offset) { return ::pread(fd, data, size, offset); }

int FileLayer::sync(int fd) { return ::fsync(fd); }

int FileLayer::close(int fd) { return ::close(fd); }

int FileLayer::rename(const QByteArray& from, const QByteArray& to)
{
    return ::rename(from.constData(), to.constData());
}

int FileLayer::remove(const QByteArray& path) { return ::unlink(path.constData()); }

FileLayer& FileLayer::current() { return g_current ? *g_current : systemLayer(); }

// Each scope keeps the layer before it, so nested scopes must end in reverse order for the right
// layer to come back.
ScopedFileLayer::ScopedFileLayer(FileLayer& layer) : previous_(g_current) { g_current = &layer; }

ScopedFileLayer::~ScopedFileLayer() { g_current = previous_; }

}  // namespace folhara
