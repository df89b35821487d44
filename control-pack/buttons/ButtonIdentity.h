// Identity of the two picture buttons: class and interface ids, prog-ids, one member table per
// class (dispatch ids, types, bag keys, the descriptions a property browser shows), the events,
// and the property-bag keys in the order they are saved.
#pragma once

#include "com/MemberTable.h"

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

// Event ids of both buttons.
namespace buttonevent {
inline constexpr com::DispId Click = 1;
inline constexpr com::DispId MouseEnter = 2;
inline constexpr com::DispId MouseExit = 3;
}  // namespace buttonevent

struct ButtonIdentity {
    com::ClassInfo classInfo;
    com::MemberTable<ButtonProp> members;
    bool hasAutoSize;  // the toolbar button
    bool hasXFocus;    // the command button

    com::DispId idOf(ButtonProp p) const { return members.idOf(p); }
    // The properties in the order they are written and read.
    std::span<const ButtonProp> bagOrder() const;
    QStringList bagKeys() const { return members.bagKeys(bagOrder()); }
};

inline constexpr com::DispId xfocusId = 0x6003002E;

const ButtonIdentity& toolbarButtonIdentity();
const ButtonIdentity& commandButtonIdentity();

}  // namespace talvex::pack
