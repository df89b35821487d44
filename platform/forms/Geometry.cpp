// Colour numbers of the forms runtime.
#include "Geometry.h"

#include <QApplication>
#include <QPalette>

namespace talvex::forms {

QColor colorFromOle(uint32_t ole)
{
    if (ole & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (ole & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);  // window background
        case 0x08: return pal.color(QPalette::Text);  // window text
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x10: return QColor(128, 128, 128);  // button shadow
        case 0x11: return QColor(128, 128, 128);  // grey text
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return QColor(255, 255, 255);  // button highlight
        case 0x15: return QColor(64, 64, 64);     // dark shadow
        case 0x16: return QColor(223, 223, 223);  // light
        case 0x18: return QColor(255, 255, 225);  // tooltip background
        default: return QColor(212, 208, 200);    // button face and the rest
        }
    }
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

uint32_t oleFromColor(const QColor& c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

}  // namespace talvex::forms
