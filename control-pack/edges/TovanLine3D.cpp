/*
 * Draws the 3D rule from a table-backed set of property values. Initialization reads the screen's
 * twips per pixel and resets the values, and loading reads each bag key with its creation value as
 * the default. Every property write, show or resize calls drawLine3D. drawLine3D forces the thin
 * side to two pixels, and the resize that causes calls it again. It then paints two one-pixel
 * lines whose order follows LineStyle.
 */
#include "TovanLine3D.h"

#include "common/Edge3D.h"

#include <exception>

namespace talvex::pack {

using com::Variant;

namespace {
constexpr int kThicknessPx = 2;
}

TovanLine3D::TovanLine3D() : uc::UserControl(line3DClassInfo().events), values_(line3DProperties()) {}

void TovanLine3D::UserControl_Initialize()
{
    // Every drawing coordinate is a pixel count times tpp_, so it must be set before any draw.
    tpp_ = screenTwipsPerPixel();
    values_.reset();
}

void TovanLine3D::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    // Loading only stores: the rule draws when it is shown.
    const auto& table = line3DProperties();
    // Reads in bag order; a missing key yields the row's initial value.
    for (Line3DProp p : table.bagOrder) values_.set(p, bag.read(table.name(p), table.row(p).initial));
}

void TovanLine3D::UserControl_WriteProperties(com::PropertyBag& bag)
{
    const auto& table = line3DProperties();
    for (Line3DProp p : table.bagOrder) bag.write(table.name(p), values_.get(p));
}

void TovanLine3D::setProperty(Line3DProp p, const Variant& value)
{
    values_.set(p, value);
    PropertyChanged(line3DProperties().name(p));
    drawLine3D();
}

Variant TovanLine3D::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    return invokeProperty(line3DProperties(), *this, id, kind, args);
}

void TovanLine3D::UserControl_Show() { drawLine3D(); }
void TovanLine3D::UserControl_Resize() { drawLine3D(); }

void TovanLine3D::drawLine3D()
{
    try {
        // Raised: light on top (or on the left); any other style is engraved.
        const bool raised = values_.integer(Line3DProp::LineStyle) == LnRaised;
        const uint32_t light = values_.colour(Line3DProp::Light3DColor);
        const uint32_t shadow = values_.colour(Line3DProp::Shadow3DColor);
        // Example: LineStyle 2 (lowered) gives first = shadow and second = light.
        const uint32_t first = raised ? light : shadow, second = raised ? shadow : light;
        if (values_.integer(Line3DProp::LineOrientation) == LnHorizontal) {
            // If tpp_.y is 15, the height is held at 30 twips whatever the host sets.
            if (Height() != kThicknessPx * tpp_.y) Size(Width(), kThicknessPx * tpp_.y);
            drawRule3D(*this, RuleDirection::Horizontal, 0, 0, Width(), first, second, tpp_);
        } else {
            if (Width() != kThicknessPx * tpp_.x) Size(kThicknessPx * tpp_.x, Height());
            drawRule3D(*this, RuleDirection::Vertical, 0, 0, Height(), first, second, tpp_);
        }
    } catch (const std::exception&) {
        // Drawing reports nothing.
    }
}

}  // namespace talvex::pack
