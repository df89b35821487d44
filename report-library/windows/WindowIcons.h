// The library's own window icons, drawn here at each size a window system asks for: the preview
// shows a sheet under a magnifying glass, the print-progress window a printer with a sheet
// coming out. A host program's icon for its own windows does not replace them.
#pragma once

#include <QIcon>

namespace folhara {

QIcon previewIcon();
QIcon printProgressIcon();

}  // namespace folhara
