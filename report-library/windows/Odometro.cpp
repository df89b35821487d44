/*
 * Implements the progress-bar control. Min, Max and Value are served late-bound through invoke.
 * Min and Max are kept in the property bag, while Value is not. Each setter and each resize
 * funnels into recalcFraction, which clears and repaints through paintBar only when the change is
 * visible. Paint requests always redraw from the last drawn fraction.
 */
#include "Odometro.h"

#include "common/Computations.h"
#include "common/DeviceCalls.h"

#include "com/RuntimeError.h"
#include "runtime/Format.h"

#include <QUuid>
#include <QWidget>
#include <cmath>

namespace folhara {

namespace com = talvex::com;
namespace uc = talvex::uc;
namespace win = talvex::win;

namespace {

enum : com::DispId { idMin = odometro::Min, idMax = odometro::Max, idValue = odometro::Value };

constexpr int kMinWidthTwips = 300;
constexpr int kMinHeightTwips = 150;

}  // namespace

const com::ClassInfo& Odometro::classInfo()
{
    using com::VarType;
    const uint16_t rw = com::PropertyGet | com::PropertyPut;
    static const com::TypeInfo dispatch(QStringLiteral("_Odometro"),
                                        QUuid(QStringLiteral("{5B1D7C42-8E0A-4F3B-9C61-2A7E4D90B113}")),
                                        {{idMin, QStringLiteral("Min"), rw, {}, VarType::Double},
                                         {idMax, QStringLiteral("Max"), rw, {}, VarType::Double},
                                         {idValue, QStringLiteral("Value"), rw, {}, VarType::Double}});
    static const com::ClassInfo info{QUuid(QStringLiteral("{0E6F2A91-3C57-4B8D-A1E4-7F20C9D5B6A8}")),
                                     QStringLiteral("Folhara.Odometro"), &dispatch, nullptr};
    return info;
}

const com::TypeInfo& Odometro::typeInfo() const { return *classInfo().dispatch; }

Odometro::Odometro() : uc::UserControl(nullptr) {}

com::Variant Odometro::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    // A Method call is treated as a read and must carry no arguments. Any other kind is a write
    // and needs exactly one argument, the new value.
    const bool get = kind == com::PropertyGet || kind == com::Method;
    if (get && !args.empty()) com::raise(com::err::WrongArgumentCount);
    if (!get && args.size() != 1) com::raise(com::err::WrongArgumentCount);
    switch (id) {
    case idMin:
        if (get) return com::Variant(min_);
        setMin(args.back().toDouble());
        return {};
    case idMax:
        if (get) return com::Variant(max_);
        setMax(args.back().toDouble());
        return {};
    case idValue:
        if (get) return com::Variant(value_);
        setValue(args.back().toDouble());
        return {};
    default: com::raise(com::err::NotSupported);
    }
}

void Odometro::setMin(double v)
{
    min_ = v;
    recalcFraction();
}

void Odometro::setMax(double v)
{
    max_ = v;
    recalcFraction();
}

void Odometro::setValue(double v)
{
    value_ = v;
    recalcFraction();
}

void Odometro::UserControl_Initialize()
{
    // In pixels, ScaleWidth is the bar's width in pixels, so recalcFraction's whole-pixel test
    // compares real pixels.
    setScaleMode(uc::vbPixels);
    setForeColor(win::syscolor::HighlightText);
}

// A new control gets the same defaults, 0 and 100, that ReadProperties falls back to and
// WriteProperties passes as its defaults.
void Odometro::UserControl_InitProperties()
{
    min_ = 0;
    max_ = 100;
}

void Odometro::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    min_ = bag.read(u"Min", com::Variant(0.0)).toDouble();
    max_ = bag.read(u"Max", com::Variant(100.0)).toDouble();
}

void Odometro::UserControl_WriteProperties(com::PropertyBag& bag)
{
    bag.write(QStringLiteral("Min"), com::Variant(min_), com::Variant(0.0));
    bag.write(QStringLiteral("Max"), com::Variant(max_), com::Variant(100.0));
}

void Odometro::UserControl_Resize()
{
    // The flag is set because Size below raises Resize again. Without it, the nested call would
    // run the minimum check and the recalculation a second time.
    if (resizing_) return;
    if (Width() < kMinWidthTwips || Height() < kMinHeightTwips) {
        resizing_ = true;
        // Each side is raised only when it is under its minimum. For example, 200 x 400 twips
        // becomes 300 x 400.
        Size(std::max(Width(), kMinWidthTwips), std::max(Height(), kMinHeightTwips));
        if (const QWidget* w = widget()) resizeSurface(w->size());
        resizing_ = false;
    }
    recalcFraction();
}

// The fraction is drawn only when the bar would move by a whole pixel, or reaches the end.
void Odometro::recalcFraction()
{
    const double range = max_ - min_;
    double f = 1;
    // The fraction is capped at 1 but not floored at 0. An empty range (Min equal to Max) counts
    // as a full bar.
    if (range != 0) f = std::min(1.0, (value_ - min_) / range);
    const double width = ScaleWidth();
    // Worked example: with Min 0, Max 200 and a 400-pixel width, Value 50 gives 0.25. The next
    // repaint waits until f differs from the drawn fraction by at least 1/400 = 0.0025. Reaching 1
    // always repaints.
    if (std::abs(f - drawnFraction_) * width >= 1 || f == 1) {
        drawnFraction_ = f;
        Cls();
        paintBar();
    }
}

QString Odometro::percentText(double fraction)
{
    // A fraction just under the end is pinned to 0.99, so the text cannot read 100% before the bar
    // is full.
    if (fraction > 0.99 && fraction < 1) return talvex::runtime::Format(com::Variant(0.99), QStringLiteral("0%"));
    return talvex::runtime::Format(com::Variant(fraction), QStringLiteral("#0%"));
}

QString Odometro::shownText() const { return percentText(drawnFraction_); }

// The window asks for a paint after a resize or an expose: the bar is drawn afresh on its
// background, so a text centred for an older width does not stay beside the new one.
void Odometro::UserControl_Paint()
{
    Cls();
    paintBar();
}

void Odometro::paintBar()
{
    // Each paint is counted, so the owner can check how rarely moving Value repaints the bar.
    ++repaints_;
    const double width = ScaleWidth();
    const double height = ScaleHeight();
    // The filled box is drawn only for a positive fraction. A Value below Min therefore shows no
    // bar, only the text.
    if (drawnFraction_ > 0)
        Line(0, 0, width * drawnFraction_, height, win::syscolor::Highlight, uc::LineKind::BoxFilled);
    RECT rect;
    MakeRect(rect, 0, 0, static_cast<int32_t>(std::lrint(height)), static_cast<int32_t>(std::lrint(width)));
    DrawTextRect(hDC(), rect, shownText(), 2, false, false);
    surfaceChanged();
}

}  // namespace folhara
