#include "FileErrorNumber.h"

#include "com/RuntimeError.h"

#include <cerrno>

namespace talvex::pack {

namespace {
// Runtime file errors that the rest of the system never raises.
inline constexpr int32_t DeviceIO = 57;
inline constexpr int32_t TooManyFiles = 67;
}  // namespace

int32_t fileErrorNumber(int systemError, FileRole role)
{
    switch (systemError) {
    case ENOENT: return role == FileRole::Source ? com::err::FileNotFound : com::err::PathNotFound;
    case ENOTDIR: return com::err::PathNotFound;
    // The runtime's "Permission denied" covers a write-protected disk and a file in use too.
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return com::err::PermissionDenied;
    // A quota and a file-size limit stop the copy as a full disk does.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return com::err::DiskFull;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    case ENAMETOOLONG: return com::err::BadFileNameOrNumber;
    case EIO: return DeviceIO;
    default: return com::err::PathFileAccess;
    }
}

}  // namespace talvex::pack
