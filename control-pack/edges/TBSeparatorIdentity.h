// Identity of the toolbar separator TovanTBSeparator: class and interface ids, prog-id, its
// properties with their dispatch ids and values at creation, and the property-bag keys in the
// order they are saved. It raises no events.
#pragma once

#include "TBBarIdentity.h"

namespace talvex::pack {

enum class SeparatorProp : int { Light3DColor, Shadow3DColor, BackColor, AutoHeight };

const com::ClassInfo& separatorClassInfo();
const PropertyTable<SeparatorProp>& separatorProperties();

}  // namespace talvex::pack
