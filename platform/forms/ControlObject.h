// The object face of an intrinsic control: what late-bound code (a library reading its host
// form) sees of a label, line, shape, image, picture box, text box ... Its type name is the
// control's class name ("Label", "Line" ...). Members every control shares come first; each kind
// adds its own from one table. Positions and sizes are in the form's scale mode; the control
// itself keeps twips.
#pragma once

#include "com/Object.h"

namespace talvex::forms {

class Control;

class ControlObject : public com::Object {
public:
    explicit ControlObject(Control& control);

    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    // The type information of a kind of intrinsic control, by its class name.
    static const com::TypeInfo& typeInfoOf(const QString& typeName);

private:
    // The control; error 91 once it is gone (its form unloaded).
    Control& control() const;
    std::weak_ptr<Control*> control_;
};

}  // namespace talvex::forms
