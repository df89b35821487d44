// The scale of a form: the unit in which its controls' positions and sizes are read and written
// through their object faces, and the form's own ScaleLeft, ScaleTop, ScaleWidth and ScaleHeight.
// The forms runtime itself keeps every geometry in twips; only the faces convert.
#pragma once

#include "runtime/Twips.h"

#include <QSize>

namespace talvex::forms {

// ScaleMode values a form accepts: the user's own scale and the named units 1 to 7.
namespace scalemode = runtime::scalemode;

enum class Axis { X, Y };

// Twips in one unit of a named scale mode (1 to 7): characters are 120 twips wide and 240 high.
double twipsPerUnit(int mode, Axis axis);

class FormScale {
public:
    int mode() const { return mode_; }
    // 1 to 7 name a unit and put the origin at 0; 0 keeps the present scale as a user scale.
    // Error 380 for any other value. `client` is the client area in twips.
    void setMode(int mode, QSize client);
    // A user scale: assigning any of the four switches to it (error 380 for a width or height of 0).
    double left(QSize client) const;
    double top(QSize client) const;
    double width(QSize client) const;
    double height(QSize client) const;
    void setLeft(double v, QSize client);
    void setTop(double v, QSize client);
    void setWidth(double v, QSize client);
    void setHeight(double v, QSize client);

    // Twips in one unit of the present scale.
    double twipsPerUnit(Axis axis, QSize client) const;
    // A length (width, height) and a position (from the client area's corner) between twips and
    // units; positions of controls inside a container have no origin of their own.
    double unitsFromTwips(double twips, Axis axis, QSize client, bool position) const;
    int twipsFromUnits(double units, Axis axis, QSize client, bool position) const;

private:
    void becomeUser(QSize client);
    int mode_ = scalemode::Twips;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // of a user scale
};

}  // namespace talvex::forms
