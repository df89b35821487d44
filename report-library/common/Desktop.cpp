/*
 * Thin wrappers over the platform's system calls and the forms list, each turning the call's
 * result into the top/left/width/height, boolean or selection the library's windows use.
 */
#include "Desktop.h"

#include "forms/Form.h"
#include "forms/Forms.h"
#include "usercontrol/TextBox.h"
#include "win/System.h"

#include <algorithm>

namespace folhara {

namespace win = talvex::win;

bool GetWorkArea(int32_t& top, int32_t& left, int32_t& width, int32_t& height)
{
    talvex::win::RECT r;
    // On failure it returns before touching the outputs.
    if (!win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &r, 0)) return false;
    top = r.top;
    left = r.left;
    width = r.right - r.left;
    height = r.bottom - r.top;
    return true;
}

bool IsFormLoaded(const talvex::forms::Form* form)
{
    for (const talvex::forms::Form* loaded : talvex::forms::Forms::loaded())
        if (loaded == form) return true;
    return false;
}

void OpenDocument(HWND hWnd, const QString& path)
{
    // The call's result is ignored, and the working folder is fixed.
    win::ShellExecuteA(hWnd, QStringLiteral("open"), path, QString(), QStringLiteral("C:\\"), win::SW_SHOWNORMAL);
}

bool IsPortugueseLocale() { return (win::GetUserDefaultLCID() & 0x3FF) == 22; }

// Negative durations become 0 instead of wrapping to a huge unsigned wait.
void Pause(int32_t milliseconds) { win::Sleep(static_cast<uint32_t>(std::max(0, milliseconds))); }

void SelectAllText(talvex::uc::TextBox& box)
{
    // A selection from 0 with the text's length covers the whole text.
    box.setSelStart(0);
    box.setSelLength(static_cast<int32_t>(box.Text().size()));
}

}  // namespace folhara
