// Key codes, shift masks and mouse buttons as the runtime delivers them to a control, and
// the conversion of Qt key events into them: KeyDown/KeyUp codes are the vbKey values;
// KeyPress codes are characters of the Windows-1252 code page, control keys included
// (Ctrl+C 3, Ctrl+V 22, Enter 13, Backspace 8, Esc 27).
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace talvex::uc {

namespace key {
inline constexpr int16_t vbKeyBack = 8;
inline constexpr int16_t vbKeyTab = 9;
inline constexpr int16_t vbKeyReturn = 13;
inline constexpr int16_t vbKeyShift = 16;
inline constexpr int16_t vbKeyControl = 17;
inline constexpr int16_t vbKeyMenu = 18;
inline constexpr int16_t vbKeyPause = 19;
inline constexpr int16_t vbKeyCapital = 20;
inline constexpr int16_t vbKeyEscape = 27;
inline constexpr int16_t vbKeySpace = 32;
inline constexpr int16_t vbKeyPageUp = 33;
inline constexpr int16_t vbKeyPageDown = 34;
inline constexpr int16_t vbKeyEnd = 35;
inline constexpr int16_t vbKeyHome = 36;
inline constexpr int16_t vbKeyLeft = 37;
inline constexpr int16_t vbKeyUp = 38;
inline constexpr int16_t vbKeyRight = 39;
inline constexpr int16_t vbKeyDown = 40;
inline constexpr int16_t vbKeyInsert = 45;
inline constexpr int16_t vbKeyDelete = 46;
inline constexpr int16_t vbKey0 = 48;        // ... vbKey9 = 57
inline constexpr int16_t vbKeyA = 65;        // ... vbKeyZ = 90
inline constexpr int16_t vbKeyNumpad0 = 96;  // ... vbKeyNumpad9 = 105
inline constexpr int16_t vbKeyMultiply = 106;
inline constexpr int16_t vbKeyAdd = 107;
inline constexpr int16_t vbKeySubtract = 109;
inline constexpr int16_t vbKeyDecimal = 110;
inline constexpr int16_t vbKeyDivide = 111;
inline constexpr int16_t vbKeyF1 = 112;  // ... vbKeyF12 = 123
}  // namespace key

// Shift argument bits.
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// Button argument bits.
inline constexpr int16_t vbLeftButton = 1;
inline constexpr int16_t vbRightButton = 2;
inline constexpr int16_t vbMiddleButton = 4;

int16_t shiftState(Qt::KeyboardModifiers modifiers);
int16_t buttonState(Qt::MouseButtons buttons);
int16_t buttonOf(Qt::MouseButton button);

// The KeyDown/KeyUp code of a Qt key event (0 when it has none).
int16_t keyCodeOf(const QKeyEvent& event);
// The KeyPress code of a Qt key event (0 when the key produces no character).
int16_t keyAsciiOf(const QKeyEvent& event);

// Windows-1252 conversions of one character (0 / U+0000 when not representable).
uint8_t toAnsi(QChar c);
QChar fromAnsi(uint8_t code);
QByteArray toAnsi(const QString& text);  // unrepresentable characters become '?'
QString fromAnsi(const QByteArray& text);

}  // namespace talvex::uc
