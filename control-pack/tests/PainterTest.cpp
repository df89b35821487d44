// The button engine's pixels for every state under both frame schemes, on an 80 × 24 pixel
// button whose colour properties are all distinct: frame corners, the dark ring, the focus
// rectangle's dots, the pressed offset of the picture and the dither of a disabled picture.
#include "TestCanvas.h"
#include "buttons/ButtonPainter.h"

#include "TestOutput.h"
#include "win/SystemColors.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::ImageCanvas;
using talvex::pack::test::rgbOf;

namespace {

// Seven distinct colours, one per colour property, so the colour of a pixel tells which property
// painted it.
constexpr uint32_t kBack = win::rgb(224, 224, 224);
constexpr uint32_t kFore = win::rgb(128, 0, 0);
constexpr uint32_t kFocusedFR = win::rgb(0, 0, 255);
constexpr uint32_t kLightOut = win::rgb(255, 255, 0);
constexpr uint32_t kShadowOut = win::rgb(0, 0, 128);
constexpr uint32_t kLightIn = win::rgb(0, 255, 0);
constexpr uint32_t kShadowIn = win::rgb(255, 0, 255);

// A uniform square picture: counting its colour inside a cell shows whether, and where, the
// picture was drawn.
std::shared_ptr<com::StdPicture> solidPicture(QColor c, int size = 16)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(c);
    return com::StdPicture::fromImage(img);
}

// Picture colours distinct from one another and from the frame colours, so each picture choice can
// be told apart.
const QColor kPictureColour(0, 128, 128);
const QColor kDownColour(255, 128, 0);
const QColor kFocusedColour(128, 0, 255);
const QColor kDisabledColour(90, 60, 30);

// Builds an 80 × 24 pixel button expressed in twips at 15 per pixel, with every colour property
// set to its own constant and the normal picture attached.
ButtonLook look(FrameScheme scheme, int16_t style)
{
    ButtonLook l;
    l.scheme = scheme;
    l.widthTwips = 80 * 15;
    l.heightTwips = 24 * 15;
    l.caption = QStringLiteral("&Salvar");
    l.font = com::StdFont::create();
    l.foreColor = kFore;
    l.backColor = kBack;
    l.focusedFRColor = kFocusedFR;
    l.lightColorOut = kLightOut;
    l.shadowColorOut = kShadowOut;
    l.lightColorIn = kLightIn;
    l.shadowColorIn = kShadowIn;
    l.picture = solidPicture(kPictureColour);
    l.style = style;
    return l;
}

// Picture at (8, 4) pixels, caption at (30, 5) pixels.
const LayoutResult kLayout{16, 450, 75, 120, 60};

// Focus, hover and press are set independently; pressState is 1 exactly when pressed.
ButtonState state(bool focus, bool hover, bool pressed)
{
    ButtonState s;
    s.hasFocus = focus;
    s.isHovered = hover;
    s.isDown = pressed;
    s.pressState = pressed ? 1 : 0;
    return s;
}

// Paints on a new canvas of 80 × heightPx pixels, always with the fixed layout kLayout.
QImage render(const ButtonLook& l, const ButtonState& s, int heightPx = 24)
{
    ImageCanvas c(80, heightPx);
    drawButton(c, l, s, kLayout);
    return c.image();
}

struct Px {
    int x, y;
    uint32_t colour;
};

// One scheme, style and state with the colours expected at chosen pixels; name tags the failure
// messages.
struct FrameCase {
    const char* name;
    FrameScheme scheme;
    int16_t style;
    bool focus, hover, pressed, enabled, userMode, isDefault;
    std::vector<Px> pixels;
};

const QRgb kRing = win::toQRgb(0x80000015);

// Toolbar cases: the flat button at rest paints no frame, only the back colour, but it does show a
// frame in design mode (userMode false) and under hover. When pressed, the flat frame inverts to
// ShadowColorIn at the top left and LightColorOut at the bottom right. The 3D button looks the
// same at rest and under hover, and when pressed its outer and inner frames swap light and shadow.
std::vector<FrameCase> frameCases()
{
    const uint32_t ring = 0x80000015;
    // Command cases: at rest, 3D has an outer LightColorOut top edge up to x 78 with
    // ShadowColorOut on the right column and bottom row, and an inner LightColorIn/ShadowColorIn
    // ring. Flat keeps only the outer light edge, with ShadowColorIn on the right and bottom.
    // Focus, hover or default add an outer ring in the ring colour and move the frame one pixel
    // in. A disabled default keeps the inset frame but paints its outer ring in the back colour.
    // Pressed draws ShadowColorOut all round and shifts the picture, so (8, 5) shows back colour.
    return {
        // Command button.
        {"cmd 3D rest",
         FrameScheme::Command,
         CMD_3D,
         false,
         false,
         false,
         true,
         true,
         false,
         {{0, 0, kLightOut},
          {78, 0, kLightOut},
          {79, 0, kShadowOut},
          {0, 23, kShadowOut},
          {79, 23, kShadowOut},
          {1, 1, kLightIn},
          {78, 1, kShadowIn},
          {78, 22, kShadowIn},
          {2, 2, kBack}}},
        {"cmd flat rest",
         FrameScheme::Command,
         CMD_Flat,
         false,
         false,
         false,
         true,
         true,
         false,
         {{0, 0, kLightOut}, {79, 0, kShadowIn}, {79, 23, kShadowIn}, {1, 1, kBack}}},
        {"cmd focused",
         FrameScheme::Command,
         CMD_Flat,
         true,
         false,
         false,
         true,
         true,
         false,
         {{0, 0, ring},
          {79, 23, ring},
          {1, 1, kLightOut},
          {78, 22, kShadowOut},
          {77, 1, kLightOut},
          {2, 2, kLightIn},
          {77, 21, kShadowIn},
          {3, 3, kBack}}},
        {"cmd hovered",
         FrameScheme::Command,
         CMD_3D,
         false,
         true,
         false,
         true,
         true,
         false,
         {{0, 0, ring}, {1, 1, kLightOut}, {2, 2, kLightIn}, {78, 22, kShadowOut}, {4, 4, kBack}}},
        {"cmd default",
         FrameScheme::Command,
         CMD_3D,
         false,
         false,
         false,
         true,
         true,
         true,
         {{0, 0, ring}, {1, 1, kLightOut}, {2, 2, kLightIn}}},
        {"cmd disabled default",
         FrameScheme::Command,
         CMD_3D,
         false,
         false,
         false,
         false,
         true,
         true,
         {{0, 0, kBack}, {79, 23, kBack}, {1, 1, kLightOut}, {2, 2, kLightIn}}},
        {"cmd pressed",
         FrameScheme::Command,
         CMD_Flat,
         true,
         false,
         true,
         true,
         true,
         false,
         {{0, 0, kShadowOut},
          {79, 0, kShadowOut},
          {79, 23, kShadowOut},
          {1, 1, kShadowIn},
          {78, 22, kShadowIn},
          {2, 2, kBack},
          {8, 5, kBack},
          {9, 5, 0x00808000}}},
        // Toolbar button.
        {"tb flat rest",
         FrameScheme::Toolbar,
         CMD_Flat,
         false,
         false,
         false,
         true,
         true,
         false,
         {{0, 0, kBack}, {79, 23, kBack}, {40, 0, kBack}}},
        {"tb flat design",
         FrameScheme::Toolbar,
         CMD_Flat,
         false,
         false,
         false,
         true,
         false,
         false,
         {{0, 0, kLightOut}, {78, 0, kLightOut}, {79, 0, kShadowIn}, {79, 23, kShadowIn}, {1, 1, kBack}}},
        {"tb flat hover",
         FrameScheme::Toolbar,
         CMD_Flat,
         false,
         true,
         false,
         true,
         true,
         false,
         {{0, 0, kLightOut}, {79, 23, kShadowIn}, {0, 23, kShadowIn}, {1, 1, kBack}}},
        {"tb flat pressed",
         FrameScheme::Toolbar,
         CMD_Flat,
         false,
         false,
         true,
         true,
         true,
         false,
         {{0, 0, kShadowIn},
          {78, 0, kShadowIn},
          {79, 0, kLightOut},
          {79, 23, kLightOut},
          {1, 1, kBack},
          {8, 4, kBack}}},
        {"tb 3D rest",
         FrameScheme::Toolbar,
         CMD_3D,
         false,
         false,
         false,
         true,
         true,
         false,
         {{0, 0, kLightOut}, {79, 23, kShadowOut}, {1, 1, kLightIn}, {78, 22, kShadowIn}}},
        {"tb 3D hover",
         FrameScheme::Toolbar,
         CMD_3D,
         false,
         true,
         false,
         true,
         true,
         false,
         {{0, 0, kLightOut}, {79, 23, kShadowOut}, {1, 1, kLightIn}, {78, 22, kShadowIn}}},
        {"tb 3D pressed",
         FrameScheme::Toolbar,
         CMD_3D,
         false,
         false,
         true,
         true,
         true,
         false,
         {{0, 0, kShadowOut}, {79, 0, kLightOut}, {79, 23, kLightOut}, {1, 1, kShadowIn}, {78, 22, kLightIn}}},
    };
}

// Copies the case's enabled, userMode and default flags onto the base look.
ButtonLook lookFor(const FrameCase& c)
{
    ButtonLook l = look(c.scheme, c.style);
    l.enabled = c.enabled;
    l.userMode = c.userMode;
    l.displayAsDefault = c.isDefault;
    return l;
}

// Both bounds are inclusive, as QRect's right and bottom are: a 16 × 16 rect at (8, 4) covers x 8
// to 23 and y 4 to 19.
int countColour(const QImage& img, QRect area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) == colour) ++n;
    return n;
}

}  // namespace

TEST(ButtonPainter, FramesOfEveryStateAndScheme)
{
    // Every listed pixel of every case is checked, and each failure names the case and its
    // coordinates.
    for (const FrameCase& c : frameCases()) {
        const QImage img = render(lookFor(c), state(c.focus, c.hover, c.pressed));
        for (const Px& p : c.pixels)
            EXPECT_EQ(img.pixel(p.x, p.y), rgbOf(p.colour)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(ButtonPainter, PictureByStateAndPressedOffset)
{
    ButtonLook l = look(FrameScheme::Command, CMD_3D);
    l.downPicture = solidPicture(kDownColour);
    l.focusedPicture = solidPicture(kFocusedColour);
    l.disabledPicture = solidPicture(kDisabledColour);
    struct Case {
        const char* name;
        bool hover, pressed, enabled;
        QColor colour;
        int offset;
    } cases[] = {
        {"rest", false, false, true, kPictureColour, 0},
        {"hover", true, false, true, kFocusedColour, 0},
        {"pressed", false, true, true, kDownColour, 1},
        {"disabled", false, false, false, kDisabledColour, 0},
    };
    // Taller than the focus rectangle's reach, so its dots stay off the picture.
    l.heightTwips = 40 * 15;
    // The expected cell is the picture at (8, 4), moved by the offset; 256 is the full 16 × 16
    // cell in the state's colour.
    for (const Case& c : cases) {
        l.enabled = c.enabled;
        // The command button paints a press only while focused.
        const QImage img = render(l, state(c.pressed, c.hover, c.pressed), 40);
        const QRect cell(8 + c.offset, 4 + c.offset, 16, 16);
        EXPECT_EQ(countColour(img, cell, c.colour.rgb()), 256) << c.name;
        if (c.offset) {
            // The pressed picture moves to (9, 5), so the pixel it left at (8, 5) shows the back
            // colour.
            EXPECT_EQ(img.pixel(8, 5), rgbOf(kBack)) << c.name;
        }
    }
    // Pressed without a down picture falls back to the hover picture, then to the normal one.
    l.downPicture.reset();
    // Pressed without a down picture uses the focused picture; once that is removed too, the
    // normal picture is used.
    EXPECT_EQ(countColour(render(l, state(true, false, true), 40), QRect(9, 5, 16, 16), kFocusedColour.rgb()), 256);
    l.focusedPicture.reset();
    EXPECT_EQ(countColour(render(l, state(true, false, true), 40), QRect(9, 5, 16, 16), kPictureColour.rgb()), 256);
}

TEST(ButtonPainter, DisabledPictureIsDitheredOnlyWithoutItsOwnPicture)
{
    for (FrameScheme scheme : {FrameScheme::Command, FrameScheme::Toolbar}) {
        for (int16_t size : {int16_t(16), int16_t(32)}) {
            ButtonLook l = look(scheme, CMD_3D);
            l.widthTwips = 80 * 15;
            l.heightTwips = 40 * 15;
            l.enabled = false;
            l.picture = solidPicture(kPictureColour, size);
            LayoutResult layout = kLayout;
            // cellSize follows the picture size, so the dither is checked on both 16 and 32 pixel
            // cells.
            layout.cellSize = size;
            ImageCanvas c(80, 40);
            drawButton(c, l, state(false, false, false), layout);
            // One pixel in four of the cell goes to BackColor: (size / 2)² inside it.
            const QRect cell(8, 4, size, size);
            // With size 16 this is 64 back-colour pixels; with size 32 it is 256. The cell corner
            // is back colour while its right and lower neighbours keep the picture colour.
            EXPECT_EQ(countColour(c.image(), cell, rgbOf(kBack)), size * size / 4);
            EXPECT_EQ(c.image().pixel(8, 4), rgbOf(kBack));
            EXPECT_EQ(c.image().pixel(9, 4), kPictureColour.rgb());
            EXPECT_EQ(c.image().pixel(8, 5), kPictureColour.rgb());

            l.disabledPicture = solidPicture(kDisabledColour, size);
            ImageCanvas d(80, 40);
            drawButton(d, l, state(false, false, false), layout);
            // With its own disabled picture, the whole cell shows that picture and no pixel is
            // dithered.
            EXPECT_EQ(countColour(d.image(), cell, kDisabledColour.rgb()), size * size);
        }
    }
}

TEST(ButtonPainter, FocusRectangleDotsFourPixelsInside)
{
    ButtonLook l = look(FrameScheme::Command, CMD_3D);
    l.picture.reset();
    const QImage img = render(l, state(true, false, false));
    // XOR with 0x00FFFFFF inverts the three colour channels and leaves the alpha byte alone.
    const QRgb inverted = rgbOf(kBack) ^ 0x00FFFFFF;
    // The dots alternate from (4, 4). Each 72-pixel row at y 4 and y 19 holds 36 of them, one on
    // every other pixel. Row 3, row 20 and column 3 hold none, and (76, 12) is plain back colour.
    EXPECT_EQ(img.pixel(4, 4), inverted);
    EXPECT_EQ(img.pixel(5, 4), rgbOf(kBack));
    EXPECT_EQ(countColour(img, QRect(4, 19, 72, 1), inverted), 36);
    EXPECT_EQ(countColour(img, QRect(3, 3, 74, 1), inverted), 0);
    EXPECT_EQ(countColour(img, QRect(3, 20, 74, 1), inverted), 0);
    EXPECT_EQ(countColour(img, QRect(3, 3, 1, 18), inverted), 0);
    EXPECT_EQ(img.pixel(4, 3), rgbOf(kBack));
    EXPECT_EQ(img.pixel(76, 12), rgbOf(kBack));
    EXPECT_EQ(countColour(img, QRect(4, 4, 72, 1), inverted), 36);

    // No focus rectangle on a disabled command button, nor ever on the toolbar button.
    ButtonLook off = look(FrameScheme::Command, CMD_3D);
    off.enabled = false;
    EXPECT_EQ(render(off, state(true, false, false)).pixel(4, 4), rgbOf(kBack));
    EXPECT_EQ(render(look(FrameScheme::Toolbar, CMD_3D), state(true, false, false)).pixel(4, 4), rgbOf(kBack));
}

// A pressed command button without focus leaves all 80 × 24 pixels at the canvas's initial colour,
// while the toolbar button still paints its pressed frame.
TEST(ButtonPainter, PressedCommandButtonWithoutFocusPaintsNothing)
{
    ImageCanvas c(80, 24);
    const QRgb marker = c.pixel(0, 0);
    drawButton(c, look(FrameScheme::Command, CMD_3D), state(false, false, true), kLayout);
    EXPECT_EQ(countColour(c.image(), c.image().rect(), marker), 80 * 24);

    ImageCanvas t(80, 24);
    drawButton(t, look(FrameScheme::Toolbar, CMD_3D), state(false, false, true), kLayout);
    EXPECT_EQ(t.image().pixel(0, 0), rgbOf(kShadowOut));
}

TEST(ButtonPainter, CaptionColourPositionAndHotFontLeaveTheFontAlone)
{
    struct Case {
        const char* name;
        FrameScheme scheme;
        bool hover, pressed, enabled;
        std::vector<uint32_t> colours;
        QPoint at;
        bool bold, underline;
    } cases[] = {
        {"cmd rest", FrameScheme::Command, false, false, true, {kFore}, {30, 5}, false, false},
        {"cmd hover", FrameScheme::Command, true, false, true, {kFocusedFR}, {30, 5}, true, true},
        {"cmd pressed", FrameScheme::Command, false, true, true, {kFocusedFR}, {31, 6}, true, true},
        {"cmd disabled", FrameScheme::Command, false, false, false, {kLightOut, kShadowIn}, {30, 5}, false, false},
        {"tb disabled", FrameScheme::Toolbar, false, false, false, {kLightOut, kShadowOut}, {30, 5}, false, false},
        {"tb pressed", FrameScheme::Toolbar, false, true, true, {kFocusedFR}, {31, 6}, true, true},
    };
    for (const Case& c : cases) {
        ButtonLook l = look(c.scheme, CMD_3D);
        l.enabled = c.enabled;
        l.focusedBold = true;
        l.focusedUnderline = true;
        ImageCanvas canvas(80, 24);
        drawButton(canvas, l, state(true, c.hover, c.pressed), kLayout);
        // The drawn colours are compared in draw order. ASSERT ends this case before textPoints
        // and textFonts are indexed.
        ASSERT_EQ(canvas.textColors, c.colours) << c.name;
        EXPECT_EQ(canvas.textPoints.back(), c.at) << c.name;
        if (c.colours.size() == 2) {
            EXPECT_EQ(canvas.textPoints.front(), QPoint(31, 6)) << c.name;
        }
        EXPECT_EQ(canvas.textFonts.back().bold, c.bold) << c.name;
        EXPECT_EQ(canvas.textFonts.back().underline, c.underline) << c.name;
        // The shared Font object is never changed by a hot paint.
        EXPECT_FALSE(l.font->bold) << c.name;
        EXPECT_FALSE(l.font->underline) << c.name;
    }
}

// Renders every frame case plus, for each scheme, a disabled dithered look and a disabled look
// with its own picture. These are laid out four per row in 130 × 48 cells, each named under its
// image, and saved for viewing.
TEST(ButtonPainter, SheetOfEveryState)
{
    std::vector<std::pair<QString, QImage>> looks;
    for (const FrameCase& c : frameCases())
        looks.emplace_back(QString::fromLatin1(c.name), render(lookFor(c), state(c.focus, c.hover, c.pressed)));
    for (FrameScheme scheme : {FrameScheme::Command, FrameScheme::Toolbar}) {
        ButtonLook disabled = look(scheme, CMD_3D);
        disabled.enabled = false;
        const QString prefix = scheme == FrameScheme::Command ? QStringLiteral("cmd") : QStringLiteral("tb");
        looks.emplace_back(prefix + QStringLiteral(" disabled, dithered"),
                           render(disabled, state(false, false, false)));
        disabled.disabledPicture = solidPicture(kDisabledColour);
        looks.emplace_back(prefix + QStringLiteral(" disabled picture"), render(disabled, state(false, false, false)));
    }
    const int cols = 4, cellW = 130, cellH = 48;
    // The row count rounds up: the 14 frame cases plus 4 give 18 looks, (18 + 3) / 4 = 5 rows, and
    // a sheet 520 × 240 pixels.
    QImage sheet(cols * cellW, int((looks.size() + cols - 1) / cols) * cellH, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (size_t i = 0; i < looks.size(); ++i) {
        // Each image sits 5 pixels in and 4 down within its cell; its label starts 26 pixels
        // lower, below the 24-pixel image.
        const QPoint at(int(i % cols) * cellW + 5, int(i / cols) * cellH + 4);
        p.drawImage(at, looks[i].second);
        p.drawText(QRect(at.x(), at.y() + 26, cellW - 5, 16), Qt::AlignLeft, looks[i].first);
    }
    p.end();
    talvex::test::saveImage(sheet, QStringLiteral("button-engine-states.png"));
    // Two extra looks per scheme for two schemes make four beyond the frame cases.
    EXPECT_EQ(looks.size(), frameCases().size() + 4);
}
