// MenuItem: caption, checks, enabling and the Click of a chosen entry.
#include "MenuItem.h"

#include <QAction>

namespace talvex::forms {

// Menu items are left out of the tab order.
MenuItem::MenuItem(ControlHost& host) : Control(host, QStringLiteral("Menu")) { tabStop_ = false; }

void MenuItem::setCaption(const QString& caption)
{
    caption_ = caption;
    // The caption is kept even before an action exists.
    if (action_) action_->setText(caption);
}

bool MenuItem::Checked() const { return action_ && action_->isChecked(); }

void MenuItem::setChecked(bool checked)
{
    // Without an action the check is dropped, not stored. The action is made checkable before it
    // is checked.
    if (!action_) return;
    action_->setCheckable(true);
    action_->setChecked(checked);
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (action_) action_->setEnabled(enabled);
}

void MenuItem::setVisible(bool visible)
{
    visible_ = visible;
    if (action_) action_->setVisible(visible);
}

void MenuItem::trigger()
{
    // Click is raised only for an existing, enabled entry that is not a separator.
    if (action_ && action_->isEnabled() && !isSeparator()) raise(QStringLiteral("Click"));
}

void MenuItem::applyDesign(const QJsonObject& d)
{
    // Only records the design; no action is made here.
    caption_ = d.value(u"caption").toString();
    parent_ = d.value(u"parent").toString();
    windowList_ = d.value(u"windowList").toBool();
}

}  // namespace talvex::forms
