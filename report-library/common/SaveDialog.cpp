/*
 * Runs the Save As dialog and copies its result back into the caller's variables, and picks one
 * description/pattern pair out of a NUL-separated filter. ShowSaveDialog rewrites the caller's
 * filter into the NUL-separated, double-NUL-ended form the dialog reads. After a choice, it passes
 * that converted string and the chosen index to GetFilterEntry, so `filter` comes back holding
 * only the chosen pair.
 */
#include "SaveDialog.h"

#include "Files.h"
#include "com/RuntimeError.h"
#include "win/System.h"

#include <QStringList>

namespace folhara {

namespace win = talvex::win;
namespace com = talvex::com;

QString GetFilterEntry(const QString& filter, int32_t index)
{
    if (filter.isEmpty() || index < 1) return {};
    // With "Text\0*.txt\0PDF\0*.pdf\0\0" the parts are Text, *.txt, PDF, *.pdf, "", ""; index 2
    // gives d = 2 and returns "PDF\0*.pdf", while index 3 reaches the empty closing pair and
    // returns "".
    const QStringList parts = filter.split(QChar(0));
    const qsizetype d = qsizetype(index - 1) * 2;
    if (d + 1 >= parts.size()) return {};
    if (parts[d].isEmpty() && parts[d + 1].isEmpty()) return {};  // the closing NUL pair
    return parts[d] + QChar(0) + parts[d + 1];
}

bool ShowSaveDialog(QString& fileName, QString& fileTitle, bool overwritePrompt, QString& filter, int32_t& filterIndex,
                    const QString& initialDir, const QString& title, const QString& defaultExt, int32_t hWndOwner,
                    int32_t& flags)
{
    win::OPENFILENAMEA ofn;
    // Hook and template flags from the caller are always dropped, and the read-only box is always
    // hidden, whatever `flags` asks.
    ofn.flags =
        (static_cast<uint32_t>(flags) & ~(win::OFN_ENABLEHOOK | win::OFN_ENABLETEMPLATE)) | win::OFN_HIDEREADONLY;
    if (overwritePrompt) ofn.flags |= win::OFN_OVERWRITEPROMPT;
    // -1 means no owner window; the field then keeps its initial value.
    if (hWndOwner != -1) ofn.hwndOwner = hWndOwner;
    QString converted = filter;
    // '|' and ':' both separate fields, so "Text|*.txt" becomes "Text\0*.txt"; the two NULs added
    // next end the list.
    converted.replace(QLatin1Char('|'), QChar(0)).replace(QLatin1Char(':'), QChar(0));
    converted += QChar(0);
    converted += QChar(0);
    ofn.filter = converted;
    // Invalid characters become spaces before the length check, so the length being checked is
    // unchanged.
    RemoveInvalidFileChars(fileName);
    // The names must fit their 260-character buffers.
    if (fileName.size() > 260 || fileTitle.size() > 260) com::raise(com::err::InvalidCall);
    ofn.file = fileName;
    ofn.fileTitle = fileTitle;
    ofn.nMaxFile = 260;
    ofn.nMaxFileTitle = 260;
    ofn.nFilterIndex = filterIndex;
    ofn.initialDir = initialDir;
    ofn.title = title;
    ofn.defExt = defaultExt;
    if (win::GetSaveFileNameA(ofn)) {
        fileName = TrimAtNull(ofn.file);
        fileTitle = TrimAtNull(ofn.fileTitle);
        flags = static_cast<int32_t>(ofn.flags);
        filterIndex = ofn.nFilterIndex;
        // The caller's filter is replaced by the chosen pair only, taken from the converted
        // string.
        filter = GetFilterEntry(converted, filterIndex);
        return true;
    }
    // On cancel or failure every output is cleared, including flags and filterIndex.
    fileName.clear();
    fileTitle.clear();
    filter.clear();
    flags = 0;
    filterIndex = 0;
    return false;
}

}  // namespace folhara
