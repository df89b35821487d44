// Reading the first line of init.ini in the encoding its editor wrote.
#include "InitIni.h"

#include "com/RuntimeError.h"
#include "runtime/Cp1252.h"

#include <QFile>
#include <QStringDecoder>

namespace cheques {

using namespace talvex;

namespace {

QString decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return runtime::fromCp1252(bytes);
}

}  // namespace

QString primeiraLinha(const QByteArray& conteudo)
{
    const QString text = decode(conteudo);
    if (text.isEmpty()) com::raise(com::err::InputPastEnd);
    qsizetype end = text.indexOf(u'\n');
    if (end < 0) end = text.size();
    if (end > 0 && text[end - 1] == u'\r') --end;
    return text.left(end);
}

QString lerPrimeiraLinha(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.exists()) com::raise(com::err::FileNotFound, {}, caminho);
    // The runtime's own text, in the user's language (the file system's would be English).
    if (!arquivo.open(QIODevice::ReadOnly)) com::raise(com::err::PathFileAccess, {}, caminho);
    return primeiraLinha(arquivo.readAll());
}

}  // namespace cheques
