/*
 * Paints the 3D panel from six members of its own and uses a member table only for dispatch ids,
 * types and bag keys. invoke reaches property and setProperty through that table. Loading and
 * saving walk kPanelBagOrder, and every write, load, show and resize ends in drawPanel. drawPanel
 * clears to the back colour, then draws an outer rectangle at the control's edge and an inner one
 * inset by BorderWidth pixels, each coloured by its style.
 */
#include "TovanPanel3D.h"

#include "common/Edge3D.h"

#include <QUuid>
#include <exception>

namespace talvex::pack {

using com::Variant;

namespace {

using com::kGetPut;
using com::VarType;

// The panel keeps its values in members of its own; the table gives ids, types and keys.
// clang-format off
constexpr com::MemberRow kPanelRows[] = {
    {PanelProp::Light3DColor,  u"Light3DColor",  0x68030005, kGetPut, com::kColour,    u"Light3DColor"},
    {PanelProp::Shadow3DColor, u"Shadow3DColor", 0x68030004, kGetPut, com::kColour,    u"Shadow3DColor"},
    {PanelProp::BackColor,     u"BackColor",     0x68030003, kGetPut, com::kColour,    u"BackColor"},
    {PanelProp::BorderOut,     u"BorderOut",     0x68030002, kGetPut, VarType::Integer, u"BorderOut"},
    {PanelProp::BorderIn,      u"BorderIn",      0x68030001, kGetPut, VarType::Integer, u"BorderIn"},
    {PanelProp::BorderWidth,   u"BorderWidth",   0x68030000, kGetPut, VarType::Integer, u"BorderWidth"},
};
// clang-format on

constexpr com::MemberTable<PanelProp> kPanelTable{kPanelRows};
// The bag order differs from the row order: BackColor comes first and BorderIn before BorderOut.
// panelBagKeys and both bag passes follow this order.
constexpr PanelProp kPanelBagOrder[] = {PanelProp::BackColor, PanelProp::Light3DColor, PanelProp::Shadow3DColor,
                                        PanelProp::BorderIn,  PanelProp::BorderOut,    PanelProp::BorderWidth};

}  // namespace

const com::ClassInfo& panelClassInfo()
{
    // The dispatch info is built straight from the rows, which carry no creation values; the
    // members below hold those.
    static const com::TypeInfo dispatch =
        com::typeInfoOf(QStringLiteral("_TovanPanel3D"), u"{7546F569-AE1B-11D2-87F5-444553540000}", kPanelRows);
    static const com::TypeInfo events(QStringLiteral("__TovanPanel3D"),
                                      QUuid(QStringLiteral("{7546F56B-AE1B-11D2-87F5-444553540000}")), {});
    static const com::ClassInfo info{QUuid(QStringLiteral("{7546F56A-AE1B-11D2-87F5-444553540000}")),
                                     QStringLiteral("TovanControlsLight.TovanPanel3D"), &dispatch, &events};
    return info;
}

// Returns the bag keys in save order, so the first key is BackColor.
QStringList panelBagKeys() { return kPanelTable.bagKeys(kPanelBagOrder); }

TovanPanel3D::TovanPanel3D() : uc::UserControl(panelClassInfo().events) {}

void TovanPanel3D::UserControl_Initialize()
{
    tpp_ = screenTwipsPerPixel();
    // Takes the container's current back colour rather than the member default. Loading uses
    // backColor_ as the default for BackColor, so a bag without that key keeps this colour.
    backColor_ = BackColor();
}

Variant TovanPanel3D::property(PanelProp p) const
{
    switch (p) {
    // Colours go out as signed 32-bit integers with the same bits; setProperty and loading cast
    // them back to unsigned.
    case PanelProp::Light3DColor: return Variant(static_cast<int32_t>(light3DColor_));
    case PanelProp::Shadow3DColor: return Variant(static_cast<int32_t>(shadow3DColor_));
    case PanelProp::BackColor: return Variant(static_cast<int32_t>(backColor_));
    case PanelProp::BorderOut: return Variant::integer(borderOut_);
    case PanelProp::BorderIn: return Variant::integer(borderIn_);
    case PanelProp::BorderWidth: return Variant::integer(borderWidth_);
    }
    // Reached only for a value outside the enum, and returns an empty variant.
    return {};
}

// Integer properties pass through integer16 before they are stored, and colours are cast from
// toLong to uint32_t. Every write then tells the host and redraws.
void TovanPanel3D::setProperty(PanelProp p, const Variant& v)
{
    switch (p) {
    case PanelProp::Light3DColor: light3DColor_ = static_cast<uint32_t>(v.toLong()); break;
    case PanelProp::Shadow3DColor: shadow3DColor_ = static_cast<uint32_t>(v.toLong()); break;
    case PanelProp::BackColor: backColor_ = static_cast<uint32_t>(v.toLong()); break;
    case PanelProp::BorderOut: borderOut_ = integer16(v.toLong()); break;
    case PanelProp::BorderIn: borderIn_ = integer16(v.toLong()); break;
    case PanelProp::BorderWidth: borderWidth_ = integer16(v.toLong()); break;
    }
    PropertyChanged(kPanelTable.name(p));
    drawPanel();
}

Variant TovanPanel3D::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    return com::invokeProperty(kPanelTable, *this, id, kind, args);
}

void TovanPanel3D::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    for (PanelProp p : kPanelBagOrder) {
        // Each key defaults to the member's current value, so a missing key leaves the default or
        // whatever Initialize set.
        const Variant v = bag.read(kPanelTable.row(p).keyText(), property(p));
        switch (p) {
        case PanelProp::Light3DColor: light3DColor_ = static_cast<uint32_t>(v.toLong()); break;
        case PanelProp::Shadow3DColor: shadow3DColor_ = static_cast<uint32_t>(v.toLong()); break;
        case PanelProp::BackColor: backColor_ = static_cast<uint32_t>(v.toLong()); break;
        case PanelProp::BorderOut: borderOut_ = integer16(v.toLong()); break;
        case PanelProp::BorderIn: borderIn_ = integer16(v.toLong()); break;
        case PanelProp::BorderWidth: borderWidth_ = integer16(v.toLong()); break;
        }
    }
    // Draws once, after all six values are in.
    drawPanel();
}

void TovanPanel3D::UserControl_WriteProperties(com::PropertyBag& bag)
{
    for (PanelProp p : kPanelBagOrder) bag.write(kPanelTable.row(p).keyText(), property(p));
}

void TovanPanel3D::UserControl_Show() { drawPanel(); }
void TovanPanel3D::UserControl_Resize() { drawPanel(); }

// Picks edge colours by style. None paints both sides in the back colour, so the rectangle
// vanishes into the face. Raised puts light at top-left and shadow at bottom-right. Any other
// value, Lowered included, swaps the two.
void TovanPanel3D::drawRect(int x1, int y1, int x2, int y2, int16_t style)
{
    const uint32_t topLeft = style == TVNPN_None ? backColor_ : style == TVNPN_Raised ? light3DColor_ : shadow3DColor_;
    const uint32_t bottomRight = style == TVNPN_None     ? backColor_
                                 : style == TVNPN_Raised ? shadow3DColor_
                                                         : light3DColor_;
    drawEdge3D(*this, x1, y1, x2, y2, topLeft, bottomRight, tpp_, EdgeCorner::BottomEdgeWhole);
}

void TovanPanel3D::drawPanel()
{
    // Coordinates are computed in 32 bits, so a panel of any size draws its borders.
    try {
        setBackColor(backColor_);
        Cls();
        const int w = Width(), h = Height();
        // BorderWidth is in pixels: with the default 5 and 15 twips per pixel, the inner rectangle
        // sits 75 twips in from each side.
        const int bx = borderWidth_ * tpp_.x, by = borderWidth_ * tpp_.y;
        // The right and bottom coordinates stop one pixel short of the size, so the outer edge
        // lies on the last pixel inside the control.
        drawRect(0, 0, w - tpp_.x, h - tpp_.y, borderOut_);
        drawRect(bx, by, w - tpp_.x - bx, h - tpp_.y - by, borderIn_);
    } catch (const std::exception&) {
        // A panel that cannot draw now (no surface yet) draws at its next resize or paint.
    }
}

}  // namespace talvex::pack
