// The members every control shares, and the raising of its events.
#include "Control.h"

#include "Geometry.h"
#include "WidgetFocus.h"
#include "com/RuntimeError.h"

#include <QApplication>

namespace talvex::forms {

namespace {
const char* const kControlProperty = "talvexControl";
}

Control::Control(ControlHost& host, QString typeName) : host_(&host), typeName_(std::move(typeName)) {}

Control::~Control()
{
    if (widget_) widget_->setProperty(kControlProperty, QVariant());
}

void Control::setWidget(QWidget* widget)
{
    widget_ = widget;
    if (widget) widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
}

Control* Control::of(const QWidget* widget)
{
    // Popups (a drop-down list, a calendar) have the control that opened them as parent, so
    // they count as that control.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // The mark is a dynamic property: a widget without one is passed over without looking
        // the name up among its class's own properties (a report's host hears an event per record).
        if (!w->dynamicPropertyNames().contains(kControlProperty)) continue;
        const QVariant v = w->property(kControlProperty);
        if (v.isValid()) return static_cast<Control*>(v.value<void*>());
    }
    return nullptr;
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    if (widget_) widget_->setVisible(visible);
}

void Control::Move(int left, int top, int width, int height)
{
    left_ = left, top_ = top, width_ = width, height_ = height;
    if (widget_) widget_->setGeometry(pixelRect(left, top, width, height));
    if (host_->alignOf(*this)) host_->dockedMoved(*this);
}

com::ObjectRef Control::face()
{
    if (!face_) face_ = host_->faceOf(*this);
    return face_;
}

void Control::setToolTipText(const QString& text)
{
    toolTip_ = text;
    if (widget_) widget_->setToolTip(text);
}

bool Control::isReachable() const
{
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_ || !c->visible_) return false;
    return true;
}

bool Control::isTabTarget() const { return canFocus() && tabStop_ && widget_ && isReachable(); }

void Control::SetFocus()
{
    QWidget* target = focusWidget();
    if (!canFocus() || !target || !isReachable() || !host_->isLoaded()) com::raise(com::err::InvalidCall);
    for (Control* c = container_; c; c = c->container_) c->showPageOf(*this);
    const bool held = host_->ActiveControl() == this && target->window()->focusWidget() == target;
    const int movesBefore = host_->focusMoves();
    WidgetFocus::moveTo(target);
    // While the window is inactive Qt only remembers the focus; the form's active control
    // changes at once all the same. When the focus did move, a LostFocus handler may already
    // have sent it on elsewhere: that later move stands.
    if (host_->focusMoves() == movesBefore) host_->noteFocus(this);
    // Told after GotFocus ran, so what its handler put into the box counts; not when a handler
    // sent the focus on.
    if (host_->ActiveControl() == this) focusSetByCode(held);
}

void Control::Refresh()
{
    if (widget_) widget_->repaint();
}

bool Control::raise(const QString& event, std::span<com::Variant> args) { return host_->raiseEvent(this, event, args); }

bool Control::raise(const QString& event, std::initializer_list<com::Variant> byValue)
{
    std::vector<com::Variant> args(byValue);
    return host_->raiseEvent(this, event, args);
}

com::Variant Control::property(QStringView name) const
{
    if (name.compare(u"Name", Qt::CaseInsensitive) == 0) return name_;
    if (name.compare(u"Index", Qt::CaseInsensitive) == 0) return index_ >= 0 ? com::Variant(index_) : com::Variant();
    if (name.compare(u"Enabled", Qt::CaseInsensitive) == 0) return enabled_;
    if (name.compare(u"Visible", Qt::CaseInsensitive) == 0) return visible_;
    if (name.compare(u"Left", Qt::CaseInsensitive) == 0) return left_;
    if (name.compare(u"Top", Qt::CaseInsensitive) == 0) return top_;
    if (name.compare(u"Width", Qt::CaseInsensitive) == 0) return width_;
    if (name.compare(u"Height", Qt::CaseInsensitive) == 0) return height_;
    if (name.compare(u"TabIndex", Qt::CaseInsensitive) == 0) return com::Variant::integer(int16_t(tabIndex_));
    if (name.compare(u"TabStop", Qt::CaseInsensitive) == 0) return tabStop_;
    if (name.compare(u"ToolTipText", Qt::CaseInsensitive) == 0) return toolTip_;
    if (name.compare(u"Tag", Qt::CaseInsensitive) == 0) return tag_;
    com::raise(com::err::NotSupported);
}

void Control::setProperty(QStringView name, const com::Variant& v)
{
    if (name.compare(u"Enabled", Qt::CaseInsensitive) == 0) return setEnabled(v.toBool());
    if (name.compare(u"Visible", Qt::CaseInsensitive) == 0) return setVisible(v.toBool());
    if (name.compare(u"Left", Qt::CaseInsensitive) == 0) return setLeft(v.toLong());
    if (name.compare(u"Top", Qt::CaseInsensitive) == 0) return setTop(v.toLong());
    if (name.compare(u"Width", Qt::CaseInsensitive) == 0) return setWidth(v.toLong());
    if (name.compare(u"Height", Qt::CaseInsensitive) == 0) return setHeight(v.toLong());
    if (name.compare(u"TabIndex", Qt::CaseInsensitive) == 0) return setTabIndex(v.toInteger());
    if (name.compare(u"TabStop", Qt::CaseInsensitive) == 0) return setTabStop(v.toBool());
    if (name.compare(u"ToolTipText", Qt::CaseInsensitive) == 0) return setToolTipText(v.toString());
    if (name.compare(u"Tag", Qt::CaseInsensitive) == 0) return setTag(v.toString());
    com::raise(com::err::NotSupported);
}

}  // namespace talvex::forms
