// The program's icon, drawn with the painter at each size so small ones stay sharp.
#include "IconeDoPrograma.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace cheques {

namespace {

// One cheque on a transparent square of `lado` pixels.
QPixmap desenhar(int lado)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = lado / 32.0;  // one unit of a 32-pixel drawing
    const qreal traco = std::max<qreal>(1.0, u);

    // The cheque: a pale green slip with a darker edge, slightly tilted up to the right.
    p.translate(lado / 2.0, lado / 2.0);
    p.rotate(-12);
    const QRectF folha(-15 * u, -9 * u, 30 * u, 18 * u);
    p.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), traco));
    p.setBrush(QColor(0xd8, 0xf0, 0xc8));
    p.drawRoundedRect(folha, 2 * u, 2 * u);

    // The amount box at the right, the written lines at the left.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), traco * 0.8));
    p.drawRect(QRectF(4 * u, -6 * u, 9 * u, 5 * u));
    p.setPen(QPen(QColor(0x55, 0x70, 0x60), traco * 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-12 * u, -4 * u), QPointF(1 * u, -4 * u));
    p.drawLine(QPointF(-12 * u, 1 * u), QPointF(12 * u, 1 * u));

    // The signature: one blue stroke.
    QPainterPath assinatura(QPointF(0, 6 * u));
    assinatura.cubicTo(QPointF(2 * u, 2 * u), QPointF(4 * u, 9 * u), QPointF(6 * u, 5 * u));
    assinatura.cubicTo(QPointF(8 * u, 2 * u), QPointF(9 * u, 8 * u), QPointF(12 * u, 5 * u));
    p.setPen(QPen(QColor(0x1f, 0x3f, 0xb0), traco * 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(assinatura);
    p.end();
    return pm;
}

}  // namespace

QIcon IconeDoPrograma()
{
    static const QIcon icone = [] {
        QIcon i;
        for (int lado : {16, 22, 24, 32, 48, 64, 128}) i.addPixmap(desenhar(lado));
        return i;
    }();
    return icone;
}

void AplicarIconeDoPrograma() { QApplication::setWindowIcon(IconeDoPrograma()); }

}  // namespace cheques
