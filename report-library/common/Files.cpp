/*
 * Builds temporary file names through the platform's calls and reports their failures as runtime
 * errors, turning a folder the user may not write into a message in the user's language. The other
 * helpers cut a text at its first NUL, test readability by opening the file, and blank out the
 * characters a file name cannot hold.
 */
#include "Files.h"

#include "com/ErrorTexts.h"
#include "com/Locale.h"
#include "com/RuntimeError.h"
#include "win/System.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace folhara {

namespace win = talvex::win;
namespace com = talvex::com;

namespace {

// In the words the report file's save uses for a folder it may not write, in the language of
// the runtime's own descriptions.
QString noPermissionIn(const QString& folder)
{
    // Cleaned and in native separators, so a folder given as C:/Temp/ is shown as C:\Temp.
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // The language follows the user's locale by the runtime's own rule for its descriptions.
    return com::portugueseDescriptions(com::Locale::user().lcid)
               ? QStringLiteral("Não foi possível criar os arquivos temporários do relatório na pasta %1. Não há "
                                "permissão para gravar nesta pasta.")
                     .arg(shown)
               : QStringLiteral("The report's temporary files could not be created in the folder %1. There is no "
                                "permission to write in this folder.")
                     .arg(shown);
}

}  // namespace

QString TempFileName(const QString& prefix)
{
    QString folder = win::GetTempPathA();
    // A folder of fewer than two characters is dropped and passed as empty.
    if (folder.size() < 2) folder.clear();
    QString name;
    if (win::GetTempFileNameA(folder, prefix.left(3), 0, name) == 0) {
        // errno is read at once so no later call can change it; only the access, permission and
        // read-only causes get the folder message, and every other failure raises InvalidCall.
        const int cause = errno;
        if (cause == EACCES || cause == EPERM || cause == EROFS)
            com::raise(com::err::PermissionDenied, noPermissionIn(folder));
        com::raise(com::err::InvalidCall);
    }
    // The platform call fills a buffer, so the name is cut at its first NUL.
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
    // Opening decides, not mere existence: a file that exists but cannot be read gives false;
    // QFile closes it when it goes out of scope.
    return file.open(QIODevice::ReadOnly);
}

void RemoveInvalidFileChars(QString& name)
{
    // Replacing one for one keeps every index valid: "a:b" becomes "a b".
    for (const QChar c : QStringLiteral("/\\:*?<>|\"")) name.replace(c, QLatin1Char(' '));
}

}  // namespace folhara
