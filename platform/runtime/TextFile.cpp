/*
 * Backs the runtime's sequential files. A TextFile opened for Input or Append reads the whole file
 * into one byte buffer. Reads hand out lines from a position in that buffer. Output and Append
 * text is gathered in the same buffer and written in one go through a save file at close(). One
 * helper turns open failures into the runtime's error numbers, both at opening and at close. The
 * free functions read or write a whole file through TextFile, and removeUnfinishedWrites clears
 * leftovers lying beside a file.
 */
#include "TextFile.h"

#include "Cp1252.h"
#include "com/RuntimeError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace talvex::runtime {

using namespace talvex::com;

namespace {

// Why a file cannot be opened, as the runtime's error number.
[[noreturn]] void raiseOpenFailure(const QString& path, QFileDevice::FileError error, bool reading)
{
    // The order of the checks sets the number. A missing folder gives 76 before a missing file can
    // give 53, so "no/such/x.txt" opened for Input reports 76. A folder given as the file gives
    // 75.
    const QFileInfo info(path);
    if (!info.dir().exists()) raise(err::PathNotFound, {}, path);
    if (info.isDir()) raise(err::PathFileAccess, {}, path);
    if (reading && !info.exists()) raise(err::FileNotFound, {}, path);
    if (error == QFileDevice::PermissionsError || (info.exists() && !(reading ? info.isReadable() : info.isWritable())))
        raise(err::PermissionDenied, {}, path);
    raise(err::PathFileAccess, {}, path);
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    // A folder is refused before opening, so it goes through raiseOpenFailure and gives 75.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) raiseOpenFailure(path, file.error(), true);
    return file.readAll();
}

}  // namespace

TextFile::TextFile(const QString& path, FileMode mode) : mode_(mode), path_(path)
{
    if (path.isEmpty()) raise(err::BadFileNameOrNumber);
    const QFileInfo info(path);
    switch (mode) {
    case FileMode::Input: content_ = readWhole(path); break;
    case FileMode::Append:
        // Append starts from the old bytes so that close() writes them back ahead of the new text;
        // a missing file starts empty. After that, Append takes the same checks as Output.
        if (info.exists()) content_ = readWhole(path);
        [[fallthrough]];
    case FileMode::Output:
        // Fail now, not at close, when the file cannot be written at all.
        if (!info.dir().exists() || info.isDir() || (info.exists() && !info.isWritable()))
            raiseOpenFailure(path, QFileDevice::NoError, false);
        // A file that does not exist yet must be created at close(), so its folder has to be
        // writable now.
        if (!info.exists() && !QFileInfo(info.absolutePath()).isWritable()) raise(err::PermissionDenied, {}, path);
        break;
    }
}

TextFile::~TextFile() = default;

void TextFile::requireMode(bool writing) const
{
    // Input allows only reads and the other modes only writes; a closed file refuses both.
    if (!open_ || (mode_ == FileMode::Input) == writing) raise(err::BadFileNameOrNumber);
}

bool TextFile::eof() const
{
    requireMode(false);
    return position_ >= content_.size();
}

QString TextFile::lineInput()
{
    requireMode(false);
    if (position_ >= content_.size()) raise(err::InputPastEnd, {}, path_);
    // Example with "one\ntwo\r\n" from 0: the LF is at 3, the next line starts at 4, and the line
    // is "one". From 4: the LF is at 8, the CR at 7 is dropped, and the line is "two". A last line
    // without an LF runs to the end of the buffer.
    qsizetype end = content_.indexOf('\n', position_);
    const qsizetype next = end < 0 ? content_.size() : end + 1;
    if (end < 0) end = content_.size();
    qsizetype stop = end;
    // The stop > position_ test keeps an empty line from looking at the byte before it (index -1
    // at the start of the file). A CR elsewhere in a line is kept.
    if (stop > position_ && content_[stop - 1] == '\r') --stop;
    QString line = fromCp1252(content_.mid(position_, stop - position_));
    position_ = next;
    return line;
}

void TextFile::print(const QString& text)
{
    requireMode(true);
    content_ += toCp1252(text);
    content_ += "\r\n";
}

void TextFile::write(const QString& text)
{
    requireMode(true);
    content_ += toCp1252(text);
}

void TextFile::close()
{
    if (!open_) return;
    // The file is marked closed first, so a close that raises is not attempted again by a second
    // call.
    open_ = false;
    if (mode_ == FileMode::Input) return;
    QSaveFile file(path_);
    // A folder where no temporary file may be made still lets the file itself be rewritten.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) raiseOpenFailure(path_, file.error(), false);
    // A short write or a failed commit gives 75.
    if (file.write(content_) != content_.size() || !file.commit()) raise(err::PathFileAccess, {}, path_);
}

QStringList readTextLines(const QString& path)
{
    TextFile file(path, FileMode::Input);
    QStringList lines;
    while (!file.eof()) lines << file.lineInput();
    return lines;
}

void writeTextLines(const QString& path, const QStringList& lines)
{
    TextFile file(path, FileMode::Output);
    for (const QString& line : lines) file.print(line);
    file.close();
}

}  // namespace talvex::runtime

namespace talvex::runtime {

void removeUnfinishedWrites(const QString& path, int minimumAgeSeconds)
{
    const QFileInfo target(path);
    const QRegularExpression unfinished(QStringLiteral("^") + QRegularExpression::escape(target.fileName())
                                        + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDateTime now = QDateTime::currentDateTime();
    // Hidden files are listed too, for a target whose name starts with a dot; symbolic links are
    // never removed. Example: for "init.ini", "init.ini.a1B2c3" matches but "init.ini.bak" does
    // not.
    for (const QFileInfo& f : target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!unfinished.match(f.fileName()).hasMatch() || f.isSymLink()) continue;
        if (f.lastModified().secsTo(now) < minimumAgeSeconds) continue;
        QFile::remove(f.absoluteFilePath());
    }
}

}  // namespace talvex::runtime
