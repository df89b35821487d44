// A form's scale: units of the named scale modes and the user scale.
#include "FormScale.h"

#include "com/RuntimeError.h"

#include <cmath>

namespace talvex::forms {

// The Y axis is selected by passing true, so a named mode can have a different unit height and
// width, as characters do.
double twipsPerUnit(int mode, Axis axis) { return runtime::twipsPerScaleUnit(mode, axis == Axis::Y); }

// Keeps the present extent and makes it the user scale with its origin at 0. For example, a
// 4800-twip-wide client in characters (120 twips each) gives width_ 40. Nothing changes if the
// scale is already a user scale.
void FormScale::becomeUser(QSize client)
{
    if (mode_ == scalemode::User) return;
    width_ = client.width() / forms::twipsPerUnit(mode_, Axis::X);
    height_ = client.height() / forms::twipsPerUnit(mode_, Axis::Y);
    left_ = top_ = 0;
    mode_ = scalemode::User;
}

void FormScale::setMode(int mode, QSize client)
{
    // Only values from User up to Centimeters are accepted.
    if (mode < scalemode::User || mode > scalemode::Centimeters) com::raise(com::err::InvalidPropertyValue);
    // Mode 0 keeps the present scale as a user scale.
    if (mode == scalemode::User) return becomeUser(client);
    mode_ = mode;
    // A named mode always puts the origin back at 0.
    left_ = top_ = 0;
}

double FormScale::left(QSize) const { return mode_ == scalemode::User ? left_ : 0; }
double FormScale::top(QSize) const { return mode_ == scalemode::User ? top_ : 0; }

double FormScale::width(QSize client) const
{
    return mode_ == scalemode::User ? width_ : client.width() / forms::twipsPerUnit(mode_, Axis::X);
}

double FormScale::height(QSize client) const
{
    return mode_ == scalemode::User ? height_ : client.height() / forms::twipsPerUnit(mode_, Axis::Y);
}

void FormScale::setLeft(double v, QSize client)
{
    becomeUser(client);
    left_ = v;
}

void FormScale::setTop(double v, QSize client)
{
    becomeUser(client);
    top_ = v;
}

void FormScale::setWidth(double v, QSize client)
{
    // Only 0 is rejected; a negative width is accepted.
    if (v == 0) com::raise(com::err::InvalidPropertyValue);
    becomeUser(client);
    width_ = v;
}

void FormScale::setHeight(double v, QSize client)
{
    if (v == 0) com::raise(com::err::InvalidPropertyValue);
    becomeUser(client);
    height_ = v;
}

double FormScale::twipsPerUnit(Axis axis, QSize client) const
{
    if (mode_ != scalemode::User) return forms::twipsPerUnit(mode_, axis);
    const double extent = axis == Axis::X ? width_ : height_;
    const int twips = axis == Axis::X ? client.width() : client.height();
    // A client area of no size yet: one unit per twip, so nothing divides by zero.
    return twips > 0 && extent != 0 ? twips / extent : 1.0;
}

double FormScale::unitsFromTwips(double twips, Axis axis, QSize client, bool position) const
{
    // Only positions add the origin; lengths are converted without it.
    const double origin = position ? (axis == Axis::X ? left(client) : top(client)) : 0;
    return twips / twipsPerUnit(axis, client) + origin;
}

int FormScale::twipsFromUnits(double units, Axis axis, QSize client, bool position) const
{
    const double origin = position ? (axis == Axis::X ? left(client) : top(client)) : 0;
    // Rounds to the nearest twip. For example, a user width of 100 over a 4800-twip client gives
    // 48 twips per unit, so 10.5 units with origin 0 become 504 twips.
    return static_cast<int>(std::lround((units - origin) * twipsPerUnit(axis, client)));
}

}  // namespace talvex::forms
