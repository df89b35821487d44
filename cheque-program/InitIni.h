// init.ini as people write it: its first line names the database folder. Read in whichever
// encoding the editor used: UTF-16 with its byte-order mark, UTF-8 with or without its mark
// (the mark is not part of the folder), or the 8-bit code page when the bytes are not UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

namespace cheques {

// The first line of the text, unchanged but for the line end (LF or CR LF). Raises the
// runtime's "Input past end of file" (62) when the text holds no line at all.
QString primeiraLinha(const QByteArray& conteudo);

// The first line of the file; the file's own errors (53 not found, 75 no access) otherwise.
QString lerPrimeiraLinha(const QString& caminho);

}  // namespace cheques
