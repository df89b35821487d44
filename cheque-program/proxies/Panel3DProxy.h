// The 3D panel `TovanControlsLight.TovanPanel3D`: the members of its dispatch interface
// `_TovanPanel3D` with the ids the control pack publishes, and its typed proxy:
//     Panel3DProxy(control(u"Panel3D1")).setBorderIn(proxies::panel3d::TVNPN_None);
// Hiding a panel (and every control it holds) goes through the form's control, not the proxy.
#pragma once

#include "LibraryProxy.h"

#include "win/SystemColors.h"

namespace cheques::proxies {

namespace panel3d {

// Each enumerator is paired with its dispatch id in kMembers below; the enumerator order does not
// follow the ids.
enum class Member : int { Light3DColor, Shadow3DColor, BackColor, BorderOut, BorderIn, BorderWidth };

// `BorderOut` and `BorderIn`.
enum BorderStyle : int16_t { TVNPN_None = 0, TVNPN_Raised = 1, TVNPN_Lowered = 2 };

// clang-format off
inline constexpr MemberContract kMembers[] = {
    row(Member::Light3DColor,  0x68030005, u"Light3DColor",  kGetPut),
    row(Member::Shadow3DColor, 0x68030004, u"Shadow3DColor", kGetPut),
    row(Member::BackColor,     0x68030003, u"BackColor",     kGetPut),
    row(Member::BorderOut,     0x68030002, u"BorderOut",     kGetPut),
    row(Member::BorderIn,      0x68030001, u"BorderIn",      kGetPut),
    row(Member::BorderWidth,   0x68030000, u"BorderWidth",   kGetPut),
};
// clang-format on

inline constexpr ClassContract kClass{u"TovanControlsLight.TovanPanel3D", u"{7546F56A-AE1B-11D2-87F5-444553540000}",
                                      u"_TovanPanel3D", u"{7546F569-AE1B-11D2-87F5-444553540000}", kMembers};

}  // namespace panel3d

// Only the six members in the table are reachable; hiding or moving the panel is left to the
// form's control.
class Panel3DProxy : public ProxyOf<panel3d::Member, panel3d::kClass> {
public:
    using Member = panel3d::Member;
    // Raises the base's errors when the control has no object or is not a _TovanPanel3D.
    explicit Panel3DProxy(const talvex::forms::Control& control) : ProxyOf(control) {}
    explicit Panel3DProxy(talvex::com::ObjectRef object) : ProxyOf(std::move(object)) {}

    // All three colour getters share colour(), so they convert the same way and differ only in the
    // member they read.
    talvex::win::OleColor BackColor() const { return colour(Member::BackColor); }
    void setBackColor(talvex::win::OleColor c) const { put(Member::BackColor, static_cast<int32_t>(c)); }
    talvex::win::OleColor Light3DColor() const { return colour(Member::Light3DColor); }
    void setLight3DColor(talvex::win::OleColor c) const { put(Member::Light3DColor, static_cast<int32_t>(c)); }
    talvex::win::OleColor Shadow3DColor() const { return colour(Member::Shadow3DColor); }
    void setShadow3DColor(talvex::win::OleColor c) const { put(Member::Shadow3DColor, static_cast<int32_t>(c)); }
    // The border values are those of BorderStyle, 0 to 2, passed as plain int16_t; for example
    // setBorderOut(TVNPN_Lowered) writes 2.
    int16_t BorderOut() const { return get(Member::BorderOut).toInteger(); }
    void setBorderOut(int16_t style) const { put(Member::BorderOut, talvex::com::Variant::integer(style)); }
    int16_t BorderIn() const { return get(Member::BorderIn).toInteger(); }
    void setBorderIn(int16_t style) const { put(Member::BorderIn, talvex::com::Variant::integer(style)); }
    int16_t BorderWidth() const { return get(Member::BorderWidth).toInteger(); }  // in pixels
    // Like the border setters, this wraps the value with Variant::integer, so it does not go
    // through an implicit conversion from int16_t.
    void setBorderWidth(int16_t pixels) const { put(Member::BorderWidth, talvex::com::Variant::integer(pixels)); }

private:
    // Reads the member as a long and casts it to OleColor; the setters cast the other way, to
    // int32_t.
    talvex::win::OleColor colour(Member m) const { return static_cast<talvex::win::OleColor>(get(m).toLong()); }
};

}  // namespace cheques::proxies
