// Painting of a picture button (DrawButton): face, caption with its access key, the picture
// for the state, the frames, the dither of a disabled picture and, on the command button, the
// focus ring and rectangle. One engine with two frame schemes: the toolbar button's and the
// command button's. It draws on a ButtonCanvas in twips and changes no state.
#pragma once

#include "ButtonLayout.h"
#include "ButtonState.h"

#include "com/StdFont.h"

#include <QRect>
#include <memory>

namespace talvex::pack {

// The drawing primitives the engine needs, in twips and colour values (0x800000nn names a
// system colour).
class ButtonCanvas {
public:
    virtual ~ButtonCanvas() = default;
    virtual void clear(uint32_t backColor) = 0;
    // Colours (x1, y1) but not (x2, y2).
    virtual void line(int x1, int y1, int x2, int y2, uint32_t color) = 0;
    // Rectangle outline, both corners included.
    virtual void box(int x1, int y1, int x2, int y2, uint32_t color) = 0;
    virtual void pset(int x, int y, uint32_t color) = 0;
    virtual void paintPicture(const com::StdPicture& picture, int x, int y, int width, int height) = 0;
    // The window system's text call with DT_NOCLIP alone: the whole caption at a device pixel,
    // "&" as the access-key prefix, background left unfilled.
    virtual void drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font) = 0;
    // Dotted rectangle drawn by inversion, in device pixels (QRect: right and bottom inclusive).
    virtual void drawFocusRect(const QRect& devicePixels) = 0;
};

enum class FrameScheme {
    Toolbar,  // flat toolbar button; focus is never drawn
    Command,  // command button: focus ring, sunken press, focus rectangle
};

struct ButtonLook {
    FrameScheme scheme = FrameScheme::Toolbar;
    int32_t widthTwips = 0, heightTwips = 0;
    Tpp tpp;
    QString caption;
    std::shared_ptr<com::StdFont> font;
    uint32_t foreColor = 0x80000012, backColor = 0x8000000F, focusedFRColor = 0xFF0000;
    uint32_t lightColorIn = 0x80000016, shadowColorIn = 0x80000010;
    uint32_t lightColorOut = 0x80000014, shadowColorOut = 0x80000015;
    std::shared_ptr<com::StdPicture> picture, disabledPicture, downPicture, focusedPicture;
    int16_t style = CMD_Flat;
    bool focusedBold = false, focusedUnderline = false;
    bool enabled = true;
    bool userMode = true;  // the host runs the form (false in a designer)
    bool displayAsDefault = false;
};

// Colour of the command button's dark ring.
inline constexpr uint32_t darkRingColor = 0x80000015;

// Paints the whole button. A failing step is skipped and painting goes on with the next one.
void drawButton(ButtonCanvas& canvas, const ButtonLook& look, const ButtonState& state, const LayoutResult& layout);

// The picture the state shows (null when none of its candidates is set).
std::shared_ptr<com::StdPicture> pictureForState(const ButtonLook& look, const ButtonState& state);

}  // namespace talvex::pack
