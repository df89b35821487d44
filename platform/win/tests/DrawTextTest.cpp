// DrawTextA: mnemonic prefixes, word breaking, rectangle calculation, alignment and clipping,
// checked on rendered images; and its layout alone, which paints nothing.
#include "win/DeviceContext.h"
#include "win/TextLayout.h"

#include "testsupport/TestOutput.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <gtest/gtest.h>

using namespace talvex::win;

namespace {

struct Canvas {
    // The image is declared before dc so that it already exists when dc is built on its address;
    // reordering the two members would hand the context an image that is not yet constructed.
    QImage image{240, 60, QImage::Format_RGB32};
    DeviceContext dc{&image};
    Canvas()
    {
        // 3780 dots per meter is about 96 dots per inch, the screen resolution the later tests
        // double to stand for a finer device.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(24);
        // Antialiasing is off so glyph pixels are either text colour or white, which keeps the
        // exact pixel comparisons below repeatable.
        f.setStyleStrategy(QFont::NoAntialias);
        dc.font = f;
        // A colour of 0 is black, so any pixel that is not white counts as ink.
        dc.textColor = 0;
        dc.bkMode = TRANSPARENT;
    }
    // The columns that hold any non-white pixel.
    std::pair<int, int> inkedColumns() const
    {
        // Both stay -1 when no column holds ink, which the tests use to show that nothing was
        // painted.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (first < 0) first = x;
                    last = x;
                    // One inked pixel is enough to mark the column, so the rest of it is skipped.
                    break;
                }
        return {first, last};
    }
};

TEST(WinDrawTextPrefix, StripsTheMnemonicAsShown)
{
    struct Case {
        const char* caption;
        const char* shown;
        // Index of the underlined character in the shown text, or -1 when no character is
        // underlined.
        int underlined;
    } const cases[] = {
        {"&Salvar", "Salvar", 0}, {"A&&B", "A&B", -1}, {"Sal&var", "Salvar", 3}, {"&", "", -1},
        {"&&&X", "&X", 1},        {"Fim&", "Fim", -1},
    };
    for (const Case& c : cases) {
        const PrefixedText p = stripPrefix(QString::fromUtf8(c.caption));
        EXPECT_EQ(p.text, QString::fromUtf8(c.shown)) << c.caption;
        EXPECT_EQ(p.underlined, c.underlined) << c.caption;
    }
}

TEST(WinDrawTextPrefix, UnderlinesOnlyTheCharacterAfterTheAmpersand)
{
    Canvas prefixed, plain;
    RECT r1{4, 4, 0, 0}, r2{4, 4, 0, 0};
    DrawTextA(prefixed.dc.handle(), QStringLiteral("&Salvar"), -1, r1, DT_NOCLIP);
    DrawTextA(plain.dc.handle(), QStringLiteral("Salvar"), -1, r2, DT_NOCLIP | DT_NOPREFIX);
    talvex::test::saveImage(prefixed.image, QStringLiteral("drawtext-salvar.png"));

    // One pixel is added to the advance of S so that the underline may reach the column where the
    // next glyph starts.
    const int sWidth = static_cast<int>(QFontMetricsF(prefixed.dc.font, &prefixed.image).horizontalAdvance(u'S')) + 1;
    int differing = 0;
    // Both canvases draw the same text at the same place, so the only pixels that differ are the
    // underline, and each of them must sit under the S.
    for (int y = 0; y < prefixed.image.height(); ++y)
        for (int x = 0; x < prefixed.image.width(); ++x)
            if (prefixed.image.pixel(x, y) != plain.image.pixel(x, y)) {
                ++differing;
                EXPECT_GE(x, 4) << "underline left of the S";
                EXPECT_LE(x, 4 + sWidth) << "underline past the S";
            }
    // More than three differing pixels shows that an underline was drawn at all, not just a stray
    // pixel.
    EXPECT_GT(differing, 3);
}

TEST(WinDrawTextPrefix, DoubledAmpersandShowsOne)
{
    Canvas prefixed, plain;
    RECT r1{4, 4, 0, 0}, r2{4, 4, 0, 0};
    DrawTextA(prefixed.dc.handle(), QStringLiteral("A&&B"), -1, r1, DT_NOCLIP);
    DrawTextA(plain.dc.handle(), QStringLiteral("A&B"), -1, r2, DT_NOCLIP | DT_NOPREFIX);
    // A doubled ampersand must paint exactly what a literal single one does.
    EXPECT_EQ(prefixed.image, plain.image);
    // With no prefix handling the two ampersands are both drawn.
    Canvas literal;
    RECT r3{4, 4, 0, 0};
    DrawTextA(literal.dc.handle(), QStringLiteral("A&&B"), -1, r3, DT_NOCLIP | DT_NOPREFIX);
    // The extra ampersand pushes the rightmost inked column further right.
    EXPECT_GT(literal.inkedColumns().second, plain.inkedColumns().second);
}

TEST(WinDrawTextLayout, CalcRectWithWordBreakGrowsTheHeight)
{
    Canvas c;
    // The line height is rounded up because the returned height is a whole number of pixels.
    const int line = static_cast<int>(std::ceil(QFontMetricsF(c.dc.font, &c.image).height()));
    RECT one{0, 0, 200, 0};
    // With DT_CALCRECT the return value is the text height, and the rectangle is fitted to the
    // text.
    EXPECT_EQ(DrawTextA(c.dc.handle(), QStringLiteral("Cheques"), -1, one, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX),
              line);
    EXPECT_EQ(one.bottom, line);
    EXPECT_LT(one.right, 200) << "a short line narrows the rectangle";

    RECT wrapped{0, 0, 120, 0};
    const int h = DrawTextA(c.dc.handle(), QStringLiteral("cheques pré datados do cliente"), -1, wrapped,
                            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // Five words in 120 pixels need at least three lines; the one pixel of slack allows for
    // rounding of the summed height.
    EXPECT_GE(h, 3 * line - 1);
    EXPECT_EQ(wrapped.bottom, h);
    EXPECT_LE(wrapped.right, 120);

    RECT noBreak{0, 0, 120, 0};
    // Without DT_WORDBREAK the whole text stays on one line, so the height is a single line while
    // the width runs past 120.
    EXPECT_EQ(DrawTextA(c.dc.handle(), QStringLiteral("cheques pré datados do cliente"), -1, noBreak, DT_CALCRECT),
              line);
    EXPECT_GT(noBreak.right, 120) << "without word break the line stays whole";

    RECT empty{0, 0, 100, 0};
    // An empty string has no lines and so a height of 0.
    EXPECT_EQ(DrawTextA(c.dc.handle(), QString(), -1, empty, DT_CALCRECT), 0);
    // CALCRECT draws nothing.
    EXPECT_EQ(c.inkedColumns().first, -1);
}

TEST(WinDrawTextLayout, AlignsAndClipsInsideTheRectangle)
{
    Canvas left, right, centre, clipped;
    // Right and bottom are exclusive, so the rectangle covers columns 20 through 219.
    RECT r{20, 10, 220, 50};
    DrawTextA(left.dc.handle(), QStringLiteral("Total"), -1, r, DT_LEFT | DT_NOPREFIX);
    DrawTextA(right.dc.handle(), QStringLiteral("Total"), -1, r, DT_RIGHT | DT_NOPREFIX);
    DrawTextA(centre.dc.handle(), QStringLiteral("Total"), -1, r, DT_CENTER | DT_NOPREFIX);
    EXPECT_GE(left.inkedColumns().first, 20);
    // The four pixels of slack allow for the left side bearing of T.
    EXPECT_LE(left.inkedColumns().first, 24);
    EXPECT_LE(right.inkedColumns().second, 219);
    EXPECT_GE(right.inkedColumns().second, 212);
    const auto [cl, cr] = centre.inkedColumns();
    // The midpoint of the ink must fall within 3 pixels of 120, which is (20 + 220) / 2.
    EXPECT_NEAR((cl + cr) / 2.0, 120.0, 3.0);

    RECT narrow{20, 10, 40, 50};
    DrawTextA(clipped.dc.handle(), QStringLiteral("Total geral"), -1, narrow, DT_LEFT | DT_NOPREFIX);
    // Without DT_NOCLIP nothing may be inked at or past column 40, the exclusive right edge.
    EXPECT_LE(clipped.inkedColumns().second, 39);
    Canvas unclipped;
    DrawTextA(unclipped.dc.handle(), QStringLiteral("Total geral"), -1, narrow, DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    // The same text drawn with DT_NOCLIP runs past the edge, which proves the text really was
    // wider than the box.
    EXPECT_GT(unclipped.inkedColumns().second, 40);
}

TEST(WinDrawTextLayout, OpaqueBackgroundFillsBehindTheText)
{
    Canvas c;
    c.dc.bkMode = OPAQUE;
    // A COLORREF keeps red in its low byte, so 0x0000FF is the qRgb(255, 0, 0) checked below.
    c.dc.bkColor = 0x0000FF;  // red
    RECT r{10, 10, 0, 0};
    DrawTextA(c.dc.handle(), QStringLiteral("x"), -1, r, DT_NOCLIP | DT_NOPREFIX);
    // The opaque fill starts at the rectangle's top-left corner, even where no glyph pixel falls.
    EXPECT_EQ(c.image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(c.image.pixel(9, 9), qRgb(255, 255, 255));
}

}  // namespace

TEST(WinDrawTextLayout, MeasuresFollowTheSelectedFontAndDevice)
{
    // The context keeps the fonts it prepared; every change of font or device is still seen.
    Canvas c;
    // DT_CALCRECT fits r to the text from a zero rectangle, so r.right is the text width.
    auto width = [&] {
        RECT r{0, 0, 0, 0};
        DrawTextA(c.dc.handle(), QStringLiteral("Cheques"), -1, r, DT_CALCRECT | DT_NOPREFIX);
        return r.right;
    };
    const int at24 = width();
    c.dc.font.setPixelSize(48);
    const int at48 = width();
    // Doubling the pixel size should double the width, give or take 4 pixels of rounding across
    // the seven glyphs.
    EXPECT_NEAR(at48, 2 * at24, 4);
    c.dc.font.setBold(true);
    EXPECT_GT(width(), at48);
    // Measuring at six other sizes must not leave a stale measure behind: the width at 24 pixels
    // is checked to be exactly the first one.
    for (int size : {10, 12, 14, 16, 18, 20}) {  // more fonts than the context keeps
        c.dc.font.setPixelSize(size);
        width();
    }
    c.dc.font.setBold(false);
    c.dc.font.setPixelSize(24);
    EXPECT_EQ(width(), at24);

    // A point-sized font measures by the device's resolution.
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSize(12);
    c.dc.font = points;
    // 12 points at about 96 dots per inch come to 16 pixels.
    const int at96 = width();
    QImage fine(240, 60, QImage::Format_RGB32);
    fine.setDotsPerMeterX(3780 * 2);
    fine.setDotsPerMeterY(3780 * 2);
    // The context is told about the new device so that its resolution, twice the first, is picked
    // up; the 12-point width must then roughly double.
    c.dc.setDevice(&fine);
    EXPECT_NEAR(width(), 2 * at96, 4);
}

// A text is clipped to its rectangle only when it reaches out of it; either way the picture is
// the one a clip always taken would give: the text drawn unclipped, cut at the rectangle.
TEST(WinDrawTextLayout, ClipsOnlyWhatReachesOutAndShowsTheSame)
{
    struct Case {
        const char* name;
        const char* text;
        RECT rect;
        // The DT_ alignment and break flags; DT_NOPREFIX and DT_NOCLIP are added in the loop.
        uint32_t format;
        // Whether the text drawn unclipped puts any ink outside the rectangle.
        bool reachesOut;
        // When true both canvases fill the background, so the fill must be clipped to the box too.
        bool opaque = false;
    } cases[] = {
        {"fits, left", "Total", {20, 10, 220, 50}, DT_LEFT, false},
        {"fits, right", "Total", {20, 10, 220, 50}, DT_RIGHT, false},
        {"fits, centred", "Total", {20, 10, 220, 50}, DT_CENTER, false},
        {"descender in a box one line tall", "gjpqy", {20, 10, 220, 38}, DT_LEFT, false},
        {"accented capitals", "ÁÉÍÓÚ", {20, 10, 220, 40}, DT_LEFT, false},
        {"too wide", "Total geral do período", {20, 10, 120, 50}, DT_LEFT, true},
        {"too wide, right", "Total geral do período", {20, 10, 120, 50}, DT_RIGHT, true},
        {"too short", "Total", {20, 10, 220, 22}, DT_LEFT, true},
        {"descender cut at the bottom", "gjpqy", {20, 10, 220, 30}, DT_LEFT, true},
        {"words past the bottom", "um dois três quatro cinco seis", {20, 0, 120, 40}, DT_WORDBREAK, true},
        {"number fits", "800001", {20, 10, 220, 50}, DT_LEFT, false},
        {"amount fits, right", "1.234.567,89", {20, 10, 220, 50}, DT_RIGHT, false},
        {"number too wide", "8000012345678901", {20, 10, 120, 50}, DT_LEFT, true},
        {"amount too wide, right", "1.234.567,89", {120, 10, 220, 50}, DT_RIGHT, true},
        {"number too short", "(12,5%)", {20, 10, 220, 24}, DT_LEFT, true},
        {"opaque, fits", "Total", {20, 10, 220, 50}, DT_LEFT, false, true},
        {"opaque, too wide", "Total geral do período", {20, 10, 120, 50}, DT_LEFT, true, true},
    };
    for (const Case& c : cases) {
        Canvas free, clipped;
        // Both canvases get the same background mode and colour so that the only difference
        // between them is the clip.
        for (Canvas* canvas : {&free, &clipped}) {
            canvas->dc.bkMode = c.opaque ? OPAQUE : TRANSPARENT;
            // Red and green at full strength in a COLORREF, so yellow.
            canvas->dc.bkColor = 0x00FFFF;  // yellow
        }
        RECT r = c.rect;
        DrawTextA(free.dc.handle(), QString::fromUtf8(c.text), -1, r, c.format | DT_NOPREFIX | DT_NOCLIP);
        // The rectangle is restored so that the clipped call starts from the same rectangle as the
        // unclipped one.
        r = c.rect;
        DrawTextA(clipped.dc.handle(), QString::fromUtf8(c.text), -1, r, c.format | DT_NOPREFIX);
        // RECT has exclusive right and bottom edges while QRect's bottom-right point is inclusive,
        // hence the minus 1 on each.
        const QRect box(QPoint(c.rect.left, c.rect.top), QPoint(c.rect.right - 1, c.rect.bottom - 1));
        int differing = 0, cut = 0;
        for (int y = 0; y < free.image.height(); ++y)
            for (int x = 0; x < free.image.width(); ++x) {
                // The expected picture is the unclipped drawing inside the box and white
                // everywhere outside it.
                const QRgb expected = box.contains(x, y) ? free.image.pixel(x, y) : qRgb(255, 255, 255);
                // Every pixel of the clipped drawing must match that expected picture.
                differing += clipped.image.pixel(x, y) != expected;
                // Pixels the unclipped drawing puts outside the box count as cut; a text that fits
                // leaves this at 0.
                cut += free.image.pixel(x, y) != expected;
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_EQ(cut > 0, c.reachesOut) << c.name << ": the text " << (c.reachesOut ? "stays in" : "reaches out of")
                                         << " its box";
    }
}

// A text's ink added up from its characters holds the ink measuring the whole text gives: a
// number's exactly, a pixel wider on every side, a text with letters within its bound; for every
// text after the first few too, in any font and size, on any device. Other characters are not
// added up. A number's advance is exactly its measured one.
TEST(WinDrawTextLayout, AnInkAddedUpFromTheCharactersHoldsTheMeasuredOne)
{
    QStringList numbers = {QStringLiteral("800001"),  QStringLiteral("1.234,56"), QStringLiteral("02/01/2024"),
                           QStringLiteral("(12,5%)"), QStringLiteral("-7"),       QStringLiteral("  3 "),
                           QStringLiteral("10:45"),   QStringLiteral("1;2"),      QStringLiteral("+ 9"),
                           QStringLiteral("1.1"),     QStringLiteral("7/4"),      QStringLiteral("0")};
    // Each pass adds two generated numbers, for example at i = 3 the integer 800112 and the amount
    // "3703.50".
    for (int i = 0; i < 40; ++i) numbers << QString::number(800001 + i * 37) << QString::number(i * 1234.5, 'f', 2);
    QStringList words = {QStringLiteral("José da Silva 37832"), QStringLiteral("Conceição"),
                         QStringLiteral("AVATAR Tj Yo LT"),     QStringLiteral("Valor Cheque"),
                         QStringLiteral("fi fl ffi ffl"),       QStringLiteral("Página: 12"),
                         QStringLiteral("ÁÉÍÓÚ Ç ãõ ŒœŠž"),     QStringLiteral("W.A. \"Quotes\" [x] {y} @#&*"),
                         QStringLiteral("Dt. Emissão"),         QStringLiteral("gjpqy")};
    for (int i = 0; i < 20; ++i) words << QStringLiteral("Paulo da Silva %1").arg(i * 3517);
    const QString others[] = {QStringLiteral("日本"), QStringLiteral("a\tb"), QStringLiteral("x\u0301"),
                              QStringLiteral("co\u00ADop"), QStringLiteral("\u0410\u0411")};
    struct Device {
        const char* name;
        int dotsPerMeter;
        // A pixel size of 0 selects 8.25 points instead, so the pixel height follows the device's
        // resolution.
        int pixelSize;  // 0: 8.25 points
        bool bold, italic;
    } devices[] = {{"screen, 24 pixels", 3780, 24, false, false},
                   {"screen, 8.25 points, bold", 3780, 0, true, false},
                   {"screen, 24 pixels, italic", 3780, 24, false, true},
                   {"600 dpi, 8.25 points", 23622, 0, false, false},
                   {"600 dpi, 8.25 points, bold", 23622, 0, true, false}};
    for (const Device& d : devices) {
        // Only measures are taken here, so the image serves just as the device that fixes the
        // resolution.
        QImage image(40, 40, QImage::Format_RGB32);
        image.setDotsPerMeterX(d.dotsPerMeter);
        image.setDotsPerMeterY(d.dotsPerMeter);
        DeviceContext dc(&image);
        QFont f(QStringLiteral("DejaVu Sans"));
        if (d.pixelSize > 0) f.setPixelSize(d.pixelSize);
        else f.setPointSizeF(8.25);
        f.setBold(d.bold);
        f.setItalic(d.italic);
        dc.font = f;
        for (const QString& n : numbers) {
            const std::optional<QRectF> bound = dc.quickInk(n);
            // ASSERT ends the test at the first number quickInk cannot sum, since the exact
            // comparison below would be meaningless.
            ASSERT_TRUE(bound) << d.name << ": DejaVu Sans's numbers add up";
            const QRectF wider = dc.textInk(n).adjusted(-1, -1, 1, 1);
            // The four values are compared exactly, because QRectF's own == tolerates small
            // differences.
            EXPECT_TRUE(bound->x() == wider.x() && bound->y() == wider.y() && bound->width() == wider.width()
                        && bound->height() == wider.height())
                << d.name << " \"" << n.toStdString() << "\"";
            // The advance of a number must equal, exactly, what QFontMetricsF gives for the device
            // font on this image.
            EXPECT_EQ(dc.textAdvance(n), QFontMetricsF(dc.deviceFont(), &image).horizontalAdvance(n))
                << d.name << " \"" << n.toStdString() << "\"";
        }
        for (const QString& w : words) {
            const std::optional<QRectF> bound = dc.quickInk(w);
            ASSERT_TRUE(bound) << d.name << ": DejaVu Sans's words add up";
            // For words the summed ink needs only to enclose the measured ink, not to match it.
            EXPECT_TRUE(bound->contains(dc.textInk(w))) << d.name << " \"" << w.toStdString() << "\"";
        }
        // CJK, a tab, a combining accent, a soft hyphen and Cyrillic letters all make quickInk
        // give no value.
        for (const QString& o : others) EXPECT_FALSE(dc.quickInk(o)) << d.name << " \"" << o.toStdString() << "\"";
    }
}

// A text is measured once per font and device: the same text in a larger font, or on a finer
// device, is measured afresh, and clipped where it now reaches out of the same box (tall
// enough for either size, wide enough for the smaller only).
TEST(WinDrawTextLayout, TheSameTextInALargerFontOrOnAFinerDeviceIsClippedWhereItNowReachesOut)
{
    const QString text = QStringLiteral("Nome");  // its ink starts clear of the box's left side
    // Counts non-white pixels outside the half-open box, so only ink that escapes the box is
    // counted.
    auto outside = [&](const Canvas& c, const RECT& box) {
        int inked = 0;
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x)
                if (!(x >= box.left && x < box.right && y >= box.top && y < box.bottom))
                    inked += c.image.pixel(x, y) != qRgb(255, 255, 255);
        return inked;
    };
    auto draw = [&](Canvas& c, const RECT& box, uint32_t format = DT_NOPREFIX) {
        // Clearing to white first lets the same canvas be drawn again without the earlier text
        // being counted.
        c.image.fill(Qt::white);
        RECT r = box;
        DrawTextA(c.dc.handle(), text, -1, r, format);
        // The width is only meaningful after DT_CALCRECT, which fits r to the text.
        return r.right - r.left;
    };
    const RECT box{20, 0, 120, 60};
    Canvas c;
    draw(c, box);
    EXPECT_EQ(outside(c, box), 0);
    QFont large = c.dc.font;
    large.setPixelSize(48);
    c.dc.font = large;
    // At 48 pixels the word is wider than the 100-pixel box, so drawing it now has to clip where
    // the 24-pixel drawing did not.
    EXPECT_GT(draw(c, {0, 0, 0, 0}, DT_CALCRECT | DT_NOPREFIX), box.right - box.left) << "wider than the box";
    draw(c, box);
    EXPECT_EQ(outside(c, box), 0) << "the larger text is cut at its box";

    // A point-sized font (16 pixels on the screen) on a device of twice the resolution.
    const RECT narrow{20, 0, 80, 60};
    Canvas fine;
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSize(12);
    points.setStyleStrategy(QFont::NoAntialias);
    fine.dc.font = points;
    draw(fine, narrow);
    EXPECT_EQ(outside(fine, narrow), 0);
    // The image's own resolution is doubled and then passed to setDevice again, so that the same
    // text is measured afresh at 32 pixels.
    fine.image.setDotsPerMeterX(3780 * 2);
    fine.image.setDotsPerMeterY(3780 * 2);
    fine.dc.setDevice(&fine.image);
    // At twice the resolution the text outgrows the 60-pixel box that held it at 16 pixels.
    EXPECT_GT(draw(fine, {0, 0, 0, 0}, DT_CALCRECT | DT_NOPREFIX), narrow.right - narrow.left) << "wider than the box";
    draw(fine, narrow);
    EXPECT_EQ(outside(fine, narrow), 0) << "the text at twice the resolution is cut at its box";
}

// The layout alone: lines, their places, the height and fitted rectangle DrawTextA answers and
// the clip it will take, worked out without painting anything.
TEST(WinTextLayout, LinesPlacesHeightAndClipWithoutPainting)
{
    Canvas c;
    // fontHeight is the unrounded line height in pixels, used to predict every line position
    // exactly.
    const double line = c.dc.fontHeight();
    // The box is 120 pixels wide and 190 tall, starting at 20, 10.
    const RECT box{20, 10, 140, 200};
    auto lineTexts = [](const TextLayout& l) {
        QStringList out;
        for (qsizetype i = 0; i < l.lines.size(); ++i) out << l.lineText(i);
        return out;
    };

    const TextLayout centred =
        layOutText(c.dc, QStringLiteral("cheques pré datados"), -1, box, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    ASSERT_GE(centred.lines.size(), 2);
    // Breaking happens at spaces and drops them, so joining the lines with spaces gives back the
    // original text.
    EXPECT_EQ(lineTexts(centred).join(u' '), QStringLiteral("cheques pré datados"));
    for (qsizetype i = 0; i < centred.lines.size(); ++i) {
        const TextLayout::Line& l = centred.lines[i];
        EXPECT_LE(l.width, 120);
        // Each centred line starts half of its unused width in from the left edge, for example a
        // 100-pixel line at 20 + 10 = 30.
        EXPECT_DOUBLE_EQ(l.origin.x(), 20 + (120 - l.width) / 2);
        EXPECT_DOUBLE_EQ(l.origin.y(), 10 + line * double(i));
    }
    // The height is the line count times the unrounded line height, rounded to the nearest pixel.
    EXPECT_EQ(centred.height, std::lround(line * double(centred.lines.size())));
    EXPECT_FALSE(centred.clip);

    const TextLayout right = layOutText(c.dc, QStringLiteral("Total"), -1, box, DT_RIGHT | DT_NOPREFIX);
    // A right-aligned line ends exactly at the box's right edge, 140.
    EXPECT_DOUBLE_EQ(right.lines[0].origin.x() + right.lines[0].width, 140);
    const TextLayout left = layOutText(c.dc, QStringLiteral("Total"), -1, box, DT_LEFT | DT_NOPREFIX);
    // A width of -1 marks a line that was never measured.
    EXPECT_EQ(left.lines[0].width, -1) << "a left-aligned, transparent text is not measured";

    const TextLayout prefixed = layOutText(c.dc, QStringLiteral("Sal&var\r\nx"), -1, box, DT_SINGLELINE | DT_VCENTER);
    // With DT_SINGLELINE the carriage return and line feed each become a space, and the prefix is
    // stripped from the one line.
    EXPECT_EQ(lineTexts(prefixed), QStringList{QStringLiteral("Salvar  x")});
    EXPECT_EQ(prefixed.underlined, 3);
    // DT_VCENTER places the line half of the leftover height, 190 minus one line, below the top of
    // the box.
    EXPECT_DOUBLE_EQ(prefixed.lines[0].origin.y(), 10 + (190 - line) / 2);
    // The height counts from the top of the box down to the bottom of the centred line.
    EXPECT_EQ(prefixed.height, std::lround((190 - line) / 2 + line));

    const TextLayout fitted = layOutText(c.dc, QStringLiteral("Cheques\nPré"), -1, box, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(fitted.fitted.left, 20);
    EXPECT_EQ(fitted.fitted.top, 10);
    // The fitted width comes from the first line, "Cheques", the wider of the two, rounded up to
    // whole pixels.
    EXPECT_EQ(fitted.fitted.right, 20 + int(std::ceil(fitted.lines[0].width)));
    EXPECT_EQ(fitted.fitted.bottom, 10 + int(std::ceil(2 * line)));

    const RECT narrow{20, 10, 120, 50};
    // A text that is too wide for the box asks for a clip unless DT_NOCLIP is given.
    EXPECT_TRUE(layOutText(c.dc, QStringLiteral("Total geral do período"), -1, narrow, DT_NOPREFIX).clip);
    EXPECT_FALSE(layOutText(c.dc, QStringLiteral("Total geral do período"), -1, narrow, DT_NOPREFIX | DT_NOCLIP).clip);
    // With a length of -1 the text ends at the first NUL, so "ques" is never laid out.
    EXPECT_EQ(lineTexts(layOutText(c.dc, QStringLiteral("Che\0ques"), -1, box, 0)), QStringList{QStringLiteral("Che")});
    // A count of 3 takes only the first three characters.
    EXPECT_EQ(lineTexts(layOutText(c.dc, QStringLiteral("Cheques"), 3, box, 0)), QStringList{QStringLiteral("Che")});
    EXPECT_TRUE(layOutText(c.dc, QString(), -1, box, 0).lines.empty());

    // None of the layout calls above painted onto the canvas.
    EXPECT_EQ(c.inkedColumns().first, -1) << "laying out paints nothing";
}
