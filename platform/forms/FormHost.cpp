// The form as a host of controls: its object for late-bound code, its scale, and the docking of
// controls to its edges.
#include "Form.h"
#include "FormObject.h"
#include "Geometry.h"
#include "com/RuntimeError.h"

#include <algorithm>

namespace talvex::forms {

void Form::setScaleMode(int mode) { scale_.setMode(mode, clientTwips()); }

QSize Form::clientTwips() const
{
    if (!client_) return {};
    return {twipsFromPixels(client_->width()), twipsFromPixels(client_->height())};
}

double Form::unitsFromTwips(int twips, Axis axis, bool position) const
{
    return scale_.unitsFromTwips(twips, axis, clientTwips(), position);
}

int Form::twipsFromUnits(double units, Axis axis, bool position) const
{
    return scale_.twipsFromUnits(units, axis, clientTwips(), position);
}

com::ObjectRef Form::formObject()
{
    if (!object_) object_ = std::make_shared<FormObject>(*this);
    return object_;
}

int Form::alignOf(const Control& control) const
{
    for (const auto& [c, align] : aligned_)
        if (c == &control) return align;
    return 0;
}

void Form::setAlign(Control& control, int align)
{
    if (align < 0 || align > 4) com::raise(com::err::InvalidPropertyValue);
    const auto it = std::find_if(aligned_.begin(), aligned_.end(), [&](const auto& e) { return e.first == &control; });
    if (it != aligned_.end() && it->second == align) return;
    if (it != aligned_.end()) aligned_.erase(it);
    if (align == 0 || !control.widget()) return;
    // A newly docked control stands after those docked before it, as a design loads them.
    aligned_.emplace_back(&control, align);
    layoutClient();
}

void Form::dockedMoved(Control& control)
{
    const auto it = std::find_if(aligned_.begin(), aligned_.end(), [&](const auto& e) { return e.first == &control; });
    if (it == aligned_.end()) return;
    const int align = it->second;
    // The edge the control was moved along, measured from its own side of the client area.
    auto place = [&](const Control& c) {
        const QSize client = clientTwips();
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
    layoutClient();
}

}  // namespace talvex::forms
