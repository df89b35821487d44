// SpillFile: bytes a row store keeps on disk instead of in memory, in a temporary file that has
// no name (nothing is left behind, whatever way the process ends), read back through one window
// that serves neighbouring reads (rows walked in order) from one system call. Internal to the
// data layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace talvex::data::detail {

class SpillFile {
public:
    SpillFile() = default;
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Appends `size` bytes; the position they start at, or -1 when the file cannot take them
    // (no temporary folder, a full disk): the caller keeps them in memory.
    int64_t append(const char* bytes, size_t size);
    // `size` bytes from `position`, valid until the next read; when they are not in the window,
    // it moves there and takes `ahead` bytes (at least `size`, which the file must hold).
    // Raises err::DiskOrNetworkError when the system fails the read.
    const char* read(int64_t position, size_t size, size_t ahead);

private:
    bool open();

    int fd_ = -1;
    bool unusable_ = false;  // the file could not be made or a write failed: nothing more goes in
    int64_t end_ = 0;
    std::vector<char> window_;
    int64_t windowStart_ = -1;  // file position of the window's first byte
    size_t windowSize_ = 0;
};

namespace seam {
// Stand-ins for the file's positioned writes and reads, for tests that make one fail on the real
// path (data/testing/FaultyRowsFile.h). They answer as the system's calls do: -1 with errno set.
struct KeptRowsCalls {
    std::function<ssize_t(int fd, const char* bytes, size_t size, int64_t position)> write;
    std::function<ssize_t(int fd, char* bytes, size_t size, int64_t position)> read;
};
void setKeptRowsCalls(KeptRowsCalls calls);  // empty members: the system's calls
}  // namespace seam

}  // namespace talvex::data::detail
