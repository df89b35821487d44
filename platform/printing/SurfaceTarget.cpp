// Pictures onto a control's surface: the source part goes from picture pixels to the
// surface's units.
#include "SurfaceTarget.h"

namespace talvex::printing {

// The background pass comes first so that the dashed outline or the hatch drawn by the second call
// lands on top of it rather than being covered; with a transparent background, a solid pen of
// width other than 1 or fill style 0 or 1, only the second call runs.
void SurfaceTarget::box(double x1, double y1, double x2, double y2)
{
    if (opaque() && (dashed() || hatched()))
        surface_.Line(x1, y1, x2, y2, surface_.deviceContext().bkColor, uc::LineKind::BoxFilled);
    surface_.Line(x1, y1, x2, y2, -1, uc::LineKind::Box);
}

void SurfaceTarget::circle(double x, double y, double radius, double aspect)
{
    if (opaque() && (dashed() || hatched())) {
        // The background circle is drawn with draw style 0, fill style 0 and the background as
        // fill colour; the caller's three settings are kept here and put back afterwards so the
        // second circle uses the caller's pen and hatch.
        const int16_t style = surface_.DrawStyle();
        const int16_t fill = surface_.FillStyle();
        const auto fillColor = surface_.FillColor();
        const auto back = surface_.deviceContext().bkColor;
        surface_.setDrawStyle(0);
        surface_.setFillStyle(0);
        surface_.setFillColor(back);
        surface_.Circle(x, y, radius, back, std::nullopt, std::nullopt, aspect);
        surface_.setDrawStyle(style);
        surface_.setFillStyle(fill);
        surface_.setFillColor(fillColor);
    }
    surface_.Circle(x, y, radius, -1, std::nullopt, std::nullopt, aspect);
}

void SurfaceTarget::paintPicture(const QImage& picture, double x, double y, double width, double height,
                                 const QRectF& source)
{
    const auto pic = com::StdPicture::fromImage(picture);
    // An empty source rectangle paints the whole picture.
    if (source.isEmpty()) {
        surface_.PaintPicture(*pic, x, y, width, height);
        return;
    }
    // The source rectangle is in picture pixels, so each coordinate is converted from pixels to
    // the surface's current scale units before being passed on.
    const auto px = static_cast<int16_t>(uc::vbPixels);
    surface_.PaintPicture(*pic, x, y, width, height, surface_.ScaleX(source.x(), px), surface_.ScaleY(source.y(), px),
                          surface_.ScaleX(source.width(), px), surface_.ScaleY(source.height(), px));
}

}  // namespace talvex::printing
