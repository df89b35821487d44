// Files for the copier's tests in a private temporary folder: written with a byte pattern,
// read back whole, and the names the folder holds.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace talvex::pack::test {

struct CopyFolder {
    QTemporaryDir dir;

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
};

}  // namespace talvex::pack::test
