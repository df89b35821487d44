#include "runtime/Twips.h"

#include <gtest/gtest.h>

using namespace talvex::runtime;

// Every user of the scale modes (forms, drawing surfaces, printers, report lengths) reads its
// units from this one table, so each value is checked to the last bit: a drifting formula would
// move positions that round at a half pixel.
TEST(ScaleUnits, EachModeHasItsTwipsExactly)
{
    struct Case {
        int mode;
        bool vertical;
        double twipsPerPixel;
        double twips;
    };
    const Case cases[] = {
        {scalemode::Twips, false, TwipsPerPixel, 1.0},
        {scalemode::Points, true, TwipsPerPixel, 20.0},
        {scalemode::Pixels, false, TwipsPerPixel, 15.0},
        {scalemode::Pixels, true, 2.4, 2.4},  // a 600 dpi printer's own pixels
        {scalemode::Characters, false, TwipsPerPixel, 120.0},
        {scalemode::Characters, true, TwipsPerPixel, 240.0},
        {scalemode::Inches, false, TwipsPerPixel, 1440.0},
        {scalemode::Millimeters, false, TwipsPerPixel, 1440.0 / 25.4},
        {scalemode::Centimeters, true, TwipsPerPixel, 14400.0 / 25.4},
        {scalemode::Himetric, false, TwipsPerPixel, 1440.0 / 2540.0},
        {scalemode::User, false, TwipsPerPixel, 1.0},  // no unit of its own: counted in twips
        {9, true, TwipsPerPixel, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsPerScaleUnit(c.mode, c.vertical, c.twipsPerPixel), c.twips) << c.mode << " " << c.vertical;
    // Fifteen twips to the screen's pixel by default.
    EXPECT_EQ(twipsPerScaleUnit(scalemode::Pixels, true), 15.0);
}
