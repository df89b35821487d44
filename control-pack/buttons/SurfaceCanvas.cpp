/*
 * Forwards the button engine's drawing calls to a control's drawing surface: clearing, lines,
 * boxes, points and pictures use the surface's own primitives, while text and the focus rectangle
 * go to its device context.
 */
#include "SurfaceCanvas.h"

#include "win/DeviceContext.h"

namespace talvex::pack {

void SurfaceCanvas::clear(uint32_t backColor)
{
    // The back colour is set first, so Cls fills with it.
    surface_.setBackColor(backColor);
    surface_.Cls();
}

void SurfaceCanvas::line(int x1, int y1, int x2, int y2, uint32_t color) { surface_.Line(x1, y1, x2, y2, color); }

void SurfaceCanvas::box(int x1, int y1, int x2, int y2, uint32_t color)
{
    surface_.Line(x1, y1, x2, y2, color, uc::LineKind::Box);
}

void SurfaceCanvas::pset(int x, int y, uint32_t color) { surface_.PSet(x, y, color); }

void SurfaceCanvas::paintPicture(const com::StdPicture& picture, int x, int y, int width, int height)
{
    surface_.PaintPicture(picture, x, y, width, height);
}

void SurfaceCanvas::drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font)
{
    surface_.setForeColor(color);
    win::DeviceContext& dc = surface_.deviceContext();
    // The hot caption's bold and underline live only in the context's font for this call; the
    // control's Font object stays as the host set it.
    const QFont saved = dc.font;
    QFont f = font.toQFont();
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    dc.font = f;
    dc.textColor = color;
    dc.bkMode = win::TRANSPARENT;
    win::RECT r{pixelX, pixelY, 0, 0};
    // A zero-size rectangle with DT_NOCLIP draws from the given point without clipping; a length
    // of -1 takes the whole caption.
    win::DrawTextA(dc.handle(), caption, -1, r, win::DT_NOCLIP);
    dc.font = saved;
    // Drawing went straight to the device context, so the surface is told that its pixels changed.
    surface_.surfaceChanged();
}

void SurfaceCanvas::drawFocusRect(const QRect& px)
{
    surface_.setForeColor(0);
    // QRect's right and bottom are inclusive, but RECT's are exclusive: a QRect from 2 to 11
    // becomes a RECT to 12.
    win::RECT r{px.left(), px.top(), px.right() + 1, px.bottom() + 1};
    win::DrawFocusRect(surface_.hDC(), r);
    surface_.surfaceChanged();
}

}  // namespace talvex::pack
