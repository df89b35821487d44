// ControlHost: the form as the controls it holds see it. A control raises its events through
// it, tells it where the focus went and that a docked control moved, converts its geometry to
// the form's scale, and asks for the form's window, object and active control. The form is the
// one implementation; the runtime's parts that serve controls (the control base, hosted library
// controls, the key router, the focus tracker, the controls' faces) know only this, never
// `Form.h`.
#pragma once

#include "FormScale.h"

#include "com/Object.h"
#include "com/Variant.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

class QWidget;

namespace talvex::forms {

class Control;
class Form;
class PrivateControls;

class ControlHost {
public:
    // The form itself, for the controls' own code (controls/ and the forms' classes, which
    // include `Form.h`).
    virtual Form& form() = 0;

    // Events: a control's event to its handler, the form's own (the keys under KeyPreview).
    virtual bool raiseEvent(Control* source, const QString& event, std::span<com::Variant> args) = 0;
    virtual bool raiseFormEvent(const QString& event, std::span<com::Variant> args = {}) = 0;
    // Whether a handler is there for the control's event, and a number that changes whenever a
    // handler is added (or all go), so a control may keep the answer until then.
    virtual bool handles(const Control& source, const QString& event) const = 0;
    virtual uint64_t handlersVersion() const = 0;
    virtual bool KeyPreview() const = 0;
    virtual bool isLoaded() const = 0;
    virtual bool designMode() const = 0;  // open for design: no handler runs

    // The controls as far as they exist, in design order, and one by name (case-insensitive).
    virtual const std::vector<Control*>& loadedControls() const = 0;
    virtual Control* findControl(QStringView name, int index = -1) const = 0;

    // Focus: the active control, how many times it changed, and a control that took the focus.
    virtual Control* ActiveControl() const = 0;
    virtual int focusMoves() const = 0;
    virtual void noteFocus(Control* control) = 0;

    // Docking to an edge of the client area (0 none, 1 top, 2 bottom, 3 left, 4 right).
    virtual int alignOf(const Control& control) const = 0;
    virtual void setAlign(Control& control, int align) = 0;
    virtual void dockedMoved(Control& control) = 0;

    // The form's scale, for the geometry late-bound code reads and writes.
    virtual double unitsFromTwips(int twips, Axis axis, bool position) const = 0;
    virtual int twipsFromUnits(double units, Axis axis, bool position) const = 0;

    // The form's object, a new object face for one of its intrinsic controls, the form's window
    // and client area (null before the window exists), and what it is.
    virtual com::ObjectRef formObject() = 0;
    virtual com::ObjectRef faceOf(Control& control) = 0;
    virtual QWidget* existingWindow() const = 0;
    virtual QWidget* existingClientArea() const = 0;
    virtual bool isMdiChild() const = 0;
    virtual const PrivateControls* privateControls() const = 0;

protected:
    ~ControlHost() = default;
};

}  // namespace talvex::forms
