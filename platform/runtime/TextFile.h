// Sequential text files as the runtime's Open ... For Input/Output/Append, Line Input and
// Print # use them. The bytes are Windows-1252 (the runtime's ANSI code page): the
// files the program shares with its users and older tools keep reading as before. Lines are
// written ending CR LF; reading takes lines ending CR LF or LF alone, the CR removed.
// An Output or Append file is written whole when it is closed, or not at all: a file given
// up before close() keeps what it held before. Errors carry the runtime's numbers: 53 file not
// found, 76 path not found, 70 permission denied, 75 path/file access error, 62 input past end.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace talvex::runtime {

enum class FileMode { Input, Output, Append };

class TextFile {
public:
    TextFile(const QString& path, FileMode mode);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    FileMode mode() const { return mode_; }
    bool eof() const;                      // no line left to read (Input)
    QString lineInput();                   // the next line without its end; 62 past the end
    void print(const QString& text = {});  // the text and CR LF
    void write(const QString& text);       // the text alone (Print # ending with ";")
    void close();                          // writes an Output or Append file; 75 when that fails

private:
    void requireMode(bool writing) const;

    FileMode mode_;
    QString path_;
    QByteArray content_;  // Input: the whole file; Output/Append: what close() writes
    qsizetype position_ = 0;
    bool open_ = true;
};

// Reads a whole text file as lines, as Line Input gives them.
QStringList readTextLines(const QString& path);
// Writes lines, each ending CR LF, replacing the file whole.
void writeTextLines(const QString& path, const QStringList& lines);

// Removes what writes of `path` left beside it when the process died before finishing them:
// files named `path` followed by "." and six letters or digits (a write in progress), older than
// `minimumAgeSeconds` (a write of another process going on now is younger).
void removeUnfinishedWrites(const QString& path, int minimumAgeSeconds);

}  // namespace talvex::runtime
