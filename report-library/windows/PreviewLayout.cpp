/*
 * Computes the preview's geometry as plain numbers. zoomedPage turns a zoom entry into a displayed
 * page size by scaling the sheet or fitting its width, and frameLayout wraps that page in its
 * frame and decides the scroll bars and their maxima for the client area. The placement checks and
 * field readers stand apart from these. They share only the rounding and the Overflow error of
 * to16 and fieldNumber32.
 */
#include "PreviewLayout.h"

#include "com/RuntimeError.h"
#include "runtime/Conversion.h"

#include <cmath>
#include <limits>

namespace folhara::preview {

namespace {

// Each row holds the entry text, the scale's numerator and denominator, and the small and large
// scroll steps; the zeros of the fit row are not used as a scale, because zoomedPage takes its own
// branch for that index.
constexpr ZoomRow kZoom[] = {
    {u"50%", 1, 2, 5, 50},    {u"75%", 3, 4, 5, 50},    {u"100%", 1, 1, 10, 200}, {u"125%", 5, 4, 20, 400},
    {u"150%", 3, 2, 20, 400}, {u"200%", 2, 1, 20, 400}, {u"Pg.", 0, 0, 10, 200},
};

// Halves to the even neighbour, as the runtime's rounding does.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int16_t to16(double v)
{
    // Rounds before the range check, so 32767.4 still fits while 32767.6 raises Overflow.
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        talvex::com::raise(talvex::com::err::Overflow);
    return static_cast<int16_t>(r);
}

}  // namespace

std::span<const ZoomRow> zoomTable() { return kZoom; }

ZoomedPage zoomedPage(int zoomIndex, QSize sheet, int innerWidth, int vBarWidth)
{
    // Any index out of range, such as -1 for no selection, falls back to the 100% row.
    if (zoomIndex < 0 || zoomIndex > kZoomFit) zoomIndex = kZoomDefault;
    const ZoomRow& row = kZoom[zoomIndex];
    ZoomedPage z{{}, row.smallStep, row.largeStep};
    if (zoomIndex == kZoomFit) {
        // Fit example: inner width 900 and a 17-pixel bar give w = 900 - 24 - 17 = 859, and an 800
        // x 1000 sheet gets h = 1.25 * 859 = 1073.75, so 1074; a zero-width sheet gives height 0.
        const double w = innerWidth - 2 * kPageOffset - vBarWidth;
        const double h = sheet.width() > 0 ? double(sheet.height()) / sheet.width() * w : 0;
        z.page = QSize(roundEven(w), roundEven(h));
    } else {
        // Example at 75%: an 800 x 1000 sheet gives 600 x 750; at 50% a width of 801 gives 400.5,
        // rounded to 400.
        z.page = QSize(roundEven(double(sheet.width()) * row.numerator / row.denominator),
                       roundEven(double(sheet.height()) * row.numerator / row.denominator));
    }
    return z;
}

FrameLayout frameLayout(QSize page, QSize inner, int barHeight, int vBarWidth, int hBarHeight)
{
    FrameLayout f;
    f.frame = QSize(page.width() + 2 * kPageOffset, page.height() + 2 * kPageOffset);
    // With offsets 11 and 12 the inset is 1, so a 600 x 750 page gets the line (11, 11, 602, 752)
    // inside a 624 x 774 frame.
    const int lineInset = std::abs(kFrameLineOffset - kPageOffset);
    f.frameLine =
        QRect(kFrameLineOffset, kFrameLineOffset, 2 * lineInset + page.width(), 2 * lineInset + page.height());
    // Each test counts the other bar whether it is shown or not.
    f.hBarShown = inner.width() - vBarWidth < f.frame.width();
    // Example: a 700 x 600 client area, a 30-pixel bar and 17-pixel scroll bars with a 624 x 774
    // frame give no horizontal bar (683 >= 624) and a vertical bar (553 < 774).
    f.vBarShown = inner.height() - barHeight - hBarHeight < f.frame.height();
    // The same example gives hMax = 624 - 700 + 17 = -59, held at 0, and vMax = 30 + 774 - 600 +
    // 17 = 221; a difference beyond int16 raises Overflow before the clamp.
    f.hMax = std::max<int16_t>(0, to16(f.frame.width() - inner.width() + vBarWidth));
    f.vMax = std::max<int16_t>(0, to16(barHeight + f.frame.height() - inner.height() + hBarHeight));
    return f;
}

bool placementFits(const QRect& s, QSize screen) { return placementFits(s, QRect(QPoint(0, 0), screen)); }

bool placementFits(const QRect& s, const QRect& area)
{
    // A zero width or height is rejected, and the rectangle must lie wholly inside the area.
    return s.left() >= area.left() && s.top() >= area.top() && s.width() != 0 && s.height() != 0
           && s.left() + s.width() <= area.left() + area.width() && s.top() + s.height() <= area.top() + area.height();
}

int32_t fieldNumber32(const QString& text)
{
    // Val reads the leading number, for example 12 from "12abc", and the result is rounded half to
    // even before the int32 range check.
    const double r = std::nearbyint(talvex::runtime::Val(text));
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        talvex::com::raise(talvex::com::err::Overflow);
    return static_cast<int32_t>(r);
}

int16_t fieldNumber16(const QString& text) { return to16(talvex::runtime::Val(text)); }

}  // namespace folhara::preview
