// The desktop as the report library's windows see it: the work area, the loaded forms, the
// user's language, a pause, a text box's selection and a document opened by the system.
#pragma once

#include "win/WinTypes.h"

#include <QString>
#include <cstdint>

namespace talvex::uc {
class TextBox;
}
namespace talvex::forms {
class Form;
}

namespace folhara {

using talvex::win::HWND;

// The desktop's work area in pixels; false (outputs untouched) when it cannot be read.
bool GetWorkArea(int32_t& top, int32_t& left, int32_t& width, int32_t& height);

// True when the form is one of the loaded forms (compared by identity).
bool IsFormLoaded(const talvex::forms::Form* form);

// Opens a document or an address with the system's default action.
void OpenDocument(HWND hWnd, const QString& path);

// True when the user's language is Portuguese, of any country.
bool IsPortugueseLocale();

void Pause(int32_t milliseconds);

// Selects the whole text of the box.
void SelectAllText(talvex::uc::TextBox& box);

}  // namespace folhara
