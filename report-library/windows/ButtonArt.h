// The pictures of the preview's toolbar buttons: 16 x 16, sixteen colours, magenta (red 255,
// green 0, blue 255) where the button's face shows through.
#pragma once

#include <QImage>

namespace folhara {

enum class ButtonArt { Print, Save, Cancel, First, Previous, Next, Last };

inline constexpr QRgb kButtonMask = 0xFFFF00FF;
QImage buttonPicture(ButtonArt art);

}  // namespace folhara
