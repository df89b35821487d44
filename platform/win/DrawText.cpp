// DrawTextA: the text output of the controls and the report library. The text is laid out first
// (TextLayout: prefixes, word breaking, alignment, rectangle calculation, the clip decision);
// painting is a short step over that layout.
#include "TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>

namespace talvex::win {

namespace {

// Paints a laid-out text on the context's device; false when the device cannot be painted on.
bool paintText(DeviceContext& dc, const TextLayout& layout, const RECT& rect)
{
    DcPainter painter(dc, DcPainter::Borrowed::KeepsState);
    if (!painter.isActive()) return false;
    QPainter& p = *painter;
    const QFont& font = dc.deviceFont();
    const QColor ink = toQColor(dc.textColor);
    if (layout.clip) {
        p.save();
        p.setClipRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                      painter.clipped() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    // What a borrowed painter was left with by the item before: set only what differs. Text takes
    // only the pen's colour, so a rule's pen of the same colour stays for the next rule.
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (p.backgroundMode() != Qt::TransparentMode) p.setBackgroundMode(Qt::TransparentMode);
    if (p.font() != font) p.setFont(font);
    if (p.pen().style() == Qt::NoPen) {
        p.setPen(ink);
    } else if (p.pen().color() != ink) {
        QPen pen = p.pen();
        pen.setColor(ink);
        p.setPen(pen);
    }

    const QFontMetricsF& fm = dc.fontMetrics();
    const bool opaque = dc.bkMode == OPAQUE;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& l = layout.lines[i];
        const QString lineText = layout.lineText(i);
        const double x = l.origin.x();
        const double y = l.origin.y();
        if (opaque) p.fillRect(QRectF(x, y, l.width, layout.lineHeight), toQColor(dc.bkColor));
        const double baseline = y + dc.fontAscent();
        const int u = layout.underlined - l.start;
        if (u >= 0 && u < l.length) {
            const QString before = lineText.left(u);
            p.drawText(QPointF(x, baseline), before);
            const double ux = x + fm.horizontalAdvance(before);
            QFont underlined = font;
            underlined.setUnderline(true);
            p.setFont(underlined);
            p.drawText(QPointF(ux, baseline), lineText.mid(u, 1));
            p.setFont(font);
            p.drawText(QPointF(ux + fm.horizontalAdvance(lineText.mid(u, 1)), baseline), lineText.mid(u + 1));
        } else {
            p.drawText(QPointF(x, baseline), lineText);
        }
    }
    if (layout.clip) p.restore();
    dc.notifyDrawn(QRect());  // the extent of unclipped text is not known here
    return true;
}

}  // namespace

int DrawTextA(HDC hdc, const QString& text, int count, RECT& rect, uint32_t format)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc) return 0;
    const TextLayout layout = layOutText(*dc, text, count, rect, format);
    if (layout.lines.empty()) return 0;
    if (format & DT_CALCRECT) {
        rect = layout.fitted;
        return layout.height;
    }
    // Text stays inside its rectangle (it is clipped to it when it reaches out): one wholly outside
    // the part of the device being drawn afresh has nothing to paint there.
    if (!dc->clip.isEmpty() && !dc->openPainter() && !(format & DT_NOCLIP) && rect.right > rect.left
        && rect.bottom > rect.top) {
        const QRectF box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        if (!dc->transform().mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1).intersects(dc->clip))
            return layout.height;
    }
    return paintText(*dc, layout, rect) ? layout.height : 0;
}

}  // namespace talvex::win
