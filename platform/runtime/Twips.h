// Twips, the unit of positions and sizes on forms and controls: 1440 to the inch, so 15 to a
// pixel at the 96 dpi the screens are taken to have. That is the one rule on the screen, whatever
// dots per inch it reports: forms place their controls, drawing surfaces draw and controls size
// and lay out their contents at 15 twips a pixel, so a 16-pixel picture keeps its 16 pixels
// (printers and pages give their own resolution). Turning twips into whole pixels needs a
// rounding rule; the three in use are named here, so each caller says which one it means.
#pragma once

#include <cmath>

namespace talvex::runtime {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPixel = 15;  // at 96 dpi

constexpr int twipsFromPixels(int pixels) { return pixels * TwipsPerPixel; }

// Nearest pixel, halves away from zero: a form places its controls so, the same distance
// either side of the origin.
constexpr int pixelsHalfAwayFromZero(int twips)
{
    return (twips >= 0 ? twips + TwipsPerPixel / 2 : twips - TwipsPerPixel / 2) / TwipsPerPixel;
}

// Nearest pixel, halves to even, as the runtime's conversions round: user controls size their
// windows so.
inline int pixelsHalfEven(double twips) { return static_cast<int>(std::lrint(twips / TwipsPerPixel)); }

// Whole pixels toward zero: fixed dialog layouts written in twips.
constexpr int pixelsTowardZero(int twips) { return twips / TwipsPerPixel; }

// Twips in one unit of the named scale modes: 1 twips, 2 points, 3 pixels, 4 characters (120
// twips wide, 240 high), 5 inches, 6 millimetres, 7 centimetres. Any other mode counts in twips.
constexpr double twipsPerScaleUnit(int scaleMode, bool vertical)
{
    switch (scaleMode) {
    case 2: return TwipsPerInch / 72.0;
    case 3: return TwipsPerPixel;
    case 4: return vertical ? 240.0 : 120.0;
    case 5: return TwipsPerInch;
    case 6: return TwipsPerInch / 25.4;
    case 7: return TwipsPerInch / 2.54;
    default: return 1.0;
    }
}

}  // namespace talvex::runtime
