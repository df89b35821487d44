// Pictures onto a control's surface: the source part goes from picture pixels to the
// surface's units.
#include "SurfaceTarget.h"

namespace talvex::printing {

void SurfaceTarget::paintPicture(const QImage& picture, double x, double y, double width, double height,
                                 const QRectF& source)
{
    const auto pic = com::StdPicture::fromImage(picture);
    if (source.isEmpty()) {
        surface_.PaintPicture(*pic, x, y, width, height);
        return;
    }
    const auto px = static_cast<int16_t>(uc::vbPixels);
    surface_.PaintPicture(*pic, x, y, width, height, surface_.ScaleX(source.x(), px), surface_.ScaleY(source.y(), px),
                          surface_.ScaleX(source.width(), px), surface_.ScaleY(source.height(), px));
}

}  // namespace talvex::printing
