// The toolbar button `TovanControlsLight.TovanTBButton`: the members of its dispatch interface
// `_TovanTBButton` with the ids the control pack publishes, and its typed proxy:
//     TBButtonProxy(control(u"btnNavegacao", 2)).setEnabled(false);
#pragma once

#include "ButtonProxy.h"

namespace cheques::proxies {

namespace tbbutton {

using button::Member;

// clang-format off
inline constexpr MemberContract kMembers[] = {
    row(Member::Caption,           0x68030018, u"Caption",           kGetPut),
    row(Member::Enabled,           0x68030017, u"Enabled",           kGetPut),
    row(Member::Font,              0x68030016, u"Font",              kGetPutRef   ),
    row(Member::ForeColor,         0x68030015, u"ForeColor",         kGetPut),
    row(Member::BackColor,         0x68030014, u"BackColor",         kGetPut),
    row(Member::FocusedFRColor,    0x68030013, u"FocusedFRColor",    kGetPut),
    row(Member::FocusedBKColor,    0x68030012, u"FocusedBKColor",    kGetPut),
    row(Member::LightColorIn,      0x68030011, u"LightColorIn",      kGetPut),
    row(Member::ShadowColorIn,     0x68030010, u"ShadowColorIn",     kGetPut),
    row(Member::LightColorOut,     0x6803000F, u"LightColorOut",     kGetPut),
    row(Member::ShadowColorOut,    0x6803000E, u"ShadowColorOut",    kGetPut),
    row(Member::Picture,           0x6803000D, u"Picture",           kGetPutRef   ),
    row(Member::DisabledPicture,   0x6803000C, u"DisabledPicture",   kGetPutRef   ),
    row(Member::DownPicture,       0x6803000B, u"DownPicture",       kGetPutRef   ),
    row(Member::FocusedPicture,    0x6803000A, u"FocusedPicture",    kGetPutRef   ),
    row(Member::PictSize,          0x68030009, u"PictSize",          kGetPut),
    row(Member::PictPosition,      0x68030008, u"PictPosition",      kGetPut),
    row(Member::Margin,            0x68030007, u"Margin",            kGetPut),
    row(Member::Distance,          0x68030006, u"Distance",          kGetPut),
    row(Member::Hwnd,              0x68030005, u"hwnd",              kGet),
    row(Member::FocusedBold,       0x68030004, u"FocusedBold",       kGetPut),
    row(Member::FocusedUnderline,  0x68030003, u"FocusedUnderline",  kGetPut),
    row(Member::ActiveBorder,      0x68030002, u"ActiveBorder",      kGetPut),
    row(Member::Style,             0x68030001, u"Style",             kGetPut),
    row(Member::AutoSize,          0x68030000, u"AutoSize",          kGetPut),
};
// clang-format on

inline constexpr ClassContract kClass{u"TovanControlsLight.TovanTBButton", u"{7546F564-AE1B-11D2-87F5-444553540000}",
                                      u"_TovanTBButton", u"{7546F563-AE1B-11D2-87F5-444553540000}", kMembers};

}  // namespace tbbutton

// The table reuses button::Member, so the same enumerators resolve to this class's ids, and the
// class is recognised by _TovanTBButton's interface id. The Hwnd row publishes the name "hwnd", so
// name(Member::Hwnd) returns that lower-case spelling. The Font and picture rows allow
// put-by-reference.
class TBButtonProxy : public ButtonProxyOf<tbbutton::kClass> {
public:
    // The control is passed on to ButtonProxyOf unchanged, bound to tbbutton::kClass, so a button
    // of another class is not accepted here.
    explicit TBButtonProxy(const talvex::forms::Control& control) : ButtonProxyOf(control) {}
    explicit TBButtonProxy(talvex::com::ObjectRef object) : ButtonProxyOf(std::move(object)) {}

    // Sizes the button to its picture (23 x 22 or 37 x 37 pixels) at each repaint.
    bool AutoSize() const { return get(Member::AutoSize).toBool(); }
    // AutoSize is the only member this class adds to the base's accessors; its row allows get and
    // put, and the bool goes through put as it is.
    void setAutoSize(bool on) const { put(Member::AutoSize, on); }
};

}  // namespace cheques::proxies
