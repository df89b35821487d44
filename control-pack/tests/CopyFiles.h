// Files for the copier's tests in a private temporary folder: written with a byte pattern,
// read back whole, the names the folder holds, and a small disk to fill.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace talvex::pack::test {

struct CopyFolder {
    QTemporaryDir dir;

    CopyFolder() = default;
    // A folder made from `pattern` ("/tmp/name-XXXXXX"): for another user who cannot reach the
    // test run's own temporary folder.
    explicit CopyFolder(const QString& pattern) : dir(pattern) {}

    QString path(const QString& name) const { return dir.filePath(name); }

    // `size` bytes that differ from block to block, so a misplaced block shows.
    static QByteArray pattern(qsizetype size, char salt = 0)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 1024 + salt) & 0xFF);
        return bytes;
    }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return path(name);
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static bool exists(const QString& path) { return QFileInfo::exists(path); }

    // Every name in a folder, links and pipes included, sorted.
    static QStringList names(const QString& folder)
    {
        QStringList out = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        out.sort();
        return out;
    }

    // In a child process only: puts a file system of `kib` KiB on `folder`, seen by this
    // process alone (a mount namespace of its own, through a user namespace when it is not the
    // superuser); it goes when the process ends. False where the system allows neither.
    static bool mountSmallDisk(const QString& folder, int kib)
    {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            const auto put = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
                if (fd >= 0) ::close(fd);
                return ok;
            };
            if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
                || !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return false;
        }
        // Nothing mounted here may reach the parent's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
        const std::string size = "size=" + std::to_string(kib) + "k";
        return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str())
               == 0;
    }
};

}  // namespace talvex::pack::test
