// Test support for file permissions: while a FilePermissionsApply lives, the calling thread
// obeys the permission bits of files and folders even when the tests run as root (it gives up
// the capabilities that override them, and takes them back on the way out). Lets a test make a
// database file or folder read-only and see what a clerk without the right to write sees.
#pragma once

namespace talvex::data::testing {

class FilePermissionsApply {
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    unsigned savedEffective_ = 0;
    bool changed_ = false;
};

}  // namespace talvex::data::testing
