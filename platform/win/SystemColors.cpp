#include "SystemColors.h"

namespace talvex::win {

namespace {
// The classic desktop scheme, as 0x00RRGGBB, by system colour index.
constexpr uint32_t kSysColors[] = {
    0xD4D0C8,  // 0 scroll bar
    0x3A6EA5,  // 1 desktop
    0x0A246A,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xD4D0C8,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xD4D0C8,  // 10 active border
    0xD4D0C8,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x0A246A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xD4D0C8,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xD4D0C8,  // 19 inactive caption text
    0xFFFFFF,  // 20 3D highlight
    0x404040,  // 21 3D dark shadow
    0xD4D0C8,  // 22 3D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
    0xB5B5B5,  // 25 (unused)
    0x000080,  // 26 hot-tracked item
    0xA6CAF0,  // 27 gradient active caption
    0xC0C0C0,  // 28 gradient inactive caption
};
}  // namespace

uint32_t sysColorRgb(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kSysColors))) return 0;
    return kSysColors[index];
}

OleColor resolveColor(OleColor color)
{
    if (isSystemColor(color)) {
        const uint32_t rgbValue = sysColorRgb(static_cast<int>(color & 0xFF));
        return rgb((rgbValue >> 16) & 0xFF, (rgbValue >> 8) & 0xFF, rgbValue & 0xFF);
    }
    return color & 0x00FFFFFFu;
}

QRgb toQRgb(OleColor color)
{
    const OleColor c = resolveColor(color);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QColor toQColor(OleColor color) { return QColor::fromRgb(toQRgb(color)); }

OleColor fromQColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

}  // namespace talvex::win
