// Window handles and the user32 window calls the controls make: active window, focus,
// enabling, window rectangles, cursor position and mouse capture.
//
// Handles: every widget asked for gets a stable non-zero integer for its life; the registry
// maps handles and widgets both ways and forgets a widget when it is destroyed.
//
// Mouse capture is emulated with an application event filter, never with Qt's own mouse grab
// (which would lock a modal dialog opened from a click out of the mouse):
// - while a widget holds the capture, mouse events aimed at any other widget of the same
//   top-level window are delivered to it instead, in its own coordinates;
// - a capture released while a button is still held ends the implicit press grab too: the
//   rest of that drag, its release included, goes to the widget under the pointer;
// - a window blocked by a modal dialog, or a capturing widget hidden, disabled or destroyed,
//   loses the capture, so the dialog gets the mouse.
#pragma once

#include "WinTypes.h"

#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

namespace talvex::win {

// --- handles ---
HWND handleOf(QWidget* widget);  // 0 for null
QWidget* widgetOf(HWND hwnd);    // null when unknown or destroyed

// --- activation and focus ---
// The active top-level window of this application; 0 when another application is active.
HWND GetActiveWindow();
HWND GetFocus();
HWND SetFocus(HWND hwnd);  // returns the window that had the focus (0 on failure)
// Returns nonzero when the window was disabled before the call.
BOOL EnableWindow(HWND hwnd, bool enable);
BOOL IsWindowEnabled(HWND hwnd);

// --- geometry ---
// The window's rectangle on the screen in pixels (right and bottom one past the last pixel).
BOOL GetWindowRect(HWND hwnd, RECT& rect);
BOOL GetCursorPos(POINT& point);

// --- mouse capture ---
HWND SetCapture(HWND hwnd);  // returns the previous capture window
BOOL ReleaseCapture();
HWND GetCapture();

// --- test seams ---
namespace seam {
// Replaces the answer of GetActiveWindow (nullopt: ask Qt again).
void setActiveWindow(std::optional<HWND> hwnd);
// Shorthand: another application is active (GetActiveWindow gives 0) or not.
void setOtherApplicationActive(bool active);
// Fixes the cursor position GetCursorPos reports (nullopt: the last pointer position seen).
void setCursorPos(std::optional<QPoint> globalPos);
}  // namespace seam

// Installs the capture filter and the pointer tracker on the application (done on first use
// of the calls above; the user-control base calls it when a control is attached).
void installInputFilter();

}  // namespace talvex::win
