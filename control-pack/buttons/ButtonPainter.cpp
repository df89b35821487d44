/*
 * Paints a picture button in a fixed order: clear to the back colour, the caption, the picture for
 * the state, the frames, the dither of a disabled picture, and the command button's focus
 * rectangle. Later steps draw over earlier ones. Every step runs under ignoringErrors, so a
 * throwing step is skipped and the rest still paint. Positions come from a LayoutResult, and the
 * look and the state are only read.
 */
#include "ButtonPainter.h"

#include "com/ErrorTolerant.h"

#include <exception>

namespace talvex::pack {

// Drawing the button ignores every failure, whatever it is: an unloadable picture or a failing
// text call leaves the rest of the face painted (Tolerate::EveryException).
using com::ignoringErrors;
using com::Tolerate;

namespace {

bool isSet(const std::shared_ptr<com::StdPicture>& p) { return p && !p->isEmpty(); }

// Outline in `a`, then the right and bottom edges (bottom-right corner included) in `b`.
void draw3DFrame(ButtonCanvas& c, int x1, int y1, int x2, int y2, uint32_t a, uint32_t b, int px)
{
    c.box(x1, y1, x2, y2, a);
    c.line(x2, y1, x2, y2, b);
    c.line(x1, y2, x2 + px, y2, b);
}

// Divides twips by twips-per-pixel, adds the extra pixels, then rounds half to even. For example,
// 1500 twips at 15 with extra 1 gives pixel 101.
int toPixel(int twips, int tpp, int extra = 0) { return static_cast<int>(roundHalfEven(double(twips) / tpp + extra)); }

void drawCaption(ButtonCanvas& c, const ButtonLook& look, const ButtonState& s, const LayoutResult& l)
{
    if (!look.font) return;
    // Bold and underline go on a copy: the Font object is shared with the host and saved.
    auto font = look.font->clone();
    const bool hot = s.hot();
    if (look.focusedBold && hot) font->bold = true;
    if (look.focusedUnderline && hot) font->underline = true;

    const bool command = look.scheme == FrameScheme::Command;
    // A disabled caption is first drawn one pixel down and right in lightColorOut, then again at
    // its own place in a shadow colour on top.
    if (!look.enabled)
        c.drawText(look.caption, toPixel(l.captionX, look.tpp.x, 1), toPixel(l.captionY, look.tpp.y, 1),
                   look.lightColorOut, *font);
    uint32_t color = look.enabled ? (hot ? look.focusedFRColor : look.foreColor)
                                  : (command ? look.shadowColorIn : look.shadowColorOut);
    // A pressed button shifts both the caption and the picture one pixel down and right.
    const int d = s.pressState == 1 ? 1 : 0;
    c.drawText(look.caption, toPixel(l.captionX, look.tpp.x, d), toPixel(l.captionY, look.tpp.y, d), color, *font);
}

void drawFrames(ButtonCanvas& c, const ButtonLook& look, const ButtonState& s)
{
    const int px = look.tpp.x, py = look.tpp.y;
    const int W = look.widthTwips, H = look.heightTwips;
    // The frame at inset n runs from (n px, n py) to (W-(n+1) px, H-(n+1) py), so inset 0 is the
    // outermost ring.
    auto frame = [&](int inset, uint32_t a, uint32_t b) {
        draw3DFrame(c, inset * px, inset * py, W - (inset + 1) * px, H - (inset + 1) * py, a, b, px);
    };
    const bool flat = look.style != CMD_3D;

    // Toolbar scheme: a press draws a sunken shadow outline; the 3D style draws two raised rings;
    // the flat style draws one ring only while hovered or outside user mode.
    if (look.scheme == FrameScheme::Toolbar) {
        if (s.pressState == 1) {
            if (flat) {
                frame(0, look.shadowColorIn, look.lightColorOut);
            } else {
                frame(0, look.shadowColorOut, look.lightColorOut);
                frame(1, look.shadowColorIn, look.lightColorIn);
            }
        } else if (!flat) {
            frame(0, look.lightColorOut, look.shadowColorOut);
            frame(1, look.lightColorIn, look.shadowColorIn);
        } else if (s.isHovered || !look.userMode) {
            frame(0, look.lightColorOut, look.shadowColorIn);
        }
        return;
    }

    if (s.pressState == 1) {
        frame(0, look.shadowColorOut, look.shadowColorOut);
        frame(1, look.shadowColorIn, look.shadowColorIn);
    } else if (s.hasFocus || look.displayAsDefault || s.isHovered) {
        if (look.enabled) frame(0, darkRingColor, darkRingColor);
        frame(1, look.lightColorOut, look.shadowColorOut);
        frame(2, look.lightColorIn, look.shadowColorIn);
    } else if (!flat) {
        frame(0, look.lightColorOut, look.shadowColorOut);
        frame(1, look.lightColorIn, look.shadowColorIn);
    } else {
        frame(0, look.lightColorOut, look.shadowColorIn);
    }
}

void ditherPicture(ButtonCanvas& c, const ButtonLook& look, const LayoutResult& l)
{
    // The dither is drawn only when a picture exists and no disabled picture replaces it. It sets
    // the back colour at every second pixel from 0 to cellSize inclusive, so a 16-pixel cell gets
    // 9 by 9 points.
    if (!isSet(look.picture) || isSet(look.disabledPicture)) return;
    for (int i = 0; i <= l.cellSize; i += 2)
        for (int j = 0; j <= l.cellSize; j += 2)
            c.pset(l.pictureX + i * look.tpp.x, l.pictureY + j * look.tpp.y, look.backColor);
}

}  // namespace

std::shared_ptr<com::StdPicture> pictureForState(const ButtonLook& look, const ButtonState& s)
{
    // Returns the first candidate that is set, or an empty pointer when none is set.
    auto first = [](std::initializer_list<const std::shared_ptr<com::StdPicture>*> candidates) {
        for (auto* p : candidates)
            if (isSet(*p)) return *p;
        return std::shared_ptr<com::StdPicture>{};
    };
    if (s.pressState == 1) return first({&look.downPicture, &look.focusedPicture, &look.picture});
    if (!look.enabled) return first({&look.disabledPicture, &look.picture});
    if (s.isHovered) return first({&look.focusedPicture, &look.picture});
    return first({&look.picture});
}

void drawButton(ButtonCanvas& c, const ButtonLook& look, const ButtonState& s, const LayoutResult& l)
{
    const bool command = look.scheme == FrameScheme::Command;
    // A command button pressed without the focus keeps whatever it showed.
    if (command && s.pressState == 1 && !s.hasFocus) return;

    ignoringErrors<Tolerate::EveryException>([&] { c.clear(look.backColor); });
    ignoringErrors<Tolerate::EveryException>([&] { drawCaption(c, look, s, l); });
    ignoringErrors<Tolerate::EveryException>([&] {
        if (auto pic = pictureForState(look, s)) {
            const int d = s.pressState == 1 ? 1 : 0;
            c.paintPicture(*pic, l.pictureX + d * look.tpp.x, l.pictureY + d * look.tpp.y, l.cellSize * look.tpp.x,
                           l.cellSize * look.tpp.y);
        }
    });
    ignoringErrors<Tolerate::EveryException>([&] { drawFrames(c, look, s); });
    if (!look.enabled) ignoringErrors<Tolerate::EveryException>([&] { ditherPicture(c, look, l); });
    if (command && s.hasFocus && look.enabled) {
        ignoringErrors<Tolerate::EveryException>([&] {
            // The focus rectangle is inset 4 pixels from each edge and is inclusive, hence the
            // extra -1. For example, a 100-pixel-wide button spans x from 4 to 95.
            const int right = static_cast<int>(roundHalfEven(double(look.widthTwips) / look.tpp.x));
            const int bottom = static_cast<int>(roundHalfEven(double(look.heightTwips) / look.tpp.y));
            c.drawFocusRect(QRect(QPoint(4, 4), QPoint(right - 4 - 1, bottom - 4 - 1)));
        });
    }
}

}  // namespace talvex::pack
