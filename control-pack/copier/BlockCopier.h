// The file copier's work without a window: copies one file onto another in blocks of 1, 5 or
// 10 KiB and tells its progress after every block. Everything is checked before the target is
// touched: the source must be a regular file with bytes in it and the target a regular file or a
// new name (anything else is refused before it is opened, so a pipe or a device never holds the
// copy up), and the block size one of the three, so a failed check leaves any existing target
// as it was and never creates a file. The copy is written beside the target and replaces it
// only when complete, with the old target's owner, group and permission bits (ReplacingFile): a
// copy that fails part-way leaves the old target whole. A target with other names (hard links)
// is refused, as one name alone cannot be replaced without the others keeping the old contents.
// The target ends exactly as long as what was copied; a copy onto the source itself (the same
// path, or the same file through a link) leaves it alone. Failures come back as the runtime's
// error number (FileErrorNumber), never as an exception.
#pragma once

#include <QString>
#include <cstdint>

namespace talvex::pack {

// TF_BlockSize.
enum BlockSize : int16_t { Block_1K = 1, Block_5K = 2, Block_10K = 3 };

// Bytes of a block size code; 0 for a code that names none.
int64_t blockBytes(int16_t code);

class CopyProgress {
public:
    virtual ~CopyProgress() = default;
    // The source's length, before the first block.
    virtual void started(int64_t totalBytes) = 0;
    // Bytes copied so far, after each block. A runtime error thrown here ends the copy with
    // that error's number.
    virtual void copied(int64_t bytes) = 0;
};

struct CopyResult {
    int32_t error = 0;  // the runtime's error number; 0 when the copy is complete
    bool ok() const { return error == 0; }
};

// The whole percentage `bytes` make of `total` (rounded down; 0 when there is no total).
inline int64_t percentOf(int64_t bytes, int64_t total) { return total > 0 ? bytes * 100 / total : 0; }

// Copies `source` onto `target`; both files are closed when it returns.
CopyResult copyBlocks(const QString& source, const QString& target, int16_t blockSizeCode, CopyProgress& progress);

// The number an Error event carries: a 16-bit integer. A number that does not fit (a
// component error code) is given by its low word when it wraps a runtime number, otherwise as
// the runtime's internal error.
int16_t eventErrorNumber(int32_t number);

}  // namespace talvex::pack
