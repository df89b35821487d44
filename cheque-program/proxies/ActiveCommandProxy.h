// The command button `TovanControlsLight.TovanActiveCommand`: the members of its dispatch
// interface `_TovanActiveCommand` with the ids the control pack publishes, and its typed proxy:
//     ActiveCommandProxy(control(u"cmdExcluir")).setEnabled(false);
#pragma once

#include "ButtonProxy.h"

namespace cheques::proxies {

namespace activecommand {

using button::Member;

// clang-format off
inline constexpr MemberContract kMembers[] = {
    row(Member::Caption,           0x68030017, u"Caption",           kGetPut),
    row(Member::Enabled,           0x68030016, u"Enabled",           kGetPut),
    row(Member::Font,              0x68030015, u"Font",              kGetPutRef   ),
    row(Member::ForeColor,         0x68030014, u"ForeColor",         kGetPut),
    row(Member::BackColor,         0x68030013, u"BackColor",         kGetPut),
    row(Member::FocusedFRColor,    0x68030012, u"FocusedFRColor",    kGetPut),
    row(Member::FocusedBKColor,    0x68030011, u"FocusedBKColor",    kGetPut),
    row(Member::LightColorIn,      0x68030010, u"LightColorIn",      kGetPut),
    row(Member::ShadowColorIn,     0x6803000F, u"ShadowColorIn",     kGetPut),
    row(Member::LightColorOut,     0x6803000E, u"LightColorOut",     kGetPut),
    row(Member::ShadowColorOut,    0x6803000D, u"ShadowColorOut",    kGetPut),
    row(Member::Picture,           0x6803000C, u"Picture",           kGetPutRef   ),
    row(Member::DisabledPicture,   0x6803000B, u"DisabledPicture",   kGetPutRef   ),
    row(Member::DownPicture,       0x6803000A, u"DownPicture",       kGetPutRef   ),
    row(Member::FocusedPicture,    0x68030009, u"FocusedPicture",    kGetPutRef   ),
    row(Member::PictSize,          0x68030008, u"PictSize",          kGetPut),
    row(Member::PictPosition,      0x68030007, u"PictPosition",      kGetPut),
    row(Member::Margin,            0x68030006, u"Margin",            kGetPut),
    row(Member::Distance,          0x68030005, u"Distance",          kGetPut),
    row(Member::Hwnd,              0x68030004, u"hwnd",              kGet),
    row(Member::FocusedBold,       0x68030003, u"FocusedBold",       kGetPut),
    row(Member::FocusedUnderline,  0x68030002, u"FocusedUnderline",  kGetPut),
    row(Member::ActiveBorder,      0x68030001, u"ActiveBorder",      kGetPut),
    row(Member::Style,             0x68030000, u"Style",             kGetPut),
    row(Member::XFocus,            0x6003002E, u"XFocus",            kMethod),
};
// clang-format on

inline constexpr ClassContract kClass{u"TovanControlsLight.TovanActiveCommand",
                                      u"{7546F55E-AE1B-11D2-87F5-444553540000}", u"_TovanActiveCommand",
                                      u"{7546F55D-AE1B-11D2-87F5-444553540000}", kMembers};

}  // namespace activecommand

// Binds the shared button members of ButtonProxyOf to the command button's contract. Caption,
// Enabled, the colours, Picture, Style, ActiveBorder and hwnd therefore dispatch through the ids
// in activecommand::kMembers and through no other table. AutoSize has no row in that table. XFocus
// has a row but no accessor in the shared proxy, which is why it is added here. For example,
// setEnabled(false) looks up the Member::Enabled row and puts false through that row's id on the
// wrapped object.
class ActiveCommandProxy : public ButtonProxyOf<activecommand::kClass> {
public:
    // Wraps the control placed on a form, such as the one control(u"cmdExcluir") returns.
    explicit ActiveCommandProxy(const talvex::forms::Control& control) : ButtonProxyOf(control) {}
    // Wraps an object reference obtained elsewhere. The reference is moved into the base proxy, so
    // the caller's ObjectRef is left moved-from.
    explicit ActiveCommandProxy(talvex::com::ObjectRef object) : ButtonProxyOf(std::move(object)) {}

    // Runs the button's own got-focus handling, then gives it the keyboard focus (error 5 when
    // it cannot take it).
    void XFocus() const { call(Member::XFocus); }
};

}  // namespace cheques::proxies
