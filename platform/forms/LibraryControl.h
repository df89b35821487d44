// A library control on a form: created by prog-id through the class registry, given its
// property bag from the design, and hosted through the ControlSite the form provides
// (ambient properties, the extender, access keys, focus, and the form's active window and
// active control for the controls' focus watchers). Its events reach the form's handlers
// by name, by-reference arguments included.
#pragma once

#include "Control.h"
#include "usercontrol/ControlSite.h"

#include <QJsonObject>
#include <memory>
#include <vector>

class QShortcut;

namespace talvex::uc {
class ExtenderObject;
class UserControl;
}  // namespace talvex::uc

namespace talvex::forms {

class LibraryControl : public Control, public uc::ControlSite {
public:
    LibraryControl(ControlHost& host, const QString& progId);
    ~LibraryControl() override;

    // Creates the object, attaches it under `parent` and loads its bag (or initialises it).
    void create(QWidget* parent, const QJsonObject& entry);

    com::ObjectRef object() const override { return object_; }
    uc::UserControl* userControl() const { return control_; }
    QWidget* focusWidget() const override;
    bool canFocus() const override;
    QWidget* childArea(int) const override { return widget(); }
    void Move(int left, int top, int width, int height) override;
    void setEnabled(bool enabled) override;
    void terminate() override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;
    // The extender: the control as the form sees it; answers the control's own members too.
    com::ObjectRef extenderObject();
    com::ObjectRef face() override { return extenderObject(); }
    // Asks the control to take what is being typed as its value, focus kept (see
    // uc::UserControl::commitPendingValue).
    void commitPendingValue() override;
    // The property names the control reported changed, in order.
    const QStringList& changedProperties() const { return changed_; }

    // ControlSite
    bool ambientUserMode() const override;
    QString ambientDisplayName() const override { return Name(); }
    std::shared_ptr<com::StdFont> ambientFont() const override;
    win::OleColor ambientBackColor() const override;
    win::OleColor ambientForeColor() const override { return 0x80000012; }
    bool ambientDisplayAsDefault() const override { return false; }
    com::ObjectRef extender() override { return extenderObject(); }
    void propertyChanged(uc::UserControl& control, const QString& name) override;
    std::optional<QSize> controlSize(const uc::UserControl&) const override { return QSize(Width(), Height()); }
    bool resizeControl(uc::UserControl& control, int32_t widthTwips, int32_t heightTwips) override;
    bool canPropertyChange(uc::UserControl&, const QString&) override { return true; }
    void setAccessKeys(uc::UserControl& control, const QString& keys) override;
    void setFocusToControl(uc::UserControl& control) override;
    bool eventsFrozen() const override { return loading_; }
    win::HWND formWindow() const override;
    bool formIsMdiChild() const override;
    com::ObjectRef formActiveControl() const override;

private:
    void followOwnEnabled();
    void tellResized();
    // The control's event to the form's handler, when the form has one.
    void relay(com::DispId id, std::span<com::Variant> args);

    class Host;  // the extender's values: this control on its form
    QString progId_;
    com::ObjectRef object_;
    uc::UserControl* control_ = nullptr;
    std::unique_ptr<Host> host_;
    std::shared_ptr<uc::ExtenderObject> extender_;
    std::vector<QShortcut*> shortcuts_;
    QStringList changed_;
    int cookie_ = 0;
    bool loading_ = false;
    // Whether the form handles each event raised so far, as its handlers stood at `version`.
    struct EventRoute {
        com::DispId id;
        uint64_t version;
        bool handled;
    };
    std::vector<EventRoute> routes_;
};

// Creates a library control by prog-id for the design loader; error 429 when no library
// serves the prog-id or it does not make a control.
std::unique_ptr<Control> createLibraryControl(ControlHost& host, const QString& progId, const QJsonObject& entry,
                                              QWidget* parent);

}  // namespace talvex::forms
