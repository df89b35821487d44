// The docked controls of a form: their order from each edge and their layout.
#include "DockedControls.h"

#include "Control.h"
#include "Geometry.h"
#include "com/RuntimeError.h"

#include <algorithm>

namespace talvex::forms {

int DockedControls::alignOf(const Control& control) const
{
    for (const auto& [c, align] : aligned_)
        if (c == &control) return align;
    return 0;
}

bool DockedControls::setAlign(Control& control, int align)
{
    if (align < 0 || align > 4) com::raise(com::err::InvalidPropertyValue);
    const auto it = std::find_if(aligned_.begin(), aligned_.end(), [&](const auto& e) { return e.first == &control; });
    if (it != aligned_.end() && it->second == align) return false;
    if (it != aligned_.end()) aligned_.erase(it);
    if (align == 0 || !control.widget()) return false;
    // A newly docked control stands after those docked before it, as a design loads them.
    aligned_.emplace_back(&control, align);
    return true;
}

bool DockedControls::moved(Control& control, QSize client)
{
    const auto it = std::find_if(aligned_.begin(), aligned_.end(), [&](const auto& e) { return e.first == &control; });
    if (it == aligned_.end()) return false;
    const int align = it->second;
    // The edge the control was moved along, measured from its own side of the client area.
    auto place = [&](const Control& c) {
        switch (align) {
        case 1: return c.Top();
        case 2: return client.height() - (c.Top() + c.Height());
        case 3: return c.Left();
        default: return client.width() - (c.Left() + c.Width());
        }
    };
    const int wanted = place(control);
    aligned_.erase(it);
    // Before the first control of the same edge that sits as far in or further.
    auto at = std::find_if(aligned_.begin(), aligned_.end(),
                           [&](const auto& e) { return e.second == align && place(*e.first) >= wanted; });
    aligned_.insert(at, {&control, align});
    return true;
}

QRect DockedControls::place(QRect free) const
{
    for (auto [c, align] : aligned_) {
        QWidget* w = c->widget();
        if (!w || !c->Visible()) continue;
        // The control reads back where it was laid out.
        const auto keep = [c = c, w] {
            const QRect g = w->geometry();
            c->left_ = twipsFromPixels(g.left()), c->top_ = twipsFromPixels(g.top());
            c->width_ = twipsFromPixels(g.width()), c->height_ = twipsFromPixels(g.height());
        };
        const QSize hint = w->sizeHint();
        switch (align) {
        case 1: {
            const int h = std::max(pixelsFromTwips(c->Height()), hint.height());
            w->setGeometry(free.left(), free.top(), free.width(), h);
            free.setTop(free.top() + h);
            break;
        }
        case 2: {
            const int h = std::max(pixelsFromTwips(c->Height()), 1);
            w->setGeometry(free.left(), free.bottom() - h + 1, free.width(), h);
            free.setBottom(free.bottom() - h);
            break;
        }
        case 3: {
            const int cw = pixelsFromTwips(c->Width());
            w->setGeometry(free.left(), free.top(), cw, free.height());
            free.setLeft(free.left() + cw);
            break;
        }
        case 4: {
            const int cw = pixelsFromTwips(c->Width());
            w->setGeometry(free.right() - cw + 1, free.top(), cw, free.height());
            free.setRight(free.right() - cw);
            break;
        }
        default: continue;
        }
        keep();
    }
    return free;
}

}  // namespace talvex::forms
