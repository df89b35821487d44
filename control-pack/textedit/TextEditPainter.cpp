/*
 * Paints the masked text box in twips on a drawing surface. paintTextEdit draws the whole box: an
 * optional drop shadow, the face, the text three pixels in from the corner, and then a sunken 3D
 * edge or a black outline. paintSelection draws the highlight over that picture. The other
 * functions give pixel and twip measures that the box uses for the caret and for typing limits.
 */
#include "TextEditPainter.h"

#include "common/Edge3D.h"
#include "common/PackUnits.h"

#include "usercontrol/DrawingSurface.h"

namespace talvex::pack {

namespace {

constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kButtonShadow = 0x80000010;
constexpr uint32_t kHighlight3D = 0x80000014;
constexpr uint32_t kHighlightText = 0x8000000E;
constexpr uint32_t kBlack = 0;

// The edge rectangle: top and left in the first colour, bottom and right in the second, the
// left line running down to the bottom corner.
void drawEdgeRect(uc::DrawingSurface& s, double x1, double y1, double x2, double y2, uint32_t topLeft,
                  uint32_t bottomRight, const TextEditLook& look)
{
    // drawEdge3D takes whole twips per pixel and whole coordinates, so each is rounded half-even
    // here.
    const Tpp tpp{static_cast<int16_t>(roundHalfEven(look.tppX)), static_cast<int16_t>(roundHalfEven(look.tppY))};
    const auto at = [](double twips) { return static_cast<int>(roundHalfEven(twips)); };
    drawEdge3D(s, at(x1), at(y1), at(x2), at(y2), topLeft, bottomRight, tpp, EdgeCorner::LeftEdgeWhole);
}

}  // namespace

void paintTextEdit(uc::DrawingSurface& s, const TextEditLook& look)
{
    const double px = look.tppX, py = look.tppY;
    s.Cls();
    double w = look.widthTwips, h = look.heightTwips;
    // The shadow fills from 5 pixels in down to the full size, and then the face shrinks by 5
    // pixels so the shadow shows below and to the right. For example, 1500×450 twips at 15 tpp
    // gives a shadow from (75,75) to (1500,450) and a face from (0,0) to (1410,360).
    if (look.shadow) {
        s.Line(5 * px, 5 * py, w, h, look.shadowColor, uc::LineKind::BoxFilled);
        w -= 5 * px;
        h -= 5 * py;
    }
    s.Line(0, 0, w - px, h - py, look.backColor, uc::LineKind::BoxFilled);
    s.setForeColor(look.textColour());
    if (look.showText) {
        s.setCurrentX(3 * px);
        s.setCurrentY(3 * py);
        s.Print(look.shownText, false);
    }
    if (look.border3D) {
        // A sunken double edge.
        drawEdgeRect(s, 0, 0, w - px, h - py, kButtonShadow, kHighlight3D, look);
        drawEdgeRect(s, px, py, w - 2 * px, h - 2 * py, kBlack, kButtonFace, look);
    } else {
        drawEdgeRect(s, 0, 0, w - px, h - py, kBlack, kBlack, look);
    }
}

void paintSelection(uc::DrawingSurface& s, const TextEditLook& look, const QString& text, int firstCaret, int start,
                    int length)
{
    // A negative length selects leftwards: start 5 with length -3 becomes start 2 with length 3.
    if (length < 0) {
        start += length;
        length = -length;
    }
    if (length == 0 || start > text.size() || text.isEmpty()) return;
    // The selection is clamped to the first caret and to the text end: for a 6-character text,
    // start 4 with length 5 becomes length 2.
    start = std::max(start, firstCaret);
    length = std::min<int>(length, static_cast<int>(text.size()) - start);
    const double px = look.tppX, py = look.tppY;
    const bool bold = s.FontBold();
    const QString selected = text.mid(start, length);
    // These pixel offsets match caretPixelX (2 pixels when bold, 3 otherwise, and 3 at the start),
    // so the highlight lines up with the caret.
    const double x1 = s.TextWidth(text.left(start)) + ((bold && start > 0) ? 2 * px : 3 * px);
    const double x2 = x1 + s.TextWidth(selected) - (bold ? 2 * px : px);
    const double y1 = 3 * py;
    const double y2 = s.TextHeight(QStringLiteral("M")) + (bold ? 3 * py : 2 * py);
    s.Line(x1, y1, x2, y2, look.selection3D ? kButtonFace : look.selectColor, uc::LineKind::BoxFilled);
    if (look.selection3D) drawEdgeRect(s, x1 - px, y1, x2 + px, y2 + py, kHighlight3D, kButtonShadow, look);
    // The selected text is reprinted in the highlight colour, and then the fore colour is restored
    // for later prints.
    s.setForeColor(kHighlightText);
    s.setCurrentX(x1);
    s.setCurrentY(3 * py);
    s.Print(selected, false);
    s.setForeColor(look.textColour());
}

int caretPixelX(const uc::DrawingSurface& s, const QString& text, int caret, double tppX)
{
    // This returns pixels, not twips: a prefix 450 twips wide at 15 tpp gives 30 + 3 = 33.
    if (caret < 1) return 3;
    const double extra = s.FontBold() ? 2 : 3;
    return static_cast<int>(roundHalfEven(s.TextWidth(text.left(caret)) / tppX + extra));
}

int caretPixelHeight(const uc::DrawingSurface& s, double tppY)
{
    return static_cast<int>(roundHalfEven(s.TextHeight(QStringLiteral("M")) / tppY));
}

QString designPicture(const QString& mask, int maxLength, bool padLeft, const QString& fillChar)
{
    // A negative MaxLength counts as zero places. With mask "99/99" and MaxLength 8 the result is
    // "99/99XXX"; with left fill and no fill character, it is 8 spaces.
    const int places = std::max(maxLength, 0);
    if (padLeft) return QString(places, fillChar.isEmpty() ? QChar(u' ') : fillChar[0]);
    if (mask.size() >= places) return mask;
    return mask + QString(places - mask.size(), u'X');
}

double typingWidthTwips(int widthTwips, bool shadow, double tppX) { return widthTwips - (shadow ? 12 : 7) * tppX; }

double caretLimitTwips(int widthTwips, double tppX) { return widthTwips - 7 * tppX; }

}  // namespace talvex::pack
