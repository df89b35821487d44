// DrawTextA: the text output of the controls and the report library, with its
// mnemonic prefixes, word breaking, alignment and rectangle calculation.
#include "DeviceContext.h"

#include <QFontMetrics>
#include <QPainter>

#include <QVarLengthArray>

namespace talvex::win {

PrefixedText stripPrefix(const QString& text)
{
    PrefixedText out;
    out.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'&') {
            out.text.append(c);
            continue;
        }
        if (i + 1 >= text.size()) break;  // a trailing "&" shows nothing
        const QChar next = text.at(i + 1);
        if (next != u'&' && out.underlined < 0) out.underlined = static_cast<int>(out.text.size());
        out.text.append(next);
        ++i;
    }
    return out;
}

namespace {

struct TextLine {
    int start = 0;  // offset in the display text
    int length = 0;
    double width = -1;  // pixels; -1 until measured (most texts are drawn without it)
};
// Most texts are one line: no allocation for them.
using Lines = QVarLengthArray<TextLine, 4>;
using Origins = QVarLengthArray<QPointF, 4>;

// Breaks one paragraph [start, end) into lines no wider than `width`; a word longer than the
// width stands alone on its line.
void wrapParagraph(const QString& text, int start, int end, double width, const QFontMetricsF& fm, Lines& lines)
{
    if (start == end) {
        lines.push_back(TextLine{start, 0, 0});
        return;
    }
    int lineStart = start;
    while (lineStart < end) {
        int fitEnd = -1;
        double fitWidth = -1;  // the measure of the line as it ends at fitEnd
        int pos = lineStart;
        while (pos < end) {
            int wordEnd = pos;
            while (wordEnd < end && text.at(wordEnd) == u' ') ++wordEnd;
            while (wordEnd < end && text.at(wordEnd) != u' ') ++wordEnd;
            const double w = fm.horizontalAdvance(text.mid(lineStart, wordEnd - lineStart));
            if (w > width) {
                if (fitEnd < 0) {
                    fitEnd = wordEnd;
                    fitWidth = w;
                }
                break;
            }
            fitEnd = wordEnd;
            fitWidth = w;
            pos = wordEnd;
        }
        if (fitEnd < 0) fitEnd = end;
        lines.push_back(TextLine{lineStart, fitEnd - lineStart, fitWidth});
        lineStart = fitEnd;
        while (lineStart < end && text.at(lineStart) == u' ') ++lineStart;  // blanks at a break go
    }
}

// Whether every line's ink (and, for an underlined, struck-out or opaque text, its whole line
// box) lies inside the rectangle, so the clip would cut nothing. Measured on the glyphs' own
// boxes: a field's box is often only as tall as the font's line, while its letters stay well
// inside it.
template <typename WidthOf>
bool fitsInside(const RECT& rect, const QString& display, Lines& lines, const Origins& origins, const DeviceContext& dc,
                bool wholeLine, WidthOf& widthOf)
{
    const QFont& font = dc.deviceFont();
    const double lineHeight = dc.fontHeight();
    const double ascent = dc.fontAscent();
    const QRectF box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    wholeLine = wholeLine || font.underline() || font.strikeOut();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextLine& l = lines[i];
        const QPointF& at = origins[i];
        if (wholeLine && !box.contains(QRectF(at.x(), at.y(), widthOf(l), lineHeight))) return false;
        if (l.length == 0) continue;
        const QString text = display.mid(l.start, l.length);
        // A bound of the ink added up from the characters answers when it fits; a text whose
        // bound reaches out (near its box's edges, or too wide) is measured.
        const std::optional<QRectF> quick = dc.quickInk(text);
        if (quick && box.contains(quick->translated(at.x(), at.y() + ascent).adjusted(-0.5, -0.5, 0.5, 0.5))) continue;
        const QRectF ink = dc.textInk(text);
        if (ink.isEmpty()) continue;  // blanks only
        // A raster device may put the glyphs on the nearest whole pixel: half a pixel to spare.
        if (!box.contains(ink.translated(at.x(), at.y() + ascent).adjusted(-0.5, -0.5, 0.5, 0.5))) return false;
    }
    return true;
}

}  // namespace

int DrawTextA(HDC hdc, const QString& text, int count, RECT& rect, uint32_t format)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    if (!dc) return 0;
    const qsizetype nul = count < 0 ? text.indexOf(QChar(0)) : -1;
    const QString source = count >= 0 ? text.left(count) : nul < 0 ? text : text.left(nul);
    if (source.isEmpty()) return 0;

    PrefixedText shown;
    if (format & DT_NOPREFIX) shown.text = source;
    else shown = stripPrefix(source);
    QString display = shown.text;

    const QFontMetricsF& fm = dc->fontMetrics();
    const double lineHeight = dc->fontHeight();
    const bool singleLine = format & DT_SINGLELINE;

    Lines lines;
    if (singleLine) {
        // Line breaks have no meaning on a single line.
        for (QChar& c : display)
            if (c == u'\r' || c == u'\n') c = u' ';
        lines.push_back(TextLine{0, static_cast<int>(display.size())});
    } else {
        int start = 0;
        const int n = static_cast<int>(display.size());
        for (int i = 0; i <= n; ++i) {
            const bool atBreak = i == n || display.at(i) == u'\n' || display.at(i) == u'\r';
            if (!atBreak) continue;
            if (format & DT_WORDBREAK) wrapParagraph(display, start, i, rect.right - rect.left, fm, lines);
            else lines.push_back(TextLine{start, i - start});
            if (i < n && display.at(i) == u'\r' && i + 1 < n && display.at(i + 1) == u'\n') ++i;
            start = i + 1;
            if (i == n) break;
        }
        if (!lines.empty() && lines.back().length == 0 && lines.size() > 1 && display.endsWith(u'\n')) lines.pop_back();
    }

    // Each line is measured at most once, and only when its width is needed: for the
    // rectangle's size, for right and centre alignment, and for an opaque background.
    auto widthOf = [&](TextLine& l) {
        if (l.width < 0) l.width = dc->textAdvance(display.mid(l.start, l.length));
        return l.width;
    };
    const double textHeight = lineHeight * static_cast<double>(lines.size());

    double top = rect.top;
    if (singleLine && (format & DT_VCENTER)) top = rect.top + ((rect.bottom - rect.top) - textHeight) / 2.0;
    else if (singleLine && (format & DT_BOTTOM)) top = rect.bottom - textHeight;
    const int result = (singleLine && (format & (DT_VCENTER | DT_BOTTOM)))
                           ? static_cast<int>(std::lround(top + textHeight - rect.top))
                           : static_cast<int>(std::lround(textHeight));

    if (format & DT_CALCRECT) {
        double maxWidth = 0;
        for (TextLine& l : lines) maxWidth = std::max(maxWidth, widthOf(l));
        rect.right = rect.left + static_cast<int32_t>(std::ceil(maxWidth));
        rect.bottom = rect.top + static_cast<int32_t>(std::ceil(textHeight));
        return result;
    }

    DcPainter painter(*dc, DcPainter::Borrowed::KeepsState);
    if (!painter.isActive()) return 0;
    QPainter& p = *painter;
    const QFont& font = dc->deviceFont();
    const QColor ink = toQColor(dc->textColor);
    const bool opaque = dc->bkMode == OPAQUE;
    // Each line's place, and the clip only for a text that reaches out of its rectangle.
    Origins origins(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double x = rect.left;
        if (format & DT_CENTER) x = rect.left + ((rect.right - rect.left) - widthOf(lines[i])) / 2.0;
        else if (format & DT_RIGHT) x = rect.right - widthOf(lines[i]);
        origins[i] = QPointF(x, top + lineHeight * static_cast<double>(i));
    }
    const bool clip = !(format & DT_NOCLIP)
                      && !fitsInside(rect, display, lines, origins, *dc, opaque || shown.underlined >= 0, widthOf);
    if (clip) {
        p.save();
        p.setClipRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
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

    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextLine& l = lines[i];
        const QString lineText = display.mid(l.start, l.length);
        const double x = origins[i].x();
        const double y = origins[i].y();
        if (opaque) p.fillRect(QRectF(x, y, widthOf(l), lineHeight), toQColor(dc->bkColor));
        const double baseline = y + dc->fontAscent();
        const int u = shown.underlined - l.start;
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
    if (clip) p.restore();
    dc->notifyDrawn(QRect());  // the extent of unclipped text is not known here
    return result;
}

}  // namespace talvex::win
