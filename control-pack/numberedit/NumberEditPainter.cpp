/*
 * Paints the box back to front in separate steps, each wrapped in ignoringErrors: clear, shadow,
 * face, number, selection, then the edge. All positions are in twips, and tpp gives the twips in
 * one pixel on each axis, so every pixel count is multiplied by tpp before use.
 */
#include "NumberEditPainter.h"

#include "common/Edge3D.h"

#include "com/ErrorTolerant.h"
#include "usercontrol/DrawingSurface.h"

#include <exception>

namespace talvex::pack {

// Painting ignores every failure, whatever it is: a step that fails leaves the rest of the box
// painted (Tolerate::EveryException).
using com::ignoringErrors;
using com::Tolerate;

namespace {

// The width the shadow takes on the right and at the bottom, in pixels.
int shadowPixels(const NumberLook& look) { return look.shadow ? 5 : 0; }

int twips(double value) { return static_cast<int>(roundHalfEven(value)); }

void printAt(uc::DrawingSurface& s, const QString& text, int x, int y, uint32_t colour)
{
    s.setForeColor(colour);
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(text, false);
}

void paintSelection(uc::DrawingSurface& s, const NumberLook& look, int width)
{
    const int tx = look.tpp.x, ty = look.tpp.y, gap = shadowPixels(look);
    // The number ends gap+5 pixels short of the right edge, as in the plain print, so the
    // highlighted text lands exactly on it. Width 1500, tpp 15, no shadow and text 300 wide give
    // left 1125.
    const int left = twips(width - s.TextWidth(look.text) - (gap + 5) * tx);
    const int top = 3 * ty;
    const int right = width - (gap + 4) * tx;
    const int bottom = twips(top + s.TextHeight(look.text) - ty);
    s.Line(left, top, right, bottom, numbercolor::Highlight, uc::LineKind::BoxFilled);
    if (look.selection3D)
        drawEdge3D(s, left - tx, top, right + tx, bottom + ty, numbercolor::Light3D, numbercolor::ButtonShadow,
                   look.tpp, EdgeCorner::LeftEdgeWhole);
    printAt(s, look.text, left, top, numbercolor::HighlightText);
}

}  // namespace

void paintNumberBox(uc::DrawingSurface& s, const NumberLook& look)
{
    const int tx = look.tpp.x, ty = look.tpp.y, gap = shadowPixels(look);
    const int width = look.widthTwips;
    // w and h shrink by the shadow so the face and edge leave it showing; width stays whole
    // because the text position subtracts gap itself.
    int w = look.widthTwips, h = look.heightTwips;
    ignoringErrors<Tolerate::EveryException>([&] { s.Cls(); });
    if (look.shadow) {
        ignoringErrors<Tolerate::EveryException>(
            [&] { s.Line(5 * tx, 5 * ty, w, h, look.shadowColor, uc::LineKind::BoxFilled); });
        w -= 5 * tx;
        h -= 5 * ty;
    }
    ignoringErrors<Tolerate::EveryException>(
        [&] { s.Line(0, 0, w - tx, h - ty, look.backColor, uc::LineKind::BoxFilled); });

    // A disabled box is grey even when its number is negative.
    const uint32_t colour = !look.enabled ? numbercolor::GreyText : look.negative ? look.negativeColor : look.foreColor;
    ignoringErrors<Tolerate::EveryException>(
        [&] { printAt(s, look.text, twips(width - s.TextWidth(look.text) - (gap + 5) * tx), 3 * ty, colour); });
    if (look.selected && !look.text.trimmed().isEmpty())
        ignoringErrors<Tolerate::EveryException>([&] { paintSelection(s, look, width); });

    ignoringErrors<Tolerate::EveryException>([&] {
        if (look.border3D) {
            drawEdge3D(s, 0, 0, w - tx, h - ty, numbercolor::ButtonShadow, numbercolor::Light3D, look.tpp,
                       EdgeCorner::LeftEdgeWhole);
            drawEdge3D(s, tx, ty, w - 2 * tx, h - 2 * ty, 0, numbercolor::ButtonFace, look.tpp,
                       EdgeCorner::LeftEdgeWhole);
        } else {
            s.Line(0, 0, w - tx, h - ty, 0, uc::LineKind::Box);
        }
    });
}

// Falls back to 15 when tpp.x is not positive, so the division never sees zero. Width 1500, tpp 15
// and no shadow give pixel 96.
QPoint numberCaretPixel(const NumberLook& look)
{
    const int tx = look.tpp.x > 0 ? look.tpp.x : 15;
    return QPoint((look.widthTwips - (shadowPixels(look) + 4) * tx) / tx, 3);
}

}  // namespace talvex::pack
