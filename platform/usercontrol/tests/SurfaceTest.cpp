// The drawing surface: lines without their last pixel, boxes, raster modes, text placement,
// pictures, scales and colours, checked on the backing image.
#include "usercontrol/DrawingSurface.h"
#include "usercontrol/OleDraw.h"

#include "com/RuntimeError.h"
#include "testsupport/TestOutput.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::uc;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

// Each test gets its own w x h surface with a white back colour and black fore colour, so any
// non-white pixel was drawn by the test. ScaleMode stays at twips unless a test changes it.
struct Surface : DrawingSurface {
    Surface(int w = 40, int h = 30)
    {
        resizeSurface(QSize(w, h));
        setBackColor(0xFFFFFF);
        setForeColor(0);
    }
};

TEST(UcSurfaceLine, IncludesTheFirstAndExcludesTheLastPixel)
{
    for (int16_t mode : {vbPixels, vbTwips}) {
        Surface s;
        s.setScaleMode(mode);
        // The default twips scale is 15 to a pixel, so both passes check the same pixel indexes.
        const double u = mode == vbTwips ? 15 : 1;
        s.Line(0, 0, 10 * u, 0);
        for (int x = 0; x < 10; ++x) EXPECT_EQ(s.pixel(x, 0), kBlack) << "x " << x << " mode " << mode;
        EXPECT_EQ(s.pixel(10, 0), kWhite) << "the last point is not drawn";
        EXPECT_DOUBLE_EQ(s.CurrentX(), 10 * u);
        // Vertical and diagonal lines likewise.
        s.Line(2 * u, 2 * u, 2 * u, 6 * u, 0x0000FF);
        // The line from y 2 to y 6 inks rows 2 to 5. Row 6, its end point, is left out.
        EXPECT_EQ(s.pixel(2, 5), kRed);
        EXPECT_EQ(s.pixel(2, 6), kWhite);
        s.Line(20 * u, 0, 25 * u, 5 * u, 0x0000FF);
        // The diagonal from (20,0) to (25,5) has (24,4) as its last drawn pixel.
        EXPECT_EQ(s.pixel(24, 4), kRed);
        EXPECT_EQ(s.pixel(25, 5), kWhite);
    }
}

// Lines that run off the surface on any side draw the part inside and touch nothing beyond it
// (the sanitizer build would report a write past the image).
TEST(UcSurfaceLine, ALineRunningOffTheSurfaceDrawsOnlyItsInsidePart)
{
    Surface s(40, 30);
    s.setScaleMode(vbPixels);
    // Each line crosses an edge of the 40 x 30 surface: the horizontal one passes both sides, the
    // vertical one passes top and bottom, and the diagonal runs in through one corner.
    s.Line(-10, 5, 50, 5);
    s.Line(7, -20, 7, 60);
    s.Line(-5, -5, 45, 45, 0x0000FF);
    for (int x : {0, 20, 39}) EXPECT_EQ(s.pixel(x, 5), kBlack) << "x " << x;
    for (int y : {0, 29}) EXPECT_EQ(s.pixel(7, y), kBlack) << "y " << y;
    EXPECT_EQ(s.pixel(0, 0), kRed);
    // The diagonal leaves the surface at its last row, 29, so (29,29) is its last inside pixel.
    EXPECT_EQ(s.pixel(29, 29), kRed);
    EXPECT_EQ(s.pixel(39, 29), kWhite);
    // Nothing wrapped round into the rows beside the horizontal line.
    EXPECT_EQ(s.pixel(0, 6), kWhite);
    EXPECT_EQ(s.pixel(39, 4), kWhite);
}

TEST(UcSurfaceLine, BoxIncludesAllCornersAndFilledBoxUsesTheLineColour)
{
    Surface s;
    s.setScaleMode(vbPixels);
    // Unlike a line, a box includes both corners, so (2,3) to (12,9) inks column 12 and row 9.
    s.Line(2, 3, 12, 9, 0x0000FF, LineKind::Box);
    for (QPoint p :
         {QPoint(2, 3), QPoint(12, 3), QPoint(2, 9), QPoint(12, 9), QPoint(7, 3), QPoint(2, 6), QPoint(12, 6)})
        EXPECT_EQ(s.pixel(p.x(), p.y()), kRed) << p.x() << "," << p.y();
    EXPECT_EQ(s.pixel(7, 6), kWhite) << "a box is hollow while FillStyle is transparent";
    EXPECT_EQ(s.pixel(13, 9), kWhite);

    // With a solid FillStyle, the inside takes FillColor while the border keeps the line colour,
    // black here.
    s.setFillStyle(vbFSSolid);
    s.setFillColor(0x00FF00);
    s.Line(20, 3, 30, 9, 0, LineKind::Box);
    EXPECT_EQ(s.pixel(25, 6), qRgb(0, 255, 0));
    EXPECT_EQ(s.pixel(20, 6), kBlack);

    Surface f;
    f.setScaleMode(vbPixels);
    // BoxFilled fills with the line colour itself, up to and including the far corner (8,7).
    f.Line(5, 5, 8, 7, 0x0000FF, LineKind::BoxFilled);
    EXPECT_EQ(f.pixel(5, 5), kRed);
    EXPECT_EQ(f.pixel(8, 7), kRed);
    EXPECT_EQ(f.pixel(9, 7), kWhite);
    EXPECT_EQ(f.pixel(8, 8), kWhite);
    talvex::test::saveImage(s.image(), QStringLiteral("surface-boxes.png"));
}

TEST(UcSurfaceLine, InvertAndXorModesUndoThemselves)
{
    Surface s;
    s.setScaleMode(vbPixels);
    s.Line(0, 0, 30, 20, 0x0000FF, LineKind::BoxFilled);
    const QImage before = s.image();
    // Invert and XorPen each restore a pixel when applied twice, so the second identical box gives
    // back the exact image.
    for (int16_t mode : {vbInvert, vbXorPen}) {
        s.setDrawMode(mode);
        s.Line(3, 3, 15, 12, 0x00FF00, LineKind::Box);
        EXPECT_NE(s.image(), before);
        s.Line(3, 3, 15, 12, 0x00FF00, LineKind::Box);
        EXPECT_EQ(s.image(), before) << "mode " << mode;
    }
    EXPECT_THROW(s.setDrawMode(17), com::RuntimeError);
}

TEST(UcSurfaceLine, DashedAndWidePens)
{
    Surface s(80, 20);
    s.setScaleMode(vbPixels);
    // vbDot draws three pixels on and three off from the start: 0 to 2 black, 3 white, 6 black.
    s.setDrawStyle(vbDot);
    s.Line(0, 2, 60, 2);
    EXPECT_EQ(s.pixel(0, 2), kBlack);
    EXPECT_EQ(s.pixel(3, 2), kWhite) << "three on, three off";
    EXPECT_EQ(s.pixel(6, 2), kBlack);
    s.setDrawStyle(vbSolid);
    // A pen three pixels wide on row 10 covers rows 9 to 11.
    s.setDrawWidth(3);
    s.Line(10, 10, 50, 10);
    EXPECT_EQ(s.pixel(30, 9), kBlack);
    EXPECT_EQ(s.pixel(30, 11), kBlack);
    EXPECT_EQ(s.pixel(30, 14), kWhite);
}

TEST(UcSurfacePixels, PSetPointAndCls)
{
    Surface s;
    s.PSet(75, 45, 0x0000FF);  // twips: pixel (5, 3)
    EXPECT_EQ(s.pixel(5, 3), kRed);
    // Point reads back in OLE order, blue-green-red, so red is 0x0000FF.
    EXPECT_EQ(s.Point(75, 45), 0x0000FFu);
    EXPECT_EQ(s.Point(-15, 0), 0xFFFFFFFFu) << "outside the surface";
    s.setCurrentX(300);
    // Cls clears to BackColor and also sends the pen home, so CurrentX drops from 300 to 0.
    s.Cls();
    EXPECT_EQ(s.pixel(5, 3), kWhite);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
}

TEST(UcSurfaceText, PrintStartsAtCurrentXAndYAndMovesDown)
{
    Surface s(200, 80);
    s.Font()->size = 14;
    // Positions are in twips: 30*15 and 10*15 place the text at pixel (30,10). lineHeight is also
    // in twips, hence the /15 below.
    s.setCurrentX(30 * 15);
    s.setCurrentY(10 * 15);
    const double lineHeight = s.TextHeight(QStringLiteral("M"));
    s.Print(QStringLiteral("MMM"));
    talvex::test::saveImage(s.image(), QStringLiteral("surface-print.png"));
    // These are the bounds of every non-white pixel. They start outside the surface so that the
    // first inked pixel sets all four.
    int left = 1000, top = 1000, right = -1, bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (s.pixel(x, y) != kWhite) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing printed";
    EXPECT_GE(left, 30);
    EXPECT_LE(left, 32);
    EXPECT_GE(top, 10);
    EXPECT_LE(bottom, 10 + lineHeight / 15);
    EXPECT_LE(right, 30 + s.TextWidth(QStringLiteral("MMM")) / 15 + 1);
    // A print with a new line returns the pen to x 0, one line down: 150 twips plus lineHeight.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 10 * 15 + lineHeight);

    // Without a new line the pen stays on the line, after the text.
    s.setCurrentX(0);
    s.Print(QStringLiteral("ab"), false);
    EXPECT_DOUBLE_EQ(s.CurrentX(), s.TextWidth(QStringLiteral("ab")));
    // CR LF counts as one break, so two lines measure twice one line's height.
    EXPECT_DOUBLE_EQ(s.TextHeight(QStringLiteral("a\r\nb")), 2 * lineHeight);
}

TEST(UcSurfaceText, OpaqueTextFillsItsCellWithBackColor)
{
    Surface s(100, 40);
    // In twips, 100*15 by 40*15 is the surface's far corner, so the whole surface turns red while
    // BackColor stays white.
    s.Line(0, 0, 100 * 15, 40 * 15, 0x0000FF, LineKind::BoxFilled);  // red everywhere, BackColor white
    s.setFontTransparent(false);
    s.setCurrentX(0);
    s.setCurrentY(0);
    s.Print(QStringLiteral("i"));
    EXPECT_EQ(s.pixel(0, 0), kWhite) << "the text cell shows BackColor";
    s.setFontTransparent(true);
    s.setCurrentX(50 * 15);
    s.setCurrentY(0);
    s.Print(QStringLiteral("i"));
    EXPECT_EQ(s.pixel(50, 0), kRed) << "transparent text leaves what was there";
}

TEST(UcSurfacePictures, StretchedAndNaturalSize)
{
    // The 2 x 2 picture stretched to 10 x 10 covers (5,5) to (14,14). Drawn without a size, it
    // keeps 2 x 2 and covers (30,20) to (31,21).
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const auto picture = com::StdPicture::fromImage(red);
    Surface s;
    s.setScaleMode(vbPixels);
    s.PaintPicture(*picture, 5, 5, 10, 10);
    EXPECT_EQ(s.pixel(5, 5), kRed);
    EXPECT_EQ(s.pixel(14, 14), kRed);
    EXPECT_EQ(s.pixel(15, 15), kWhite);
    s.PaintPicture(*picture, 30, 20);
    EXPECT_EQ(s.pixel(31, 21), kRed);
    EXPECT_EQ(s.pixel(32, 22), kWhite);
    // An empty StdPicture raises a runtime error instead of drawing nothing.
    EXPECT_THROW(s.PaintPicture(com::StdPicture(), 0, 0), com::RuntimeError);
}

TEST(UcSurfaceScale, ModesAndConversions)
{
    Surface s(100, 50);
    EXPECT_EQ(s.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 1500);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 750);
    // There are 1440 twips to the inch. 2540 HIMETRIC, hundredths of a millimetre, is also one
    // inch.
    EXPECT_DOUBLE_EQ(s.ScaleX(1, vbInches, vbTwips), 1440);
    EXPECT_DOUBLE_EQ(s.ScaleX(100, vbPixels, vbTwips), 1500);
    EXPECT_DOUBLE_EQ(s.ScaleX(2540), 1440) << "HIMETRIC to the surface's twips by default";
    EXPECT_DOUBLE_EQ(s.ScaleY(240, vbTwips, vbCharacters), 1);
    // 15 twips a pixel makes 96 pixels an inch, and 10 mm is 10/25.4 * 96 = 37.795 pixels.
    EXPECT_NEAR(s.ScaleX(10, vbMillimeters, vbPixels), 37.795, 0.001);
    s.setScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
    // Setting ScaleWidth switches to a user scale of 10 units over 100 pixels, so 5 units fall at
    // pixel 50.
    s.setScaleWidth(10);  // user scale: 10 units across
    EXPECT_EQ(s.ScaleMode(), vbUser);
    EXPECT_EQ(s.toPixelX(5), 50);
    EXPECT_THROW(s.setScaleMode(9), com::RuntimeError);
}

TEST(UcSurfaceColours, SystemColoursComeFromTheFixedTable)
{
    Surface s;
    s.setBackColor(win::syscolor::ButtonFace);
    // A new BackColor repaints the whole surface at once, so (0,0) shows it without any drawing.
    EXPECT_EQ(s.pixel(0, 0), qRgb(0xD4, 0xD0, 0xC8));
    s.setScaleMode(vbPixels);
    s.Line(0, 0, 5, 0, win::syscolor::ButtonShadow);
    EXPECT_EQ(s.pixel(1, 0), qRgb(0x80, 0x80, 0x80));
}

TEST(UcSurfaceFont, FontPropertiesChangeTheSharedFontObject)
{
    Surface s;
    auto font = com::StdFont::create(QStringLiteral("Arial"), 10);
    // The surface keeps the very StdFont it was given, so its Font setters change the caller's
    // object.
    s.setFont(font);
    s.setFontBold(true);
    s.setFontUnderline(true);
    EXPECT_TRUE(font->bold);
    EXPECT_TRUE(font->underline);
    EXPECT_EQ(s.Font(), font);
    const double boldWidth = s.TextWidth(QStringLiteral("Salvar"));
    s.setFontBold(false);
    // Dropping bold must not widen the text. The 0.01 allows for rounding.
    EXPECT_LT(s.TextWidth(QStringLiteral("Salvar")), boldWidth + 0.01);
}

TEST(UcSurfaceDc, TextDrawnThroughTheDeviceContextLandsOnTheImage)
{
    Surface s(120, 30);
    int changes = 0;
    s.setChangeListener([&](const QRect&) { ++changes; });
    // With DT_NOCLIP, the empty rectangle does not clip, and the text starts at its corner (2,2).
    // A length of -1 takes the whole string.
    win::RECT r{2, 2, 0, 0};
    win::DrawTextA(s.hDC(), QStringLiteral("&Ok"), -1, r, win::DT_NOCLIP);
    bool inked = false;
    for (int x = 0; x < 60 && !inked; ++x)
        for (int y = 0; y < 30 && !inked; ++y) inked = s.pixel(x, y) != kWhite;
    EXPECT_TRUE(inked);
    EXPECT_GT(changes, 0) << "the owner hears of drawing through the context";
    EXPECT_EQ(win::GetBkMode(s.hDC()), win::TRANSPARENT) << "FontTransparent by default";
}

// With an opaque background mode the gaps of a styled pen and between hatch lines show the
// background colour; transparent leaves what was there. The mode set on the context stays
// when colours or the font change.
TEST(UcSurfaceDc, OpaqueBackgroundPaintsPenAndHatchGaps)
{
    // Both ways of setting the background mode are tried, each opaque and transparent.
    enum class How { FontTransparent, SetBkMode };
    for (How how : {How::FontTransparent, How::SetBkMode}) {
        for (bool opaque : {false, true}) {
            Surface s(100, 60);
            s.setScaleMode(vbPixels);
            s.Line(0, 0, 100, 60, 0x0000FF, LineKind::BoxFilled);  // red everywhere, BackColor white
            if (how == How::FontTransparent) s.setFontTransparent(!opaque);
            else win::SetBkMode(s.hDC(), opaque ? win::OPAQUE : win::TRANSPARENT);
            s.setForeColor(0x000000);
            s.setFontBold(true);
            s.setDrawStyle(vbDot);
            s.Line(0, 2, 90, 2);
            s.setDrawStyle(vbSolid);
            s.setFillColor(0);
            s.setFillStyle(vbCross);
            s.Line(0, 10, 40, 50, -1, LineKind::Box);
            s.Circle(70, 30, 15);
            const std::string what = std::string(how == How::FontTransparent ? "FontTransparent" : "SetBkMode")
                                     + (opaque ? " opaque" : " transparent");
            EXPECT_EQ(win::GetBkMode(s.hDC()), opaque ? win::OPAQUE : win::TRANSPARENT) << what;
            // Opaque gaps show BackColor, which is white. Transparent gaps keep the red ground.
            const QRgb gap = opaque ? kWhite : kRed;
            EXPECT_EQ(s.pixel(0, 2), kBlack) << what;
            EXPECT_EQ(s.pixel(4, 2), gap) << what << ": a dot gap";
            // The samples stay inside the borders. The box (0,10)-(40,50) is read at x 2 to 37 and
            // y 12 to 47. The circle of radius 15 at (70,30) is read at x 62 to 77 and y 23 to 37.
            int gapsInBox = 0, redInBox = 0, gapsInCircle = 0, redInCircle = 0;
            for (int y = 12; y < 48; ++y) {
                for (int x = 2; x < 38; ++x) {
                    gapsInBox += s.pixel(x, y) == gap;
                    redInBox += s.pixel(x, y) == kRed;
                }
                for (int x = 62; x < 78; ++x) {
                    if (std::abs(y - 30) > 7) continue;
                    gapsInCircle += s.pixel(x, y) == gap;
                    redInCircle += s.pixel(x, y) == kRed;
                }
            }
            EXPECT_GT(gapsInBox, 100) << what;
            EXPECT_GT(gapsInCircle, 50) << what;
            // A hatch leaves many gaps either way, but only the opaque mode must leave none of
            // them red.
            if (opaque) {
                EXPECT_EQ(redInBox, 0) << what;
                EXPECT_EQ(redInCircle, 0) << what;
            }
        }
    }
}

TEST(UcSurfaceDc, OleDrawPutsAPictureIntoTheRectangle)
{
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    Surface s;
    const win::RECT r{4, 4, 14, 9};
    // The RECT excludes its right and bottom edges, so red covers (4,4) to (13,8) and (14,9) stays
    // white.
    EXPECT_EQ(win::OleDraw(com::StdPicture::fromImage(red), win::DVASPECT_CONTENT, s.hDC(), r), win::OLE_S_OK);
    EXPECT_EQ(s.pixel(4, 4), kRed);
    EXPECT_EQ(s.pixel(13, 8), kRed);
    EXPECT_EQ(s.pixel(14, 9), kWhite);
    // Only DVASPECT_CONTENT is drawn. A null object is an invalid argument, and a font gives
    // OLE_E_BLANK.
    EXPECT_EQ(win::OleDraw(com::StdPicture::fromImage(red), 2, s.hDC(), r), win::DV_E_DVASPECT);
    EXPECT_EQ(win::OleDraw(nullptr, win::DVASPECT_CONTENT, s.hDC(), r), win::OLE_E_INVALIDARG);
    EXPECT_EQ(win::OleDraw(com::StdFont::create(), win::DVASPECT_CONTENT, s.hDC(), r), win::OLE_E_BLANK);
}

}  // namespace
