// Test file layers: one that counts the writes a store or writer makes, and one that refuses a
// chosen write (after taking half of it, if asked: a short write, then the refusal) and lets
// every write after that through, as a disk that filled and was then given room again.
#pragma once

#include "store/FileLayer.h"

#include <QByteArray>
#include <cerrno>
#include <set>

namespace folhara::test {

class FaultyFileLayer : public FileLayer {
public:
    int failWrite = 0;     // the write call to refuse, from 1; 0: none
    bool partial = false;  // that call takes half its bytes, the next call is refused
    bool failSync = false;
    bool failRename = false;
    int writes = 0;  // write calls so far
    int refused = 0;
    // When set, only writes to files whose path starts with it are counted and refused (the
    // report file and its temporary copy, say, not the store's own list of names).
    QByteArray onlyPathsStartingWith;

    int open(const QByteArray& path, int flags, int mode) override
    {
        const int fd = FileLayer::open(path, flags, mode);
        if (fd >= 0 && !onlyPathsStartingWith.isEmpty() && path.startsWith(onlyPathsStartingWith)) watched_.insert(fd);
        return fd;
    }
    int close(int fd) override
    {
        watched_.erase(fd);
        return FileLayer::close(fd);
    }
    ssize_t write(int fd, const char* data, size_t size, int64_t offset) override
    {
        if (!onlyPathsStartingWith.isEmpty() && watched_.count(fd) == 0)
            return FileLayer::write(fd, data, size, offset);
        ++writes;
        if (failWrite > 0 && writes == failWrite) {
            if (partial && size > 1) return FileLayer::write(fd, data, size / 2, offset);
            return refuse();
        }
        if (failWrite > 0 && partial && writes == failWrite + 1) return refuse();
        return FileLayer::write(fd, data, size, offset);
    }
    int sync(int fd) override { return failSync ? refuse() : FileLayer::sync(fd); }
    int rename(const QByteArray& from, const QByteArray& to) override
    {
        return failRename ? refuse() : FileLayer::rename(from, to);
    }

private:
    std::set<int> watched_;
    int refuse()
    {
        ++refused;
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace folhara::test
