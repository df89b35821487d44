// Twips, the forms runtime's unit of position and size: 1440 to the inch, so 15 to a pixel
// at the 96 dpi the program was designed for. Colours come as the runtime's 0x00BBGGRR
// numbers, with 0x800000nn naming a system colour.
#pragma once

#include "runtime/Twips.h"

#include <QColor>
#include <QRect>
#include <cstdint>

namespace talvex::forms {

inline constexpr int TwipsPerPixel = runtime::TwipsPerPixel;

constexpr int pixelsFromTwips(int twips) { return runtime::pixelsHalfAwayFromZero(twips); }
constexpr int twipsFromPixels(int pixels) { return runtime::twipsFromPixels(pixels); }
inline QRect pixelRect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return QRect(pixelsFromTwips(leftTwips), pixelsFromTwips(topTwips), pixelsFromTwips(widthTwips),
                 pixelsFromTwips(heightTwips));
}

// 0x00BBGGRR, or a system colour 0x800000nn.
QColor colorFromOle(uint32_t ole);
uint32_t oleFromColor(const QColor& color);

}  // namespace talvex::forms
