// A site for hosting a control in tests without the forms runtime: ambient properties with
// settable values, the one extender (usercontrol/Extender.h) over settable extender values, a
// record of the property-changed notices in order, the access keys, and a stand-in form whose
// Name, Controls, ScaleMode, ActiveControl, MDIChild and hwnd late-bound code reads. Sites made
// on the same form widget share one stand-in form: its Controls lists their controls in the
// order they were hosted. With userMode false the sites are a design-mode host.
#pragma once

#include "usercontrol/ControlSite.h"

#include "com/Events.h"

#include <QStringList>
#include <memory>

class QWidget;

namespace talvex::uc {

class StandaloneSite : public ControlSite {
public:
    // `form`: the top-level widget standing for the control's form (may be null: the site makes
    // one of 400 x 300 pixels).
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
    int tabIndex = 0;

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

    com::ObjectRef formObject();  // the stand-in form

private:
    class Host;  // the extender's values on this site
    class FormObject;
    friend class Host;
    friend class FormObject;
    struct Private;
    std::unique_ptr<Private> d;
    UserControl* control_ = nullptr;
    int align_ = 0;
};

}  // namespace talvex::uc
