// FormFocus: the focus inside one form. It keeps the active control (the one that has or last
// had the focus, never a library control's inner widget; it stays while the form is inactive),
// counts its changes, and walks the tab order (tab indexes, across containers and pages).
#pragma once

#include <vector>

class QWidget;

namespace talvex::forms {

class Control;
class ControlHost;

class FormFocus {
public:
    Control* active() const { return active_; }
    int moves() const { return moves_; }
    // Makes `control` the active one and returns the one that was.
    Control* take(Control* control);
    void clear() { active_ = nullptr; }

    // The controls a Tab may land on, in tab order.
    static std::vector<Control*> tabOrder(const std::vector<Control*>& controls);
    // Moves the focus to the next (or previous) control in tab order after the focused one, or
    // after the active one when the focus is outside `host`'s controls; a control that cannot
    // take the focus now is passed over.
    void tabToNext(const std::vector<Control*>& controls, const ControlHost& host, bool forward) const;
    // Gives the focus to the first control in tab order that shows in `window` and takes it.
    static void focusFirst(const std::vector<Control*>& controls, const QWidget* window);

private:
    Control* active_ = nullptr;
    int moves_ = 0;
};

}  // namespace talvex::forms
