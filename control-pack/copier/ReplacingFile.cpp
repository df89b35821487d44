#include "ReplacingFile.h"

#include "FileErrorNumber.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace talvex::pack {

namespace {

// The folder part of a path, for a relative link found in it.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

}  // namespace

int32_t findCopyTarget(const QByteArray& name, CopyTarget& target)
{
    // As many links in a row as the system itself follows.
    constexpr int kMostLinks = 40;
    QByteArray path = name;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            // A link to a name not there yet: the copy is created under that name.
            if (errno != ENOENT) return targetFileError(errno);
            target = CopyTarget{path, false, {}};
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = CopyTarget{path, true, info};
            return 0;
        }
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer);
        if (n < 0) return targetFileError(errno);
        const QByteArray next(buffer, n);
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    return targetFileError(ELOOP);
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0) ::close(fd_);
    if (!path_.isEmpty()) ::unlink(path_.constData());
}

int32_t ReplacingFile::open()
{
    // Open to its owner alone until it is whole and has the old file's permission bits; a new
    // target gets the usual ones from the start.
    const mode_t mode = target_.exists ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = target_.path + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            path_ = path;
            return 0;
        }
        if (errno != EEXIST) return targetFileError(errno);
    }
    return targetFileError(EEXIST);
}

void ReplacingFile::keepOwnerAndGroup()
{
    struct stat own {};
    if (::fstat(fd_, &own) != 0) return;
    const uid_t owner = target_.info.st_uid;
    const gid_t group = target_.info.st_gid;
    if (own.st_uid == owner && own.st_gid == group) return;
    // The superuser gives the copy both; anyone else may give it only a group of their own, and
    // otherwise the copy belongs to whoever made it, as any new file does.
    if (::fchown(fd_, owner, group) == 0) return;
    if (own.st_gid != group) (void)::fchown(fd_, static_cast<uid_t>(-1), group);
}

int32_t ReplacingFile::commit()
{
    if (::fsync(fd_) != 0 && errno != EINVAL) return targetFileError(errno);
    if (target_.exists) {
        // Owner first: a change of owner clears the set-id bits the mode then puts back.
        keepOwnerAndGroup();
        if (::fchmod(fd_, target_.info.st_mode & 07777) != 0) return targetFileError(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return targetFileError(errno);
    if (::rename(path_.constData(), target_.path.constData()) != 0) return targetFileError(errno);
    path_.clear();
    return 0;
}

}  // namespace talvex::pack
