// The report library's shared routines: thin wrappers over the system's drawing, device, file
// and dialog calls, and a few small computations. They keep no state of their own.
#pragma once

#include "com/Object.h"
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

using talvex::win::HDC;
using talvex::win::HWND;
using talvex::win::RECT;

// Draws `text` into `rect` (device units), or with `calcOnly` only measures it and moves the
// rectangle's right and bottom to fit. Alignment 0 left, 1 right, 2 centre, else left; an
// ampersand is drawn as itself. Returns the text's height.
int32_t DrawTextRect(HDC hDC, RECT& rect, const QString& text, int32_t alignment, bool wordWrap, bool calcOnly);

// The printable area's offset from the sheet's corner and its size, in device pixels.
void GetPrinterOffset(HDC hDC, double& offsetX, double& offsetY);
void GetPrintableWidth(HDC hDC, double& offsetX, double& width);
void GetPrintableHeight(HDC hDC, double& offsetY, double& height);

// Draws the object's content view into the rectangle; the call's status (0: success).
int32_t DrawOleObject(const talvex::com::ObjectRef& object, HDC hDC, const RECT& rect);

int32_t SaveDeviceContext(HDC hDC);                    // 0 on failure
int32_t RestoreDeviceContext(HDC hDC, int32_t saved);  // nonzero on success

// The desktop's work area in pixels; false (outputs untouched) when it cannot be read.
bool GetWorkArea(int32_t& top, int32_t& left, int32_t& width, int32_t& height);

void MakeRect(RECT& rect, int32_t top, int32_t left, int32_t height, int32_t width);
void SplitRect(const RECT& rect, int32_t& top, int32_t& left, int32_t& height, int32_t& width);
// The smallest whole number not below the value.
int32_t RoundUp(double value);

// Switches the background mode between opaque and transparent; the previous mode when it
// changed, else 0.
int32_t SetTransparentMode(HDC hDC, bool transparent);

// True when the form is one of the loaded forms (compared by identity).
bool IsFormLoaded(const talvex::forms::Form* form);

// Opens a document or an address with the system's default action.
void OpenDocument(HWND hWnd, const QString& path);

// A new, empty, uniquely named file in the user's temporary folder that only the user can
// read, its name beginning with the first three characters of the prefix. Fails with the
// invalid-argument error when it cannot be created.
QString TempFileName(const QString& prefix);

bool IsPortugueseLocale();

// Anisotropic mappings: one logical unit per device unit, or logical (windowWidth,
// windowHeight) onto device (viewportWidth, viewportHeight).
void SetUnitMapping(HDC hDC, int32_t width, int32_t height);
void SetZoomMapping(HDC hDC, int32_t viewportWidth, int32_t viewportHeight, int32_t windowWidth, int32_t windowHeight);

void Pause(int32_t milliseconds);

// The n-th comma-separated field of the list, from 1; "" when there is none.
QString GetListField(const QString& list, int16_t n);
double NotNegative(double value);

// The Save As dialog. True when a name was chosen (fileName, fileTitle, filter, filterIndex and
// flags then describe the choice); otherwise they are cleared.
bool ShowSaveDialog(QString& fileName, QString& fileTitle, bool overwritePrompt, QString& filter, int32_t& filterIndex,
                    const QString& initialDir, const QString& title, const QString& defaultExt, int32_t hWndOwner,
                    int32_t& flags);
// The index-th description/pattern pair of a NUL-separated filter, from 1.
QString GetFilterEntry(const QString& filter, int32_t index);
QString TrimAtNull(const QString& text);
bool FileExists(const QString& path);
void SelectAllText(talvex::uc::TextBox& box);
// Each of / \ : * ? < > | " becomes a space; the length stays.
void RemoveInvalidFileChars(QString& name);

}  // namespace folhara
