// FaultyVfs: an SQLite VFS over the system's own, for tests that make the Nth write (or read)
// fail on the real I/O path. Once installed it is the default VFS of the process and passes every
// call through until a test arms a fault; the fault then fires on the Nth write (xWrite, and for
// an I/O error also xSync and xTruncate), or the Nth read for a read error, counted from the
// arming, across the database file and its journal, and either stays (a disk that stays full) or
// passes after one failure.
#pragma once

namespace talvex::data::testing {

class FaultyVfs {
public:
    enum class Fault {
        DiskFull,   // SQLITE_FULL from the write
        IoError,    // SQLITE_IOERR_WRITE / _FSYNC / _TRUNCATE
        ReadError,  // SQLITE_IOERR_READ from the read (reads are counted instead of writes)
    };

    // Registers the VFS as the default (once per process); connections opened from then on use it.
    static void install();

    // The nth write (read, for a read error) from now, 1-based, fails; with `persistent`, every
    // one after it too.
    static void failWrite(int n, Fault fault, bool persistent);
    static void disarm();

    // Writes (reads, for a read error) counted since the fault was armed, and whether it fired.
    static int writesSeen();
    static bool fired();
};

// Arms a fault for a scope and disarms it on the way out.
class ScopedFault {
public:
    ScopedFault(int n, FaultyVfs::Fault fault, bool persistent) { FaultyVfs::failWrite(n, fault, persistent); }
    ~ScopedFault() { FaultyVfs::disarm(); }
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;
};

}  // namespace talvex::data::testing
