// TovanTBBar: its edge and grip bars drawn pixel by pixel, its automatic heights, a bar far
// wider than 16-bit twips reach, the grip zone's event sequences driven with the mouse, and
// its saved keys; a new bar asks its host, by name, to align it to the top.
#include "HostedControl.h"
#include "PixelMap.h"
#include "edges/TovanTBBar.h"

#include "testsupport/TestHelpers.h"

#include "com/RuntimeError.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::HostedControl;
using talvex::pack::test::pixelMap;

namespace {

// Pure red, blue and green are all distinct, so every pixel the bar paints in one of them reads
// back as exactly one legend letter.
constexpr uint32_t kLight = win::rgb(255, 0, 0);
constexpr uint32_t kShadow = win::rgb(0, 0, 255);
constexpr uint32_t kBack = win::rgb(0, 255, 0);
const pack::test::Legend kLegend{{'L', kLight}, {'S', kShadow}, {'.', kBack}};

// A hosted bar with its three colours set to the test colours; the host asks for 30 pixels of
// height but the bar takes 26 at once, as the first test checks.
struct Bar : HostedControl<TovanTBBar> {
    explicit Bar(int widthPx = 120) : HostedControl(QSize(widthPx, 30))
    {
        control->setProperty(BarProp::Light3DColor, int32_t(kLight));
        control->setProperty(BarProp::Shadow3DColor, int32_t(kShadow));
        control->setProperty(BarProp::BackColor, int32_t(kBack));
    }
    // Reads a rectangle of the bar's drawn image as one string per pixel row, using the legend's
    // letters.
    QStringList map(QRect area) const { return pixelMap(control->image(), area, kLegend); }
};

// One mouse event sent straight to the bar at (x, 10) pixels, with the buttons held after it.
using Step = std::function<void(QWidget*)>;
// sendEvent delivers the event at once, so whatever the bar raises is recorded before the next
// step runs; y is always 10, inside the 26-pixel bar.
Step mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x)
{
    return [=](QWidget* w) {
        QMouseEvent e(type, QPointF(x, 10), w->mapToGlobal(QPointF(x, 10)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
}
// Qt reports the buttons held after the event, so a press includes its own button in held.
Step press(Qt::MouseButton b, int x, Qt::MouseButtons held = {})
{
    return mouse(QEvent::MouseButtonPress, b, held | b, x);
}
// A release leaves its own button out of held; pass only the other buttons still down.
Step release(Qt::MouseButton b, int x, Qt::MouseButtons held = {})
{
    return mouse(QEvent::MouseButtonRelease, b, held, x);
}
Step move(int x, Qt::MouseButtons held) { return mouse(QEvent::MouseMove, Qt::NoButton, held, x); }
Step doubleClick(int x) { return mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, x); }

}  // namespace

TEST(TBBar, EdgeAndTwoGripBars)
{
    Bar bar;
    ASSERT_EQ(bar.size(), QSize(120, 26));  // 16-pixel buttons
    // The image covers exactly the widget, so map rectangles are given in widget pixels.
    ASSERT_EQ(bar.control->image().size(), bar.size());
    // The left end: the edge's light left side, the two grip bars from 2 pixels below the top
    // to 3 above the bottom, each light on its top and left, shadow on its right and bottom.
    const QStringList top{"LLLLLLLLLLLL", "L...........", "L...LLSLLS..", "L...L.SL.S.."};
    const QStringList bottom{"L...L.SL.S..", "L...LSSLSS..", "L...........", "LSSSSSSSSSSS"};
    EXPECT_EQ(bar.map(QRect(0, 0, 12, 4)), top);
    EXPECT_EQ(bar.map(QRect(0, 22, 12, 4)), bottom);
    // The right end: shadow down the whole right side; the top's last pixel is shadow.
    EXPECT_EQ(bar.map(QRect(117, 0, 3, 3)), (QStringList{"LLS", "..S", "..S"}));
    EXPECT_EQ(bar.map(QRect(117, 24, 3, 2)), (QStringList{"..S", "SSS"}));
}

TEST(TBBar, GripBarsFollowTheirSwitches)
{
    struct Case {
        bool showLeft, showTwo;
        const char* row;  // a row in the middle of the grip bars
    } cases[] = {
        {true, true, "L...L.SL.S.."},
        {true, false, "L...L.S....."},
        {false, true, "L..........."},
    };
    for (const Case& c : cases) {
        Bar bar;
        bar.control->setProperty(BarProp::ShowLeftLines, c.showLeft);
        bar.control->setProperty(BarProp::ShowTwoLeftLines, c.showTwo);
        // Pixel row 12 lies inside the grip bars' span from row 2 to row 23, so one row shows
        // which bars are drawn; with ShowLeftLines off, ShowTwoLeftLines changes nothing.
        EXPECT_EQ(bar.map(QRect(0, 12, 12, 1)), QStringList{QString::fromLatin1(c.row)}) << c.showLeft << c.showTwo;
    }
}

TEST(TBBar, AutomaticHeights)
{
    struct Case {
        int16_t autoHeight;
        int heightPx;
    } cases[] = {{BarTo16x16, 26}, {BarTo32x32, 41}, {7, 41}, {BarTo16x16, 26}, {-1, 41}, {SizeBarNone, 41}};
    Bar bar;
    for (const Case& c : cases) {
        bar.control->setProperty(BarProp::AutoHeight, int32_t(c.autoHeight));
        EXPECT_EQ(bar.w()->height(), c.heightPx) << c.autoHeight;
        // The edge is redrawn at the new height.
        EXPECT_EQ(bar.control->pixel(50, c.heightPx - 1), win::toQRgb(kShadow)) << c.autoHeight;
    }
    // None keeps whatever height the host gives; the others take their own back at once.
    bar.w()->resize(120, 60);
    EXPECT_EQ(bar.w()->height(), 60);
    EXPECT_EQ(bar.control->pixel(50, 59), win::toQRgb(kShadow));
    // Back on BarTo16x16, the host's resize to 60 is undone at once, leaving 26 pixels.
    bar.control->setProperty(BarProp::AutoHeight, int32_t(BarTo16x16));
    bar.w()->resize(120, 60);
    EXPECT_EQ(bar.w()->height(), 26);
}

TEST(TBBar, DrawsItsEdgeAcrossAWindowBeyondSixteenBitTwips)
{
    // 2400 pixels are 36,000 twips.
    Bar bar(2400);
    EXPECT_EQ(bar.map(QRect(2397, 0, 3, 2)), (QStringList{"LLS", "..S"}));
    EXPECT_EQ(bar.map(QRect(2397, 25, 3, 1)), (QStringList{"SSS"}));
    // Changing a colour repaints the whole top row, so pixel 2000 of row 0 turns to the new light
    // colour.
    bar.control->setProperty(BarProp::Light3DColor, int32_t(kShadow));
    EXPECT_EQ(bar.control->pixel(2000, 0), win::toQRgb(kShadow));
}

TEST(TBBar, GripZoneEventSequences)
{
    struct Case {
        const char* name;
        bool showLeftLines;
        std::vector<Step> steps;
        // Events in the order the bar raised them; the last two numbers of a MouseMove are the
        // pointer in twips at 15 per pixel, so x 5 gives 75 and y 10 gives 150, and on a move the
        // first is 1 with the left button held and 0 with none.
        QStringList events;
    } cases[] = {
        {"press and release in the zone",
         true,
         {press(Qt::LeftButton, 5), release(Qt::LeftButton, 5)},
         {"LeftLinesClick(1)", "LeftLinesMouseMove(5,75,150)"}},
        {"press in the zone, drag out and release beyond it",
         true,
         {press(Qt::LeftButton, 5), move(8, Qt::LeftButton), move(30, Qt::LeftButton), release(Qt::LeftButton, 30)},
         {"LeftLinesMouseMove(1,120,150)", "Click(1)", "LeftLinesMouseMove(5,450,150)"}},
        {"the zone's last pixel column is in it, the next is not",
         true,
         {move(9, {}), move(10, {})},
         {"LeftLinesMouseMove(0,135,150)"}},
        {"press outside, release in the zone",
         true,
         {press(Qt::LeftButton, 30), release(Qt::LeftButton, 5)},
         {"LeftLinesClick(1)"}},
        {"right button alone raises nothing", true, {press(Qt::RightButton, 5), release(Qt::RightButton, 5)}, {}},
        {"a right release ends a pending grip press",
         true,
         {press(Qt::LeftButton, 5), press(Qt::RightButton, 5, Qt::LeftButton),
          release(Qt::RightButton, 6, Qt::LeftButton), release(Qt::LeftButton, 6)},
         {"LeftLinesMouseMove(5,90,150)", "LeftLinesClick(1)"}},
        {"without grip bars every left release is a Click",
         false,
         {move(3, {}), press(Qt::LeftButton, 3), release(Qt::LeftButton, 3)},
         {"Click(1)"}},
        {"a double click: down, up, double click, up",
         true,
         {press(Qt::LeftButton, 60), release(Qt::LeftButton, 60), doubleClick(60), release(Qt::LeftButton, 60)},
         {"Click(1)", "DblClick", "Click(1)"}},
    };
    // Each case runs on a fresh bar, so no press state carries over; the zone covers pixel columns
    // 0 to 9, and a move outside it with the button down raises nothing.
    for (const Case& c : cases) {
        Bar bar;
        bar.control->setProperty(BarProp::ShowLeftLines, c.showLeftLines);
        for (const Step& s : c.steps) s(bar.w());
        EXPECT_EQ(bar.events, c.events) << c.name;
        // No sequence may leave a grip press pending, not even one ended by the right button or
        // finished outside the zone.
        EXPECT_FALSE(bar.control->gripPressed()) << c.name;
    }
}

TEST(TBBar, SavesEveryKeyInItsOrderAndLoadsThemBack)
{
    Bar bar;
    // Drops the changes reported while the fixture set its colours, so only the next put is seen.
    bar.site.changedProperties.clear();
    bar.control->setProperty(BarProp::ShowTwoLeftLines, false);
    EXPECT_EQ(bar.site.changedProperties, QStringList{"ShowTwoLeftLines"});

    com::PropertyBag bag;
    bar.control->save(bag);
    // Keys come out in a fixed order, not in the order the properties were last set.
    EXPECT_EQ(bag.keys(), (QStringList{"Light3DColor", "Shadow3DColor", "BackColor", "ShowLeftLines", "AutoHeight",
                                       "ShowTwoLeftLines"}));
    // AutoHeight is saved at its creation value, the same 1 the overflow test expects after a
    // failed put.
    EXPECT_EQ(bag.read(u"AutoHeight").toLong(), 1);
    EXPECT_FALSE(bag.read(u"ShowTwoLeftLines").toBool());

    // Keys in lower case, as forms store them; a missing key keeps its value at creation.
    com::PropertyBag stored;
    // Only two keys are stored, both in lower case, so the load must match names without regard to
    // case.
    stored.write(QStringLiteral("autoheight"), com::Variant::integer(BarTo32x32));
    stored.write(QStringLiteral("backcolor"), int32_t(kBack));
    // Built with the stored bag, so this bar takes its values from it.
    HostedControl<TovanTBBar> loaded(QSize(100, 30), &stored);
    EXPECT_EQ(loaded.control->property(BarProp::AutoHeight).toLong(), BarTo32x32);
    // Light3DColor was not stored and keeps the value it had at creation.
    EXPECT_EQ(loaded.control->property(BarProp::Light3DColor).toLong(), int32_t(0x80000014));
    EXPECT_TRUE(loaded.control->property(BarProp::ShowTwoLeftLines).toBool());
    // Loading reports no property as changed.
    EXPECT_TRUE(loaded.site.changedProperties.isEmpty());
    // The 41 pixels of the BarTo32x32 height come from the loaded AutoHeight.
    EXPECT_EQ(loaded.w()->height(), 41);
    EXPECT_EQ(loaded.control->pixel(50, 20), win::toQRgb(kBack));
    EXPECT_FALSE(loaded.w()->focusPolicy() & Qt::TabFocus);
}

TEST(TBBar, AutoHeightOutsideSixteenBitsStoresNothing)
{
    Bar bar;
    bar.site.changedProperties.clear();
    // 40000 exceeds 32,767, the largest signed 16-bit value, so the put fails with Overflow and
    // nothing is stored or reported.
    EXPECT_EQ(talvex::test::errorOf([&] { bar.control->put(u"AutoHeight", 40000); }), com::err::Overflow);
    EXPECT_EQ(bar.control->property(BarProp::AutoHeight).toLong(), 1);
    EXPECT_TRUE(bar.site.changedProperties.isEmpty());
}

namespace {

// A site whose extender records every property put by name, and can lack Align altogether.
class AlignSite : public uc::StandaloneSite {
public:
    using StandaloneSite::StandaloneSite;
    // One entry per property put through the extender, as name=value, in call order.
    QStringList puts;
    bool hasAlign = true;

    // Wraps the standalone site's extender once and hands back the same recorder on later calls,
    // so every put lands in puts.
    com::ObjectRef extender() override
    {
        if (!recorder_) recorder_ = std::make_shared<Recorder>(*this, StandaloneSite::extender());
        return recorder_;
    }

private:
    class Recorder : public com::Object {
    public:
        Recorder(AlignSite& site, com::ObjectRef inner) : site_(site), inner_(std::move(inner)) {}
        const com::TypeInfo& typeInfo() const override { return inner_->typeInfo(); }
        com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
        {
            // An id the inner type info does not know gives an empty name.
            const QString name = inner_->typeInfo().find(id) ? inner_->typeInfo().find(id)->name : QString();
            // Raised before recording or forwarding, so a refused Align leaves puts unchanged.
            if (name == QStringLiteral("Align") && !site_.hasAlign) com::raise(com::err::NotSupported);
            // For a put, the last argument is the value being assigned.
            if (kind == com::PropertyPut) site_.puts << name + QLatin1Char('=') + args.back().toString();
            return inner_->invoke(id, kind, args);
        }

    private:
        // A reference back to the site that owns this recorder through recorder_.
        AlignSite& site_;
        com::ObjectRef inner_;
    };
    std::shared_ptr<Recorder> recorder_;
};

}  // namespace

TEST(TBBar, NewBarAsksItsHostForTheTopAndALoadedOneDoesNot)
{
    QWidget form;
    AlignSite site(&form);
    auto bar = std::make_shared<TovanTBBar>();
    site.host(*bar);
    bar->initNew();
    // A new bar puts Align on its host exactly once, with the value 1.
    EXPECT_EQ(site.puts, QStringList{"Align=1"});
    bar->terminate();

    AlignSite loadSite(&form);
    auto loaded = std::make_shared<TovanTBBar>();
    loadSite.host(*loaded);
    // An empty bag is enough: loading, unlike initNew, puts no Align.
    loaded->load(com::PropertyBag());
    EXPECT_TRUE(loadSite.puts.isEmpty());
    loaded->terminate();

    // A host without Align hears the error.
    AlignSite bare(&form);
    bare.hasAlign = false;
    auto other = std::make_shared<TovanTBBar>();
    bare.host(*other);
    // The NotSupported raised by the site reaches the caller of initNew.
    EXPECT_EQ(talvex::test::errorOf([&] { other->initNew(); }), com::err::NotSupported);
    other->terminate();
}
