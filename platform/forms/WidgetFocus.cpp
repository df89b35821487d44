// Moving the keyboard focus to a widget, heard once even while its window is inactive.
#include "WidgetFocus.h"

#include "usercontrol/FocusMoves.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace talvex::forms {

void WidgetFocus::moveTo(QWidget* target)
{
    QWidget* window = target->window();
    const bool silent = window->isVisible() && !window->isActiveWindow();
    const QPointer<QWidget> before = silent ? window->focusWidget() : nullptr;
    target->setFocus(Qt::OtherFocusReason);
    if (!silent) return;
    const QPointer<QWidget> after = window->focusWidget();
    if (before == after) return;
    if (before) {
        uc::FocusMovedWhileInactive lost(false);
        QCoreApplication::sendEvent(before, &lost);
    }
    if (after) {
        uc::FocusMovedWhileInactive gained(true);
        QCoreApplication::sendEvent(after, &gained);
    }
}

}  // namespace talvex::forms
