// Identity of the 3D rule TovanLine3D: class and interface ids, prog-id, its properties with
// their dispatch ids and values at creation, and the property-bag keys in the order they are
// saved. It raises no events.
#pragma once

#include "common/PropertyTable.h"

namespace talvex::pack {

enum class Line3DProp : int { Light3DColor, Shadow3DColor, LineStyle, LineOrientation };

// TVN_LineStyle (there is no 0) and TVN_LineOrientation.
enum LineStyle : int16_t { LnRaised = 1, LnLowered = 2 };
enum LineOrientation : int16_t { LnVertical = 0, LnHorizontal = 1 };

const com::ClassInfo& line3DClassInfo();
const PropertyTable<Line3DProp>& line3DProperties();

}  // namespace talvex::pack
