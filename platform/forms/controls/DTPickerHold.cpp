// DatePickerHold: the application's mouse presses and shortcut keys, while a date box holds the
// clerk.
#include "DTPickerHold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace talvex::forms {

DatePickerHold::DatePickerHold(QWidget& box, std::function<bool()> holds, std::function<void()> refuse)
    : box_(box)
    , holds_(std::move(holds))
    , refuse_(std::move(refuse))
{}

DatePickerHold::~DatePickerHold() { setHolding(false); }

void DatePickerHold::setHolding(bool on)
{
    if (on == holding_) return;
    holding_ = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool DatePickerHold::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != box_.window()) return false;
    if (!holds_()) {
        setHolding(false);
        return false;
    }
    const bool inBox = w == &box_ || box_.isAncestorOf(w);
    if (type == QEvent::ShortcutOverride) {
        if (!inBox) return false;
        event->accept();  // the key comes to the box as a key press
        return true;
    }
    if (inBox) return false;
    if (type != QEvent::MouseButtonRelease) refuse_();
    return true;
}

}  // namespace talvex::forms
