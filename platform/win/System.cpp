/*
 * Win32 system calls answered from Qt and POSIX: the temporary folder and uniquely created
 * temporary files, the user's locale number, the primary screen's work area, sleeping, string
 * length, beeps, the save dialog and opening documents. The seam setters can install a save-dialog
 * provider and a document opener, and can silence beeps. While a provider or opener is set,
 * GetSaveFileNameA and ShellExecuteA call it instead of Qt. Beeps go into one shared counter
 * whether or not they sound. GetTempFileNameA draws its numbers from one shared sequence, seeded
 * on its first use.
 */
#include "System.h"

#include "Window.h"

#include "com/Locale.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talvex::win {

namespace {
int g_beeps = 0;
bool g_silentBeep = false;
seam::SaveDialogProvider g_saveDialog;
seam::DocumentOpener g_opener;
uint32_t g_nextUnique = 0;

// Joins the folder, at most three characters of the prefix and the low 16 bits of `unique` as four
// upper-case hex digits, adding a slash when the folder ends in neither separator: folder "/tmp",
// prefix "rept", unique 0x1002A gives "/tmp/rep002A.tmp".
QString tempName(const QString& pathName, const QString& prefix, uint32_t unique)
{
    QString folder = pathName;
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    return folder + prefix.left(3) + QStringLiteral("%1").arg(unique & 0xFFFF, 4, 16, QChar(u'0')).toUpper()
           + QStringLiteral(".tmp");
}

// "Description\0pattern\0..." -> the dialog's filters and the patterns of each.
QStringList dialogFilters(const QString& filter)
{
    // Descriptions and patterns alternate between NULs; the loop takes them in pairs and stops at
    // an empty pair or at a trailing part without its pattern.
    QStringList parts = filter.split(QChar(0));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
        QString pattern = parts[i + 1];
        // The Qt dialog reads patterns separated by blanks: "*.txt;*.csv" becomes "*.txt *.csv".
        pattern.replace(u';', u' ');
        // "PDF (*.pdf)" already shows its pattern; the dialog would show it twice.
        const QString named = QStringLiteral("(%1)").arg(pattern);
        filters << (parts[i].endsWith(named) ? parts[i] : QStringLiteral("%1 %2").arg(parts[i], named));
    }
    return filters;
}

bool realSaveDialog(OPENFILENAMEA& ofn)
{
    const QStringList filters = dialogFilters(ofn.filter);
    QString proposed = ofn.file;
    // A relative proposed name is placed in the initial folder; an absolute one is kept as given.
    if (!ofn.initialDir.isEmpty() && QFileInfo(proposed).isRelative())
        proposed = QDir(ofn.initialDir).filePath(proposed);
    QFileDialog dialog(widgetOf(ofn.hwndOwner), ofn.title, proposed, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, so the overwrite question is about the file that
    // will really be written.
    dialog.setDefaultSuffix(ofn.defExt);
    if (!(ofn.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= filters.size())
        dialog.selectNameFilter(filters[ofn.nFilterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    ofn.file = dialog.selectedFiles().constFirst();
    // A selected filter not found in the list gives indexOf -1, so the index becomes 0.
    ofn.nFilterIndex = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
    return true;
}
}  // namespace

QString userDocumentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

QString GetTempPathA()
{
    QString path = QDir::tempPath();
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

uint32_t GetTempFileNameA(const QString& pathName, const QString& prefix, uint32_t unique, QString& tempFileName)
{
    // A caller's own number is only formatted into a name: no file is created or checked, and its
    // low 16 bits are returned.
    if (unique != 0) {
        tempFileName = tempName(pathName, prefix, unique);
        return unique & 0xFFFF;
    }
    // Seeded on the first call from the clock mixed with the process id.
    if (g_nextUnique == 0)
        g_nextUnique =
            static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch() ^ (static_cast<uint32_t>(::getpid()) << 4));
    // Tries at most 0xFFFF numbers; 0 is skipped because a return of 0 reports failure.
    for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
        uint32_t number = g_nextUnique++ & 0xFFFF;
        if (number == 0) continue;
        const QString name = tempName(pathName, prefix, number);
        // Created exclusively and for the user alone: an existing file or link is never reused.
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            tempFileName = name;
            return number;
        }
        // Any error other than an existing name ends the search, and the caller then gets an empty
        // name and 0.
        if (errno != EEXIST) break;
    }
    tempFileName.clear();
    return 0;
}

uint32_t GetUserDefaultLCID() { return com::Locale::user().lcid; }

void setUserDefaultLCID(uint32_t lcid)
{
    com::Locale locale = com::Locale::user();
    locale.lcid = lcid;
    com::Locale::setUser(locale);
}

BOOL SystemParametersInfoA(uint32_t action, uint32_t param, RECT* rect, uint32_t winIni)
{
    (void)param;
    (void)winIni;
    // Only SPI_GETWORKAREA is answered; `param` and `winIni` play no part.
    if (action != SPI_GETWORKAREA || !rect) return 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    const QRect area = screen->availableGeometry();
    *rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return 1;
}

void Sleep(uint32_t milliseconds) { QThread::msleep(milliseconds); }

int lstrlenA(const QString& text)
{
    // The length stops at the first NUL, where a C string would end.
    const qsizetype nul = text.indexOf(QChar(0));
    return static_cast<int>(nul < 0 ? text.size() : nul);
}

BOOL Beep(uint32_t frequency, uint32_t duration)
{
    (void)frequency;
    (void)duration;
    // Frequency and duration are ignored, so every Beep counts and sounds as a message beep.
    return MessageBeep(0);
}

BOOL MessageBeep(uint32_t type)
{
    (void)type;
    // The count rises even when the beep is silenced, so beepCount reports every beep requested.
    ++g_beeps;
    if (!g_silentBeep) QApplication::beep();
    return 1;
}

int beepCount() { return g_beeps; }

void resetBeepCount() { g_beeps = 0; }

BOOL GetSaveFileNameA(OPENFILENAMEA& ofn)
{
    const bool chosen = g_saveDialog ? g_saveDialog(ofn) : realSaveDialog(ofn);
    if (!chosen) return 0;
    // The title is taken from the chosen path whichever dialog chose it.
    ofn.fileTitle = QFileInfo(ofn.file).fileName();
    return 1;
}

intptr_t ShellExecuteA(HWND hwnd, const QString& operation, const QString& file, const QString& parameters,
                       const QString& directory, int showCmd)
{
    (void)hwnd;
    (void)parameters;
    (void)showCmd;
    // Results above 32 report success, as ShellExecute's do; 2 and 31 are its file-not-found and
    // no-association errors.
    constexpr intptr_t kDone = 42;
    constexpr intptr_t kFileNotFound = 2;
    constexpr intptr_t kNoAssociation = 31;
    // An installed opener gets the file, operation and directory; parameters and the show command
    // reach nobody.
    if (g_opener) return g_opener(file, operation, directory) ? kDone : kFileNotFound;
    // An empty operation counts as "open"; any other verb has no association.
    if (!operation.isEmpty() && operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return kNoAssociation;
    // A relative file is resolved against `directory`.
    const QUrl url = QUrl::fromUserInput(file, directory, QUrl::AssumeLocalFile);
    if (!url.isValid()) return kFileNotFound;
    return QDesktopServices::openUrl(url) ? kDone : kNoAssociation;
}

namespace seam {
void setSaveDialogProvider(SaveDialogProvider provider) { g_saveDialog = std::move(provider); }
void setDocumentOpener(DocumentOpener opener) { g_opener = std::move(opener); }
void setSilentBeep(bool silent) { g_silentBeep = silent; }
}  // namespace seam

}  // namespace talvex::win
