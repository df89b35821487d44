// FaultyVfs: the system's VFS with one layer between SQLite and each file, counting writes and
// reads.
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <mutex>

namespace talvex::data::testing {

namespace {

// One state is shared by every file of every connection opened through this VFS. Arming a new
// fault replaces it whole.
struct State {
    bool armed = false;
    int failAt = 0;
    FaultyVfs::Fault fault = FaultyVfs::Fault::DiskFull;
    bool persistent = false;
    int counted = 0;
    bool fired = false;
};

State& state()
{
    static State s;
    return s;
}

// Set once, in install, to the default VFS of that moment. Every file method and every VFS method
// forwards to it.
sqlite3_vfs* realVfs = nullptr;

// Our file: the real file's structure follows it in the same allocation.
struct FaultyFile {
    // The wrapper's own structure comes first, so the pointer SQLite hands each method is also a
    // FaultyFile pointer. szOsFile (825) reserves room for the real file's structure right after
    // it.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

enum class Call { Write, OtherWrite, Read };

// Counts one call of the kind the armed fault concerns; true when this one must fail.
bool failsNow(Call call)
{
    State& s = state();
    if (!s.armed) return false;
    // Reads are counted only under ReadError, and writes only under the other faults.
    if ((call == Call::Read) != (s.fault == FaultyVfs::Fault::ReadError)) return false;
    // Under DiskFull, only xWrite is counted and failed, never a truncate or sync. Other write
    // faults count all three kinds.
    if (call == Call::OtherWrite && s.fault == FaultyVfs::Fault::DiskFull) return false;
    if (s.fired && s.persistent) return true;
    if (s.fired) return false;
    // `counted` stops growing once the fault has fired. With failAt 2 under DiskFull, the first
    // xWrite passes (counted 1) and the second returns SQLITE_FULL. Later writes pass, or all fail
    // when persistent, while writesSeen stays 2.
    if (++s.counted < s.failAt) return false;
    s.fired = true;
    return true;
}

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    if (failsNow(Call::Read)) return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    // DiskFull gives SQLITE_FULL; any other write fault gives SQLITE_IOERR_WRITE.
    if (failsNow(Call::Write)) return state().fault == FaultyVfs::Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (failsNow(Call::OtherWrite)) return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags)
{
    if (failsNow(Call::OtherWrite)) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    const auto* m = real(f)->pMethods;
    // The shared-memory methods exist only in version 2 and later method tables. When the real
    // file lacks them, the wrapper answers with the matching error, or with nothing to do for
    // barrier and unmap.
    return m->iVersion >= 2 && m->xShmMap ? m->xShmMap(real(f), region, size, extend, out) : SQLITE_IOERR_SHMMAP;
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    const auto* m = real(f)->pMethods;
    return m->iVersion >= 2 && m->xShmLock ? m->xShmLock(real(f), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void xShmBarrier(sqlite3_file* f)
{
    const auto* m = real(f)->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier) m->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag)
{
    const auto* m = real(f)->pMethods;
    return m->iVersion >= 2 && m->xShmUnmap ? m->xShmUnmap(real(f), deleteFlag) : SQLITE_OK;
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    const auto* m = real(f)->pMethods;
    // When the real file cannot map memory, a null pointer tells SQLite to read the page through
    // xRead instead.
    if (m->iVersion >= 3 && m->xFetch) return m->xFetch(real(f), offset, amount, out);
    *out = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
{
    const auto* m = real(f)->pMethods;
    return m->iVersion >= 3 && m->xUnfetch ? m->xUnfetch(real(f), offset, p) : SQLITE_OK;
}

// This table declares version 3 whatever the real file offers. The version checks in each
// shared-memory and fetch method cover the difference.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<FaultyFile*>(file);
    // The real file's structure sits directly after ours, in the block SQLite allocated with this
    // VFS's szOsFile.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Cleared before the open, so that step 792 can tell whether the real open left methods set.
    f->real->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open: mirror the real one.
    f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return realVfs->xDelete(realVfs, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return realVfs->xAccess(realVfs, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return realVfs->xDlOpen(realVfs, name); }
void xDlError(sqlite3_vfs*, int size, char* out) { realVfs->xDlError(realVfs, size, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) { realVfs->xDlClose(realVfs, handle); }
int xRandomness(sqlite3_vfs*, int size, char* out) { return realVfs->xRandomness(realVfs, size, out); }
int xSleep(sqlite3_vfs*, int microseconds) { return realVfs->xSleep(realVfs, microseconds); }
int xCurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) { return realVfs->xGetLastError(realVfs, size, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs->xCurrentTimeInt64(realVfs, out); }

// Zero-initialized, and filled in once by install.
sqlite3_vfs vfs{};

}  // namespace

void FaultyVfs::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        realVfs = sqlite3_vfs_find(nullptr);
        // Version 2 covers the methods up to xCurrentTimeInt64, all of which are filled in below.
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
        vfs.mxPathname = realVfs->mxPathname;
        vfs.zName = "faulty";
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xDlOpen = xDlOpen;
        vfs.xDlError = xDlError;
        vfs.xDlSym = xDlSym;
        vfs.xDlClose = xDlClose;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // Registered as the default (1), so each connection opened after the first install goes
        // through it.
        if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) std::abort();  // no test could mean what it says
    });
}

void FaultyVfs::failWrite(int n, Fault fault, bool persistent)
{
    install();
    // Arming resets the counter and the fired flag, so every fault counts from this call on.
    state() = State{true, n, fault, persistent, 0, false};
}

// Disarming keeps `counted` and `fired`, so a test can still read them afterwards.
void FaultyVfs::disarm() { state().armed = false; }
int FaultyVfs::writesSeen() { return state().counted; }
bool FaultyVfs::fired() { return state().fired; }

}  // namespace talvex::data::testing
