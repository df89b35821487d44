// Where a copy goes and how it takes the target's place. The target name is followed through
// symbolic links to the file it ends at (a link stays a link; the file it names is replaced).
// The copy is written into a new file beside that file, and only once it is whole and on the disk
// does it get the old file's owner, group and permission bits and take its name: a copy that
// fails part-way leaves the old file as it was and nothing beside it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <sys/stat.h>

namespace talvex::pack {

struct CopyTarget {
    QByteArray path;  // the file the target name ends at, links followed
    bool exists = false;
    struct stat info {};  // of that file, when it exists
};

// Follows `name` to the file it ends at. The runtime's error number when that fails, else 0.
int32_t findCopyTarget(const QByteArray& name, CopyTarget& target);

class ReplacingFile {
public:
    explicit ReplacingFile(const CopyTarget& target) : target_(target) {}
    // A copy not put in place is removed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new, empty file beside the target. The runtime's error number, else 0.
    int32_t open();
    int handle() const { return fd_; }
    // Puts the written copy in the target's place. The runtime's error number, else 0.
    int32_t commit();

private:
    void keepOwnerAndGroup();

    const CopyTarget& target_;
    QByteArray path_;  // of the new file while it is not in place
    int fd_ = -1;
};

}  // namespace talvex::pack
