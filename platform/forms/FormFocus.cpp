// The focus inside one form: the active control and the tab order.
#include "FormFocus.h"

#include "Control.h"
#include "com/RuntimeError.h"

#include <QApplication>
#include <algorithm>

namespace talvex::forms {

Control* FormFocus::take(Control* control)
{
    Control* previous = active_;
    active_ = control;
    ++moves_;
    return previous;
}

std::vector<Control*> FormFocus::tabOrder(const std::vector<Control*>& controls)
{
    std::vector<Control*> order;
    for (Control* c : controls)
        if (c->isTabTarget()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

void FormFocus::tabToNext(const std::vector<Control*>& controls, const ControlHost& host, bool forward) const
{
    const auto order = tabOrder(controls);
    if (order.empty()) return;
    Control* current = Control::of(QApplication::focusWidget());
    if (!current || &current->host() != &host) current = active_;
    auto it = std::find(order.begin(), order.end(), current);
    const int n = int(order.size());
    int pos = it == order.end() ? (forward ? -1 : n) : int(it - order.begin());
    for (int step = 0; step < n; ++step) {
        pos = forward ? (pos + 1) % n : (pos - 1 + n) % n;
        Control* next = order[pos];
        try {
            next->SetFocus();
            return;
        } catch (const com::RuntimeError&) {
            // A control that cannot take the focus now is passed over.
        }
    }
}

void FormFocus::focusFirst(const std::vector<Control*>& controls, const QWidget* window)
{
    for (Control* c : tabOrder(controls)) {
        if (!c->widget() || !c->widget()->isVisibleTo(window)) continue;
        try {
            c->SetFocus();
            return;
        } catch (const com::RuntimeError&) {
            // A control that cannot take the focus now is passed over.
        }
    }
}

}  // namespace talvex::forms
