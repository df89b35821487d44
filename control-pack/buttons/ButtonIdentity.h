// Identity of the two picture buttons: class and interface ids, prog-ids, the members with
// their dispatch ids (one list, numbered down from each class's first id), the events, and
// the property-bag keys in the order they are saved.
#pragma once

#include "com/TypeInfo.h"

#include <QStringList>
#include <array>

namespace talvex::pack {

// Properties in the order of the dispatch interface.
enum class ButtonProp : int {
    Caption,
    Enabled,
    Font,
    ForeColor,
    BackColor,
    FocusedFRColor,
    FocusedBKColor,
    LightColorIn,
    ShadowColorIn,
    LightColorOut,
    ShadowColorOut,
    Picture,
    DisabledPicture,
    DownPicture,
    FocusedPicture,
    PictSize,
    PictPosition,
    Margin,
    Distance,
    Hwnd,
    FocusedBold,
    FocusedUnderline,
    ActiveBorder,
    Style,
    AutoSize,
};
inline constexpr int buttonPropCount = 25;

const char* buttonPropName(ButtonProp p);

// Event ids of both buttons.
namespace buttonevent {
inline constexpr com::DispId Click = 1;
inline constexpr com::DispId MouseEnter = 2;
inline constexpr com::DispId MouseExit = 3;
}  // namespace buttonevent

struct ButtonIdentity {
    com::ClassInfo classInfo;
    com::DispId firstPropertyId;  // the id of Caption; each later property is one less
    bool hasAutoSize;             // the toolbar button
    bool hasXFocus;               // the command button

    com::DispId idOf(ButtonProp p) const { return firstPropertyId - static_cast<int>(p); }
    // Keys in the order they are written and read.
    QStringList bagKeys() const;
};

inline constexpr com::DispId xfocusId = 0x6003002E;

const ButtonIdentity& toolbarButtonIdentity();
const ButtonIdentity& commandButtonIdentity();

}  // namespace talvex::pack
