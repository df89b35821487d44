#include "Units.h"

#include "com/RuntimeError.h"
#include "usercontrol/DrawingSurface.h"

namespace folhara::units {

bool isReportUnit(int32_t scale) { return scale >= 1 && scale <= 7; }

double twipsPer(int16_t scale, Axis axis)
{
    using talvex::uc::DrawingSurface;
    const bool x = axis == Axis::X;
    switch (scale) {
    case 1: return 1.0;
    case 2: return 20.0;
    case 3: return x ? DrawingSurface::TwipsPerPixelX() : DrawingSurface::TwipsPerPixelY();
    case 4: return x ? 120.0 : 240.0;
    case 5: return 1440.0;
    case 6: return 1440.0 / 25.4;
    case 7: return 14400.0 / 25.4;
    default: talvex::com::raise(talvex::com::err::InvalidCall);
    }
}

float convert(double value, int16_t from, int16_t to, Axis axis)
{
    return static_cast<float>(value * twipsPer(from, axis) / twipsPer(to, axis));
}

}  // namespace folhara::units
