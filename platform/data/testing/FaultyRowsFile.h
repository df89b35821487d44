// FaultyRowsFile: the temporary file a read-only recordset keeps its rows in, with its Nth write
// or Nth read (counted from the arming) failing on the real I/O path, as FaultyVfs does for the
// database's own files; it also counts what went to the file and came back, so a test sees
// where the rows are. Installed while it lives; one at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace talvex::data::testing {

class FaultyRowsFile {
public:
    enum class Fault {
        None,   // every call passes: only counted
        Write,  // a disk that fills (ENOSPC)
        Read,   // a disk or network that fails a read (EIO)
    };

    // The nth write (or read) from now, 1-based, fails; with `persistent`, every one after it too.
    explicit FaultyRowsFile(Fault fault = Fault::None, int n = 0, bool persistent = false);
    ~FaultyRowsFile();
    FaultyRowsFile(const FaultyRowsFile&) = delete;
    FaultyRowsFile& operator=(const FaultyRowsFile&) = delete;

    int writes() const { return writes_; }  // write calls, the failed ones included
    int reads() const { return reads_; }
    int64_t bytesWritten() const { return bytesWritten_; }
    int failures() const { return failures_; }

private:
    bool failsNow(int count);

    Fault fault_;
    int failAt_;
    bool persistent_;
    int writes_ = 0;
    int reads_ = 0;
    int64_t bytesWritten_ = 0;
    int failures_ = 0;
};

}  // namespace talvex::data::testing
