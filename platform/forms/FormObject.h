// The form as late-bound code sees it (a library control's Extender.Parent): its name and
// caption, its Controls collection, its scale (ScaleMode, ScaleLeft, ScaleTop, ScaleWidth,
// ScaleHeight), its size, and the members the focus watchers read (ActiveControl, MDIChild,
// hWnd). One object per form, handed out again on every read.
#pragma once

#include "com/Object.h"

namespace talvex::forms {

class Form;

// A form's Controls: Count, Item by 0-based position in design order or by name (with an index
// for a member of a control array; a name alone gives the first member), and _NewEnum, the items
// as an array for iteration. Items are the controls' faces: a library control's extender, an
// intrinsic control's ControlObject.
class ControlsCollection : public com::Object {
public:
    explicit ControlsCollection(Form& form) : form_(&form) {}
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    void formGone() { form_ = nullptr; }

    int count() const;
    com::ObjectRef item(const com::Variant& key, const com::Variant& index = {}) const;

private:
    Form& form() const;
    Form* form_;
};

class FormObject : public com::Object {
public:
    explicit FormObject(Form& form) : form_(&form) {}
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    void formGone();

private:
    Form& form() const;
    Form* form_;
    std::shared_ptr<ControlsCollection> controls_;
};

}  // namespace talvex::forms
