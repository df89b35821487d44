// Removing what dead page stores left in the temporary folder.
#include "StaleStoreFiles.h"

#include "win/System.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace folhara {

namespace {

const QRegularExpression kStoreFile(QStringLiteral("^qz([dsfp])[0-9A-F]{4}\\.tmp$"));
// A report file being written beside its final name ("name.qzv.1a2b3c").
const QRegularExpression kReportInProgress(QStringLiteral("\\.qzv\\.[0-9a-f]{6}$"),
                                           QRegularExpression::CaseInsensitiveOption);

// Whether a living store holds the file (its lock); a file that cannot be opened counts as held.
bool held(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return true;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

// The names a store's list holds, one quoted name a line.
QStringList listed(const QString& listPath)
{
    QStringList names;
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly)) return names;
    while (!list.atEnd()) {
        QByteArray line = list.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        if (line.startsWith('"') && line.endsWith('"') && line.size() >= 2) line = line.mid(1, line.size() - 2);
        if (!line.isEmpty()) names << QFile::decodeName(line);
    }
    return names;
}

bool oldEnough(const QFileInfo& file, std::chrono::seconds minimumAge)
{
    return file.lastModified().secsTo(QDateTime::currentDateTime()) >= minimumAge.count();
}

}  // namespace

void RemoveStaleStoreFiles(const QString& folder, std::chrono::seconds minimumAge)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    QSet<QString> kept;   // named by a living store's list
    QStringList orphans;  // named by a dead store's list
    QList<QFileInfo> candidates;
    for (const QFileInfo& f : files) {
        const auto m = kStoreFile.match(f.fileName());
        if (!m.hasMatch()) continue;
        const QChar kind = m.captured(1).at(0);
        if (kind == u'p') {
            candidates << f;
            continue;
        }
        if (held(f.absoluteFilePath())) {
            if (kind == u'f')
                for (const QString& name : listed(f.absoluteFilePath())) kept << QFileInfo(name).absoluteFilePath();
            continue;
        }
        if (!oldEnough(f, minimumAge)) continue;
        if (kind == u'f') orphans << listed(f.absoluteFilePath());
        candidates << f;
    }
    // A dead store's pictures and unfinished report file; never a finished report file or
    // anything else a damaged list might name.
    for (const QString& name : orphans) {
        const QFileInfo f(name);
        const bool ours = kStoreFile.match(f.fileName()).hasMatch() || kReportInProgress.match(f.fileName()).hasMatch();
        if (ours && f.isFile() && !f.isSymLink() && !kept.contains(f.absoluteFilePath()) && oldEnough(f, minimumAge))
            QFile::remove(f.absoluteFilePath());
    }
    QSet<QString> named = kept;
    for (const QString& name : orphans) named << QFileInfo(name).absoluteFilePath();
    for (const QFileInfo& f : candidates) {
        if (kept.contains(f.absoluteFilePath())) continue;
        // A picture no list names may belong to a living store whose list could not take its
        // name (a full disk): it waits a day.
        const bool unnamedPicture = f.fileName().startsWith(u"qzp") && !named.contains(f.absoluteFilePath());
        if (!oldEnough(f, unnamedPicture ? std::max<std::chrono::seconds>(minimumAge, std::chrono::hours(24))
                                         : minimumAge))
            continue;
        QFile::remove(f.absoluteFilePath());
    }
}

void RemoveStaleStoreFilesOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    RemoveStaleStoreFiles(talvex::win::GetTempPathA(), std::chrono::minutes(1));
}

}  // namespace folhara
