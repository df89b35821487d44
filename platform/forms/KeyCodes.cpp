// Mapping of Qt key events to the original key codes and 8-bit characters.
#include "KeyCodes.h"

namespace talvex::forms {

namespace {
// cp1252 0x80..0x9F; 0 marks an unassigned byte.
constexpr char16_t kHighAnsi[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}

// The argument is cut to its low byte first, so any int maps to one of the 256 code-page bytes.
QChar charFromAnsi(int code)
{
    // Only the low 8 bits count: 0x141 is treated as 0x41 and gives 'A'.
    code &= 0xFF;
    // Bytes 0x80..0x9F are looked up in the table; an entry of 0 falls back to the byte's own code
    // point, so every byte yields some character.
    if (code >= 0x80 && code < 0xA0) return kHighAnsi[code - 0x80] ? QChar(kHighAnsi[code - 0x80]) : QChar(code);
    return QChar(code);
}

int ansiFromChar(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII and 0xA0..0xFF have the same values in the code page and in Unicode, so they pass
    // straight through; only the 0x80..0x9F block needs the table search.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHighAnsi[i] == u) return 0x80 + i;
    // Any other character, such as a CJK ideograph, becomes '?' (63).
    return '?';
}

int16_t shiftMaskOf(Qt::KeyboardModifiers m)
{
    // Bits are 1 Shift, 2 Ctrl, 4 Alt, so Ctrl+Shift gives 3; other modifiers add nothing.
    int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int16_t keyCodeOf(const QKeyEvent& e)
{
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    // Keypad digits report the same Qt key as the main-row digits, so this test must come first:
    // keypad 5 gives 96 + 5 = 101.
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return int16_t(96 + (k - Qt::Key_0));
    // Qt's codes for A..Z and 0..9 equal their upper-case ASCII values and are returned as they
    // are, so a typed 'a' still reports 65.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return int16_t(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return int16_t(k);
    // F-keys are consecutive from F1 = 112, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return int16_t(vbkey::F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return vbkey::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbkey::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbkey::Return;
    case Qt::Key_Shift: return vbkey::Shift;
    case Qt::Key_Control: return vbkey::Control;
    case Qt::Key_Alt: return vbkey::Menu;
    case Qt::Key_Escape: return vbkey::Escape;
    case Qt::Key_Space: return vbkey::Space;
    case Qt::Key_PageUp: return vbkey::PageUp;
    case Qt::Key_PageDown: return vbkey::PageDown;
    case Qt::Key_End: return vbkey::End;
    case Qt::Key_Home: return vbkey::Home;
    case Qt::Key_Left: return vbkey::Left;
    case Qt::Key_Up: return vbkey::Up;
    case Qt::Key_Right: return vbkey::Right;
    case Qt::Key_Down: return vbkey::Down;
    case Qt::Key_Insert: return vbkey::Insert;
    case Qt::Key_Delete: return vbkey::Delete;
    // These keys exist on the keypad and the main block; each place gets its own code, and Plus
    // shares its main-block code with Equal.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    // Any unlisted key reports 0, which the router takes as having no KeyDown or KeyUp.
    default: return 0;
    }
}

int keyAsciiOf(const QKeyEvent& e)
{
    const int k = e.key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return -1;   // focus navigation, never a character
    // With Ctrl held, letters become control characters 1..26 (Ctrl+C gives 3), Ctrl+Enter 10,
    // Ctrl+Backspace 127, and every other Ctrl combination gives no character.
    if (e.modifiers() & Qt::ControlModifier) {
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
        if (k == Qt::Key_Return || k == Qt::Key_Enter) return 10;
        if (k == Qt::Key_Backspace) return 127;
        return -1;
    }
    // Return, Backspace and Escape get fixed codes whatever text the event carries.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Escape) return 27;
    const QString t = e.text();
    if (t.isEmpty()) return -1;
    const QChar c = t.at(0);
    // Control characters other than Backspace, Return and Escape, and DEL below, are no KeyPress
    // character.
    if (c.unicode() < 32 && c.unicode() != 8 && c.unicode() != 13 && c.unicode() != 27) return -1;
    if (c.unicode() == 127) return -1;
    // A printable character is returned as its code-page byte, or 63 when the page lacks it.
    return ansiFromChar(c);
}

}  // namespace talvex::forms
