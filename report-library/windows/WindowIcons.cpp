#include "WindowIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace folhara {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64};

// The drawings are made on a 32-unit square and scaled to each size.
template <typename Draw>
QIcon drawnIcon(Draw draw)
{
    QIcon icon;
    for (int size : kSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const QColor kInk(0, 0, 128);        // navy
const QColor kShade(128, 128, 128);  // grey
const QColor kBody(192, 192, 192);   // light grey
const QColor kGlass(170, 220, 255);  // the lens
const QColor kHandle(128, 64, 0);    // brown
const QColor kLamp(0, 192, 0);       // the printer's green light

void sheet(QPainter& p, const QRectF& r, int lines)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(kInk, 1.5));
    for (int i = 0; i < lines; ++i) {
        const double y = r.top() + 4 + i * 3.5;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3 - (i % 2) * 3, y));
    }
}

}  // namespace

QIcon previewIcon()
{
    static const QIcon icon = drawnIcon([](QPainter& p) {
        sheet(p, QRectF(3.5, 1.5, 19, 26), 6);
        // The magnifying glass over the sheet's lower right.
        p.setPen(QPen(kHandle, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23, 23), QPointF(29.5, 29.5));
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(kGlass);
        p.drawEllipse(QPointF(18, 18), 7, 7);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawArc(QRectF(13.5, 13.5, 9, 9), 100 * 16, 70 * 16);
    });
    return icon;
}

QIcon printProgressIcon()
{
    static const QIcon icon = drawnIcon([](QPainter& p) {
        // The sheet going in at the top, the printer's body, the sheet coming out.
        sheet(p, QRectF(8.5, 1.5, 15, 10), 2);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kBody);
        p.drawRoundedRect(QRectF(2.5, 10.5, 27, 12), 2, 2);
        p.setBrush(kShade);
        p.drawRect(QRectF(5.5, 19.5, 21, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(kLamp);
        p.drawEllipse(QPointF(25, 14), 1.5, 1.5);
        sheet(p, QRectF(7.5, 21.5, 17, 9), 2);
    });
    return icon;
}

}  // namespace folhara
