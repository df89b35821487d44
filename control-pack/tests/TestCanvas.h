// A canvas over an image, in twips at 15 a pixel, for checking the button engine's pixels and
// for the review sheets. It records the fonts it was asked to draw text with.
#pragma once

#include "ButtonPainter.h"

#include <QImage>
#include <vector>

namespace talvex::pack::test {

QRgb rgbOf(uint32_t oleColor);

class ImageCanvas : public ButtonCanvas {
public:
    ImageCanvas(int widthPx, int heightPx, int tpp = 15);

    void clear(uint32_t backColor) override;
    void line(int x1, int y1, int x2, int y2, uint32_t color) override;
    void box(int x1, int y1, int x2, int y2, uint32_t color) override;
    void pset(int x, int y, uint32_t color) override;
    void paintPicture(const com::StdPicture& picture, int x, int y, int width, int height) override;
    void drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font) override;
    void drawFocusRect(const QRect& devicePixels) override;

    QImage image;
    int tpp;
    std::vector<com::StdFont> textFonts;
    std::vector<uint32_t> textColors;
    std::vector<QPoint> textPoints;
};

}  // namespace talvex::pack::test
