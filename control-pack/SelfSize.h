// A pack control that sizes itself (the toolbar bar's and the separator's automatic heights,
// the 3D line's thickness) while it is being shown: the window takes the new size at once, but
// its resize is only delivered at the next showing, so the drawing surface is brought to the
// new size here and the drawing that follows lands on a surface of the right size.
#pragma once

#include "usercontrol/UserControl.h"

#include <QWidget>

namespace talvex::pack {

inline void resizeSelf(uc::UserControl& control, int32_t widthTwips, int32_t heightTwips)
{
    control.Size(widthTwips, heightTwips);
    if (const QWidget* window = control.widget()) control.resizeSurface(window->size());
}

}  // namespace talvex::pack
