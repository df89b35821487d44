/*
 * Converts Qt key and mouse events into the runtime's key codes, shift and button masks, and
 * converts text between Unicode and Windows-1252. Bytes below 0x80 and from 0xA0 to 0xFF map to
 * the code point of the same value, and only bytes 0x80 to 0x9F go through the 32-entry table.
 * keyAsciiOf builds on toAnsi, so KeyPress codes use the same conversion as strings.
 */
#include "KeyCodes.h"

#include <QKeyEvent>

namespace talvex::uc {

namespace {
// Windows-1252 bytes 0x80-0x9F; 0 marks the bytes the code page leaves undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

// Pass-through ranges return at once; other characters are found by a linear search of the table,
// the byte being 0x80 plus the slot index. Anything not found gives 0.
uint8_t toAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<uint8_t>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0) return static_cast<uint8_t>(0x80 + i);
    return 0;
}

QChar fromAnsi(uint8_t code)
{
    // A table slot holding 0 maps its byte to the code point of the same value, so a byte in this
    // range never turns into U+0000.
    if (code >= 0x80 && code < 0xA0) return kHigh[code - 0x80] ? QChar(kHigh[code - 0x80]) : QChar(char16_t(code));
    return QChar(char16_t(code));
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const uint8_t b = toAnsi(c);
        // A 0 from toAnsi for a non-null character becomes '?', while a real U+0000 stays a zero
        // byte.
        out.append(static_cast<char>(b == 0 && c.unicode() != 0 ? '?' : b));
    }
    return out;
}

QString fromAnsi(const QByteArray& text)
{
    QString out;
    out.reserve(text.size());
    for (const char b : text) out.append(fromAnsi(static_cast<uint8_t>(b)));
    return out;
}

// The bits combine: Shift plus Ctrl gives 1 | 2 = 3.
int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    int16_t s = 0;
    if (modifiers & Qt::ShiftModifier) s |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) s |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) s |= vbAltMask;
    return s;
}

int16_t buttonState(Qt::MouseButtons buttons)
{
    int16_t b = 0;
    if (buttons & Qt::LeftButton) b |= vbLeftButton;
    if (buttons & Qt::RightButton) b |= vbRightButton;
    if (buttons & Qt::MiddleButton) b |= vbMiddleButton;
    return b;
}

// Runs one button through the mask function, so RightButton gives 2 and any button other than
// left, right or middle gives 0.
int16_t buttonOf(Qt::MouseButton button) { return buttonState(Qt::MouseButtons(button)); }

// Qt's letter and digit key values equal the vbKey codes, so A gives 65 unchanged. Keypad digits
// shift into 96–105 (keypad 3 gives 99), and F1 to F24 map in sequence from 112 (F13 gives 124).
// Keys without a mapping give 0.
int16_t keyCodeOf(const QKeyEvent& event)
{
    const int k = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<int16_t>(keypad ? key::vbKeyNumpad0 + (k - Qt::Key_0) : k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<int16_t>(key::vbKeyF1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return key::vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::vbKeyReturn;
    case Qt::Key_Shift: return key::vbKeyShift;
    case Qt::Key_Control: return key::vbKeyControl;
    case Qt::Key_Alt: return key::vbKeyMenu;
    case Qt::Key_Pause: return key::vbKeyPause;
    case Qt::Key_CapsLock: return key::vbKeyCapital;
    case Qt::Key_Escape: return key::vbKeyEscape;
    case Qt::Key_Space: return key::vbKeySpace;
    case Qt::Key_PageUp: return key::vbKeyPageUp;
    case Qt::Key_PageDown: return key::vbKeyPageDown;
    case Qt::Key_End: return key::vbKeyEnd;
    case Qt::Key_Home: return key::vbKeyHome;
    case Qt::Key_Left: return key::vbKeyLeft;
    case Qt::Key_Up: return key::vbKeyUp;
    case Qt::Key_Right: return key::vbKeyRight;
    case Qt::Key_Down: return key::vbKeyDown;
    case Qt::Key_Insert: return key::vbKeyInsert;
    case Qt::Key_Delete: return key::vbKeyDelete;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // For operator keys, the keypad modifier decides between the numeric-keypad code and the
    // main-keyboard code.
    case Qt::Key_Asterisk: return keypad ? key::vbKeyMultiply : 0;
    case Qt::Key_Plus: return keypad ? key::vbKeyAdd : 187;
    case Qt::Key_Minus: return keypad ? key::vbKeySubtract : 189;
    case Qt::Key_Period: return keypad ? key::vbKeyDecimal : 190;
    case Qt::Key_Comma: return keypad ? key::vbKeyDecimal : 188;
    case Qt::Key_Slash: return keypad ? key::vbKeyDivide : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

// Enter, Backspace, Escape, Tab and Delete are fixed first, whatever text the event carries; Ctrl
// changes Backspace to 127 and Enter to 10.
int16_t keyAsciiOf(const QKeyEvent& event)
{
    const int k = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (k) {
    case Qt::Key_Backspace: return (mods & Qt::ControlModifier) ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return (mods & Qt::ControlModifier) ? 10 : 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    // Ctrl without Alt turns letters into control characters (Ctrl+C: 'C' - 'A' + 1 = 3) and gives
    // 0 for most other keys. Ctrl with Alt falls through to the event text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(k - Qt::Key_A + 1);
        if (k == Qt::Key_BracketLeft) return 27;
        if (k == Qt::Key_Backslash) return 28;
        if (k == Qt::Key_BracketRight) return 29;
        return 0;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const QChar c = text.at(0);
    // Otherwise the first character of the text is used: DEL gives 0, and a character outside
    // Windows-1252 gives '?'.
    if (c.unicode() == 0x7F) return 0;
    const uint8_t code = toAnsi(c);
    if (code == 0) return c.unicode() == 0 ? 0 : static_cast<int16_t>('?');
    return code;
}

}  // namespace talvex::uc
