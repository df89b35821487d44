// A site for hosting a control without the forms runtime: ambient properties with settable
// values, an extender answering the usual members by name (and forwarding everything else to
// the control), a record of the property-changed notices in order, the access keys, and a
// stand-in form whose ActiveControl, MDIChild and hwnd the focus watchers read.
#pragma once

#include "ControlSite.h"

#include "com/Events.h"

#include <QStringList>
#include <memory>

class QWidget;

namespace talvex::uc {

class StandaloneSite : public ControlSite {
public:
    // `form`: the top-level widget standing for the control's form (may be null).
    explicit StandaloneSite(QWidget* form = nullptr);
    ~StandaloneSite() override;

    // Attaches `control` to this site as a child of the form widget.
    void host(UserControl& control);
    UserControl* control() const { return control_; }
    QWidget* form() const;

    // --- settable ambients ---
    bool userMode = true;
    QString displayName = QStringLiteral("UserControl1");
    std::shared_ptr<com::StdFont> font;
    win::OleColor backColor = win::syscolor::ButtonFace;
    win::OleColor foreColor = win::syscolor::ButtonText;
    bool displayAsDefault = false;
    bool frozen = false;
    bool mdiChild = false;
    // Changes an ambient and tells the control (AmbientChanged).
    void changeAmbient(const QString& name);

    // --- extender values ---
    QString name = QStringLiteral("UserControl1");
    com::Variant index;  // Empty: not in a control array
    QString tag;
    QString toolTipText;
    bool tabStop = true;

    // --- what the control told the host ---
    QStringList changedProperties;  // PropertyChanged names in order
    QString accessKeys;
    bool refuseChanges = false;  // CanPropertyChange answers False

    // Connects an event handler to the hosted control.
    int onEvent(com::EventHandler handler);
    // What the stand-in form reports as its active control (nullptr: nothing focused); by
    // default the hosted control's extender while its widget has the focus.
    void setActiveControl(com::ObjectRef control, bool fixed = true);

    // --- ControlSite ---
    bool ambientUserMode() const override { return userMode; }
    QString ambientDisplayName() const override { return displayName; }
    std::shared_ptr<com::StdFont> ambientFont() const override;
    win::OleColor ambientBackColor() const override { return backColor; }
    win::OleColor ambientForeColor() const override { return foreColor; }
    bool ambientDisplayAsDefault() const override { return displayAsDefault; }
    com::ObjectRef extender() override;
    void propertyChanged(UserControl& control, const QString& name) override;
    bool canPropertyChange(UserControl& control, const QString& name) override;
    void setAccessKeys(UserControl& control, const QString& keys) override;
    void setFocusToControl(UserControl& control) override;
    bool eventsFrozen() const override { return frozen; }
    void controlGone(UserControl& control) override;
    win::HWND formWindow() const override;
    bool formIsMdiChild() const override { return mdiChild; }
    com::ObjectRef formActiveControl() const override;

    com::ObjectRef formObject();  // answers ActiveControl, MDIChild, hwnd by name

private:
    class Extender;
    class FormObject;
    friend class Extender;
    friend class FormObject;
    struct Private;
    std::unique_ptr<Private> d;
    UserControl* control_ = nullptr;
};

}  // namespace talvex::uc
