// Toolbar and ToolbarButton: buttons from the design, pictures from an image list, ButtonClick.
#include "Toolbar.h"

#include "ImageList.h"
#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QAction>
#include <QIcon>
#include <QJsonArray>
#include <QToolBar>

namespace talvex::forms {

// A button keeps Enabled and Visible in its QAction, so the toolbar shows a change at once.
bool ToolbarButton::Enabled() const { return action_->isEnabled(); }
void ToolbarButton::setEnabled(bool enabled) { action_->setEnabled(enabled); }
bool ToolbarButton::Visible() const { return action_->isVisible(); }
void ToolbarButton::setVisible(bool visible) { action_->setVisible(visible); }

Toolbar::Toolbar(ControlHost& host) : Control(host, QStringLiteral("Toolbar")), bar_(new QToolBar)
{
    setWidget(bar_);
    bar_->setMovable(false);
    bar_->setFloatable(false);
    // A toolbar takes no focus and is no tab stop.
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tabStop_ = false;
}

ToolbarButton* Toolbar::Buttons(int index) const
{
    if (index < 1 || index > ButtonCount()) com::raise(com::err::IndexOutOfBounds);
    return buttons_[index - 1].get();
}

ToolbarButton* Toolbar::Buttons(const QString& key) const
{
    // The key must match exactly; the first match wins, and none raises ElementNotFound.
    for (const auto& b : buttons_)
        if (b->key_ == key) return b.get();
    com::raise(com::err::ElementNotFound);
}

void Toolbar::clickButton(int index)
{
    ToolbarButton* b = Buttons(index);
    // Style 3 (separator) and 4 (placeholder) raise no ButtonClick.
    if (b->style_ == 3 || b->style_ == 4) return;  // separators and placeholders
    // shared_from_this works because buttons_ holds each button in a shared_ptr; the button itself
    // is the event's argument.
    raise(QStringLiteral("ButtonClick"), {b->shared_from_this()});
}

void Toolbar::applyDesign(const QJsonObject& d)
{
    applyLook(bar_, d);
    imageList_ = d.value(u"imageList").toString();
    const QJsonArray buttons = d.value(u"buttons").toArray();
    for (int i = 0; i < buttons.size(); ++i) {
        const QJsonObject o = buttons[i].toObject();
        auto b = std::make_shared<ToolbarButton>();
        b->index_ = i + 1;
        b->key_ = o.value(u"key").toString();
        b->toolTip_ = o.value(u"toolTipText").toString();
        b->caption_ = o.value(u"caption").toString();
        b->image_ = o.value(u"image").toString();
        b->style_ = o.value(u"style").toInt();
        b->tag_ = o.value(u"tag").toString();
        if (b->style_ == 3) {
            // A separator's action has no triggered connection.
            b->action_ = bar_->addSeparator();
        } else {
            b->action_ = bar_->addAction(b->caption_);
            b->action_->setToolTip(b->toolTip_);
            b->action_->setCheckable(b->style_ == 1);
            const int index = i + 1;
            // The index, not the pointer, is captured, so a click goes through Buttons and its
            // bounds check.
            QObject::connect(b->action_, &QAction::triggered, bar_, [this, index] { clickButton(index); });
        }
        b->action_->setEnabled(o.value(u"enabled").toBool(true));
        b->action_->setVisible(o.value(u"visible").toBool(true));
        buttons_.push_back(b);
    }
    // Icons alone show only when every button lacks a caption. An empty button list gets text
    // under icons.
    if (!buttons.isEmpty()
        && std::all_of(buttons_.begin(), buttons_.end(), [](const auto& b) { return b->caption_.isEmpty(); }))
        bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void Toolbar::afterLoad()
{
    // The image list is looked up by name after load, when every control exists. Without it, the
    // buttons keep captions only.
    auto* list = dynamic_cast<ImageList*>(form().findControl(imageList_));
    if (!list) return;
    bar_->setIconSize(QSize(list->ImageWidth(), list->ImageHeight()));
    for (const auto& b : buttons_)
        if (b->style_ != 3 && !b->image_.isEmpty()) b->action_->setIcon(QIcon(list->find(b->image_)));
}

}  // namespace talvex::forms
