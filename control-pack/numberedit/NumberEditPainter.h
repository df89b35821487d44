// Painting of the number box (Redraw): the face with its optional drop shadow, the number
// right-aligned in the colour its sign and state ask for, the selection highlight while the
// whole number is selected, and the sunken double edge or a black outline. It draws on the
// control's surface in twips and changes no state; the caret position comes from here too.
#pragma once

#include "common/PackUnits.h"

#include <QPoint>
#include <QString>

namespace talvex::uc {
class DrawingSurface;
}

namespace talvex::pack {

// Colours the box paints with besides its own properties.
namespace numbercolor {
inline constexpr uint32_t GreyText = 0x80000011;       // a disabled box's number
inline constexpr uint32_t Highlight = 0x8000000D;      // the selection's fill
inline constexpr uint32_t HighlightText = 0x8000000E;  // the selected number
inline constexpr uint32_t ButtonShadow = 0x80000010;
inline constexpr uint32_t Light3D = 0x80000014;
inline constexpr uint32_t ButtonFace = 0x8000000F;
}  // namespace numbercolor

struct NumberLook {
    int32_t widthTwips = 0, heightTwips = 0;
    Tpp tpp;
    bool border3D = true;
    bool shadow = false;
    uint32_t shadowColor = 0, backColor = 0x80000005, foreColor = 0x80000008, negativeColor = 255;
    bool enabled = true;
    bool selection3D = false;
    QString text;           // as shown: grouped, or the designer's sample
    bool negative = false;  // the raw text begins with "-"
    bool selected = false;  // the whole number is selected
};

// Paints the whole box; a failing step is skipped and painting goes on with the next one.
void paintNumberBox(uc::DrawingSurface& surface, const NumberLook& look);

// Where the caret stands, in pixels of the box: one pixel right of the number's end, 3 down.
QPoint numberCaretPixel(const NumberLook& look);

}  // namespace talvex::pack
