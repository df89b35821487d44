/*
 * Draws the toolbar separator from table-backed values. Loading, property writes, show and resize
 * all call redraw. redraw forces the width to two pixels and, when AutoHeight asks, the height to
 * a button height, then draws a vertical rule with shadow first and light second. Forcing the size
 * resizes the control, and that resize calls redraw again with the size already right, so no
 * further Size follows.
 */
#include "TovanTBSeparator.h"

#include "common/Edge3D.h"
#include "usercontrol/StandardPages.h"

#include <exception>

namespace talvex::pack {

using com::Variant;

namespace {

constexpr int kWidthPx = 2;

}  // namespace

TovanTBSeparator::TovanTBSeparator() : uc::UserControl(separatorClassInfo().events), values_(separatorProperties()) {}

void TovanTBSeparator::UserControl_Initialize()
{
    tpp_ = screenTwipsPerPixel();
    values_.reset();
}

void TovanTBSeparator::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    const auto& table = separatorProperties();
    for (SeparatorProp p : table.bagOrder) values_.set(p, bag.read(table.name(p), table.row(p).initial));
    // The loaded back colour is applied before drawing, so the face behind the rule matches it.
    setBackColor(values_.colour(SeparatorProp::BackColor));
    redraw();
}

void TovanTBSeparator::UserControl_WriteProperties(com::PropertyBag& bag)
{
    const auto& table = separatorProperties();
    for (SeparatorProp p : table.bagOrder) bag.write(table.name(p), values_.get(p));
}

void TovanTBSeparator::setProperty(SeparatorProp p, const Variant& value)
{
    values_.set(p, value);
    // Only BackColor needs setBackColor; the other properties change the rule's colours or height,
    // which redraw reads itself.
    if (p == SeparatorProp::BackColor) setBackColor(values_.colour(p));
    PropertyChanged(separatorProperties().name(p));
    redraw();
}

Variant TovanTBSeparator::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    return invokeProperty(separatorProperties(), *this, id, kind, args);
}

void TovanTBSeparator::UserControl_Show() { redraw(); }
void TovanTBSeparator::UserControl_Resize() { redraw(); }

void TovanTBSeparator::redraw()
{
    try {
        const int16_t rule = values_.integer(SeparatorProp::AutoHeight);
        int32_t height = Height();
        // Example: BarTo32x32 at 15 twips per pixel gives 37 × 15 = 555 twips, while SizeBarNone
        // keeps the current height. Unlike the bar, no room is added around the button.
        if (rule == BarTo16x16) height = kToolbarButton16Px * tpp_.y;
        else if (rule == BarTo32x32) height = kToolbarButton32Px * tpp_.y;
        // Stretching the separator brings it straight back; the resize this causes draws too.
        if (Width() != kWidthPx * tpp_.x || Height() != height) Size(kWidthPx * tpp_.x, height);
        // Height is read again because Size may have changed it.
        const int h = Height();
        // The length passed is one pixel short of the height.
        drawRule3D(*this, RuleDirection::Vertical, 0, 0, h - tpp_.y, values_.colour(SeparatorProp::Shadow3DColor),
                   values_.colour(SeparatorProp::Light3DColor), tpp_);
    } catch (const std::exception&) {
        // Drawing reports nothing.
    }
}

QStringList TovanTBSeparator::PropertyPages() const { return {QString::fromUtf16(uc::stdpage::kColorProgId)}; }

}  // namespace talvex::pack
