// Keys as the original runtime reported them: virtual key codes for KeyDown/KeyUp, the
// character in the 8-bit Western code page (cp1252) for KeyPress, and the Shift mask
// (1 Shift, 2 Ctrl, 4 Alt).
#pragma once

#include <QChar>
#include <QKeyEvent>
#include <cstdint>

namespace talvex::forms {

namespace vbkey {
inline constexpr int16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                         Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
                         Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112;
}

int16_t keyCodeOf(const QKeyEvent& event);     // 0 when the key has no code
int16_t shiftMaskOf(Qt::KeyboardModifiers modifiers);
// The KeyPress character code of a key event; -1 when the key produces no character.
int keyAsciiOf(const QKeyEvent& event);
// cp1252 byte <-> character.
QChar charFromAnsi(int code);
int ansiFromChar(QChar c);     // '?' (63) for a character outside the code page

}  // namespace talvex::forms
