// Twips, the unit of positions and sizes on forms and controls: 1440 to the inch, so 15 to a
// pixel at the 96 dpi the screens are taken to have. Turning twips into whole pixels needs a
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

}  // namespace talvex::runtime
