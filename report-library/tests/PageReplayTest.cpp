// Replaying stored pages onto a recording surface, onto an image and onto a printer.
#include "RecordingTarget.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"

#include "TestOutput.h"
#include "printing/Printer.h"
#include "printing/SurfaceTarget.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace folhara;
using namespace folhara::test;

namespace {

const QSize kPage(400, 300);  // pixels at 96 dpi: 6000 x 4500 twips

// Keeps the recorded calls whose op matches, in the order they were drawn.
std::vector<DrawCall> callsOf(RecordingTarget& target, const char* op)
{
    std::vector<DrawCall> out;
    for (const auto& c : target.calls)
        if (c.op == QLatin1String(op)) out.push_back(c);
    return out;
}

bool isInk(QColor c) { return c != QColor(Qt::white); }

}  // namespace

TEST(PageReplay, LinesAndTextsAreOffsetByTheMarginsWithTheirState)
{
    // MLeft and MTop are added to every item. The line from (0,0) to (1500,0) becomes (300,150) to
    // (1800,150), and the text at (600,900) becomes (900,1050).
    FlxFile store;
    store.MLeft = 300;
    store.MTop = 150;
    store.InsertLine(lineItem(0, 0, 1500, 0, 2, 1, 13, 0x0000FF));
    store.InsertText(items({600, 900, "Courier New", 14, true, true, false, true, 0x00FF00, 1, false, false,
                            QStringLiteral("A&B"), 1500, 400}));
    store.NewPage(2);
    RecordingTarget target(kPage);
    store.PrintPage(target, 1);
    ASSERT_EQ(target.calls.size(), 2u);
    const DrawCall& line = target.calls[0];
    EXPECT_EQ(line.op, QStringLiteral("line"));
    EXPECT_DOUBLE_EQ(line.a, 300);
    EXPECT_DOUBLE_EQ(line.b, 150);
    EXPECT_DOUBLE_EQ(line.c, 1800);
    EXPECT_DOUBLE_EQ(line.d, 150);
    EXPECT_EQ(line.drawStyle, 2);
    EXPECT_EQ(line.foreColor, 0x0000FF);
    // The line uses draw style 2, and the test expects an opaque background for it. The text is
    // drawn transparent.
    EXPECT_EQ(line.bkMode, talvex::win::OPAQUE);  // dotted gaps in the background colour
    const DrawCall& text = target.calls[1];
    EXPECT_EQ(text.op, QStringLiteral("text"));
    EXPECT_DOUBLE_EQ(text.a, 900);
    EXPECT_DOUBLE_EQ(text.b, 1050);
    EXPECT_EQ(text.fontName, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(text.fontSize, 14);
    EXPECT_TRUE(text.bold);
    EXPECT_TRUE(text.italic);
    EXPECT_FALSE(text.strikethrough);
    EXPECT_TRUE(text.underline);
    EXPECT_EQ(text.foreColor, 0x00FF00);
    EXPECT_EQ(text.bkMode, talvex::win::TRANSPARENT);
}

TEST(PageReplay, ShapesAreDrawnByKind)
{
    FlxFile store;
    // For kinds 1 and 5 the side is the shorter dimension less one pixel (15 twips): 720 - 15 =
    // 705. The square is centred along the longer dimension: (1440 - 720) / 2 = 360. Both kinds
    // are drawn as four lines each.
    store.InsertShape(shapeItem(0, 0, 1440, 720, 1));              // square in a wide item
    store.InsertShape(shapeItem(3000, 0, 720, 1440, 5));           // rounded square in a tall item
    // Kinds 0 and 4 both become one box, reaching from (0,2000) to (1500-15, 2000+600-15) = (1485,
    // 2585).
    store.InsertShape(shapeItem(0, 2000, 1500, 600, 0, 0, 0xFF));  // filled rectangle: one box
    store.InsertShape(shapeItem(0, 2000, 1500, 600, 4, 0, 0xFF));  // rounded rectangle: the same
    store.InsertShape(shapeItem(0, 3000, 1500, 600, 6));           // no such kind
    store.InsertShape(shapeItem(0, 3000, 900, 600, 2));            // oval, wider than high
    store.InsertShape(shapeItem(3000, 3000, 900, 600, 3));         // circle
    store.NewPage(2);
    RecordingTarget target(kPage);
    store.PrintPage(target, 1);

    const auto lines = callsOf(target, "line");
    // Eight lines, two boxes and two circles in all, so kind 6 draws nothing.
    ASSERT_EQ(lines.size(), 8u);
    // Square of side 705 (720 less one pixel), 360 right of Left, at Top.
    EXPECT_DOUBLE_EQ(lines[0].a, 360);
    EXPECT_DOUBLE_EQ(lines[0].b, 0);
    EXPECT_DOUBLE_EQ(lines[0].c, 1065);
    EXPECT_DOUBLE_EQ(lines[1].d, 705);
    EXPECT_DOUBLE_EQ(lines[3].c, 360);
    EXPECT_DOUBLE_EQ(lines[3].d, 0);
    // The tall one: at Left, 360 below Top, untouched by the square before it.
    EXPECT_DOUBLE_EQ(lines[4].a, 3000);
    EXPECT_DOUBLE_EQ(lines[4].b, 360);
    EXPECT_DOUBLE_EQ(lines[4].c, 3705);
    EXPECT_EQ(lines[4].bkMode, talvex::win::TRANSPARENT);

    const auto boxes = callsOf(target, "box");
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& b : boxes) {
        EXPECT_DOUBLE_EQ(b.a, 0);
        EXPECT_DOUBLE_EQ(b.b, 2000);
        EXPECT_DOUBLE_EQ(b.c, 1485);
        EXPECT_DOUBLE_EQ(b.d, 2585);
        EXPECT_EQ(b.fillStyle, 0);
        EXPECT_EQ(b.fillColor, 0xFF);
        EXPECT_EQ(b.bkMode, talvex::win::OPAQUE);
    }

    const auto circles = callsOf(target, "circle");
    ASSERT_EQ(circles.size(), 2u);
    // Oval: centre at ((900-15)\2, (600-15)\2), horizontal radius 442, aspect 600/900.
    EXPECT_DOUBLE_EQ(circles[0].a, 442);
    EXPECT_DOUBLE_EQ(circles[0].b, 3292);
    EXPECT_DOUBLE_EQ(circles[0].c, 442);
    EXPECT_DOUBLE_EQ(circles[0].d, 600.0 / 900.0);
    // Circle: side 585, centred in the wider item.
    EXPECT_DOUBLE_EQ(circles[1].a, 3000 + 150 + 292);
    EXPECT_DOUBLE_EQ(circles[1].b, 3000 + 292);
    EXPECT_DOUBLE_EQ(circles[1].c, 292);
    EXPECT_DOUBLE_EQ(circles[1].d, 1.0);
}

TEST(PageReplay, PagesOutsideTheStoreDrawNothing)
{
    FlxFile store;
    store.InsertLine(lineItem(0, 0, 100, 100));
    store.NewPage(2);
    store.InsertLine(lineItem(0, 0, 100, 100));  // page 2 is not complete
    RecordingTarget target(kPage);
    // Page 0, a negative page, page 2 (begun but not closed by NewPage) and page 3 (beyond the
    // store) all draw nothing. Only page 1 draws its one line.
    for (int page : {0, -1, 2, 3}) store.PrintPage(target, page);
    EXPECT_TRUE(target.calls.empty());
    store.PrintPage(target, 1);
    EXPECT_EQ(target.calls.size(), 1u);
}

TEST(PageReplay, PicturesKeepTheirNaturalSizeUnlessStretched)
{
    QTemporaryDir dir;
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("red.bmp"));
    ASSERT_TRUE(red.save(path));
    FlxFile store;
    // The picture file is 20 x 10 pixels. Stretched, it fills its 1500 twips (100 pixels).
    // Unstretched, it keeps 300 x 150 twips. Cut at 150 x 75 twips, only the image's 10 x 5 source
    // pixels are drawn.
    store.InsertPicture(pictureItem(0, 0, 1500, 1500, true, path));
    store.InsertPicture(pictureItem(1500, 0, 1500, 1500, false, path));
    store.InsertPicture(pictureItem(3000, 0, 150, 75, false, path));  // cut at its rectangle
    store.InsertPicture(pictureItem(0, 3000, 900, 900, true, dir.filePath(QStringLiteral("gone.bmp"))));
    store.InsertLine(lineItem(0, 4400, 6000, 4400));
    store.NewPage(2);

    RecordingTarget target(kPage);
    store.PrintPage(target, 1);
    const auto pictures = callsOf(target, "picture");
    ASSERT_EQ(pictures.size(), 3u);  // the missing file draws nothing
    EXPECT_DOUBLE_EQ(pictures[0].c, 1500);
    EXPECT_DOUBLE_EQ(pictures[1].c, 300);
    EXPECT_DOUBLE_EQ(pictures[1].d, 150);
    EXPECT_DOUBLE_EQ(pictures[2].c, 150);
    EXPECT_EQ(pictures[2].source, QRectF(0, 0, 10, 5));
    EXPECT_EQ(callsOf(target, "line").size(), 1u);  // the rest of the page is drawn
    const QImage image = target.image();
    // The stretched picture covers x 0 to 99. The unstretched one starts at 1500 twips = 100
    // pixels and covers x 100 to 119. The missing picture at y 200 leaves white.
    EXPECT_EQ(image.pixelColor(99, 99), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(119, 9), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(121, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 230), QColor(Qt::white));

    // On a 1200 dpi printer the unstretched picture is still 20 screen pixels wide: 300 twips.
    talvex::printing::PrinterInfo info;
    info.dpiX = info.dpiY = 1200;
    talvex::printing::Printer printer(info);
    store.PrintPage(printer, 1);
    printer.endDoc();
    // A scale of 0.08 is 96 / 1200. The printer's page comes back at screen pixels, so the
    // unstretched picture ends between x 118 and 122 as on screen.
    const QImage paper = printer.renderPrintedPage(0, 0.08);  // back to 96 dpi
    EXPECT_EQ(paper.pixelColor(100 + 18, 8), QColor(Qt::red));
    EXPECT_EQ(paper.pixelColor(100 + 22, 8), QColor(Qt::white));
}

TEST(PageReplay, ImageShowsFillsPensAndTexts)
{
    FlxFile store;
    // A grey block, a dotted line across it, an outline-only rectangle over it, a text on it.
    store.InsertShape(shapeItem(0, 0, 3000, 1500, 0, 0, 0x808080, 0x808080));
    store.InsertLine(lineItem(0, 300, 3000, 300, 2, 1, 13, 0x000000));
    // Fill style 1 leaves the inside unfilled. The colour 0xFF0000 shows as Qt::blue and 0x800000
    // as (0,0,0x80), so blue is the high byte and red the low byte.
    store.InsertShape(shapeItem(1500, 600, 1200, 600, 0, 1, 0, 0xFF0000));
    store.InsertText(textItem(150, 750, QStringLiteral("MMMM"), QStringLiteral("Arial"), 12, 1200, 400));
    // Filled, dark blue.
    store.InsertShape(shapeItem(3300, 0, 1500, 1500, 0, 0, 0x800000, 0));
    // A long text cut at its width, and the same with AutoSize grown to fit.
    store.InsertText(textItem(150, 2000, QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("Arial"), 12, 600, 400));
    store.InsertText(items({150, 2600, "Arial", 12, false, false, false, false, 0, 0, false, true,
                            QStringLiteral("WWWWWWWWWWWW"), 600, 400}));
    // Right and centre alignment in a wide box.
    store.InsertText(textItem(0, 3300, QStringLiteral("I"), QStringLiteral("Arial"), 12, 6000, 400, 1));
    store.InsertText(textItem(0, 3900, QStringLiteral("I"), QStringLiteral("Arial"), 12, 6000, 400, 2));
    store.NewPage(2);
    ImageTarget target(kPage);
    store.PrintPage(target, 1);
    const QImage image = target.image();
    talvex::test::saveImage(image, QStringLiteral("folhara-replay.png"));

    // Dotted line: gaps painted in the background colour (white) over the grey.
    int dark = 0, white = 0;
    for (int x = 0; x < 190; ++x) {
        const QColor c = image.pixelColor(x, 20);
        if (c == QColor(Qt::black)) ++dark;
        if (c == QColor(Qt::white)) ++white;
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(white, 20);
    // The outline-only rectangle keeps the grey inside; its border is blue.
    EXPECT_EQ(image.pixelColor(130, 60), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(100, 60), QColor(Qt::blue));
    // The text leaves the grey visible between its letters.
    int grey = 0, ink = 0;
    for (int x = 10; x < 70; ++x)
        for (int y = 50; y < 70; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(0x80, 0x80, 0x80)) ++grey;
            else if (c.lightness() < 60) ++ink;
        }
    EXPECT_GT(grey, 100);
    EXPECT_GT(ink, 20);
    // The dark blue block starts at 3300 twips = 220 pixels, so (260,50) lies inside it.
    EXPECT_EQ(image.pixelColor(260, 50), QColor(0, 0, 0x80));
    // Cut at 600 twips (40 pixels) from x = 10, grown with AutoSize.
    auto inkRightOf = [&](int x0, int y0, int y1) {
        for (int x = x0; x < kPage.width(); ++x)
            for (int y = y0; y < y1; ++y)
                if (isInk(image.pixelColor(x, y))) return true;
        return false;
    };
    // The cut text starts at 10 pixels and is 40 wide, so no ink appears past x 50 in its rows
    // (2000 twips is about row 133). The AutoSize copy at 2600 twips (about row 173) grows past x
    // 60.
    EXPECT_FALSE(inkRightOf(51, 134, 160));
    EXPECT_TRUE(inkRightOf(60, 174, 200));
    // Right-aligned near the right edge, centred near the middle.
    EXPECT_TRUE(inkRightOf(380, 220, 245));
    EXPECT_FALSE(inkRightOf(210, 260, 285));
    EXPECT_TRUE(inkRightOf(190, 260, 285));
}

TEST(PageReplay, AControlSurfaceShowsThePageAsTheImageDoes)
{
    FlxFile store;
    store.MLeft = 150;
    store.InsertShape(shapeItem(0, 0, 1500, 750, 0, 0, 0x00FF00, 0x000000));
    store.InsertText(textItem(0, 900, QStringLiteral("Total"), QStringLiteral("Arial"), 12, 1500, 400));
    store.InsertLine(lineItem(0, 1500, 1500, 1500, 0, 2, 13, 0x0000FF));
    store.NewPage(2);
    // The surface is sized and given a white back colour before the replay draws into it through
    // SurfaceTarget.
    talvex::uc::DrawingSurface surface;
    surface.resizeSurface(QSize(200, 150));
    surface.setBackColor(0xFFFFFF);
    talvex::printing::SurfaceTarget target(surface);
    store.PrintPage(target, 1);
    const QImage& image = surface.image();
    talvex::test::saveImage(image, QStringLiteral("folhara-replay-surface.png"));
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::green));
    // An MLeft of 150 twips moves the green box to x 10 through 110. The blue line at 1500 twips
    // (row 100) is given 0x0000FF, which shows as red.
    EXPECT_EQ(image.pixelColor(5, 25), QColor(Qt::white));  // MLeft: 10 pixels in
    EXPECT_EQ(image.pixelColor(50, 100), QColor(Qt::red));
    int ink = 0;
    for (int x = 10; x < 110; ++x)
        for (int y = 60; y < 85; ++y)
            if (image.pixelColor(x, y).lightness() < 100) ++ink;
    EXPECT_GT(ink, 30);
}

TEST(PageReplay, PaperShowsThePageAsTheScreenDoes)
{
    FlxFile store;
    store.MLeft = 300;
    store.MTop = 300;
    store.InsertShape(shapeItem(0, 0, 3000, 1500, 0, 0, 0xFF0000, 0xFF0000));
    store.InsertText(textItem(0, 2000, QStringLiteral("MMMMMM"), QStringLiteral("Arial"), 14, 4000, 500));
    store.NewPage(2);

    // The same page is drawn on an A4 image at 96 dpi and on a 1200 dpi printer. The printer's
    // output is rendered back at 0.08 = 96 / 1200 so the two can be compared pixel for pixel.
    ImageTarget screen(QSize(794, 1123));
    store.PrintPage(screen, 1);
    talvex::printing::PrinterInfo info;
    info.dpiX = info.dpiY = 1200;
    talvex::printing::Printer printer(info);
    store.PrintPage(printer, 1);
    printer.endDoc();
    const QImage paper = printer.renderPrintedPage(0, 0.08);
    const QImage shown = screen.image();

    // The ink of a region: its bounding box.
    auto inkBox = [](const QImage& image, QRect area) {
        // The bounding box is built as the union of one-pixel rectangles around each pixel darker
        // than lightness 128.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128) box |= QRect(x, y, 1, 1);
        return box;
    };
    // With 300-twip margins the shape covers about x 20 to 220 and y 20 to 120. The text starts
    // near row (2000 + 300) / 15 ≈ 153.
    const QRect shapeArea(0, 0, 300, 130);
    const QRect textArea(0, 150, 400, 60);
    const QRect a = inkBox(shown, shapeArea), b = inkBox(paper, shapeArea);
    EXPECT_NEAR(a.left(), b.left(), 1);
    EXPECT_NEAR(a.right(), b.right(), 1);
    EXPECT_NEAR(a.bottom(), b.bottom(), 1);
    const QRect ta = inkBox(shown, textArea), tb = inkBox(paper, textArea);
    ASSERT_FALSE(ta.isEmpty());
    // Text may differ slightly between the screen and the printer, so its box is allowed 2 to 4
    // pixels where the shape is allowed 1.
    EXPECT_NEAR(ta.left(), tb.left(), 2);
    EXPECT_NEAR(ta.top(), tb.top(), 2);
    EXPECT_NEAR(ta.width(), tb.width(), 4);
    EXPECT_NEAR(ta.height(), tb.height(), 2);
}

TEST(PageReplay, AControlSurfacePaintsPenGapsAndHatchesInItsBackColour)
{
    FlxFile store;
    store.InsertShape(shapeItem(0, 0, 3000, 1500, 0, 0, 0x808080, 0x808080));   // grey block
    store.InsertLine(lineItem(0, 300, 3000, 300, 2, 1, 13, 0x000000));          // dotted across it
    store.InsertShape(shapeItem(0, 600, 1500, 600, 0, 2, 0x000000, 0x000000));  // hatched box on the grey
    store.InsertText(textItem(1650, 600, QStringLiteral("MMM"), QStringLiteral("Arial"), 12, 1200, 400));
    store.NewPage(2);
    talvex::uc::DrawingSurface surface;
    // The surface's back colour is white, so the dot gaps and the spaces between hatch lines must
    // come out white and not the grey beneath them.
    surface.resizeSurface(QSize(220, 110));
    surface.setBackColor(0xFFFFFF);
    talvex::printing::SurfaceTarget target(surface);
    store.PrintPage(target, 1);
    const QImage& image = surface.image();
    talvex::test::saveImage(image, QStringLiteral("folhara-replay-surface-gaps.png"));
    int white = 0, black = 0;
    for (int x = 0; x < 190; ++x) {
        const QColor c = image.pixelColor(x, 20);
        if (c == QColor(Qt::white)) ++white;
        if (c == QColor(Qt::black)) ++black;
    }
    EXPECT_GT(white, 20);  // the dot gaps
    EXPECT_GT(black, 20);
    int hatchWhite = 0, hatchGrey = 0;
    for (int x = 5; x < 95; ++x) {
        // The sampled row moves with x % 4 so the samples cross the hatch lines. The hatched box
        // spans y 40 to 80 (600 to 1200 twips).
        const QColor c = image.pixelColor(x, 41 + x % 4);
        if (c == QColor(Qt::white)) ++hatchWhite;
        if (c == QColor(0x80, 0x80, 0x80)) ++hatchGrey;
    }
    EXPECT_GT(hatchWhite, 20);  // between the hatch lines
    EXPECT_EQ(hatchGrey, 0);
    // The text stays transparent: the grey shows between its letters.
    int grey = 0;
    for (int x = 110; x < 180; ++x)
        for (int y = 42; y < 62; ++y)
            if (image.pixelColor(x, y) == QColor(0x80, 0x80, 0x80)) ++grey;
    EXPECT_GT(grey, 100);
}

TEST(PageReplay, EachSurfaceAnswersItsOwnPixelSize)
{
    // A square of kind 1 in a 1440 x 720 item: its side is one device pixel short of 720.
    FlxFile store;
    store.InsertShape(shapeItem(0, 0, 1440, 720, 1));
    store.NewPage(2);
    struct Case {
        QString typeName;
        int dpi;
        double side;
    };
    // The side is 720 less one device pixel, where a pixel is 1440 / dpi twips: 15 at 96 dpi, 7.5
    // at 192, 1.2 at 1200, and 10 at 144.
    const Case cases[] = {
        {QStringLiteral("PictureBox"), 96, 705},
        {QStringLiteral("PictureBox"), 192, 712.5},  // its own pixels, not the screen's
        {QStringLiteral("Printer"), 1200, 718.8},
        {QStringLiteral("Anything"), 144, 710},
    };
    for (const Case& c : cases) {
        RecordingTarget target(kPage, c.typeName, c.dpi);
        store.PrintPage(target, 1);
        const auto lines = callsOf(target, "line");
        ASSERT_EQ(lines.size(), 4u) << qPrintable(c.typeName);
        EXPECT_DOUBLE_EQ(lines[0].a, 360);
        EXPECT_DOUBLE_EQ(lines[0].c, 360 + c.side) << qPrintable(c.typeName) << " " << c.dpi;
    }
}

namespace {

// The items of page `page` of a long report: texts that name the page, a line and a shape.
void fillNumberedPage(FlxFile& store, int page)
{
    store.InsertText(textItem(150, 150, QStringLiteral("Página %1").arg(page), QStringLiteral("Arial"), 12, 3000));
    store.InsertLine(lineItem(150, 600, 5500, 600, 2, 1, 13, 0x0000FF));
    // The shape kind is page % 4, so successive pages cycle through kinds 0 to 3.
    store.InsertShape(shapeItem(300, 900, 1500, 900, page % 4, 0, 0x00FF00, 0x800000));
    store.InsertText(textItem(2400, 1200, QStringLiteral("Total da página %1: R$ %2").arg(page).arg(page * 3),
                              QStringLiteral("Courier New"), 10, 3000, 300, 1));
}

void expectSameCalls(const std::vector<DrawCall>& got, const std::vector<DrawCall>& want)
{
    // ASSERT_EQ returns from this helper only, so the calling test goes on to its image check.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].op, want[i].op);
        EXPECT_DOUBLE_EQ(got[i].a, want[i].a);
        EXPECT_DOUBLE_EQ(got[i].b, want[i].b);
        EXPECT_DOUBLE_EQ(got[i].c, want[i].c);
        EXPECT_DOUBLE_EQ(got[i].d, want[i].d);
        EXPECT_EQ(got[i].foreColor, want[i].foreColor);
        EXPECT_EQ(got[i].fillColor, want[i].fillColor);
        EXPECT_EQ(got[i].fontName, want[i].fontName);
        EXPECT_EQ(got[i].bkMode, want[i].bkMode);
    }
}

}  // namespace

TEST(PageReplay, PagesFarIntoALargeStoreReplayAsInASmallOne)
{
    // Page 1 and page 10000 of the large store must draw the same calls and the same image as that
    // page replayed alone as page 1 of a small store.
    constexpr int pages = 10000;
    FlxFile large;
    for (int page = 1; page <= pages; ++page) {
        fillNumberedPage(large, page);
        large.NewPage(page + 1);
    }
    ASSERT_EQ(large.LastPage(), pages);
    for (int page : {1, pages}) {
        FlxFile small;
        fillNumberedPage(small, page);
        small.NewPage(2);
        RecordingTarget fromLarge(kPage), fromSmall(kPage);
        large.PrintPage(fromLarge, page);
        small.PrintPage(fromSmall, 1);
        SCOPED_TRACE(testing::Message() << "page " << page);
        expectSameCalls(fromLarge.calls, fromSmall.calls);
        EXPECT_EQ(fromLarge.image(), fromSmall.image());
    }
}
