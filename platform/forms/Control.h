// Control: one control of a loaded form, intrinsic or hosted from a library. It keeps what
// every control has (name and index in its array, container, position in twips, tab index
// and stop, tooltip, Enabled, Visible) and raises its events to the form's handlers. It reaches
// its form only through `ControlHost`.
#pragma once

#include "ControlHost.h"

#include "com/Object.h"
#include "com/Variant.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace talvex::forms {

// Late-bound member and control names compare without case.
inline bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

class Control {
public:
    Control(ControlHost& host, QString typeName);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return host_->form(); }
    ControlHost& host() const { return *host_; }
    const QString& Name() const { return name_; }
    int Index() const { return index_; }  // -1 outside a control array
    bool isArrayMember() const { return index_ >= 0; }
    // The intrinsic type ("TextBox", "ComboBox" ...) or the prog-id of a library control.
    const QString& typeName() const { return typeName_; }
    Control* Container() const { return container_; }  // null: the form itself

    // The control's outer widget (null for controls without a window: timer, image list, menu).
    QWidget* widget() const { return widget_; }
    // The widget that takes the keyboard focus for this control.
    virtual QWidget* focusWidget() const { return widget_; }
    // Whether the control kind can hold the focus at all (labels, frames and lines cannot).
    virtual bool canFocus() const { return false; }
    // Where contained controls go (frames, picture boxes, tab pages, library containers).
    virtual QWidget* childArea(int page = 0) const { return nullptr; }
    // The tab page that holds a contained control, for tabbed dialogs.
    virtual void showPageOf(Control& inner) {}

    // Library controls answer dispatch through their object; intrinsic ones have none.
    virtual com::ObjectRef object() const { return nullptr; }
    // The control as late-bound code sees it in its form's Controls: a library control's
    // extender, an intrinsic control's ControlObject. The same object on every call.
    virtual com::ObjectRef face();
    // Alive as long as the control: a face handed out to late-bound code holds it weakly and
    // knows when the control is gone.
    std::weak_ptr<Control*> lifetime() const { return self_; }

    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);

    // Geometry in twips, relative to the container.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v) { Move(v, top_, width_, height_); }
    void setTop(int v) { Move(left_, v, width_, height_); }
    void setWidth(int v) { Move(left_, top_, v, height_); }
    void setHeight(int v) { Move(left_, top_, width_, v); }
    virtual void Move(int left, int top, int width, int height);

    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int index) { tabIndex_ = index; }
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool stop) { tabStop_ = stop; }
    QString ToolTipText() const { return toolTip_; }
    virtual void setToolTipText(const QString& text);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Whether the control and every container that holds it are enabled and visible: what the
    // focus, a Tab or an access key may reach (a control on a hidden tab page still is).
    bool isReachable() const;
    // Moves the focus here; error 5 when the control cannot take it (hidden, disabled). Every
    // move but a click comes this way: a Tab, Enter as Tab, the form opening, a handler.
    void SetFocus();
    // SetFocus has moved the focus here (`held`: the control held it already), and GotFocus
    // has run; a single-line box selects its text (controls/EntrySelection.h).
    virtual void focusSetByCode(bool held) {}
    // Whether a Tab may land here now (a control on a hidden tab page still may).
    bool isTabTarget() const;
    virtual void Refresh();

    // Raises an event to the form's handler "Name_Event"; by-reference arguments come back
    // changed in `args`. Returns whether a handler ran.
    bool raise(const QString& event, std::span<com::Variant> args = {});
    bool raise(const QString& event, std::initializer_list<com::Variant> byValue);

    // Set up from the design entry (called once, before the control is placed).
    virtual void applyDesign(const QJsonObject& design) {}
    // Called once every control of the form exists (links to image lists, label buddies).
    virtual void afterLoad() {}
    // The form unloads: a hosted control runs its Terminate.
    virtual void terminate() {}
    // A handler of another control is about to run while this one has the focus: a control
    // that holds a value still being typed takes it now, the focus staying (library controls).
    virtual void commitPendingValue() {}

    // Late-bound members by name for the few shared routines that address controls so.
    virtual com::Variant property(QStringView name) const;
    virtual void setProperty(QStringView name, const com::Variant& value);

    // The control a widget belongs to (walking up to the control's outer widget).
    static Control* of(const QWidget* widget);

protected:
    void setWidget(QWidget* widget);
    friend class DesignLoader;
    friend class DockedControls;

    ControlHost* host_;
    QString typeName_;
    QString name_;
    int index_ = -1;
    Control* container_ = nullptr;
    QPointer<QWidget> widget_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool enabled_ = true;
    bool visible_ = true;
    QString toolTip_;
    QString tag_;
    com::ObjectRef face_;
    std::shared_ptr<Control*> self_ = std::make_shared<Control*>(this);
};

}  // namespace talvex::forms
