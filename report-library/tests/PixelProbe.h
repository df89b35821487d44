// Reading colours back from a control's surface in the runtime's 0x00BBGGRR form.
#pragma once

#include "usercontrol/DrawingSurface.h"
#include "win/SystemColors.h"

namespace folhara::test {

inline talvex::win::OleColor colourAt(const talvex::uc::DrawingSurface& s, int x, int y)
{
    const QRgb p = s.pixel(x, y);
    return talvex::win::rgb(qRed(p), qGreen(p), qBlue(p));
}

// How many pixels of a column carry the colour.
inline int countInColumn(const talvex::uc::DrawingSurface& s, int x, talvex::win::OleColor colour)
{
    int n = 0;
    for (int y = 0; y < s.pixelSize().height(); ++y) n += colourAt(s, x, y) == colour;
    return n;
}

inline int countInRow(const talvex::uc::DrawingSurface& s, int y, talvex::win::OleColor colour)
{
    int n = 0;
    for (int x = 0; x < s.pixelSize().width(); ++x) n += colourAt(s, x, y) == colour;
    return n;
}

}  // namespace folhara::test
