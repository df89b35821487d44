#include "TovanTBBar.h"

#include "common/Edge3D.h"
#include "usercontrol/StandardPages.h"

namespace talvex::pack {

using com::Variant;

namespace {

constexpr int kGripZonePx = 9;        // the grip zone ends 9 pixels from the left
constexpr int kButtonRoomPx = 4;      // edge and room around a toolbar button
constexpr int16_t kGripReleased = 5;  // Button of the move that ends a grip press

}  // namespace

TovanTBBar::TovanTBBar() : uc::UserControl(barClassInfo().events), values_(barProperties()) {}

void TovanTBBar::UserControl_Initialize()
{
    tpp_ = screenTwipsPerPixel();
    values_.reset();
    gripPressed_ = false;
}

void TovanTBBar::UserControl_InitProperties()
{
    // A bar newly placed on a form goes to its top; a host without Align hears the error.
    if (const com::ObjectRef ext = Extender()) ext->put(uc::extender::Align, com::Variant::integer(1));
}

void TovanTBBar::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    const auto& table = barProperties();
    for (BarProp p : table.bagOrder) values_.set(p, bag.read(table.name(p), table.row(p).initial));
    // The show or resize that follows paints.
    setBackColor(values_.colour(BarProp::BackColor));
}

void TovanTBBar::UserControl_WriteProperties(com::PropertyBag& bag)
{
    const auto& table = barProperties();
    for (BarProp p : table.bagOrder) bag.write(table.name(p), values_.get(p));
}

void TovanTBBar::setProperty(BarProp p, const Variant& value)
{
    values_.set(p, value);
    PropertyChanged(barProperties().name(p));
    if (p == BarProp::BackColor) setBackColor(values_.colour(p));
    repaint();
}

Variant TovanTBBar::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    return invokeProperty(barProperties(), *this, id, kind, args);
}

// ---------------------------------------------------------------- drawing

void TovanTBBar::UserControl_Show()
{
    applyAutoHeight();
    drawGripAndEdge();
}

void TovanTBBar::UserControl_Resize() { repaint(); }

void TovanTBBar::repaint()
{
    Cls();
    applyAutoHeight();
    drawGripAndEdge();
}

void TovanTBBar::applyAutoHeight()
{
    const int16_t rule = values_.integer(BarProp::AutoHeight);
    if (rule == SizeBarNone) return;
    const int32_t height = (kButtonRoomPx + (rule == BarTo16x16 ? kToolbarButton16Px : kToolbarButton32Px)) * tpp_.y;
    // A real change resizes the bar, and that resize repaints it whole before this one goes on.
    if (Height() != height) Size(Width(), height);
}

void TovanTBBar::drawGripAndEdge()
{
    // Coordinates stay in 32 bits: a bar across a wide window is far beyond 32,767 twips.
    const int w = Width(), h = Height();
    const uint32_t light = values_.colour(BarProp::Light3DColor), shadow = values_.colour(BarProp::Shadow3DColor);
    if (values_.flag(BarProp::ShowLeftLines)) {
        const int bottom = h - 3 * tpp_.y;
        drawEdge3D(*this, 4 * tpp_.x, 2 * tpp_.y, 6 * tpp_.x, bottom, light, shadow, tpp_, EdgeCorner::LeftEdgeWhole);
        if (values_.flag(BarProp::ShowTwoLeftLines))
            drawEdge3D(*this, 7 * tpp_.x, 2 * tpp_.y, 9 * tpp_.x, bottom, light, shadow, tpp_,
                       EdgeCorner::LeftEdgeWhole);
    }
    drawEdge3D(*this, 0, 0, w - tpp_.x, h - tpp_.y, light, shadow, tpp_, EdgeCorner::LeftEdgeWhole);
}

// ---------------------------------------------------------------- mouse

bool TovanTBBar::inGripZone(double x) const
{
    return values_.flag(BarProp::ShowLeftLines) && x <= kGripZonePx * tpp_.x;
}

void TovanTBBar::raiseMouseMove(int16_t button, double x, double y)
{
    Variant args[] = {Variant::integer(button), Variant::single(static_cast<float>(x)),
                      Variant::single(static_cast<float>(y))};
    raiseEvent(barevent::LeftLinesMouseMove, args);
}

void TovanTBBar::UserControl_MouseMove(int16_t button, int16_t, double x, double y)
{
    if (inGripZone(x)) raiseMouseMove(button, x, y);
}

void TovanTBBar::UserControl_MouseDown(int16_t button, int16_t, double x, double)
{
    if (button == 1 && inGripZone(x)) gripPressed_ = true;
}

void TovanTBBar::UserControl_MouseUp(int16_t button, int16_t, double x, double y)
{
    if (button == 1) {
        Variant args[] = {Variant::integer(1)};
        raiseEvent(inGripZone(x) ? barevent::LeftLinesClick : barevent::Click, args);
    }
    if (gripPressed_) {
        gripPressed_ = false;
        raiseMouseMove(kGripReleased, x, y);
    }
}

void TovanTBBar::UserControl_DblClick() { raiseEvent(barevent::DblClick); }

QStringList TovanTBBar::PropertyPages() const { return {QString::fromUtf16(uc::stdpage::kColorProgId)}; }

}  // namespace talvex::pack
