// The progress bar and the printer animation, hosted on a stand-in form: the bar's fraction,
// text and pixels, its one-pixel repaint rule and smallest size, its saved keys; the
// animation's cell cycle, its still state, its fixed size and the disk sign over its corner.
#include "windows/Odometro.h"
#include "windows/plm_AnmPrn.h"

#include "com/PropertyBag.h"
#include "usercontrol/testing/StandaloneSite.h"
#include "win/SystemColors.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

using namespace folhara;
namespace uc = talvex::uc;
namespace win = talvex::win;

namespace {

template <class Control>
struct Hosted {
    explicit Hosted(QSize pixels, const talvex::com::PropertyBag* bag = nullptr)
    {
        form.resize(pixels.width() + 40, pixels.height() + 40);
        site.host(*control);
        if (bag) control->load(*bag);
        else control->initNew();
        control->widget()->setGeometry(QRect(QPoint(10, 10), pixels));
        control->resizeSurface(pixels);
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    ~Hosted() { control->terminate(); }
    QWidget form;
    uc::StandaloneSite site{&form};
    std::shared_ptr<Control> control = std::make_shared<Control>();
};

const QRgb kBar = win::toQRgb(win::syscolor::Highlight);

// How many pixel columns of the middle row show the bar's colour, from the left.
int barColumns(const Odometro& bar)
{
    const QImage& image = bar.image();
    int n = 0;
    while (n < image.width() && (image.pixel(n, image.height() - 1) | 0xFF000000u) == (kBar | 0xFF000000u)) ++n;
    return n;
}

}  // namespace

TEST(Odometro, FractionAndTextAtTheEdgesOfTheRange)
{
    struct Case {
        double min, max, value;
        double fraction;
        const char* text;
    };
    const Case cases[] = {
        {0, 100, 0, 0, "0%"},       {0, 100, 50, 0.5, "50%"},    {5, 5, 1, 1, "100%"},  // empty range: full
        {0, 100, 150, 1, "100%"},   {0, 100, -10, -0.1, "-10%"}, {0, 1000, 996, 0.996, "99%"},
        {0, 1000, 1000, 1, "100%"}, {0, 200, 1, 0, "0%"},  // half a pixel: nothing drawn
    };
    for (const Case& c : cases) {
        Hosted<Odometro> h(QSize(100, 20));
        h.control->setMin(c.min);
        h.control->setMax(c.max);
        h.control->setValue(c.value);
        EXPECT_DOUBLE_EQ(h.control->drawnFraction(), c.fraction) << c.value << " of " << c.min << ".." << c.max;
        EXPECT_EQ(h.control->shownText(), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(Odometro, BarFillsItsFractionAndMovesOnlyByWholePixels)
{
    Hosted<Odometro> h(QSize(100, 20));
    Odometro& bar = *h.control;
    bar.setMax(1000);
    bar.setValue(500);
    EXPECT_NEAR(barColumns(bar), 50, 1);
    // Moves of three tenths of a pixel each: nothing until the bar would move a whole pixel.
    const int repaints = bar.repaints();
    bar.setValue(503);
    bar.setValue(506);
    EXPECT_DOUBLE_EQ(bar.drawnFraction(), 0.5);
    EXPECT_EQ(bar.repaints(), repaints);
    bar.setValue(510);
    EXPECT_DOUBLE_EQ(bar.drawnFraction(), 0.51);
    EXPECT_EQ(bar.repaints(), repaints + 1);
    // Straight to the end always repaints, and fills the whole width.
    bar.setValue(1000);
    EXPECT_EQ(barColumns(bar), 100);
    EXPECT_EQ(bar.shownText(), QStringLiteral("100%"));
    // Below the range nothing is filled.
    bar.setValue(-100);
    EXPECT_EQ(barColumns(bar), 0);
}

TEST(Odometro, KeepsItsSmallestSize)
{
    Hosted<Odometro> h(QSize(100, 20));
    h.control->Size(100, 90);  // twips
    EXPECT_EQ(h.control->Width(), 300);
    EXPECT_EQ(h.control->Height(), 150);
}

TEST(Odometro, AWiderBarIsDrawnAfreshWithNothingLeftOfItsOldLook)
{
    // A bar stretched to the window's edge after it was first painted looks as one made that wide.
    // An empty bar: no fill covers the text it showed at its first width.
    Hosted<Odometro> grown(QSize(100, 20));
    grown.control->widget()->resize(240, 20);
    QTest::qWait(20);  // the window's paint after the resize
    Hosted<Odometro> made(QSize(240, 20));
    QTest::qWait(20);
    EXPECT_EQ(barColumns(*grown.control), barColumns(*made.control));
    EXPECT_EQ(grown.control->image(), made.control->image());
}

TEST(Odometro, SavesMinAndMaxOnlyWhenTheyDifferFromTheDefaults)
{
    talvex::com::PropertyBag bag;
    {
        Hosted<Odometro> h(QSize(100, 20));
        h.control->save(bag);
        EXPECT_TRUE(bag.keys().isEmpty());
        h.control->setMin(10);
        h.control->setMax(20);
        h.control->setValue(15);
        h.control->save(bag);
    }
    EXPECT_EQ(bag.keys(), QStringList({QStringLiteral("Min"), QStringLiteral("Max")}));
    Hosted<Odometro> again(QSize(100, 20), &bag);
    EXPECT_EQ(again.control->Min(), 10);
    EXPECT_EQ(again.control->Max(), 20);
    EXPECT_EQ(again.control->Value(), 0);  // never stored
}

TEST(Odometro, AnswersItsMembersByName)
{
    Hosted<Odometro> h(QSize(100, 20));
    h.control->put(u"Max", talvex::com::Variant(10.0));
    h.control->put(u"Value", talvex::com::Variant(5.0));
    EXPECT_EQ(h.control->get(u"Value").toDouble(), 5.0);
    EXPECT_EQ(h.control->shownText(), QStringLiteral("50%"));
}

namespace {

// The cell the animation shows, found by comparing its surface with each cell of the strip.
int shownCell(const plm_AnmPrn& anm)
{
    const QImage strip = plm_AnmPrn::strip(win::toQRgb(anm.BackColor()));
    const QImage shown = anm.image().convertToFormat(QImage::Format_RGB32);
    for (int cell = 0; cell < plm_AnmPrn::kCells; ++cell)
        if (strip.copy(cell * 32, 0, 32, 32) == shown.copy(0, 0, 32, 32)) return cell;
    return -1;
}

}  // namespace

TEST(PrinterAnimation, StartsStillOnTheSecondCellAndCyclesThroughNine)
{
    Hosted<plm_AnmPrn> h(QSize(32, 32));
    plm_AnmPrn& anm = *h.control;
    EXPECT_EQ(shownCell(anm), 1);
    EXPECT_EQ(anm.currentCell(), 0);
    EXPECT_FALSE(anm.timer().isRunning());
    // The first step draws cell 1 again, then 2 ... 8, 0.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
    for (int cell : expected) {
        anm.Quadro();
        EXPECT_EQ(shownCell(anm), cell);
    }
}

TEST(PrinterAnimation, StepsOnlyByItsTimerWhileAnimating)
{
    Hosted<plm_AnmPrn> h(QSize(32, 32));
    plm_AnmPrn& anm = *h.control;
    anm.put(u"Animar", talvex::com::Variant(true));
    EXPECT_TRUE(anm.timer().isRunning());
    EXPECT_EQ(anm.timer().Interval(), 200);
    anm.call(u"Quadro");  // ignored while animating
    EXPECT_EQ(anm.currentCell(), 0);
    anm.timer().fire();
    anm.timer().fire();
    EXPECT_EQ(anm.currentCell(), 2);
    anm.setAnimar(false);
    EXPECT_FALSE(anm.timer().isRunning());
    EXPECT_EQ(shownCell(anm), 2);  // the last cell stays
    anm.setAnimar(true);
    anm.timer().fire();
    EXPECT_EQ(shownCell(anm), 3);
}

TEST(PrinterAnimation, StaysThirtyTwoPixelsSquare)
{
    Hosted<plm_AnmPrn> h(QSize(32, 32));
    h.control->Size(100 * 15, 50 * 15);
    EXPECT_EQ(h.control->Width(), 32 * 15);
    EXPECT_EQ(h.control->Height(), 32 * 15);
}

TEST(PrinterAnimation, DiskSignCoversTheLowerLeftQuarter)
{
    Hosted<plm_AnmPrn> h(QSize(32, 32));
    plm_AnmPrn& anm = *h.control;
    const QImage sign = plm_AnmPrn::diskSign();
    auto grabbed = [&] { return anm.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_NE(grabbed().copy(0, 16, 16, 16), sign);
    anm.put(u"ComDisco", talvex::com::Variant(true));
    QCoreApplication::processEvents();
    EXPECT_EQ(grabbed().copy(0, 16, 16, 16), sign);
    // The cells go on changing beneath it.
    anm.Quadro();
    EXPECT_EQ(grabbed().copy(16, 0, 16, 16), plm_AnmPrn::strip(win::toQRgb(anm.BackColor())).copy(32 + 16, 0, 16, 16));
}
