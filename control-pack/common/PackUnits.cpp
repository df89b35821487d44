#include "PackUnits.h"

namespace talvex::pack {

// The screen's rule, whatever dots per inch it reports: the drawing surface, the user-control
// sizes and the form's layout all count runtime::TwipsPerPixel, so pixel constants turned into
// twips here come back as the same pixels.
Tpp screenTwipsPerPixel() { return Tpp{}; }

}  // namespace talvex::pack
