#include "TestCanvas.h"

#include "win/SystemColors.h"

#include <QPainter>
#include <cstdlib>

namespace talvex::pack::test {

QRgb rgbOf(uint32_t oleColor) { return win::toQRgb(oleColor); }

ImageCanvas::ImageCanvas(int widthPx, int heightPx, int tpp_) : image(widthPx, heightPx, QImage::Format_RGB32), tpp(tpp_)
{
    image.fill(qRgb(255, 0, 255));
}

void ImageCanvas::clear(uint32_t backColor) { image.fill(rgbOf(backColor)); }

void ImageCanvas::line(int x1, int y1, int x2, int y2, uint32_t color)
{
    int ax = x1 / tpp, ay = y1 / tpp;
    const int bx = x2 / tpp, by = y2 / tpp;
    const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int err = dx + dy;
    while (ax != bx || ay != by) {
        if (image.rect().contains(ax, ay)) image.setPixel(ax, ay, rgbOf(color));
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; ax += sx; }
        if (e2 <= dx) { err += dx; ay += sy; }
    }
}

void ImageCanvas::box(int x1, int y1, int x2, int y2, uint32_t color)
{
    const QRgb c = rgbOf(color);
    const int l = x1 / tpp, t = y1 / tpp, r = x2 / tpp, b = y2 / tpp;
    for (int x = l; x <= r; ++x)
        for (int y : {t, b})
            if (image.rect().contains(x, y)) image.setPixel(x, y, c);
    for (int y = t; y <= b; ++y)
        for (int x : {l, r})
            if (image.rect().contains(x, y)) image.setPixel(x, y, c);
}

void ImageCanvas::pset(int x, int y, uint32_t color)
{
    if (image.rect().contains(x / tpp, y / tpp)) image.setPixel(x / tpp, y / tpp, rgbOf(color));
}

void ImageCanvas::paintPicture(const com::StdPicture& picture, int x, int y, int width, int height)
{
    QPainter p(&image);
    p.drawImage(QRect(x / tpp, y / tpp, width / tpp, height / tpp), picture.image());
}

void ImageCanvas::drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font)
{
    textFonts.push_back(font);
    textColors.push_back(color);
    textPoints.push_back({pixelX, pixelY});
    QPainter p(&image);
    QFont f = font.toQFont();
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    p.setFont(f);
    p.setPen(QColor::fromRgb(rgbOf(color)));
    p.drawText(QRect(pixelX, pixelY, 1000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
}

void ImageCanvas::drawFocusRect(const QRect& r)
{
    auto invert = [&](int x, int y) {
        if (image.rect().contains(x, y)) image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = r.left(); x <= r.right(); x += 2) {
        invert(x, r.top());
        invert(x, r.bottom());
    }
    for (int y = r.top() + 2; y < r.bottom(); y += 2) {
        invert(r.left(), y);
        invert(r.right(), y);
    }
}

}  // namespace talvex::pack::test
