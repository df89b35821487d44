// The engine's canvas for tests: the real surface canvas over a standalone drawing surface,
// recording the colour, point and font of every text call.
#pragma once

#include "buttons/SurfaceCanvas.h"

#include <QImage>
#include <vector>

namespace talvex::pack::test {

// Converts an OLE colour to the QRgb that image pixels are compared against.
QRgb rgbOf(uint32_t oleColor);

// Forwards every drawing call to the surface canvas; only drawText also records its arguments.
class ImageCanvas : public ButtonCanvas {
public:
    ImageCanvas(int widthPx, int heightPx);

    void clear(uint32_t backColor) override { canvas_.clear(backColor); }
    void line(int x1, int y1, int x2, int y2, uint32_t color) override { canvas_.line(x1, y1, x2, y2, color); }
    void box(int x1, int y1, int x2, int y2, uint32_t color) override { canvas_.box(x1, y1, x2, y2, color); }
    void pset(int x, int y, uint32_t color) override { canvas_.pset(x, y, color); }
    void paintPicture(const com::StdPicture& picture, int x, int y, int width, int height) override
    {
        canvas_.paintPicture(picture, x, y, width, height);
    }
    void drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font) override;
    void drawFocusRect(const QRect& devicePixels) override { canvas_.drawFocusRect(devicePixels); }

    QImage image() const { return surface_.image(); }
    QRgb pixel(int x, int y) const { return surface_.pixel(x, y); }

    // These three grow together, one entry per drawText call in call order, and the class never
    // clears them.
    std::vector<com::StdFont> textFonts;
    std::vector<uint32_t> textColors;
    std::vector<QPoint> textPoints;

private:
    // Must stay declared before canvas_: members are built in declaration order, and canvas_ is
    // built from surface_.
    uc::DrawingSurface surface_;
    SurfaceCanvas canvas_{surface_};
};

}  // namespace talvex::pack::test
