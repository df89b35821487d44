// Who the number box is to the component model: its class and interface ids, prog-id, the
// members of `_TovanNumberEdit` with their dispatch ids, types and values as new, the events
// of `__TovanNumberEdit`, the property-bag keys in the order they are saved and loaded, and
// the captions of its context menu. The ids are fixed once and never change.
#pragma once

#include "com/MemberTable.h"

#include <QString>
#include <array>

namespace talvex::pack {

namespace numberid {
inline constexpr auto kProgId = u"TovanControlsLight.TovanNumberEdit";
inline constexpr auto kClsid = u"{36F17671-031D-401E-AE24-5CABF4C804E0}";
inline constexpr auto kDispatchIid = u"{00604802-66AD-43A2-9365-B293639819A2}";
inline constexpr auto kEventsIid = u"{6C4E2F0A-3E93-45BC-8712-89BB380CF140}";

// Methods of `_TovanNumberEdit`.
inline constexpr com::DispId SelectAll = 0x60030025;
inline constexpr com::DispId XFocus = 0x60030032;
}  // namespace numberid

// Events of `__TovanNumberEdit`; all arguments by value.
namespace numberevent {
inline constexpr com::DispId Click = 1;
inline constexpr com::DispId DblClick = 2;
inline constexpr com::DispId Changed = 3;
inline constexpr com::DispId KeyPress = 4;   // (KeyAscii As Integer), raised before the key is handled
inline constexpr com::DispId MouseMove = 5;  // (Button, Shift, X, Y), X and Y in twips
}  // namespace numberevent

// Properties, in the order of the dispatch interface.
enum class NumberProp : int {
    Border3D,
    Shadow,
    ShadowColor,
    BackColor,
    ForeColor,
    NegativeColor,
    Text,
    Value,
    IntMaxLength,
    DecMaxLength,
    Font,
    Enabled,
    Selection3D,
    AutoSelect,
    AllowNegative,
    ThSeparator,
    NumberFormat,
    hDC,
    hwnd,
    dcDataValue,
};
inline constexpr int numberPropCount = 20;

// The members of `_TovanNumberEdit` (properties and the two methods), in interface order. A
// row's initial value is a new control's; Empty for the font (the ambient one) and for what is
// computed (Value, hDC, hwnd, dcDataValue). The name is also the property-bag key.
const com::MemberTable<NumberProp>& numberTable();
inline const com::MemberRow& numberProperty(NumberProp p) { return numberTable().row(p); }

// The keys in the order they are written ("dcDataValue" first, never read back) and read.
const std::array<NumberProp, 17>& numberSaveOrder();
const std::array<NumberProp, 16>& numberLoadOrder();

const com::TypeInfo& numberEditInterface();
const com::TypeInfo& numberEditEvents();
const com::ClassInfo& numberEditClass();

// The context menu `MenuEditar`, by item index.
enum NumberMenuItem : int16_t {
    MenuCut = 0,
    MenuCopy = 1,
    MenuPaste = 2,
    MenuDelete = 3,
    MenuLine = 4,
    MenuSelectAll = 5
};
const std::array<const char16_t*, 6>& numberMenuCaptions();

}  // namespace talvex::pack
