// Identity of the toolbar bar TovanTBBar: class and interface ids, prog-id, its properties
// with their dispatch ids and values at creation, the property-bag keys in the order they are
// saved, and its four events.
#pragma once

#include "common/PropertyTable.h"

namespace talvex::pack {

// Properties in the order of the dispatch interface.
enum class BarProp : int { Light3DColor, Shadow3DColor, BackColor, ShowLeftLines, ShowTwoLeftLines, AutoHeight };

// eSizeBar: the automatic height of the bar and of the separator.
enum SizeBar : int16_t { SizeBarNone = 0, BarTo16x16 = 1, BarTo32x32 = 2 };
// The toolbar button's own heights in pixels, which the two automatic heights follow.
inline constexpr int kToolbarButton16Px = 22, kToolbarButton32Px = 37;

namespace barevent {
inline constexpr com::DispId LeftLinesClick = 1;      // (Button)
inline constexpr com::DispId LeftLinesMouseMove = 2;  // (Button, X, Y)
inline constexpr com::DispId Click = 3;               // (Button)
inline constexpr com::DispId DblClick = 4;
}  // namespace barevent

const com::ClassInfo& barClassInfo();
const PropertyTable<BarProp>& barProperties();

}  // namespace talvex::pack
