// The layout of DrawTextA's text: mnemonic prefixes, lines broken at line breaks and at words,
// alignment, the height and fitted rectangle it answers, and whether its ink stays inside.
#include "TextLayout.h"

#include <QFontMetricsF>

#include <cmath>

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

using Line = TextLayout::Line;

// Breaks one paragraph [start, end) into lines no wider than `width`; a word longer than the
// width stands alone on its line.
void wrapParagraph(const QString& text, int start, int end, double width, const QFontMetricsF& fm,
                   QVarLengthArray<Line, 4>& lines)
{
    if (start == end) {
        lines.push_back(Line{start, 0, 0, {}});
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
        lines.push_back(Line{lineStart, fitEnd - lineStart, fitWidth, {}});
        lineStart = fitEnd;
        while (lineStart < end && text.at(lineStart) == u' ') ++lineStart;  // blanks at a break go
    }
}

// The lines of the text as shown: one for a single line, else one per line break, each broken
// at words to the rectangle's width with DT_WORDBREAK.
void breakLines(TextLayout& layout, const RECT& rect, uint32_t format, const QFontMetricsF& fm)
{
    QString& display = layout.text;
    if (format & DT_SINGLELINE) {
        // Line breaks have no meaning on a single line.
        for (QChar& c : display)
            if (c == u'\r' || c == u'\n') c = u' ';
        layout.lines.push_back(Line{0, static_cast<int>(display.size()), -1, {}});
        return;
    }
    int start = 0;
    const int n = static_cast<int>(display.size());
    for (int i = 0; i <= n; ++i) {
        const bool atBreak = i == n || display.at(i) == u'\n' || display.at(i) == u'\r';
        if (!atBreak) continue;
        if (format & DT_WORDBREAK) wrapParagraph(display, start, i, rect.right - rect.left, fm, layout.lines);
        else layout.lines.push_back(Line{start, i - start, -1, {}});
        if (i < n && display.at(i) == u'\r' && i + 1 < n && display.at(i + 1) == u'\n') ++i;
        start = i + 1;
        if (i == n) break;
    }
    if (!layout.lines.empty() && layout.lines.back().length == 0 && layout.lines.size() > 1 && display.endsWith(u'\n'))
        layout.lines.pop_back();
}

// Whether every line's ink (and, for an underlined, struck-out or opaque text, its whole line
// box) lies inside the rectangle, so the clip would cut nothing. Measured on the glyphs' own
// boxes: a field's box is often only as tall as the font's line, while its letters stay well
// inside it.
bool fitsInside(const RECT& rect, const TextLayout& layout, const DeviceContext& dc, bool wholeLine)
{
    const double ascent = dc.fontAscent();
    const QRectF box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    for (const Line& l : layout.lines) {
        const QPointF& at = l.origin;
        if (wholeLine && !box.contains(QRectF(at.x(), at.y(), l.width, layout.lineHeight))) return false;
        if (l.length == 0) continue;
        const QString text = layout.text.mid(l.start, l.length);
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

TextLayout layOutText(const DeviceContext& dc, const QString& text, int count, const RECT& rect, uint32_t format)
{
    TextLayout layout;
    const qsizetype nul = count < 0 ? text.indexOf(QChar(0)) : -1;
    const QString source = count >= 0 ? text.left(count) : nul < 0 ? text : text.left(nul);
    if (source.isEmpty()) return layout;
    if (format & DT_NOPREFIX) {
        layout.text = source;
    } else {
        PrefixedText shown = stripPrefix(source);
        layout.text = std::move(shown.text);
        layout.underlined = shown.underlined;
    }
    breakLines(layout, rect, format, dc.fontMetrics());
    layout.lineHeight = dc.fontHeight();

    const bool singleLine = format & DT_SINGLELINE;
    const double textHeight = layout.lineHeight * static_cast<double>(layout.lines.size());
    double top = rect.top;
    if (singleLine && (format & DT_VCENTER)) top = rect.top + ((rect.bottom - rect.top) - textHeight) / 2.0;
    else if (singleLine && (format & DT_BOTTOM)) top = rect.bottom - textHeight;
    layout.height = (singleLine && (format & (DT_VCENTER | DT_BOTTOM)))
                        ? static_cast<int>(std::lround(top + textHeight - rect.top))
                        : static_cast<int>(std::lround(textHeight));

    // A line is measured only when its width is needed: for the rectangle's size, for right and
    // centre alignment, and for a line box that must stay inside or be filled (an opaque or
    // underlined text). Most texts are drawn without it.
    const QFont& font = dc.deviceFont();
    const bool wholeLine = dc.bkMode == OPAQUE || layout.underlined >= 0 || font.underline() || font.strikeOut();
    if ((format & (DT_CALCRECT | DT_CENTER | DT_RIGHT)) || wholeLine)
        for (Line& l : layout.lines)
            if (l.width < 0) l.width = dc.textAdvance(layout.text.mid(l.start, l.length));
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        Line& l = layout.lines[i];
        double x = rect.left;
        if (format & DT_CENTER) x = rect.left + ((rect.right - rect.left) - l.width) / 2.0;
        else if (format & DT_RIGHT) x = rect.right - l.width;
        l.origin = QPointF(x, top + layout.lineHeight * static_cast<double>(i));
    }

    layout.fitted = rect;
    if (format & DT_CALCRECT) {
        double maxWidth = 0;
        for (const Line& l : layout.lines) maxWidth = std::max(maxWidth, l.width);
        layout.fitted.right = rect.left + static_cast<int32_t>(std::ceil(maxWidth));
        layout.fitted.bottom = rect.top + static_cast<int32_t>(std::ceil(textHeight));
        return layout;
    }
    // The clip only for a text that reaches out of its rectangle.
    layout.clip = !(format & DT_NOCLIP) && !fitsInside(rect, layout, dc, wholeLine);
    return layout;
}

}  // namespace talvex::win
