// UserControl: the base of every library control. A control is a component object (dispatch
// by id and name, events with by-reference arguments) that owns a Qt widget and draws on its
// own DrawingSurface. The widget forwards paint, resize, show, mouse, key, focus and
// enter/leave events to the lifecycle handlers below, named as the runtime names
// them; the host drives the control through attach/initNew/load/save/terminate.
//
// Lifecycle:  created -> attach(site, parent) -> initNew() | load(bag)
//                        [Initialize, then InitProperties | ReadProperties]
//             -> shown (Show, Paint) ... events ... -> save(bag) [WriteProperties]
//             -> terminate() [Terminate; the widget is destroyed]
//
// Paint is raised when the window system exposes the control (showing, resizing, uncovering)
// and by Refresh(); drawing into the surface only updates the screen, it raises no Paint.
#pragma once

#include "ControlSite.h"
#include "DrawingSurface.h"
#include "KeyCodes.h"

#include "com/Events.h"
#include "com/Object.h"
#include "com/PropertyBag.h"
#include "win/WinTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QPainter;
class QRectF;
class QWidget;

namespace talvex::uc {

class Menu;

// The ambient properties of the control's container as the control reads them; defaults when
// the control has no site.
class AmbientProperties {
public:
    explicit AmbientProperties(const ControlSite* site) : site_(site) {}
    bool UserMode() const;                       // default True
    QString DisplayName() const;                 // default ""
    std::shared_ptr<com::StdFont> Font() const;  // default MS Sans Serif 8.25
    OleColor BackColor() const;                  // default button face
    OleColor ForeColor() const;                  // default button text
    bool DisplayAsDefault() const;               // default False

private:
    const ControlSite* site_;
};

class UserControl : public com::Object, public DrawingSurface {
public:
    // `events` is the class's event interface (null when it raises none).
    explicit UserControl(const com::TypeInfo* events = nullptr);
    ~UserControl() override;

    // ---------------- host-facing entry points ----------------
    // Creates the widget as a child of `parent` (null: a top-level widget) and binds the site.
    void attach(ControlSite* site, QWidget* parent);
    void initNew();                          // Initialize, InitProperties
    void load(const com::PropertyBag& bag);  // Initialize, ReadProperties
    void save(com::PropertyBag& bag);        // WriteProperties
    void terminate();                        // Terminate; destroys the widget
    bool isTerminated() const { return terminated_; }
    QWidget* widget() const;
    ControlSite* site() const { return site_; }
    com::EventSource& events() { return events_; }
    // Raises an event to the host's handlers; by-reference arguments come back changed.
    void raiseEvent(com::DispId id, std::span<com::Variant> args);
    void raiseEvent(com::DispId id) { raiseEvent(id, std::span<com::Variant>{}); }
    // The host routes a key registered as an access key (or another key it hands over).
    void accessKeyPress(int16_t keyAscii);
    void ambientChanged(const QString& name);

    // ---------------- for the control's own code ----------------
    void PropertyChanged(const QString& name);
    bool CanPropertyChange(const QString& name);
    AmbientProperties Ambient() const { return AmbientProperties(site_); }
    com::ObjectRef Extender() const;  // null without a site
    QString AccessKeys() const { return accessKeys_; }
    void setAccessKeys(const QString& keys);
    win::HWND hWnd() const;
    bool Enabled() const;
    void setEnabled(bool enabled);  // enables or disables the window
    // The control's size in twips (the extender's Width and Height).
    int32_t Width() const;
    int32_t Height() const;
    void setWidth(int32_t twips);
    void setHeight(int32_t twips);
    void Size(int32_t widthTwips, int32_t heightTwips);
    void SetFocus();  // through the site; error 5 when it cannot
    bool hasFocus() const;
    // Raises Paint (unless AutoRedraw) and updates the screen.
    void Refresh();
    // Shows a menu of the control at (x, y) in scale units, or at the pointer; returns when
    // the menu closes, after the chosen item's handler ran.
    void PopupMenu(Menu& menu, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt);
    // Draws the control as it looks at its size into `target` (logical units of the painter),
    // shown or not: a window never shown hears of its size first, and the control's child
    // windows (an inner text box, say) are drawn over its surface.
    void drawContent(QPainter& painter, const QRectF& target);
    // Lets queued input, timers and paints run, as the runtime's DoEvents.
    static void DoEvents();

    // ---------------- lifecycle handlers ----------------
    virtual void UserControl_Initialize() {}
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(const com::PropertyBag& bag) {}
    virtual void UserControl_WriteProperties(com::PropertyBag& bag) {}
    virtual void UserControl_Show() {}
    virtual void UserControl_Hide() {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_Paint() {}
    virtual void UserControl_Terminate() {}
    virtual void UserControl_GotFocus() {}
    virtual void UserControl_LostFocus() {}
    virtual void UserControl_EnterFocus() {}
    virtual void UserControl_ExitFocus() {}
    virtual void UserControl_KeyDown(int16_t& keyCode, int16_t shift) {}
    virtual void UserControl_KeyPress(int16_t& keyAscii) {}
    virtual void UserControl_KeyUp(int16_t& keyCode, int16_t shift) {}
    // X and Y in the control's ScaleMode units.
    virtual void UserControl_MouseDown(int16_t button, int16_t shift, double x, double y) {}
    virtual void UserControl_MouseMove(int16_t button, int16_t shift, double x, double y) {}
    virtual void UserControl_MouseUp(int16_t button, int16_t shift, double x, double y) {}
    virtual void UserControl_Click() {}
    virtual void UserControl_DblClick() {}
    virtual void UserControl_AccessKeyPress(int16_t keyAscii) {}
    virtual void UserControl_AmbientChanged(const QString& propertyName) {}

    // The pointer entered or left the control's window (an event of our own, for
    // controls that want it).
    virtual void UserControl_PointerEnter() {}
    virtual void UserControl_PointerLeave() {}

    // The value being typed into the control taken as its value, as leaving the control would
    // take it, while the focus stays (an event of our own). The host calls it on the focused
    // control before a handler of its form runs for another control's event, so a save by an
    // access key reads what was typed. A control whose value waits for the focus to leave
    // overrides it; the others keep no pending value.
    virtual void commitPendingValue() {}

    // Whether the widget takes the keyboard focus (tab and click); default true.
    virtual bool canGetFocus() const { return true; }
    // The prog-ids of the control's property pages, in the order a host shows them.
    virtual QStringList PropertyPages() const { return {}; }

    // Where a failure escaping a handler run from a window event goes (the forms runtime sets
    // its general failure report); by default it is written to standard error.
    using FailureReporter = std::function<void(const std::exception& error)>;
    static void setFailureReporter(FailureReporter reporter);
    static void reportFailure(const std::exception& error);

private:
    class Widget;
    friend class Widget;
    void runPaint();

    ControlSite* site_ = nullptr;
    QPointer<QWidget> widget_;
    com::EventSource events_;
    QString accessKeys_;
    bool initialized_ = false;
    bool terminated_ = false;
    bool enabled_ = true;
};

}  // namespace talvex::uc
