#include "Units.h"

#include "com/RuntimeError.h"
#include "runtime/Twips.h"

namespace folhara::units {

bool isReportUnit(int32_t scale) { return scale >= 1 && scale <= 7; }

double twipsPer(int16_t scale, Axis axis)
{
    // A report's lengths use the screen's pixels, whatever device prints them.
    if (!isReportUnit(scale)) talvex::com::raise(talvex::com::err::InvalidCall);
    return talvex::runtime::twipsPerScaleUnit(scale, axis == Axis::Y);
}

float convert(double value, int16_t from, int16_t to, Axis axis)
{
    return static_cast<float>(value * twipsPer(from, axis) / twipsPer(to, axis));
}

}  // namespace folhara::units
