// Focus within a form: the tracker that raises LostFocus and GotFocus, the active control, the
// tab order and moving along it.
#include "FocusTracker.h"

#include "Form.h"
#include "FormWindow.h"
#include "com/RuntimeError.h"
#include "usercontrol/FocusMoves.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>

namespace talvex::forms {

void FocusTracker::install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (!now) return;
        Control* c = Control::of(now);
        if (!c || !c->form().isLoaded()) return;
        c->form().noteFocus(c);
    });
}

void FocusTracker::moveFocus(QWidget* target)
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

void Form::noteFocus(Control* control)
{
    // Once its Unload has run a form raises nothing more, while its controls go.
    if (control == activeControl_ || !loaded_ || unloading_) return;
    Control* previous = activeControl_;
    activeControl_ = control;
    ++focusMoves_;
    if (previous) previous->raise(QStringLiteral("LostFocus"));
    if (activeControl_ == control && loaded_) control->raise(QStringLiteral("GotFocus"));
}

std::vector<Control*> Form::tabOrder() const
{
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->isTabTarget()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

bool Form::tabToNext(bool forward)
{
    const auto order = tabOrder();
    if (order.empty()) return true;
    Control* current = Control::of(QApplication::focusWidget());
    if (!current || &current->form() != this) current = activeControl_;
    auto it = std::find(order.begin(), order.end(), current);
    const int n = int(order.size());
    int pos = it == order.end() ? (forward ? -1 : n) : int(it - order.begin());
    for (int step = 0; step < n; ++step) {
        pos = forward ? (pos + 1) % n : (pos - 1 + n) % n;
        Control* next = order[pos];
        try {
            next->SetFocus();
            return true;
        } catch (const com::RuntimeError&) {
            // A control that cannot take the focus now is passed over.
        }
    }
    return true;
}

void Form::focusFirstControl()
{
    const auto order = tabOrder();
    for (Control* c : order) {
        if (!c->widget() || !c->widget()->isVisibleTo(window_)) continue;
        try {
            c->SetFocus();
            return;
        } catch (const com::RuntimeError&) {
            // A control that cannot take the focus now is passed over.
        }
    }
}

}  // namespace talvex::forms
