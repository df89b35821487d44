// How the masked text box paints itself on its drawing surface, in twips: the whole box (drop
// shadow, face, text, 3D edge or black outline), the selection highlight over it, the caret's
// place in pixels, and the mask picture shown at design time. Knows nothing of the text rules:
// the box hands it the text to show and the measures it needs.
#pragma once

#include <QString>
#include <cstdint>

namespace talvex::uc {
class DrawingSurface;
}

namespace talvex::pack {

struct TextEditLook {
    int widthTwips = 0, heightTwips = 0;
    double tppX = 15, tppY = 15;  // twips per pixel, unrounded
    bool border3D = true;
    bool shadow = false;
    bool selection3D = false;
    bool enabled = true;
    uint32_t shadowColor = 0;
    uint32_t backColor = 0x80000005;
    uint32_t foreColor = 0x80000008;
    uint32_t selectColor = 0x8000000D;
    QString shownText;     // the stored text, or the design picture
    bool showText = true;  // false while a paste types its characters

    uint32_t textColour() const { return enabled ? foreColor : 0x80000011; }
};

// The whole box; the selection highlight is never part of it.
void paintTextEdit(uc::DrawingSurface& surface, const TextEditLook& look);

// The selection highlight of `length` characters (negative: leftwards) from caret `start` of
// `text`, never before `firstCaret`, painted over the present picture.
void paintSelection(uc::DrawingSurface& surface, const TextEditLook& look, const QString& text, int firstCaret,
                    int start, int length);

// The caret's x in pixels of the window, before character `caret` of `text`.
int caretPixelX(const uc::DrawingSurface& surface, const QString& text, int caret, double tppX);

// The caret's height in pixels: the height of "M".
int caretPixelHeight(const uc::DrawingSurface& surface, double tppY);

// What the box shows at design time: the mask, or "X" for each place, filled up to MaxLength;
// with left fill, MaxLength fill characters.
QString designPicture(const QString& mask, int maxLength, bool padLeft, const QString& fillChar);

// Typed text must stay within this width, in twips (7 pixels less than the box; 12 with the
// drop shadow); the caret within 7 pixels of the right edge.
double typingWidthTwips(int widthTwips, bool shadow, double tppX);
double caretLimitTwips(int widthTwips, double tppX);

}  // namespace talvex::pack
