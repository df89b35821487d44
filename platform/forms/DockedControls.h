// DockedControls: the controls of a form docked to an edge of its client area (Align 1 top,
// 2 bottom, 3 left, 4 right), in the order they stack from each edge inwards, and their layout.
// A docked control follows the client area's size; giving one Top (or Left) moves it before the
// controls docked to its edge further in.
#pragma once

#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

namespace talvex::forms {

class Control;

class DockedControls {
public:
    int alignOf(const Control& control) const;
    // Docks a control (0 undocks it; error 380 outside 0 to 4). Returns whether the client
    // area needs a new layout.
    bool setAlign(Control& control, int align);
    // A docked control was moved by code: restacks it by the edge it was moved along, measured
    // from its own side of `client` (twips). Returns whether the layout changed.
    bool moved(Control& control, QSize client);
    // A control docked by its design, after those before it.
    void add(Control* control, int align) { aligned_.emplace_back(control, align); }
    void clear() { aligned_.clear(); }

    // Places the visible docked controls inside `free` (pixels), each control reading back
    // where it was put, and returns the part of `free` they leave.
    QRect place(QRect free) const;

private:
    std::vector<std::pair<Control*, int>> aligned_;
};

}  // namespace talvex::forms
