// The members the two picture buttons of the control pack share (`TovanTBButton` and
// `TovanActiveCommand` run one engine and publish the same properties, each under ids of its
// own), and the typed proxy both proxies build on. Each class's table stands in its own header.
#pragma once

#include "LibraryProxy.h"

#include "com/StdFont.h"
#include "win/SystemColors.h"

#include <memory>

namespace cheques::proxies {

namespace button {

enum class Member : int {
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
    AutoSize,  // the toolbar button only
    XFocus,    // the command button only
};

// `Style`: a permanent 3D frame, or flat until hovered.
enum ButtonStyle : int16_t { CMD_3D = 0, CMD_Flat = 1 };

}  // namespace button

template <const ClassContract& Contract>
class ButtonProxyOf : public ProxyOf<button::Member, Contract> {
    using Base = ProxyOf<button::Member, Contract>;

public:
    using Member = button::Member;
    using Base::Base;

    QString Caption() const { return get(Member::Caption).toString(); }
    void setCaption(const QString& caption) const { put(Member::Caption, caption); }
    bool Enabled() const { return get(Member::Enabled).toBool(); }
    void setEnabled(bool enabled) const { put(Member::Enabled, enabled); }
    std::shared_ptr<talvex::com::StdFont> Font() const { return talvex::com::fontOf(get(Member::Font)); }
    void setFont(std::shared_ptr<talvex::com::StdFont> font) const
    {
        putRef(Member::Font, talvex::com::ObjectRef(std::move(font)));
    }
    talvex::win::OleColor ForeColor() const { return colour(Member::ForeColor); }
    void setForeColor(talvex::win::OleColor c) const { put(Member::ForeColor, static_cast<int32_t>(c)); }
    talvex::win::OleColor BackColor() const { return colour(Member::BackColor); }
    void setBackColor(talvex::win::OleColor c) const { put(Member::BackColor, static_cast<int32_t>(c)); }
    std::shared_ptr<talvex::com::StdPicture> Picture() const { return talvex::com::pictureOf(get(Member::Picture)); }
    void setPicture(std::shared_ptr<talvex::com::StdPicture> picture) const
    {
        putRef(Member::Picture, talvex::com::ObjectRef(std::move(picture)));
    }
    int16_t Style() const { return get(Member::Style).toInteger(); }
    void setStyle(int16_t style) const { put(Member::Style, talvex::com::Variant::integer(style)); }
    bool ActiveBorder() const { return get(Member::ActiveBorder).toBool(); }
    void setActiveBorder(bool on) const { put(Member::ActiveBorder, on); }
    int32_t hwnd() const { return get(Member::Hwnd).toLong(); }

protected:
    using Base::call;
    using Base::get;
    using Base::put;
    using Base::putRef;

private:
    talvex::win::OleColor colour(Member m) const { return static_cast<talvex::win::OleColor>(get(m).toLong()); }
};

}  // namespace cheques::proxies
