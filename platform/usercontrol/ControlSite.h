// What a host gives a user control: the ambient properties of its container, the extender
// object (the control as the form sees it: name, index, position, visibility ...), the
// property-changed notices, access keys, focus moves and the form-level queries of the focus
// watchers. The forms runtime implements it for controls on forms; StandaloneSite serves tests
// and hosts without forms.
#pragma once

#include "com/Object.h"
#include "com/StdFont.h"
#include "win/SystemColors.h"
#include "win/WinTypes.h"

#include <QSize>
#include <QString>
#include <memory>
#include <optional>

namespace talvex::uc {

class UserControl;

// Extender member names every site answers by name (late-bound).
namespace extender {
inline constexpr auto Name = u"Name";
inline constexpr auto Index = u"Index";
inline constexpr auto Visible = u"Visible";
inline constexpr auto Enabled = u"Enabled";
inline constexpr auto TabStop = u"TabStop";
inline constexpr auto ToolTipText = u"ToolTipText";
inline constexpr auto Left = u"Left";  // twips in the container
inline constexpr auto Top = u"Top";
inline constexpr auto Width = u"Width";
inline constexpr auto Height = u"Height";
inline constexpr auto Container = u"Container";
inline constexpr auto Tag = u"Tag";
inline constexpr auto Align = u"Align";
inline constexpr auto Object = u"Object";  // the control itself
inline constexpr auto Parent = u"Parent";  // the form: answers ActiveControl, MDIChild, hwnd
}  // namespace extender

class ControlSite {
public:
    virtual ~ControlSite();

    // --- ambient properties ---
    virtual bool ambientUserMode() const = 0;
    virtual QString ambientDisplayName() const = 0;
    virtual std::shared_ptr<com::StdFont> ambientFont() const = 0;
    virtual win::OleColor ambientBackColor() const = 0;
    virtual win::OleColor ambientForeColor() const = 0;
    virtual bool ambientDisplayAsDefault() const = 0;

    // --- the extender (null before the host made one) ---
    virtual com::ObjectRef extender() = 0;

    // --- notices from the control ---
    virtual void propertyChanged(UserControl& control, const QString& name) = 0;
    virtual bool canPropertyChange(UserControl& control, const QString& name) = 0;
    // The keys (characters) that route to the control's access-key handling.
    virtual void setAccessKeys(UserControl& control, const QString& keys) = 0;
    // Moves the input focus to the control; raises error 5 when it cannot take the focus
    // (disabled or hidden).
    virtual void setFocusToControl(UserControl& control) = 0;
    // While true, events the control raises are dropped (the host is not ready for them).
    virtual bool eventsFrozen() const { return false; }
    // The control terminated or is being destroyed: the site must not reach it any more.
    virtual void controlGone(UserControl& control) {}

    // --- the control's size: one record, read alike by the control, its extender and the form ---
    // The size the host holds for the control, in twips; none when the host keeps no record of
    // its own (the control's window is then the record).
    virtual std::optional<QSize> controlSize(const UserControl& control) const { return std::nullopt; }
    // The control gives itself a size: the host records it and sizes the window (the control
    // hears of it in Resize, shown or not); false when the host keeps no record, and the
    // control sizes its window itself.
    virtual bool resizeControl(UserControl& control, int32_t widthTwips, int32_t heightTwips) { return false; }

    // --- the form that holds the control (for the focus watchers) ---
    virtual win::HWND formWindow() const = 0;
    virtual bool formIsMdiChild() const = 0;
    // The form's active control as the form sees it, whatever its kind: a library control's
    // extender (answering the control's own members by name too), an intrinsic control's
    // object; null when nothing has the focus.
    virtual com::ObjectRef formActiveControl() const = 0;
};

}  // namespace talvex::uc
