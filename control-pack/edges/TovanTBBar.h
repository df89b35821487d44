// TovanTBBar: the toolbar strip. A container for toolbar buttons that aligns itself to the top
// of its form when first placed, paints a one-pixel raised edge and one or two raised grip bars
// at its left end, can size its height for 16- or 32-pixel buttons, and reports clicks and
// movement, telling the grip zone at its left end apart. It never takes the focus.
//
// Grip press:  idle --left down in the grip zone--> pressed --any button up--> idle
//              (the release raises LeftLinesMouseMove with Button 5 after any click event)
#pragma once

#include "TBBarIdentity.h"

#include "usercontrol/UserControl.h"

namespace talvex::pack {

class TovanTBBar : public uc::UserControl {
public:
    // The standard pages a designer shows for it.
    QStringList PropertyPages() const override;
    TovanTBBar();

    const com::TypeInfo& typeInfo() const override { return *barClassInfo().dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    const com::Variant& property(BarProp p) const { return values_.get(p); }
    // Stores, tells the host, then repaints the whole bar (a failure while painting reaches
    // the caller).
    void setProperty(BarProp p, const com::Variant& value);

    bool gripPressed() const { return gripPressed_; }
    // Whether a point X twips from the bar's left lies in the grip zone.
    bool inGripZone(double x) const;

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    void UserControl_MouseDown(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseMove(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_DblClick() override;
    bool canGetFocus() const override { return false; }

private:
    void repaint();  // the resize steps: clear, automatic height, grip bars, edge
    void applyAutoHeight();
    void drawGripAndEdge();
    void raiseMouseMove(int16_t button, double x, double y);

    Tpp tpp_;
    PropertyValues<BarProp> values_;
    bool gripPressed_ = false;
};

}  // namespace talvex::pack
