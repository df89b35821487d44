// The layout of one DrawTextA call, worked out before anything is painted: the text as shown
// (a mnemonic "&" taken out), its lines and where each begins, the height DrawTextA answers,
// the rectangle DT_CALCRECT gives, and whether some ink reaches out of the rectangle so that
// painting must clip. Measured in the device context's font, in the context's units.
#pragma once

#include "DeviceContext.h"

#include <QPointF>
#include <QString>
#include <QVarLengthArray>

namespace talvex::win {

struct TextLayout {
    struct Line {
        int start = 0;  // offset in `text`
        int length = 0;
        double width = -1;  // -1: not measured, as nothing needed it
        QPointF origin;     // the top-left corner of the line's box
    };
    QString text;                    // as shown
    int underlined = -1;             // index in `text` of the character a mnemonic underlines
    QVarLengthArray<Line, 4> lines;  // most texts are one line: no allocation for them
    double lineHeight = 0;
    int height = 0;     // what DrawTextA answers
    RECT fitted{};      // the rectangle with its right and bottom fitted to the text (DT_CALCRECT)
    bool clip = false;  // some of it reaches out of the rectangle (never with DT_NOCLIP, DT_CALCRECT)

    QString lineText(qsizetype i) const { return text.mid(lines[i].start, lines[i].length); }
};

// The text with its mnemonic "&" taken out as DrawTextA shows it, and the index of the
// underlined character in the result (-1: none).
struct PrefixedText {
    QString text;
    int underlined = -1;
};
PrefixedText stripPrefix(const QString& text);

// `text` (count -1: up to its first NUL) laid out in `rect` by the DT_ flags. No line for an
// empty text. A line's width is measured only where the flags need it (DT_CALCRECT, centred and
// right-aligned text, an opaque background, an underline), its ink only to decide the clip.
TextLayout layOutText(const DeviceContext& dc, const QString& text, int count, const RECT& rect, uint32_t format);

}  // namespace talvex::win
