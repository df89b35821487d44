// TovanLine3D: a two-pixel 3D rule, horizontal or vertical, that separates areas of a form.
// A light and a dark one-pixel line whose order makes it look raised or engraved; it keeps its
// thickness at two pixels whatever size the host gives it. No events, no focus.
#pragma once

#include "Line3DIdentity.h"

#include "usercontrol/UserControl.h"

namespace talvex::pack {

class TovanLine3D : public uc::UserControl {
public:
    TovanLine3D();

    const com::TypeInfo& typeInfo() const override { return *line3DClassInfo().dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    const com::Variant& property(Line3DProp p) const { return values_.get(p); }
    void setProperty(Line3DProp p, const com::Variant& value);

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    bool canGetFocus() const override { return false; }

private:
    void drawLine3D();

    Tpp tpp_;
    PropertyValues<Line3DProp> values_;
};

}  // namespace talvex::pack
