// TovanTBSeparator: the etched divider between groups of toolbar buttons. Two one-pixel
// vertical lines, shadow then light, over its whole height; it keeps itself two pixels wide
// and can snap its height to a toolbar row for 16- or 32-pixel pictures. No events, no focus.
#pragma once

#include "TBSeparatorIdentity.h"

#include "usercontrol/UserControl.h"

namespace talvex::pack {

class TovanTBSeparator : public uc::UserControl {
public:
    // The standard pages a designer shows for it.
    QStringList PropertyPages() const override;
    TovanTBSeparator();

    const com::TypeInfo& typeInfo() const override { return *separatorClassInfo().dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    const com::Variant& property(SeparatorProp p) const { return values_.get(p); }
    void setProperty(SeparatorProp p, const com::Variant& value);

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    bool canGetFocus() const override { return false; }

private:
    void redraw();

    Tpp tpp_;
    PropertyValues<SeparatorProp> values_;
};

}  // namespace talvex::pack
