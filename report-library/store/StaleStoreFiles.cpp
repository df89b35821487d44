// Removing what dead page stores left in the temporary folder.
//
// Every file is reached through the folder's own descriptor and never followed when it is a
// link, so a name another user planted (a link, a file of theirs, a pipe) is passed over and
// nothing outside the folder is touched. A store file counts as dead only while this clean-up
// holds its lock and finds it still under its name: a store locks each file as it makes it and
// gives up a file it could not lock (see `BufferedFile::holdLock`), and it removes its files
// while it still holds their locks, so no store ever loses a file to a clean-up, however young.
// The dead store's files stay locked until they are removed, so two clean-ups never act on one
// dead store.
#include "StaleStoreFiles.h"

#include "win/System.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace folhara {

namespace {

const QRegularExpression kStoreFile(QStringLiteral("^qz([dsfp])[0-9A-F]{4}\\.tmp$"));
// A report file being written beside its final name ("name.qzv.1a2b3c").
const QRegularExpression kReportInProgress(QStringLiteral("\\.qzv\\.[0-9a-f]{6}$"),
                                           QRegularExpression::CaseInsensitiveOption);
// A picture no list names may belong to a living store whose list could not take its name (a
// full disk).
constexpr std::chrono::seconds kUnnamedPictureAge = std::chrono::hours(24);

// One of this user's own regular files under this one name: never a link, another user's file
// or a second name of a file elsewhere.
bool ownFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A store file of the folder, open; closing it lets go of the lock taken on it.
class HeldFile {
public:
    HeldFile(int fd, QString name) : fd_(fd), name_(std::move(name)) {}
    ~HeldFile()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldFile(HeldFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    HeldFile& operator=(HeldFile&&) = delete;

    int fd() const { return fd_; }
    const QString& name() const { return name_; }
    // False while a living store holds the file; a file system without locks counts as held.
    bool lock() const { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    QByteArray readAll() const
    {
        QByteArray bytes;
        char chunk[8192];
        for (ssize_t n; (n = ::read(fd_, chunk, sizeof chunk)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            bytes.append(chunk, n);
        }
        return bytes;
    }

private:
    int fd_;
    QString name_;
};

// The folder, open: its files are looked up inside it by name alone.
class StoreFolder {
public:
    explicit StoreFolder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
        , path_(QDir::cleanPath(QDir(path).absolutePath()))
    {}
    ~StoreFolder()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    QStringList names() const
    {
        QStringList out;
        const int copy = ::dup(fd_);
        if (copy < 0) return out;
        DIR* dir = ::fdopendir(copy);
        if (!dir) {
            ::close(copy);
            return out;
        }
        while (const dirent* entry = ::readdir(dir)) out << QFile::decodeName(entry->d_name);
        ::closedir(dir);
        return out;
    }

    // The file itself, not what a link points at.
    bool stat(const QString& name, struct stat& info) const
    {
        return ::fstatat(fd_, encoded(name), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }

    // One of this user's own files, opened without following a link or waiting on a pipe: the
    // very file `stat` saw.
    std::optional<HeldFile> open(const QString& name) const
    {
        struct stat named {};
        if (!stat(name, named) || !ownFile(named)) return std::nullopt;
        HeldFile file(::openat(fd_, encoded(name), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), name);
        struct stat opened {};
        if (file.fd() < 0 || ::fstat(file.fd(), &opened) != 0 || !ownFile(opened) || !sameFile(named, opened))
            return std::nullopt;
        return file;
    }

    // Whether the folder still holds `file` under its name: another clean-up may have removed
    // it between this one's look and its lock.
    bool stillHolds(const HeldFile& file) const
    {
        struct stat opened {
        }, named{};
        return ::fstat(file.fd(), &opened) == 0 && opened.st_nlink > 0 && stat(file.name(), named)
               && sameFile(named, opened);
    }

    void remove(const QString& name) const { ::unlinkat(fd_, encoded(name), 0); }

    // The names of this folder's files that a list holds; a name elsewhere is no concern of
    // this folder's clean-up.
    QSet<QString> namesListed(const HeldFile& list) const
    {
        QSet<QString> names;
        for (const QString& listed : NamesInStoreList(list.readAll())) {
            const QString path = QDir::cleanPath(listed);
            const qsizetype slash = path.lastIndexOf(u'/');
            if (slash < 0 || !QDir::isAbsolutePath(path)) continue;
            if (path.left(slash > 0 ? slash : 1) == path_) names << path.mid(slash + 1);
        }
        return names;
    }

private:
    static QByteArray encoded(const QString& name) { return QFile::encodeName(name); }

    int fd_;
    QString path_;
};

bool olderThan(const struct stat& info, std::chrono::seconds age)
{
    return std::time(nullptr) - info.st_mtime >= age.count();
}

}  // namespace

QStringList NamesInStoreList(const QByteArray& list)
{
    QStringList names;
    for (QByteArray line : list.split('\n')) {
        while (line.endsWith('\r')) line.chop(1);
        if (line.startsWith('"') && line.endsWith('"') && line.size() >= 2) line = line.mid(1, line.size() - 2);
        if (!line.isEmpty()) names << QFile::decodeName(line);
    }
    return names;
}

void RemoveStaleStoreFiles(const QString& folder)
{
    const StoreFolder dir(folder);
    if (!dir.isOpen()) return;
    QSet<QString> kept;               // named by a living store's list
    QSet<QString> ofDeadStores;       // named by a dead store's list
    std::vector<HeldFile> deadFiles;  // locked by this clean-up until they are removed
    QStringList pictures;
    for (const QString& name : dir.names()) {
        const auto match = kStoreFile.match(name);
        if (!match.hasMatch()) continue;
        const QChar kind = match.captured(1).at(0);
        if (kind == u'p') {
            pictures << name;
            continue;
        }
        std::optional<HeldFile> file = dir.open(name);
        if (!file) continue;
        if (!file->lock()) {
            if (kind == u'f') kept.unite(dir.namesListed(*file));
            continue;
        }
        if (!dir.stillHolds(*file)) continue;
        if (kind == u'f') ofDeadStores.unite(dir.namesListed(*file));
        deadFiles.push_back(std::move(*file));
    }
    // A dead store's pictures and unfinished report file; never a finished report file or
    // anything else a damaged list might name.
    for (const QString& name : ofDeadStores) {
        const auto store = kStoreFile.match(name);
        const bool ours = (store.hasMatch() && store.captured(1) == u"p") || kReportInProgress.match(name).hasMatch();
        struct stat info {};
        if (ours && !kept.contains(name) && dir.stat(name, info) && ownFile(info)) dir.remove(name);
    }
    for (const QString& name : pictures) {
        if (kept.contains(name) || ofDeadStores.contains(name)) continue;
        struct stat info {};
        if (dir.stat(name, info) && ownFile(info) && olderThan(info, kUnnamedPictureAge)) dir.remove(name);
    }
    // Last, the dead stores' own files, still locked: a list goes after the files it names.
    for (const HeldFile& file : deadFiles) dir.remove(file.name());
}

void RemoveStaleStoreFilesOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    RemoveStaleStoreFiles(talvex::win::GetTempPathA());
}

}  // namespace folhara
