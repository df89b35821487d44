// Twips, the unit of positions and sizes on forms and controls: 1440 to the inch, so 15 to a
// pixel at the 96 dpi the screens are taken to have. That is the one rule on the screen, whatever
// dots per inch it reports: forms place their controls, drawing surfaces draw and controls size
// and lay out their contents at 15 twips a pixel, so a 16-pixel picture keeps its 16 pixels,
// and texts in points are shown at that resolution too (usercontrol/ScreenFont.h), so they keep
// to the boxes laid out for them (printers and pages give their own resolution). Turning twips into whole pixels needs a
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

// The named scale modes: 0 a scale of the user's own, then the units.
namespace scalemode {
inline constexpr int User = 0, Twips = 1, Points = 2, Pixels = 3, Characters = 4, Inches = 5, Millimeters = 6,
                     Centimeters = 7, Himetric = 8;
}

// The one table of the scale modes' units, which forms, drawing surfaces, printers and the
// report library's lengths all use: twips in one unit of 1 twips, 2 points, 3 pixels, 4
// characters (120 twips wide, 240 high), 5 inches, 6 millimetres, 7 centimetres and 8
// hundredths of a millimetre (known only to a drawing surface's conversions). A pixel is the
// screen's unless the device has pixels of its own (a printer), given as `twipsPerPixel`. Any
// other mode (the user's own scale, a number that names no unit) counts in twips: each caller
// refuses those modes itself where they are wrong.
constexpr double twipsPerScaleUnit(int scaleMode, bool vertical, double twipsPerPixel = TwipsPerPixel)
{
    switch (scaleMode) {
    case scalemode::Points: return TwipsPerInch / 72.0;
    case scalemode::Pixels: return twipsPerPixel;
    case scalemode::Characters: return vertical ? 240.0 : 120.0;
    case scalemode::Inches: return TwipsPerInch;
    case scalemode::Millimeters: return TwipsPerInch / 25.4;
    case scalemode::Centimeters: return TwipsPerInch / 2.54;
    case scalemode::Himetric: return TwipsPerInch / 2540.0;
    default: return 1.0;
    }
}

}  // namespace talvex::runtime
