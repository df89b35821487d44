// The Windows-1252 code page: the runtime's ANSI code page, used by Asc/Chr and for
// the bytes of every text file the runtime reads or writes. Bytes 0x80-0x9F carry the code
// page's own characters (0x80 is the euro sign); the five bytes it leaves undefined map to the
// control characters of the same value, as the system's converter did.
#pragma once

#include <QByteArray>
#include <QString>

namespace talvex::runtime {

QString fromCp1252(const QByteArray& bytes);
// Characters the code page cannot hold become "?".
QByteArray toCp1252(const QString& text);

// One character: its code (0-255), or -1 when the code page has no such character.
int cp1252Code(QChar c);
QChar cp1252Char(int code);  // code 0-255

}  // namespace talvex::runtime
