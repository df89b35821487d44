#include "TovanPanel3D.h"

#include "common/Edge3D.h"

#include <QUuid>
#include <exception>

namespace talvex::pack {

using com::Variant;

namespace {

constexpr com::DispId kFirstId = 0x68030005;  // Light3DColor; each later property is one less
constexpr const char* kNames[] = {"Light3DColor", "Shadow3DColor", "BackColor", "BorderOut", "BorderIn", "BorderWidth"};
constexpr int kCount = 6;

}  // namespace

const com::ClassInfo& panelClassInfo()
{
    static const com::TypeInfo dispatch = [] {
        std::vector<com::MemberInfo> m;
        m.reserve(kCount);
        for (int i = 0; i < kCount; ++i)
            m.push_back({kFirstId - i,
                         QString::fromLatin1(kNames[i]),
                         com::PropertyGet | com::PropertyPut,
                         {},
                         i < 3 ? com::VarType::Long : com::VarType::Integer});
        return com::TypeInfo(QStringLiteral("_TovanPanel3D"),
                             QUuid(QStringLiteral("{7546F569-AE1B-11D2-87F5-444553540000}")), std::move(m));
    }();
    static const com::TypeInfo events(QStringLiteral("__TovanPanel3D"),
                                      QUuid(QStringLiteral("{7546F56B-AE1B-11D2-87F5-444553540000}")), {});
    static const com::ClassInfo info{QUuid(QStringLiteral("{7546F56A-AE1B-11D2-87F5-444553540000}")),
                                     QStringLiteral("TovanControlsLight.TovanPanel3D"), &dispatch, &events};
    return info;
}

QStringList panelBagKeys()
{
    return {"BackColor", "Light3DColor", "Shadow3DColor", "BorderIn", "BorderOut", "BorderWidth"};
}

TovanPanel3D::TovanPanel3D() : uc::UserControl(panelClassInfo().events) {}

void TovanPanel3D::UserControl_Initialize()
{
    tpp_ = screenTwipsPerPixel();
    backColor_ = BackColor();
}

Variant TovanPanel3D::property(PanelProp p) const
{
    switch (p) {
    case PanelProp::Light3DColor: return Variant(static_cast<int32_t>(light3DColor_));
    case PanelProp::Shadow3DColor: return Variant(static_cast<int32_t>(shadow3DColor_));
    case PanelProp::BackColor: return Variant(static_cast<int32_t>(backColor_));
    case PanelProp::BorderOut: return Variant::integer(borderOut_);
    case PanelProp::BorderIn: return Variant::integer(borderIn_);
    case PanelProp::BorderWidth: return Variant::integer(borderWidth_);
    }
    return {};
}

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
    PropertyChanged(QString::fromLatin1(kNames[static_cast<int>(p)]));
    drawPanel();
}

Variant TovanPanel3D::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    const int index = kFirstId - id;
    if (index < 0 || index >= kCount) com::raise(com::err::NotSupported);
    const auto p = static_cast<PanelProp>(index);
    if (kind == com::PropertyGet || kind == com::Method) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        return property(p);
    }
    if (args.size() != 1) com::raise(com::err::WrongArgumentCount);
    setProperty(p, args.back());
    return {};
}

void TovanPanel3D::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    for (const QString& key : panelBagKeys()) {
        const auto p = static_cast<PanelProp>(kFirstId - panelClassInfo().dispatch->idOf(key));
        const Variant v = bag.read(key, property(p));
        switch (p) {
        case PanelProp::Light3DColor: light3DColor_ = static_cast<uint32_t>(v.toLong()); break;
        case PanelProp::Shadow3DColor: shadow3DColor_ = static_cast<uint32_t>(v.toLong()); break;
        case PanelProp::BackColor: backColor_ = static_cast<uint32_t>(v.toLong()); break;
        case PanelProp::BorderOut: borderOut_ = integer16(v.toLong()); break;
        case PanelProp::BorderIn: borderIn_ = integer16(v.toLong()); break;
        case PanelProp::BorderWidth: borderWidth_ = integer16(v.toLong()); break;
        }
    }
    drawPanel();
}

void TovanPanel3D::UserControl_WriteProperties(com::PropertyBag& bag)
{
    for (const QString& key : panelBagKeys())
        bag.write(key, property(static_cast<PanelProp>(kFirstId - panelClassInfo().dispatch->idOf(key))));
}

void TovanPanel3D::UserControl_Show() { drawPanel(); }
void TovanPanel3D::UserControl_Resize() { drawPanel(); }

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
        const int bx = borderWidth_ * tpp_.x, by = borderWidth_ * tpp_.y;
        drawRect(0, 0, w - tpp_.x, h - tpp_.y, borderOut_);
        drawRect(bx, by, w - tpp_.x - bx, h - tpp_.y - by, borderIn_);
    } catch (const std::exception&) {
        // A panel that cannot draw now (no surface yet) draws at its next resize or paint.
    }
}

}  // namespace talvex::pack
