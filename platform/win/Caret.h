// The system caret: one per application, owned by one window at a time. The owning widget
// draws it (see paintCaret) over its own content, so a self-drawn control needs no child
// edit window. Hiding is counted: a new caret starts hidden,
// each HideCaret needs a ShowCaret before the caret shows again.
#pragma once

#include "WinTypes.h"

#include <QRect>

class QPainter;
class QWidget;

namespace talvex::win {

BOOL CreateCaret(HWND hwnd, int32_t bitmap, int32_t width, int32_t height);  // bitmap: 0 solid
BOOL SetCaretPos(int32_t x, int32_t y);                                      // pixels of the owning window
BOOL GetCaretPos(POINT& point);
BOOL ShowCaret(HWND hwnd);  // 0 for the current owner
BOOL HideCaret(HWND hwnd);
BOOL DestroyCaret();

struct CaretState {
    HWND owner = 0;
    QRect rect;         // pixels of the owner
    int hideLevel = 0;  // 0: shown
    bool visible() const { return owner != 0 && hideLevel == 0; }
};
CaretState caretState();

// Draws the caret into `painter` when `widget` owns it and it is visible in its blink phase
// (inverts the caret rectangle).
void paintCaret(QWidget* widget, QPainter& painter);

}  // namespace talvex::win
