// The runtime's error number for a file call of the copier that failed: what the system's error
// number means to a host that knows the runtime's file errors (a full disk is "Disk full", a file
// the user may not write is "Permission denied", a missing folder is "Path not found" ...).
#pragma once

#include <cstdint>

namespace talvex::pack {

// Which of the copy's two files the failed call was about: a name that is not there is a missing
// file for the source and a missing folder for the target (a new target is created).
enum class FileRole { Source, Target };

int32_t fileErrorNumber(int systemError, FileRole role);

inline int32_t sourceFileError(int systemError) { return fileErrorNumber(systemError, FileRole::Source); }
inline int32_t targetFileError(int systemError) { return fileErrorNumber(systemError, FileRole::Target); }

}  // namespace talvex::pack
