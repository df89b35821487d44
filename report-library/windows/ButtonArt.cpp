/*
 * Draws each toolbar button's picture on a 16 x 16 canvas that starts filled with the mask colour,
 * so any pixel left undrawn shows the button's face. Print, Save and Cancel are painted inline.
 * The four navigation pictures share one arrow helper, which mirrors a navy triangle for left or
 * right and can add a bar at its tip.
 */
#include "ButtonArt.h"

#include <QPainter>
#include <QPolygon>

namespace folhara {

namespace {

// A triangle pointing left or right, with an optional bar at its tip.
void arrow(QPainter& p, bool right, bool bar, int shift = 0)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // With shift 0 both triangles span columns 5 to 10 and rows 3 to 12, with the tip on row 7. A
    // positive shift moves a right arrow rightwards and a left arrow leftwards.
    const QPolygon triangle = right ? QPolygon({QPoint(5 + shift, 3), QPoint(5 + shift, 12), QPoint(10 + shift, 7)})
                                    : QPolygon({QPoint(10 - shift, 3), QPoint(10 - shift, 12), QPoint(5 - shift, 7)});
    p.drawPolygon(triangle);
    // The bar stands two pixels wide just past the tip: columns 11-12 for a right arrow, 3-4 for a
    // left one.
    if (bar) p.fillRect(right ? QRect(11 + shift, 3, 2, 10) : QRect(3 - shift, 3, 2, 10), QColor(0, 0, 128));
}

}  // namespace

QImage buttonPicture(ButtonArt art)
{
    QImage image(16, 16, QImage::Format_RGB32);
    // The mask goes down first, so every pixel the drawing below does not touch reads as the
    // button's face.
    image.fill(kButtonMask);
    QPainter p(&image);
    switch (art) {
    case ButtonArt::Print:
        p.fillRect(QRect(4, 1, 8, 5), Qt::white);
        p.setPen(Qt::black);
        // A one-pixel pen outlines a rect one pixel wider and taller than its size. So (4, 1, 7,
        // 4) borders exactly the 8 x 5 white area filled just above.
        p.drawRect(QRect(4, 1, 7, 4));
        p.fillRect(QRect(1, 6, 14, 6), QColor(192, 192, 192));
        p.drawRect(QRect(1, 6, 13, 5));
        p.fillRect(QRect(4, 11, 8, 4), Qt::white);
        p.drawRect(QRect(4, 11, 7, 3));
        // This is the printer's green light, one 2 x 1 strip on the grey body.
        p.fillRect(QRect(11, 8, 2, 1), QColor(0, 255, 0));
        break;
    case ButtonArt::Save:
        p.fillRect(QRect(1, 1, 14, 14), QColor(0, 0, 128));
        p.fillRect(QRect(4, 1, 8, 5), QColor(192, 192, 192));
        p.fillRect(QRect(3, 9, 10, 6), Qt::white);
        break;
    case ButtonArt::Cancel:
        p.setPen(QPen(QColor(128, 0, 0), 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    case ButtonArt::First: arrow(p, false, true); break;
    case ButtonArt::Previous: arrow(p, false, false); break;
    case ButtonArt::Next: arrow(p, true, false); break;
    case ButtonArt::Last: arrow(p, true, true); break;
    }
    return image;
}

}  // namespace folhara
