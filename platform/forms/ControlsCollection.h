// ControlsCollection: a form's Controls as late-bound code sees them: Count, Item by 0-based
// position in design order or by name (with an index for a member of a control array; a name
// alone gives the first member), and _NewEnum, the items as an array for iteration. Items are
// the controls' faces: a library control's extender, an intrinsic control's ControlObject.
// It reads the controls as far as they exist, without loading the form.
#pragma once

#include "com/Object.h"

namespace talvex::forms {

class ControlHost;

class ControlsCollection : public com::Object {
public:
    explicit ControlsCollection(ControlHost& form) : form_(&form) {}
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    void formGone() { form_ = nullptr; }

    int count() const;
    com::ObjectRef item(const com::Variant& key, const com::Variant& index = {}) const;

private:
    ControlHost& form() const;
    ControlHost* form_;
};

}  // namespace talvex::forms
