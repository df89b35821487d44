/*
 * Keeps a 96 dpi RGB32 image that a control draws on with the classic graphics methods (Line,
 * PSet, Circle, Print, PaintPicture). Each method converts coordinates from the current scale mode
 * to pixels and applies the draw mode's raster operation. Every drawing call ends in notify, which
 * clips the touched pixel rectangle to the clip region and hands it to the changed_ listener. A
 * device context wraps the same image, so handle-based drawing shares it, and its draw listener
 * goes through notify too. syncDc keeps the context's font and text colour in step with the
 * surface, and converted fonts are kept in a short most-recently-used list.
 */
#include "DrawingSurface.h"

#include "com/RuntimeError.h"
#include "runtime/Twips.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace talvex::uc {

namespace {

// 96 dots per inch is about 3779.5 dots per metre, rounded here to 3780.
constexpr int kDotsPerMeter96 = 3780;  // 96 dpi

// Text is measured against this one-pixel 96 dpi image, so widths do not follow the screen's
// resolution; it is built once, on first use.
const QImage& measureDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(kDotsPerMeter96);
        i.setDotsPerMeterY(kDotsPerMeter96);
        return i;
    }();
    return image;
}

// Units of each named ScaleMode in one pixel at 96 dpi (horizontal, vertical).
double unitsPerPixel(int16_t mode, bool vertical)
{
    // Twips per pixel divided by twips per unit: at 15 twips per pixel, points (20 twips each)
    // give 0.75 units per pixel.
    return kTwipsPerPixel / runtime::twipsPerScaleUnit(mode, vertical);
}

// The sixteen binary raster operations of the draw modes, on 0xRRGGBB values.
uint32_t rop2(int16_t mode, uint32_t d, uint32_t p)
{
    // Each case is a bitwise formula of destination d and pen p; bits above the colour are left
    // for the caller to cut off, and an unknown mode copies the pen.
    switch (mode) {
    case vbBlackness: return 0;
    case vbNotMergePen: return ~(d | p);
    case vbMaskNotPen: return d & ~p;
    case vbNotCopyPen: return ~p;
    case vbMaskPenNot: return p & ~d;
    case vbInvert: return ~d;
    case vbXorPen: return d ^ p;
    case vbNotMaskPen: return ~(d & p);
    case vbMaskPen: return d & p;
    case vbNotXorPen: return ~(d ^ p);
    case vbNop: return d;
    case vbMergeNotPen: return d | ~p;
    case vbCopyPen: return p;
    case vbMergePenNot: return p | ~d;
    case vbMergePen: return d | p;
    case vbWhiteness: return 0xFFFFFF;
    default: return p;
    }
}

// A pixel of the image after the draw mode's raster operation with the pen; always opaque.
void applyRop(QRgb& pixel, QRgb pen, int16_t mode)
{
    // Only the 24 colour bits take part and alpha is forced to full, so results such as ~d never
    // leave a transparent pixel.
    pixel = 0xFF000000u | (rop2(mode, pixel & 0xFFFFFFu, pen & 0xFFFFFFu) & 0xFFFFFFu);
}

// Dash patterns of the one-pixel styled pens, in pixels on / off.
std::span<const int> dashPattern(int16_t style)
{
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    static constexpr int kDashDot[] = {9, 6, 3, 6};
    static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case vbDash: return kDash;
    case vbDot: return kDot;
    case vbDashDot: return kDashDot;
    case vbDashDotDot: return kDashDotDot;
    // Solid and the other styles have no pattern, and an empty span draws a continuous line.
    default: return {};
    }
}

// Transparent and unknown fill styles give no brush, so nothing is filled.
Qt::BrushStyle brushOf(int16_t fillStyle)
{
    switch (fillStyle) {
    case vbFSSolid: return Qt::SolidPattern;
    case vbHorizontalLine: return Qt::HorPattern;
    case vbVerticalLine: return Qt::VerPattern;
    case vbUpwardDiagonal: return Qt::BDiagPattern;
    case vbDownwardDiagonal: return Qt::FDiagPattern;
    case vbCross: return Qt::CrossPattern;
    case vbDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// Only five draw modes map to a Qt raster operation; any other mode paints wide lines, circles and
// arcs as plain drawing over the image.
QPainter::CompositionMode compositionOf(int16_t drawMode)
{
    switch (drawMode) {
    case vbInvert: return QPainter::RasterOp_NotDestination;
    case vbXorPen: return QPainter::RasterOp_SourceXorDestination;
    case vbNotCopyPen: return QPainter::RasterOp_NotSource;
    case vbMaskPen: return QPainter::RasterOp_SourceAndDestination;
    case vbMergePen: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

// The context draws on image_ itself, and its listener routes each touched rectangle through
// notify. The background colour and mode are set once here, because syncDc leaves them alone.
DrawingSurface::DrawingSurface() : dc_(std::make_unique<win::DeviceContext>(&image_)), font_(com::StdFont::create())
{
    dc_->setDrawListener([this](const QRect& r) { notify(r); });
    dc_->bkColor = backColor_;
    dc_->bkMode = fontTransparent_ ? win::TRANSPARENT : win::OPAQUE;
    syncDc();
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::resizeSurface(QSize pixels)
{
    // Negative sizes become zero.
    pixels = pixels.expandedTo(QSize(0, 0));
    if (pixels == image_.size()) return;
    QImage next(pixels, QImage::Format_RGB32);
    next.setDotsPerMeterX(kDotsPerMeter96);
    next.setDotsPerMeterY(kDotsPerMeter96);
    // The new image is filled with the background (and picture) first, then the old content is
    // copied to its top-left corner, so growing keeps the drawings and shows background in the new
    // part.
    paintBackground(next, next.rect());
    if (!image_.isNull() && !pixels.isEmpty()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
    // The context is handed the image again after its contents were replaced.
    dc_->setDevice(&image_);
    // An empty rectangle tells notify that the whole drawable area changed.
    notify({});
}

QRgb DrawingSurface::pixel(int x, int y) const
{
    // Outside the image gives 0; inside, the alpha byte is forced on.
    if (!image_.valid(x, y)) return 0;
    return image_.pixel(x, y) | 0xFF000000u;
}

void DrawingSurface::notify(const QRect& r)
{
    // Without a listener there is nobody to tell.
    if (!changed_) return;
    // An empty rectangle stands for the whole drawable area; any other is cut to that area and
    // dropped when nothing is left.
    const QRect changed = r.isEmpty() ? drawable() : r & drawable();
    if (!changed.isEmpty()) changed_(changed);
}

void DrawingSurface::setClip(const QRect& pixels)
{
    // An empty clip means no clip: drawable() then covers the whole image.
    clip_ = pixels.normalized();
    dc_->clip = clip_;
}

QRect DrawingSurface::drawable() const { return clip_.isEmpty() ? image_.rect() : clip_ & image_.rect(); }

void DrawingSurface::clipPainter(QPainter& painter) const
{
    if (!clip_.isEmpty()) painter.setClipRect(clip_);
}

// Font and text colour follow the surface; the background colour and mode are set only by
// BackColor and FontTransparent, so a mode or colour set on the context survives other changes.
void DrawingSurface::syncDc()
{
    dc_->font = qfont();
    dc_->textColor = foreColor_;
}

bool DrawingSurface::opaqueBackground() const { return dc_->bkMode == win::OPAQUE; }

QFont DrawingSurface::qfont() const
{
    const com::StdFont& s = *font_;
    // The key holds every font property that qfont reads, so a change to any of them misses the
    // cache.
    const FontKey key{s.name, s.size, s.bold, s.italic, s.underline, s.strikethrough, s.weight, s.charset};
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (!(fonts_[i].first == key)) continue;
        // A hit moves to the front, keeping the list ordered by last use.
        if (i > 0)
            std::rotate(fonts_.begin(), fonts_.begin() + static_cast<std::ptrdiff_t>(i),
                        fonts_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return fonts_.front().second;
    }
    QFont f = s.toQFont();
    // Text is drawn without smoothing: the controls' looks rely on it, and pixels of tests stay stable.
    f.setStyleStrategy(QFont::NoAntialias);
    // A full list drops its least recently used font.
    if (fonts_.size() == kKeptFonts) fonts_.pop_back();
    fonts_.insert(fonts_.begin(), {key, f});
    return f;
}

// ---------------- colours, pens, font ----------------

void DrawingSurface::setBackColor(OleColor color)
{
    backColor_ = color;
    dc_->bkColor = color;
    syncDc();
    // Setting BackColor clears the surface to the new colour and moves the current point to the
    // scale origin.
    Cls();
}

void DrawingSurface::setForeColor(OleColor color)
{
    foreColor_ = color;
    syncDc();
}

void DrawingSurface::setDrawWidth(int16_t width)
{
    // The width is in pixels; widths below 1 raise an invalid property value error.
    if (width < 1) com::raise(com::err::InvalidPropertyValue);
    drawWidth_ = width;
}

void DrawingSurface::setDrawMode(int16_t mode)
{
    // The check treats the draw modes as one run of values from blackness to whiteness.
    if (mode < vbBlackness || mode > vbWhiteness) com::raise(com::err::InvalidPropertyValue);
    drawMode_ = mode;
}

void DrawingSurface::setFillStyle(int16_t style)
{
    if (style < vbFSSolid || style > vbDiagonalCross) com::raise(com::err::InvalidPropertyValue);
    fillStyle_ = style;
}

void DrawingSurface::setFont(std::shared_ptr<com::StdFont> font)
{
    // A null font is replaced with a new default font.
    font_ = font ? std::move(font) : com::StdFont::create();
    syncDc();
}

void DrawingSurface::setFontBold(bool on)
{
    font_->bold = on;
    // Bold also sets the weight to 700 or 400, and the weight is part of the font cache key.
    font_->weight = on ? 700 : 400;
    syncDc();
}

void DrawingSurface::setFontItalic(bool on)
{
    font_->italic = on;
    syncDc();
}

void DrawingSurface::setFontUnderline(bool on)
{
    font_->underline = on;
    syncDc();
}

void DrawingSurface::setFontStrikethru(bool on)
{
    font_->strikethrough = on;
    syncDc();
}

void DrawingSurface::setFontSize(double points)
{
    // Zero or negative sizes raise.
    if (points <= 0) com::raise(com::err::InvalidPropertyValue);
    font_->size = points;
    syncDc();
}

void DrawingSurface::setFontName(const QString& name)
{
    font_->name = name;
    syncDc();
}

void DrawingSurface::setFontTransparent(bool on)
{
    fontTransparent_ = on;
    // FontTransparent and the constructor are the only places here that set the context's
    // background mode.
    dc_->bkMode = on ? win::TRANSPARENT : win::OPAQUE;
    syncDc();
}

// ---------------- scale ----------------

double DrawingSurface::unitsPerPixelX() const
{
    // In user mode, units per pixel are the user width over the image width: 1000 units across 200
    // pixels give 5 per pixel. An empty image falls back to twips per pixel.
    if (scaleMode_ == vbUser) return image_.width() > 0 ? userWidth_ / image_.width() : kTwipsPerPixel;
    return unitsPerPixel(scaleMode_, false);
}

double DrawingSurface::unitsPerPixelY() const
{
    if (scaleMode_ == vbUser) return image_.height() > 0 ? userHeight_ / image_.height() : kTwipsPerPixel;
    return unitsPerPixel(scaleMode_, true);
}

void DrawingSurface::setScaleMode(int16_t mode)
{
    if (mode < vbUser || mode > vbCentimeters) com::raise(com::err::InvalidPropertyValue);
    if (mode == vbUser) {
        // Entering user mode from another mode keeps the current extent, since the width and
        // height in the old units become the user's, so coordinates do not jump. Entering a named
        // mode resets the origin to 0, 0.
        if (scaleMode_ != vbUser) {
            userWidth_ = ScaleWidth();
            userHeight_ = ScaleHeight();
        }
    } else {
        scaleLeft_ = scaleTop_ = 0;
    }
    scaleMode_ = mode;
}

double DrawingSurface::ScaleWidth() const
{
    return scaleMode_ == vbUser ? userWidth_ : image_.width() * unitsPerPixelX();
}

double DrawingSurface::ScaleHeight() const
{
    return scaleMode_ == vbUser ? userHeight_ : image_.height() * unitsPerPixelY();
}

void DrawingSurface::setScaleLeft(double v)
{
    // Each scale property switches to user mode first. The order matters, because switching copies
    // the current extent over the user values that are set next.
    setScaleMode(vbUser);
    scaleLeft_ = v;
}

void DrawingSurface::setScaleTop(double v)
{
    setScaleMode(vbUser);
    scaleTop_ = v;
}

void DrawingSurface::setScaleWidth(double v)
{
    // Zero would divide by zero in the units per pixel; a negative width is accepted and gives
    // negative units per pixel, so x grows the other way.
    if (v == 0) com::raise(com::err::InvalidPropertyValue);
    setScaleMode(vbUser);
    userWidth_ = v;
}

void DrawingSurface::setScaleHeight(double v)
{
    if (v == 0) com::raise(com::err::InvalidPropertyValue);
    setScaleMode(vbUser);
    userHeight_ = v;
}

double DrawingSurface::ScaleX(double width, std::optional<int16_t> fromScale, std::optional<int16_t> toScale) const
{
    // Without arguments, ScaleX converts from Himetric to the current mode. The value is divided
    // by the source's units per pixel and multiplied by the target's, so the pixel cancels: 2540
    // himetric to twips gives 1440.
    const int16_t from = fromScale.value_or(vbHimetric);
    const int16_t to = toScale.value_or(scaleMode_);
    auto upp = [this](int16_t mode) {
        // User as a mode means the surface's own user units only while the surface is in user
        // mode, and twips otherwise; modes out of range raise InvalidCall.
        if (mode == vbUser) return scaleMode_ == vbUser ? unitsPerPixelX() : unitsPerPixel(vbTwips, false);
        if (mode < vbUser || mode > vbHimetric) com::raise(com::err::InvalidCall);
        return unitsPerPixel(mode, false);
    };
    return width / upp(from) * upp(to);
}

double DrawingSurface::ScaleY(double height, std::optional<int16_t> fromScale, std::optional<int16_t> toScale) const
{
    const int16_t from = fromScale.value_or(vbHimetric);
    const int16_t to = toScale.value_or(scaleMode_);
    auto upp = [this](int16_t mode) {
        if (mode == vbUser) return scaleMode_ == vbUser ? unitsPerPixelY() : unitsPerPixel(vbTwips, true);
        if (mode < vbUser || mode > vbHimetric) com::raise(com::err::InvalidCall);
        return unitsPerPixel(mode, true);
    };
    return height / upp(from) * upp(to);
}

int DrawingSurface::toPixelX(double x) const
{
    // Subtracts the origin, divides by units per pixel and rounds to a whole pixel: in twips at 15
    // per pixel with ScaleLeft 0, x = 1500 is pixel 100.
    return static_cast<int>(std::lrint((x - scaleLeft_) / unitsPerPixelX()));
}

int DrawingSurface::toPixelY(double y) const
{
    return static_cast<int>(std::lrint((y - scaleTop_) / unitsPerPixelY()));
}

QPoint DrawingSurface::toPixel(double x, double y) const { return {toPixelX(x), toPixelY(y)}; }

// A factor of one, which Circle and PaintPicture multiply their pixel sizes by.
QSizeF DrawingSurface::mappedScale() const { return {1.0, 1.0}; }

double DrawingSurface::fromPixelX(double px) const { return px * unitsPerPixelX() + scaleLeft_; }

double DrawingSurface::fromPixelY(double py) const { return py * unitsPerPixelY() + scaleTop_; }

// ---------------- primitives ----------------

void DrawingSurface::plot(int x, int y, QRgb pen, int16_t mode)
{
    // Pixels outside the drawable area are skipped without error.
    if (!drawable().contains(x, y)) return;
    applyRop(reinterpret_cast<QRgb*>(image_.scanLine(y))[x], pen, mode);
}

void DrawingSurface::linePixels(QPoint a, QPoint b, QRgb pen, bool includeLast)
{
    const std::span<const int> dashes = dashPattern(drawStyle_);
    int dashIndex = 0, dashLeft = dashes.empty() ? 0 : dashes[0];
    // An opaque background shows the gaps of a styled pen in the background colour.
    const bool fillGaps = !dashes.empty() && opaqueBackground();
    // The gap colour comes from the context's background colour, which BackColor sets.
    const QRgb gap = win::toQRgb(dc_->bkColor);
    // The line's pixels are reached straight in the image's rows (made unshared once here):
    // plot() would look up the row and check the image once per pixel of every rule of a page.
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const QRect bounds = drawable();
    // A line wholly outside the part being drawn has no pixel to draw.
    if (!QRect(a, b).normalized().intersects(bounds)) return;
    const int16_t mode = drawMode_;
    // Each pixel is tested against the drawable area, so only the part of a crossing line that
    // lies inside gets drawn.
    auto paint = [&](int x, int y, QRgb colour) {
        if (bounds.contains(x, y)) applyRop(reinterpret_cast<QRgb*>(bits + y * stride)[x], colour, mode);
    };
    auto put = [&](int x, int y) {
        const bool on = dashes.empty() || (dashIndex % 2 == 0);
        if (on) paint(x, y, pen);
        else if (fillGaps) paint(x, y, gap);
        // The pattern advances on every pixel, drawn or clipped, so the dashes stay fixed to the
        // line's start; even indices are the on runs.
        if (!dashes.empty() && --dashLeft == 0) {
            dashIndex = (dashIndex + 1) % static_cast<int>(dashes.size());
            dashLeft = dashes[dashIndex];
        }
    };
    // An integer line walk: dy is kept negative and err holds their running sum, deciding per
    // pixel whether x, y or both step.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (true) {
        // The end pixel is drawn only on request, so a line that starts where the last one ended
        // does not plot the shared point twice.
        if (x == b.x() && y == b.y()) {
            if (includeLast) put(x, y);
            break;
        }
        put(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawingSurface::fillRectPixels(QRect r, QRgb pen, int16_t mode)
{
    // Each row's pixels are reached once: a progress bar filled per record would otherwise look
    // up its scan line (and check the image is not shared) once per pixel.
    r = r.normalized().intersected(drawable());
    if (r.isEmpty()) return;
    // The usual pen, which only copies itself, fills each row as one run.
    const bool copies = mode == vbCopyPen;
    // The plain copy writes the pen with its alpha forced opaque, as applyRop would.
    const QRgb copied = 0xFF000000u | (pen & 0xFFFFFFu);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        if (copies) std::fill(line + r.left(), line + r.right() + 1, copied);
        else
            for (int x = r.left(); x <= r.right(); ++x) applyRop(line[x], pen, mode);
    }
}

void DrawingSurface::paintBackground(QImage& image, const QRect& area) const
{
    if (image.isNull()) return;
    QPainter p(&image);
    // An opaque picture that covers the area hides the colour under it: it is not painted first.
    if (picture_.hasAlphaChannel() || !picture_.rect().contains(area)) p.fillRect(area, win::toQColor(backColor_));
    // The picture is drawn unscaled from its top-left corner, using only the part under the area.
    if (!picture_.isNull()) p.drawImage(area.topLeft(), picture_, area);
}

void DrawingSurface::setPicture(const QImage& picture)
{
    picture_ = picture;
    // A new picture clears the surface, showing it at once.
    Cls();
}

void DrawingSurface::Cls()
{
    // Only the drawable area is repainted, so a clip limits Cls too; the current point returns to
    // the scale origin.
    paintBackground(image_, drawable());
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
    notify({});
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, int64_t color, LineKind kind)
{
    // The current point moves to the end first, even when nothing is drawn because the line lies
    // outside.
    currentX_ = x2;
    currentY_ = y2;
    const QPoint a = toPixel(x1, y1), b = toPixel(x2, y2);
    // A negative colour means ForeColor; any other value is taken as an OLE colour.
    const QRgb pen = win::toQRgb(color < 0 ? foreColor_ : static_cast<OleColor>(color));
    const QRect box = QRect(a, b).normalized();
    // The box is widened by the pen width before the test, so a thick line whose edge falls just
    // inside still draws.
    if (!box.adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_).intersects(drawable())) return;
    // A filled box uses the line colour, ignoring the fill style and the outline.
    if (kind == LineKind::BoxFilled) {
        fillRectPixels(box, pen, drawMode_);
        notify(box);
        return;
    }
    // A fill style fills the inside one pixel in from the outline; boxes 2 pixels or less across
    // have no inside.
    if (kind == LineKind::Box && fillStyle_ != vbFSTransparent && box.width() > 2 && box.height() > 2) {
        const QRect inside = box.adjusted(1, 1, -1, -1);
        if (fillStyle_ == vbFSSolid) {
            fillRectPixels(inside, win::toQRgb(fillColor_), drawMode_);
        } else {
            // Under an opaque background, the gaps between hatch lines are filled with the
            // background colour first.
            if (opaqueBackground()) fillRectPixels(inside, win::toQRgb(dc_->bkColor), drawMode_);
            QPainter p(&image_);
            clipPainter(p);
            p.fillRect(inside, QBrush(win::toQColor(fillColor_), brushOf(fillStyle_)));
        }
    }
    if (drawStyle_ == vbInvisible) {
        notify(box);
        return;
    }
    // Wide pens go through QPainter with round caps and joins, so only five draw modes keep their
    // raster operation there.
    if (drawWidth_ > 1) {
        QPainter p(&image_);
        clipPainter(p);
        p.setCompositionMode(compositionOf(drawMode_));
        QPen qpen(QColor::fromRgb(pen), drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(qpen);
        if (kind == LineKind::Box) p.drawRect(box);
        else p.drawLine(a, b);
        notify(box.adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_));
        return;
    }
    if (kind == LineKind::Line) {
        linePixels(a, b, pen, false);
    } else {
        // Each outline pixel once, so inverting and exclusive-or modes draw a clean frame.
        linePixels(box.topLeft(), box.topRight(), pen, true);
        // A one-row box has only its top edge, and the sides run between the top and bottom rows
        // so that no corner is plotted twice.
        if (box.height() > 0) linePixels(box.bottomLeft(), box.bottomRight(), pen, true);
        if (box.height() > 1) {
            linePixels(QPoint(box.left(), box.top() + 1), QPoint(box.left(), box.bottom() - 1), pen, true);
            if (box.width() > 0)
                linePixels(QPoint(box.right(), box.top() + 1), QPoint(box.right(), box.bottom() - 1), pen, true);
        }
    }
    notify(box);
}

void DrawingSurface::LineTo(double x2, double y2, int64_t color, LineKind kind)
{
    // Starts from the current point left by the last drawing call.
    Line(currentX_, currentY_, x2, y2, color, kind);
}

void DrawingSurface::PSet(double x, double y, int64_t color)
{
    currentX_ = x;
    currentY_ = y;
    const QPoint p = toPixel(x, y);
    const QRgb pen = win::toQRgb(color < 0 ? foreColor_ : static_cast<OleColor>(color));
    // A one-pixel pen plots one pixel through the draw mode; wider pens paint a disc.
    if (drawWidth_ <= 1) {
        plot(p.x(), p.y(), pen, drawMode_);
        notify(QRect(p, QSize(1, 1)));
        return;
    }
    QPainter painter(&image_);
    clipPainter(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(pen));
    const double r = drawWidth_ / 2.0;
    // The disc is centred on the middle of the pixel, with DrawWidth as its diameter.
    painter.drawEllipse(QPointF(p.x() + 0.5, p.y() + 0.5), r, r);
    notify(QRect(p, QSize(1, 1)).adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_));
}

OleColor DrawingSurface::Point(double x, double y) const
{
    const int px = toPixelX(x), py = toPixelY(y);
    // Outside the image returns 0xFFFFFFFF instead of a colour.
    if (!image_.valid(px, py)) return 0xFFFFFFFFu;
    return win::fromQColor(QColor::fromRgb(image_.pixel(px, py)));
}

void DrawingSurface::Circle(double x, double y, double radius, int64_t color, std::optional<double> start,
                            std::optional<double> end, double aspect)
{
    currentX_ = x;
    currentY_ = y;
    const QPoint c = toPixel(x, y);
    // The radius is in horizontal units. An aspect up to 1 shrinks the vertical radius and one
    // above 1 the horizontal: radius 40 pixels with aspect 2 gives rx 20 and ry 40.
    double rx = std::abs(radius) / unitsPerPixelX();
    double ry = rx;
    if (aspect > 0 && aspect <= 1) ry = rx * aspect;
    else if (aspect > 1) rx = ry / aspect;
    rx *= mappedScale().width();
    ry *= mappedScale().height();
    const QRgb pen = win::toQRgb(color < 0 ? foreColor_ : static_cast<OleColor>(color));
    const QRectF bounds(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    const QRect reach = bounds.toAlignedRect().adjusted(-drawWidth_, -drawWidth_, drawWidth_, drawWidth_);
    if (!reach.intersects(drawable())) return;
    QPainter p(&image_);
    clipPainter(p);
    p.setCompositionMode(compositionOf(drawMode_));
    // Under an opaque background, hatch gaps show the background colour.
    if (fillStyle_ > vbFSTransparent && opaqueBackground()) {
        // The gaps between hatch lines show the background colour.
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(win::toQColor(dc_->bkColor));
    }
    p.setPen(drawStyle_ == vbInvisible ? QPen(Qt::NoPen) : QPen(QColor::fromRgb(pen), drawWidth_));
    p.setBrush(fillStyle_ == vbFSTransparent ? QBrush() : QBrush(win::toQColor(fillColor_), brushOf(fillStyle_)));
    if (!start && !end) {
        p.drawEllipse(bounds);
    } else {
        // Angles are radians with their signs stripped; an end before the start wraps by a full
        // turn. Qt takes sixteenths of a degree, so π/2 becomes 1440.
        const double s = std::abs(start.value_or(0.0));
        double e = std::abs(end.value_or(2 * std::numbers::pi));
        double span = e - s;
        if (span <= 0) span += 2 * std::numbers::pi;
        const int a16 = static_cast<int>(std::lround(s * 180.0 / std::numbers::pi * 16));
        const int s16 = static_cast<int>(std::lround(span * 180.0 / std::numbers::pi * 16));
        // A negative angle draws a radius to that end of the arc.
        if (start.value_or(0) < 0 || end.value_or(0) < 0) p.drawPie(bounds, a16, s16);
        else p.drawArc(bounds, a16, s16);
    }
    notify(reach);
}

void DrawingSurface::Print(const QString& text, bool newLine)
{
    const QFont f = qfont();
    // Metrics come from the 96 dpi measuring image, so text advances stay independent of the
    // screen.
    const QFontMetricsF fm(f, &measureDevice());
    QString normalized = text;
    // CR LF is folded to LF, so either line ending splits lines.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalized.split(u'\n');
    QPainter p(&image_);
    clipPainter(p);
    p.setFont(f);
    p.setPen(win::toQColor(foreColor_));
    QRect touched;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Each line starts at the current point, converted to pixels without rounding.
        const double x = (currentX_ - scaleLeft_) / unitsPerPixelX();
        const double y = (currentY_ - scaleTop_) / unitsPerPixelY();
        const double w = fm.horizontalAdvance(line);
        const QRectF cell(x, y, w, fm.height());
        // Unless FontTransparent is set, the text cell is first filled with BackColor.
        if (!fontTransparent_) p.fillRect(cell, win::toQColor(backColor_));
        p.drawText(QPointF(x, y + fm.ascent()), line);
        touched |= cell.toAlignedRect();
        const bool last = i + 1 == lines.size();
        // The last line without newLine leaves the point just after its text; every other line
        // moves it to the left edge, one line down.
        if (last && !newLine) {
            currentX_ += w * unitsPerPixelX();
        } else {
            currentX_ = scaleLeft_;
            currentY_ += fm.height() * unitsPerPixelY();
        }
    }
    p.end();
    // The reported area grows by two pixels on each side, to cover pixels drawn outside the
    // measured cells.
    notify(touched.adjusted(-2, -2, 2, 2));
}

double DrawingSurface::TextWidth(const QString& text) const
{
    const QFontMetricsF fm(qfont(), &measureDevice());
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    double widest = 0;
    // The width is that of the widest line, in horizontal scale units.
    for (const QString& line : normalized.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest * unitsPerPixelX();
}

double DrawingSurface::TextHeight(const QString& text) const
{
    const QFontMetricsF fm(qfont(), &measureDevice());
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The line count is the number of line feeds plus one: "a\nb" is two line heights, and an
    // empty text is one.
    const auto lines = std::max<qsizetype>(1, normalized.count(u'\n') + 1);
    return fm.height() * static_cast<double>(lines) * unitsPerPixelY();
}

void DrawingSurface::PaintPicture(const com::StdPicture& picture, double x, double y, std::optional<double> width,
                                  std::optional<double> height, std::optional<double> srcX, std::optional<double> srcY,
                                  std::optional<double> srcWidth, std::optional<double> srcHeight)
{
    // An empty picture raises an invalid property value error.
    if (picture.isEmpty()) com::raise(com::err::InvalidPropertyValue);
    const QImage& source = picture.image();
    const QPoint at = toPixel(x, y);
    // A missing width or height takes the picture's own pixel size; a given one is converted from
    // scale units.
    const int w = width ? static_cast<int>(std::lrint(*width / unitsPerPixelX())) : source.width();
    const int h = height ? static_cast<int>(std::lrint(*height / unitsPerPixelY())) : source.height();
    QRect from(0, 0, source.width(), source.height());
    if (srcX) from.setLeft(static_cast<int>(std::lrint(*srcX / unitsPerPixelX())));
    if (srcY) from.setTop(static_cast<int>(std::lrint(*srcY / unitsPerPixelY())));
    // A source start without a size takes the rest of the picture from there.
    if (srcWidth) from.setWidth(static_cast<int>(std::lrint(*srcWidth / unitsPerPixelX())));
    else if (srcX) from.setWidth(source.width() - from.left());
    if (srcHeight) from.setHeight(static_cast<int>(std::lrint(*srcHeight / unitsPerPixelY())));
    else if (srcY) from.setHeight(source.height() - from.top());
    const QSizeF zoom = mappedScale();
    // Sizes are taken as absolute values, so a negative size is not mirrored.
    const QRect target = QRect(at, QSize(static_cast<int>(std::lrint(std::abs(w) * zoom.width())),
                                         static_cast<int>(std::lrint(std::abs(h) * zoom.height()))));
    if (!target.intersects(drawable())) return;
    QPainter p(&image_);
    clipPainter(p);
    p.drawImage(target, source, from);
    p.end();
    notify(target);
}

win::HDC DrawingSurface::hDC()
{
    // The context gets the current font before it is handed out, so drawing through the handle
    // uses the surface's font.
    dc_->font = qfont();
    return dc_->handle();
}

win::DeviceContext& DrawingSurface::deviceContext()
{
    dc_->font = qfont();
    return *dc_;
}

// Drawing done on the image from outside is reported through the same clipping notify.
void DrawingSurface::surfaceChanged(const QRect& pixels) { notify(pixels); }

}  // namespace talvex::uc
