// Replay of one stored page onto a printer or a picture surface, item by item in the order
// they were stored: texts through the device context, lines, shapes and pictures through the
// surface's own drawing members. The page comes from a reader of its own, so a replay reads
// the store without changing it.
#include "FlxFile.h"

#include "common/Computations.h"
#include "common/DeviceCalls.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "printing/DrawTarget.h"
#include "usercontrol/DrawingSurface.h"

#include <QImage>
#include <cmath>

namespace folhara {

using talvex::printing::DrawTarget;
using talvex::com::ignoringErrors;

namespace {

int32_t roundEven(double v)
{
    return static_cast<int32_t>(std::nearbyint(v));  // the default rounding mode: halves to even
}

// \ of the language: whole-number division truncating toward zero.
int32_t idiv(int32_t a, int32_t b) { return a / b; }

void drawShape(DrawTarget& device, const PageItemRecord& item, double mLeft, double mTop, double tppx, double tppy);

}  // namespace

void FlxFile::PrintPage(DrawTarget& device, int32_t pageNumber) const
{
    if (!(pageNumber > 0 && pageNumber <= LastPage())) return;
    PageReader page = pageReader(pageNumber);
    HeapReader heap(heap_);
    // Each surface knows its own pixels: the printer's, or the screen's for a picture box.
    const double tppx = device.twipsPerPixelX();
    const double tppy = device.twipsPerPixelY();

    PageItemRecord item;
    while (page.next(item)) {
        switch (item.kind) {
        case ItemKind::Text: {
            SetTransparentMode(device.hDC(), true);
            device.setCurrentX(item.left + MLeft);
            device.setCurrentY(item.top + MTop);
            device.setForeColor(item.color);
            // A font setting the device refuses is skipped.
            ignoringErrors([&] {
                if (item.fontIndex < 0 || size_t(item.fontIndex) >= fontNames_.size())
                    talvex::com::raise(talvex::com::err::SubscriptOutOfRange);
                device.setFontName(fontNames_[size_t(item.fontIndex)]);
            });
            ignoringErrors([&] { device.setFontSize(item.fontSize); });
            ignoringErrors([&] { device.setFontBold(item.bold); });
            ignoringErrors([&] { device.setFontItalic(item.italic); });
            ignoringErrors([&] { device.setFontStrikethrough(item.strikethrough); });
            ignoringErrors([&] { device.setFontUnderline(item.underline); });
            RECT rect;
            MakeRect(rect, roundEven(device.currentY() / tppy), roundEven(device.currentX() / tppx),
                     RoundUp(item.height / tppy), RoundUp(item.width / tppx));
            const QString text = heap.read(item.textPosition, item.textLength);
            const talvex::win::HDC hdc = device.hDC();
            if (item.autoSize) DrawTextRect(hdc, rect, text, item.alignment, item.wordWrap, true);
            DrawTextRect(hdc, rect, text, item.alignment, item.wordWrap, false);
            device.contextDrawn();
            break;
        }
        case ItemKind::Picture: {
            SetTransparentMode(device.hDC(), true);
            ignoringErrors([&] {
                const QString path = heap.read(item.namePosition, item.nameLength);
                QImage picture(path);
                if (picture.isNull()) return;
                const double x = item.left + MLeft;
                const double y = item.top + MTop;
                if (item.stretch) {
                    device.paintPicture(picture, x, y, item.width, item.height);
                } else {
                    // Unstretched, a picture keeps its natural size (one picture pixel per
                    // screen pixel) on every device, cut at its rectangle.
                    constexpr double natural = talvex::uc::kTwipsPerPixel;
                    const double w = std::min(double(item.width), picture.width() * natural);
                    const double h = std::min(double(item.height), picture.height() * natural);
                    if (w > 0 && h > 0)
                        device.paintPicture(picture, x, y, w, h, QRectF(0, 0, w / natural, h / natural));
                }
            });
            break;
        }
        case ItemKind::Line: {
            SetTransparentMode(device.hDC(), false);
            device.setCurrentX(item.left + MLeft);
            device.setCurrentY(item.top + MTop);
            device.setDrawStyle(item.drawStyle);
            device.setDrawWidth(item.drawWidth);
            device.setDrawMode(item.drawMode);
            device.setForeColor(item.color);
            device.line(device.currentX(), device.currentY(), item.width + MLeft, item.height + MTop);
            break;
        }
        case ItemKind::Shape: drawShape(device, item, MLeft, MTop, tppx, tppy); break;
        default: break;
        }
    }
}

namespace {

void drawShape(DrawTarget& device, const PageItemRecord& item, double mLeft, double mTop, double tppx, double tppy)
{
    device.setCurrentX(item.left + mLeft);
    device.setCurrentY(item.top + mTop);
    device.setDrawStyle(item.drawStyle);
    device.setDrawWidth(item.drawWidth);
    device.setDrawMode(item.drawMode);
    device.setForeColor(item.color);
    device.setFillColor(item.fillColor);
    device.setFillStyle(item.fillStyle);
    SetTransparentMode(device.hDC(), item.fillStyle == 1);

    const int32_t w = item.width;
    const int32_t h = item.height;
    double side;
    int32_t dx = 0;
    int32_t dy = 0;
    if (w <= h) {
        side = w - tppx;
        dy = idiv(h - w, 2);
    } else {
        side = h - tppy;
        dx = idiv(w - h, 2);
    }
    auto move = [&](double mx, double my) {
        device.setCurrentX(device.currentX() + mx);
        device.setCurrentY(device.currentY() + my);
    };
    // The outline's far corner lies one device pixel inside the item (the square kinds pass
    // their side, already one pixel short).
    auto rectangle = [&](double rw, double rh) {
        const double x = device.currentX();
        const double y = device.currentY();
        if (item.fillStyle == 1) {
            device.line(x, y, x + rw, y);
            device.line(x + rw, y, x + rw, y + rh);
            device.line(x + rw, y + rh, x, y + rh);
            device.line(x, y + rh, x, y);
        } else {
            device.box(x, y, x + rw, y + rh);
        }
    };

    switch (item.shapeKind) {
    case 0:
    case 4: rectangle(w - tppx, h - tppy); break;
    case 1:
    case 5:
        move(dx, dy);
        rectangle(side, side);
        break;
    case 2: {
        // An oval without width or height has no shape to draw.
        if (w <= 0 || h <= 0) break;
        move(idiv(roundEven(w - tppx), 2), idiv(roundEven(h - tppy), 2));
        const double aspect = double(h) / w;
        const double radius = w <= h ? idiv(roundEven(h - tppy), 2) : idiv(roundEven(w - tppx), 2);
        device.circle(device.currentX(), device.currentY(), radius, aspect);
        break;
    }
    case 3: {
        const int32_t half = idiv(roundEven(side), 2);
        move(dx + half, dy + half);
        device.circle(device.currentX(), device.currentY(), half, 1.0);
        break;
    }
    default: break;
    }
}

}  // namespace

}  // namespace folhara
