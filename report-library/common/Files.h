// The report library's files: a new temporary file, whether a file can be read, and names made
// fit for a file.
#pragma once

#include <QString>

namespace folhara {

// A new, empty, uniquely named file in the user's temporary folder that only the user can
// read, its name beginning with the first three characters of the prefix. Fails with the
// invalid-argument error when it cannot be created; with permission denied, described with the
// folder's name, when the user may not write the folder.
QString TempFileName(const QString& prefix);

// The text before its first NUL character (all of it when it holds none).
QString TrimAtNull(const QString& text);

// True when the file can be opened for reading.
bool FileExists(const QString& path);

// Each of / \ : * ? < > | " becomes a space; the length stays.
void RemoveInvalidFileChars(QString& name);

}  // namespace folhara
