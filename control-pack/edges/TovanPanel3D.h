// TovanPanel3D: a container that paints a flat face with an outer and an inner 3D rectangle,
// each raised, lowered or invisible. It raises no events and never takes the focus; the
// controls it holds are child windows, so hiding it hides them.
#pragma once

#include "common/PackUnits.h"

#include "com/MemberTable.h"
#include "usercontrol/UserControl.h"

namespace talvex::pack {

enum BorderStyle : int16_t { TVNPN_None = 0, TVNPN_Raised = 1, TVNPN_Lowered = 2 };

enum class PanelProp : int { Light3DColor, Shadow3DColor, BackColor, BorderOut, BorderIn, BorderWidth };

const com::ClassInfo& panelClassInfo();
QStringList panelBagKeys();

class TovanPanel3D : public uc::UserControl {
public:
    TovanPanel3D();

    const com::TypeInfo& typeInfo() const override { return *panelClassInfo().dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    com::Variant property(PanelProp p) const;
    void setProperty(PanelProp p, const com::Variant& value);

    void drawPanel();

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    bool canGetFocus() const override { return false; }

private:
    void drawRect(int x1, int y1, int x2, int y2, int16_t style);

    Tpp tpp_;
    uint32_t backColor_ = 0x8000000F;
    uint32_t light3DColor_ = 0x80000014;
    uint32_t shadow3DColor_ = 0x80000010;
    int16_t borderOut_ = TVNPN_Raised;
    int16_t borderIn_ = TVNPN_Lowered;
    int16_t borderWidth_ = 5;  // in pixels
};

}  // namespace talvex::pack
