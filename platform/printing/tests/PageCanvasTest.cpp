// The page canvas: font settings gathered and selected into the device context as one font, in
// the face the screen draws for the name, and the painter's state kept from item to item of a
// page.
#include "printing/PageCanvas.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

using talvex::printing::PageCanvas;

TEST(PageCanvas, FontSettingsReachTheContextAsOneFont)
{
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    PageCanvas canvas(&painter, 192, 192, QStringLiteral("PictureBox"));
    canvas.setFontName(QStringLiteral("Courier New"));
    canvas.setFontSize(12);
    canvas.setFontBold(true);
    canvas.setFontItalic(true);
    canvas.setFontStrikethrough(true);
    canvas.setFontUnderline(true);
    const QFont font = canvas.deviceContext().font;
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pixelSize(), 32);  // 12 points at 192 dpi
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_TRUE(font.underline());

    // Settings that change nothing keep the very font; a refused one changes nothing.
    canvas.setFontBold(true);
    canvas.setFontName(QStringLiteral("Courier New"));
    EXPECT_THROW(canvas.setFontSize(0), talvex::com::RuntimeError);
    EXPECT_THROW(canvas.setFontName(QStringLiteral(" ")), talvex::com::RuntimeError);
    EXPECT_EQ(canvas.deviceContext().font, font);
    canvas.setFontBold(false);
    EXPECT_FALSE(canvas.deviceContext().font.bold());
    EXPECT_EQ(canvas.fontName(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(canvas.fontSize(), 12);
    canvas.setPainter(nullptr);
}

// A report's face the desktop lacks ("Arial") is drawn on paper in the face the screen draws it
// in, not in whatever the system substitutes: the lines of a field are as tall on both.
TEST(PageCanvas, ANamedFaceIsTheOneTheScreenDraws)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PageCanvas canvas(&painter, 600, 600, QStringLiteral("Printer"));
    for (const char* name : {"Arial", "MS Sans Serif", "Courier New"}) {
        canvas.setFontName(QString::fromLatin1(name));
        const QFont screen = talvex::com::StdFont::create(QString::fromLatin1(name))->toQFont();
        EXPECT_EQ(QFontInfo(canvas.deviceContext().font).family(), QFontInfo(screen).family()) << name;
    }
    canvas.setPainter(nullptr);
}

namespace {

// A device that records what a painter asks of its engine: state changes and drawings.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags f = state.state();
        if (f & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) ++clips;
        if (f & DirtyPen) ++pens;
        if (f & DirtyBrush) ++brushes;
        if (f & DirtyTransform) ++transforms;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    void drawLines(const QLineF*, int count) override { lines += count; }
    void drawRects(const QRectF*, int count) override { rects += count; }
    Type type() const override { return QPaintEngine::User; }

    int clips = 0, pens = 0, brushes = 0, transforms = 0, texts = 0, lines = 0, rects = 0;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 4960;  // an A4 sheet at 600 dpi
        case PdmHeight: return 7016;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 600;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

}  // namespace

// A page of texts that fit their boxes and rules in the same colour, as a report's pages are,
// reaches the device as the texts and lines alone: no clip, no saved state restored around each
// item, the rules' pen set once. A PDF writes every one of those into the file, item by item.
TEST(PageCanvas, APageOfItemsSetsOnlyWhatChanges)
{
    RecordingDevice device;
    QPainter painter(&device);
    PageCanvas canvas(&painter, 600, 600, QStringLiteral("Printer"));
    namespace win = talvex::win;
    const int before = device.engine.pens + device.engine.clips + device.engine.transforms;
    for (int row = 0; row < 40; ++row) {
        const int y = 2000 + row * 255;  // twips
        canvas.setFontName(QStringLiteral("DejaVu Sans"));
        canvas.setFontSize(8.25);
        canvas.setFontBold(row == 0);
        canvas.setForeColor(0);
        win::SetBkMode(canvas.hDC(), win::TRANSPARENT);
        for (int column = 0; column < 4; ++column) {
            win::RECT box{(120 + column * 2400) * 600 / 1440, y * 600 / 1440, (120 + column * 2400 + 2200) * 600 / 1440,
                          (y + 195) * 600 / 1440};
            win::DrawTextA(canvas.hDC(), QStringLiteral("Cliente %1").arg(row * 4 + column), -1, box,
                           column == 3 ? win::DT_RIGHT : win::DT_LEFT);
        }
        if (row % 10 == 0) {
            win::SetBkMode(canvas.hDC(), win::OPAQUE);
            canvas.setDrawStyle(0);
            canvas.setDrawWidth(1);
            canvas.setForeColor(0);
            canvas.line(120, y, 11430, y);
        }
    }
    EXPECT_EQ(device.engine.texts, 160);
    EXPECT_EQ(device.engine.lines, 4);
    EXPECT_EQ(device.engine.clips, 0);
    EXPECT_EQ(device.engine.transforms, 0);
    EXPECT_LE(device.engine.pens + device.engine.clips + device.engine.transforms - before, 2)
        << "the text's pen, then the rules' pen of the same colour for the rest of the page";

    // A text too long for its box is clipped to it; the clip goes with it.
    win::RECT narrow{100, 100, 130, 130};
    win::DrawTextA(canvas.hDC(), QStringLiteral("Total geral"), -1, narrow, win::DT_LEFT);
    EXPECT_GE(device.engine.clips, 1);
    EXPECT_FALSE(painter.hasClipping());
    win::RECT wide{100, 200, 2000, 300};
    win::DrawTextA(canvas.hDC(), QStringLiteral("Cheques recebidos"), -1, wide, win::DT_LEFT);
    const int clips = device.engine.clips;
    win::DrawTextA(canvas.hDC(), QStringLiteral("Cheques recebidos"), -1, wide, win::DT_LEFT);
    EXPECT_EQ(device.engine.clips, clips);
    painter.end();
}
