/*
 * ImageTarget gives a PageCanvas a white image and a painter on it, with device capabilities
 * matching the image's pixels and dpi. RecordingTarget overrides the drawing calls: each one
 * pushes a DrawCall holding its arguments and the canvas's current pen, fill, background mode and
 * font, then draws through ImageTarget, so the image still shows the result. image() briefly ends
 * the painter to take a copy.
 */
#include "RecordingTarget.h"

namespace folhara::test {

ImageTarget::ImageTarget(QSize pixels, QString typeName, int dpi)
    : PageCanvas(nullptr, dpi, dpi, std::move(typeName))
    , image_(pixels, QImage::Format_RGB32)
{
    // Filled before the painter begins on the image.
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    setPainter(painter_.get());
    talvex::win::DeviceCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.horzRes = caps.physicalWidth = pixels.width();
    caps.vertRes = caps.physicalHeight = pixels.height();
    setDeviceCaps(caps);
}

ImageTarget::~ImageTarget()
{
    // The canvas lets go of the painter before it is ended, so it never holds one that has
    // stopped.
    setPainter(nullptr);
    painter_->end();
}

QImage ImageTarget::image()
{
    // Ending the painter flushes its pending drawing into image_ before the copy; it is then begun
    // again and handed back to the canvas so drawing can go on.
    painter_->end();
    QImage copy = image_.copy();
    painter_->begin(&image_);
    setPainter(painter_.get());
    return copy;
}

DrawCall RecordingTarget::snapshot(const QString& op, double a, double b, double c, double d)
{
    DrawCall call;
    call.op = op;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    call.foreColor = foreColor();
    call.drawStyle = drawStyle();
    call.drawWidth = drawWidth();
    call.drawMode = drawMode();
    call.fillColor = fillColor();
    call.fillStyle = fillStyle();
    call.bkMode = deviceContext().bkMode;
    call.fontName = fontName();
    call.fontSize = fontSize();
    call.bold = fontBold();
    call.italic = fontItalic();
    call.strikethrough = fontStrikethrough();
    call.underline = fontUnderline();
    return call;
}

void RecordingTarget::line(double x1, double y1, double x2, double y2)
{
    // The snapshot is taken before the base class draws, so it holds the state the call was made
    // in.
    calls.push_back(snapshot(QStringLiteral("line"), x1, y1, x2, y2));
    ImageTarget::line(x1, y1, x2, y2);
}

void RecordingTarget::box(double x1, double y1, double x2, double y2)
{
    calls.push_back(snapshot(QStringLiteral("box"), x1, y1, x2, y2));
    ImageTarget::box(x1, y1, x2, y2);
}

void RecordingTarget::circle(double x, double y, double radius, double aspect)
{
    calls.push_back(snapshot(QStringLiteral("circle"), x, y, radius, aspect));
    ImageTarget::circle(x, y, radius, aspect);
}

void RecordingTarget::paintPicture(const QImage& picture, double x, double y, double width, double height,
                                   const QRectF& source)
{
    DrawCall call = snapshot(QStringLiteral("picture"), x, y, width, height);
    call.source = source;
    calls.push_back(call);
    ImageTarget::paintPicture(picture, x, y, width, height, source);
}

void RecordingTarget::contextDrawn()
{
    // Text is recorded with the current position only; c and d stay 0, and nothing is drawn here.
    calls.push_back(snapshot(QStringLiteral("text"), currentX(), currentY(), 0, 0));
}

}  // namespace folhara::test
