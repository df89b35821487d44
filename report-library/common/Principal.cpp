// The shared routines over the platform's system-call stand-ins.
#include "Principal.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "usercontrol/OleDraw.h"
#include "usercontrol/TextBox.h"
#include "win/DeviceContext.h"
#include "win/System.h"

#include <QFile>
#include <cmath>

namespace folhara {

namespace win = talvex::win;
namespace com = talvex::com;

// DT_NOPREFIX is always set; 1 adds right and 2 centre alignment, and wrapping and measuring add
// their own flags.
int32_t DrawTextRect(HDC hDC, RECT& rect, const QString& text, int32_t alignment, bool wordWrap, bool calcOnly)
{
    uint32_t flags = win::DT_NOPREFIX;
    if (alignment == 1) flags |= win::DT_RIGHT;
    else if (alignment == 2) flags |= win::DT_CENTER;
    if (wordWrap) flags |= win::DT_WORDBREAK;
    if (calcOnly) flags |= win::DT_CALCRECT;
    return win::DrawTextA(hDC, text, -1, rect, flags);
}

void GetPrinterOffset(HDC hDC, double& offsetX, double& offsetY)
{
    offsetX = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETX);
    offsetY = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETY);
}

void GetPrintableWidth(HDC hDC, double& offsetX, double& width)
{
    offsetX = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETX);
    width = win::GetDeviceCaps(hDC, win::caps::HORZRES);
}

void GetPrintableHeight(HDC hDC, double& offsetY, double& height)
{
    offsetY = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETY);
    height = win::GetDeviceCaps(hDC, win::caps::VERTRES);
}

int32_t DrawOleObject(const talvex::com::ObjectRef& object, HDC hDC, const RECT& rect)
{
    return win::OleDraw(object, win::DVASPECT_CONTENT, hDC, rect);
}

int32_t SaveDeviceContext(HDC hDC) { return win::SaveDC(hDC); }

int32_t RestoreDeviceContext(HDC hDC, int32_t saved) { return win::RestoreDC(hDC, saved); }

bool GetWorkArea(int32_t& top, int32_t& left, int32_t& width, int32_t& height)
{
    RECT r;
    // The outputs keep their values when the call fails.
    if (!win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &r, 0)) return false;
    top = r.top;
    left = r.left;
    width = r.right - r.left;
    height = r.bottom - r.top;
    return true;
}

void MakeRect(RECT& rect, int32_t top, int32_t left, int32_t height, int32_t width)
{
    rect.left = left;
    rect.top = top;
    rect.right = left + width;
    rect.bottom = top + height;
}

void SplitRect(const RECT& rect, int32_t& top, int32_t& left, int32_t& height, int32_t& width)
{
    top = rect.top;
    left = rect.left;
    height = rect.bottom - rect.top;
    width = rect.right - rect.left;
}

int32_t RoundUp(double value)
{
    // Example: 2.1 gives 3 and -2.9 gives -2; a non-finite ceiling or one outside int32 raises
    // Overflow.
    const double up = std::ceil(value);
    if (!std::isfinite(up) || up > 2147483647.0 || up < -2147483648.0) com::raise(com::err::Overflow);
    return static_cast<int32_t>(up);
}

int32_t SetTransparentMode(HDC hDC, bool transparent)
{
    const int mode = win::GetBkMode(hDC);
    // SetBkMode is called only for a change, so 0 means the mode already matched.
    if (mode == win::OPAQUE && transparent) return win::SetBkMode(hDC, win::TRANSPARENT);
    if (mode != win::OPAQUE && !transparent) return win::SetBkMode(hDC, win::OPAQUE);
    return 0;
}

bool IsFormLoaded(const talvex::forms::Form* form)
{
    for (const talvex::forms::Form* loaded : talvex::forms::Forms::loaded())
        if (loaded == form) return true;
    return false;
}

void OpenDocument(HWND hWnd, const QString& path)
{
    win::ShellExecuteA(hWnd, QStringLiteral("open"), path, QString(), QStringLiteral("C:\\"), win::SW_SHOWNORMAL);
}

QString TempFileName(const QString& prefix)
{
    QString folder = win::GetTempPathA();
    // A folder shorter than two characters is passed as empty; any failure of the name call raises
    // InvalidCall.
    if (folder.size() < 2) folder.clear();
    QString name;
    if (win::GetTempFileNameA(folder, prefix.left(3), 0, name) == 0) com::raise(com::err::InvalidCall);
    return TrimAtNull(name);
}

bool IsPortugueseLocale() { return (win::GetUserDefaultLCID() & 0x3FF) == 22; }

void SetUnitMapping(HDC hDC, int32_t width, int32_t height)
{
    win::SetMapMode(hDC, win::MM_ANISOTROPIC);
    win::SetWindowExtEx(hDC, width, height);
    win::SetViewportExtEx(hDC, width, height);
}

void SetZoomMapping(HDC hDC, int32_t viewportWidth, int32_t viewportHeight, int32_t windowWidth, int32_t windowHeight)
{
    win::SetMapMode(hDC, win::MM_ANISOTROPIC);
    win::SetWindowExtEx(hDC, windowWidth, windowHeight);
    win::SetViewportExtEx(hDC, viewportWidth, viewportHeight);
}

// Negative pauses become 0.
void Pause(int32_t milliseconds) { win::Sleep(static_cast<uint32_t>(std::max(0, milliseconds))); }

QString GetListField(const QString& list, int16_t n)
{
    qsizetype start = 0;
    int count = 0;
    for (;;) {
        ++count;
        const qsizetype comma = list.indexOf(QLatin1Char(','), start);
        // Example: "a,b,c" with n 3 finds no comma after start 4 and gives "c"; an n past the end
        // or below 1 returns "".
        if (count == n) return comma < 0 ? list.mid(start) : list.mid(start, comma - start);
        if (comma < 0) break;
        start = comma + 1;
    }
    return {};
}

// NaN gives 0.
double NotNegative(double value) { return value >= 0 ? value : 0; }

QString TrimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The list holds NUL-separated description/pattern pairs; entry index counts from 1 and takes
// parts 2(index−1) and 2(index−1)+1.
QString GetFilterEntry(const QString& filter, int32_t index)
{
    if (filter.isEmpty() || index < 1) return {};
    const QStringList parts = filter.split(QChar(0));
    const qsizetype d = qsizetype(index - 1) * 2;
    // Example: "Text\0*.txt\0All\0*.*\0\0" splits into Text, *.txt, All, *.*, "" and ""; index 2
    // gives "All\0*.*", index 3 meets the empty closing pair and gives "", and index 4 runs past
    // the end and gives "".
    if (d + 1 >= parts.size()) return {};
    if (parts[d].isEmpty() && parts[d + 1].isEmpty()) return {};  // the closing NUL pair
    return parts[d] + QChar(0) + parts[d + 1];
}

bool ShowSaveDialog(QString& fileName, QString& fileTitle, bool overwritePrompt, QString& filter, int32_t& filterIndex,
                    const QString& initialDir, const QString& title, const QString& defaultExt, int32_t hWndOwner,
                    int32_t& flags)
{
    win::OPENFILENAMEA ofn;
    // The caller's hook and template flags are cleared, and the read-only box is always hidden.
    ofn.flags =
        (static_cast<uint32_t>(flags) & ~(win::OFN_ENABLEHOOK | win::OFN_ENABLETEMPLATE)) | win::OFN_HIDEREADONLY;
    if (overwritePrompt) ofn.flags |= win::OFN_OVERWRITEPROMPT;
    // -1 means no owner window, and the field is left unset.
    if (hWndOwner != -1) ofn.hwndOwner = hWndOwner;
    QString converted = filter;
    // Each '|' and ':' becomes a NUL separator and two NULs end the list.
    converted.replace(QLatin1Char('|'), QChar(0)).replace(QLatin1Char(':'), QChar(0));
    converted += QChar(0);
    converted += QChar(0);
    ofn.filter = converted;
    // The characters are replaced one for one, so the length check that follows sees the caller's
    // length.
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
    // On success every in-out argument takes the dialog's value, and filter narrows to the chosen
    // pair of the converted list.
    if (win::GetSaveFileNameA(ofn)) {
        fileName = TrimAtNull(ofn.file);
        fileTitle = TrimAtNull(ofn.fileTitle);
        flags = static_cast<int32_t>(ofn.flags);
        filterIndex = ofn.nFilterIndex;
        filter = GetFilterEntry(converted, filterIndex);
        return true;
    }
    // A cancel or a failure clears every output and returns false.
    fileName.clear();
    fileTitle.clear();
    filter.clear();
    flags = 0;
    filterIndex = 0;
    return false;
}

bool FileExists(const QString& path)
{
    QFile file(path);
    // Readability, not mere existence, decides the answer.
    return file.open(QIODevice::ReadOnly);
}

void SelectAllText(talvex::uc::TextBox& box)
{
    box.setSelStart(0);
    box.setSelLength(static_cast<int32_t>(box.Text().size()));
}

void RemoveInvalidFileChars(QString& name)
{
    // Each forbidden character becomes a space, and the length stays the same.
    for (const QChar c : QStringLiteral("/\\:*?<>|\"")) name.replace(c, QLatin1Char(' '));
}

}  // namespace folhara
