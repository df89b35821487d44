// Twips to device pixels, the runtime's pen styles, fill styles and draw modes on a painter.
#include "PageCanvas.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <cmath>

namespace talvex::printing {

using com::err::InvalidPropertyValue;

// A device reporting no resolution (0 or less) falls back to 96 dpi, which keeps twipsPerPixel
// finite; at 96 dpi one pixel is 15 twips.
PageCanvas::PageCanvas(QPainter* painter, int dpiX, int dpiY, QString typeName)
    : painter_(nullptr)
    , dpiX_(dpiX > 0 ? dpiX : 96)
    , dpiY_(dpiY > 0 ? dpiY : 96)
    , typeName_(std::move(typeName))
{
    // The painter is set first so the device context has its device before the font is built and
    // the text colour is copied from foreColor.
    setPainter(painter);
    syncFont();
    dc_.textColor = foreColor_;
}

PageCanvas::~PageCanvas() = default;

void PageCanvas::setPainter(QPainter* painter)
{
    // A null painter is allowed: the context gets no device, and line, box and circle then only
    // move the current point.
    painter_ = painter;
    dc_.setDevice(painter ? painter->device() : nullptr);
    dc_.setOpenPainter(painter);
}

QColor PageCanvas::toQColor(int32_t color)
{
    // The low byte is red and the next is green, then blue; 16711680 (0xFF0000) becomes QColor(0,
    // 0, 255) and 255 becomes QColor(255, 0, 0).
    const auto c = static_cast<uint32_t>(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void PageCanvas::setForeColor(int32_t color)
{
    foreColor_ = color;
    // The context's text colour follows ForeColor, so texts drawn through the context use the same
    // colour as the shapes.
    dc_.textColor = color;
}

void PageCanvas::setDrawStyle(int style)
{
    // Values outside 0 to 6 raise before anything changes, so a rejected style leaves the previous
    // one in force.
    if (style < 0 || style > 6) com::raise(InvalidPropertyValue);
    drawStyle_ = style;
}

void PageCanvas::setDrawWidth(int width)
{
    if (width < 1 || width > 32767) com::raise(InvalidPropertyValue);
    drawWidth_ = width;
}

void PageCanvas::setDrawMode(int mode)
{
    if (mode < 1 || mode > 16) com::raise(InvalidPropertyValue);
    drawMode_ = mode;
}

void PageCanvas::setFillStyle(int style)
{
    if (style < 0 || style > 7) com::raise(InvalidPropertyValue);
    fillStyle_ = style;
}

void PageCanvas::setFontName(const QString& name)
{
    // The equality test comes before validation, so re-setting the current name does nothing. Any
    // other blank or whitespace-only name raises.
    if (name == fontName_) return;
    if (name.trimmed().isEmpty()) com::raise(InvalidPropertyValue);
    fontName_ = name;
    fontChanged_ = true;
}

void PageCanvas::setFontSize(double points)
{
    // Written as !(points > 0), so NaN is rejected along with zero and negative sizes; the limit
    // is checked before the no-change test.
    if (!(points > 0) || points > 2160) com::raise(InvalidPropertyValue);
    if (points == fontSize_) return;
    fontSize_ = points;
    fontChanged_ = true;
}

QFont PageCanvas::qfont() const
{
    QFont font = com::StdFont::ofFamily(fontName_);  // the face the screen shows
    // Sized in this device's pixels, so the same point size is the same height on any device.
    font.setPixelSize(std::max(1, int(std::lround(fontSize_ * dpiY_ / 72.0))));
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setStrikeOut(strikethrough_);
    font.setUnderline(underline_);
    return font;
}

QPen PageCanvas::pen() const
{
    // Style 5 draws no outline at all; style 6 and 0 fall through to a solid pen.
    if (drawStyle_ == 5) return QPen(Qt::NoPen);
    QPen pen(toQColor(foreColor_));
    pen.setWidth(drawWidth_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Like the system's pens, dashes and dots exist only one pixel wide.
    if (drawWidth_ == 1) {
        switch (drawStyle_) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        default: break;
        }
    }
    return pen;
}

QBrush PageCanvas::fillBrush() const
{
    const QColor color = toQColor(fillColor_);
    switch (fillStyle_) {
    // Style 1 (the initial value) and any other unlisted style give no brush, so shapes are left
    // unfilled.
    case 0: return QBrush(color);
    case 2: return QBrush(color, Qt::HorPattern);
    case 3: return QBrush(color, Qt::VerPattern);
    case 4: return QBrush(color, Qt::BDiagPattern);
    case 5: return QBrush(color, Qt::FDiagPattern);
    case 6: return QBrush(color, Qt::CrossPattern);
    case 7: return QBrush(color, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

// The painter keeps its state from one item to the next (the device context's texts do too):
// only what differs is set, as a PDF writes every pen, brush and saved state it is given.
void PageCanvas::prepare(const QBrush& brush)
{
    // Only draw modes 4, 6, 7, 9 and 15 map to raster operations; the initial 13 and every other
    // mode draw normally.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (drawMode_) {
    case 6: mode = QPainter::RasterOp_NotDestination; break;
    case 7: mode = QPainter::RasterOp_SourceXorDestination; break;
    case 9: mode = QPainter::RasterOp_SourceAndDestination; break;
    case 15: mode = QPainter::RasterOp_SourceOrDestination; break;
    case 4: mode = QPainter::RasterOp_NotSource; break;
    default: break;
    }
    QPainter& p = *painter_;
    if (p.compositionMode() != mode) p.setCompositionMode(mode);
    // Gaps of dashed pens and hatches show the context's background colour when it is opaque.
    const QColor background = toQColor(static_cast<int32_t>(dc_.bkColor));
    // The style is checked as well as the colour, because a non-solid background with the same
    // colour must still be replaced.
    if (p.background().color() != background || p.background().style() != Qt::SolidPattern)
        p.setBackground(QBrush(background));
    const Qt::BGMode backgroundMode = dc_.bkMode == win::TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode;
    if (p.backgroundMode() != backgroundMode) p.setBackgroundMode(backgroundMode);
    const QPen wanted = pen();
    if (p.pen() != wanted) p.setPen(wanted);
    if (p.brush() != brush) p.setBrush(brush);
}

void PageCanvas::line(double x1, double y1, double x2, double y2)
{
    // The current point moves before the painter check, so it advances even when nothing is drawn.
    currentX_ = x2;
    currentY_ = y2;
    if (!painter_) return;
    prepare(Qt::NoBrush);
    painter_->drawLine(toPixels(x1, y1), toPixels(x2, y2));
}

void PageCanvas::box(double x1, double y1, double x2, double y2)
{
    currentX_ = x2;
    currentY_ = y2;
    if (!painter_) return;
    prepare(fillBrush());
    // normalized() makes corners given in any order, such as (x2 < x1), draw the same box.
    painter_->drawRect(QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized());
}

void PageCanvas::circle(double x, double y, double radius, double aspect)
{
    currentX_ = x;
    currentY_ = y;
    if (!painter_) return;
    // A zero, negative, infinite or NaN aspect is treated as 1, a circle.
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
    // The radius is the longer axis: horizontal when the aspect is below 1, vertical above.
    const double rx = aspect <= 1 ? radius : radius / aspect;
    const double ry = aspect <= 1 ? radius * aspect : radius;
    prepare(fillBrush());
    painter_->drawEllipse(toPixels(x, y), rx / twipsPerPixelX(), ry / twipsPerPixelY());
}

void PageCanvas::paintPicture(const QImage& picture, double x, double y, double width, double height,
                              const QRectF& source)
{
    // Unlike the shapes, paintPicture neither moves the current point nor draws anything without a
    // painter or picture.
    if (!painter_ || picture.isNull()) return;
    const QRectF target(toPixels(x, y), toPixels(x + width, y + height));
    // An empty source rectangle means the whole picture.
    const QRectF from = source.isEmpty() ? QRectF(picture.rect()) : source;
    // The picture is drawn with plain source-over, whatever DrawMode is set, and with smooth
    // scaling off, so enlarged pixels stay sharp-edged.
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (painter_->testRenderHint(QPainter::SmoothPixmapTransform))
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(target.normalized(), picture, from);
}

}  // namespace talvex::printing
