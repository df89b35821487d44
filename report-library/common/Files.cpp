#include "Files.h"

#include "com/RuntimeError.h"
#include "win/System.h"

#include <QFile>

namespace folhara {

namespace win = talvex::win;
namespace com = talvex::com;

QString TempFileName(const QString& prefix)
{
    QString folder = win::GetTempPathA();
    if (folder.size() < 2) folder.clear();
    QString name;
    if (win::GetTempFileNameA(folder, prefix.left(3), 0, name) == 0) com::raise(com::err::InvalidCall);
    return TrimAtNull(name);
}

QString TrimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool FileExists(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

void RemoveInvalidFileChars(QString& name)
{
    for (const QChar c : QStringLiteral("/\\:*?<>|\"")) name.replace(c, QLatin1Char(' '));
}

}  // namespace folhara
