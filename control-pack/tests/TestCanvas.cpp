/*
 * Builds the test canvas: a drawing surface filled with magenta at first, and a text call that
 * records its font, colour and point before passing them to the surface canvas.
 */
#include "TestCanvas.h"

#include "win/SystemColors.h"

namespace talvex::pack::test {

QRgb rgbOf(uint32_t oleColor) { return win::toQRgb(oleColor); }

ImageCanvas::ImageCanvas(int widthPx, int heightPx)
{
    // A surface that shows magenta until the engine clears it.
    surface_.resizeSurface(QSize(widthPx, heightPx));
    surface_.setBackColor(win::rgb(255, 0, 255));
}

void ImageCanvas::drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font)
{
    textFonts.push_back(font);
    textColors.push_back(color);
    textPoints.push_back({pixelX, pixelY});
    canvas_.drawText(caption, pixelX, pixelY, color, font);
}

}  // namespace talvex::pack::test
