// The two rule controls: the toolbar separator (two vertical lines, two pixels wide, its height
// snapped to a toolbar row) and the 3D line (two lines, two pixels thick, either direction),
// checked pixel by pixel with their sizes and saved keys; and a small toolbar form with the
// pack's drawn controls, rendered for review.
#include "HostedControl.h"
#include "PixelMap.h"
#include "copier/TovanCopyFile.h"
#include "edges/TovanLine3D.h"
#include "edges/TovanTBBar.h"
#include "edges/TovanTBSeparator.h"

#include "TestOutput.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::HostedControl;
using talvex::pack::test::pixelMap;

namespace {

// One colour per legend letter. The back colour maps to '.', the same letter pixelMap gives any
// unlisted colour, so a '.' means either background or an unexpected colour.
constexpr uint32_t kRuleLight = win::rgb(255, 255, 0);
constexpr uint32_t kRuleShadow = win::rgb(0, 0, 255);
constexpr uint32_t kRuleBack = win::rgb(0, 255, 0);
constexpr uint32_t kRed = win::rgb(255, 0, 0);
const pack::test::Legend kRuleLegend{{'L', kRuleLight}, {'S', kRuleShadow}, {'.', kRuleBack}, {'R', kRed}};

// Maps rows fromRow to fromRow + rows - 1 across the image's full width; for a separator each row
// has two letters, column 0 then column 1.
template <class Control>
QStringList columns(const Control& c, int fromRow, int rows)
{
    return pixelMap(c.image(), QRect(0, fromRow, c.image().width(), rows), kRuleLegend);
}

// Hosted in a 6 × 40 area by default; the tests expect the separator to end up 2 × 22 under the
// default AutoHeight of 1.
struct Separator : HostedControl<TovanTBSeparator> {
    explicit Separator(QSize pixels = QSize(6, 40)) : HostedControl(pixels)
    {
        control->setProperty(SeparatorProp::Light3DColor, int32_t(kRuleLight));
        control->setProperty(SeparatorProp::Shadow3DColor, int32_t(kRuleShadow));
        control->setProperty(SeparatorProp::BackColor, int32_t(kRuleBack));
    }
};

// Hosted in a 30 × 20 area; a horizontal line keeps the host's width and its own thickness of two
// pixels.
struct Line : HostedControl<TovanLine3D> {
    explicit Line(QSize pixels = QSize(30, 20)) : HostedControl(pixels)
    {
        control->setProperty(Line3DProp::Light3DColor, int32_t(kRuleLight));
        control->setProperty(Line3DProp::Shadow3DColor, int32_t(kRuleShadow));
    }
    QStringList map() const { return pixelMap(control->image(), control->image().rect(), kRuleLegend); }
};

}  // namespace

TEST(TBSeparator, ShadowThenLightDownToItsLastRowButOne)
{
    Separator s;
    // From the 6 × 40 host, the separator takes width 2 and height 22, and its image has the same
    // size.
    ASSERT_EQ(s.size(), QSize(2, 22));
    ASSERT_EQ(s.control->image().size(), s.size());
    EXPECT_EQ(columns(*s.control, 0, 2), (QStringList{"SL", "SL"}));
    // Row 20, the last but one, still carries both lines; row 21 shows only the back colour.
    EXPECT_EQ(columns(*s.control, 20, 2), (QStringList{"SL", ".."}));

    // A new shadow colour shows at once; the light column stays.
    s.control->setProperty(SeparatorProp::Shadow3DColor, int32_t(kRed));
    EXPECT_EQ(columns(*s.control, 10, 1), QStringList{"RL"});
    EXPECT_EQ(s.site.changedProperties.last(), QStringLiteral("Shadow3DColor"));
}

// Width stays 2 in every case. BarTo16x16 snaps the height to 22 and BarTo32x32 to 37, while
// SizeBarNone and the unknown value 5 keep the host's height.
TEST(TBSeparator, KeepsItsWidthAndSnapsItsHeight)
{
    struct Case {
        int16_t autoHeight;
        QSize hostSize;
        QSize expected;
    } cases[] = {
        {BarTo16x16, QSize(10, 50), QSize(2, 22)},
        {BarTo32x32, QSize(10, 50), QSize(2, 37)},
        {SizeBarNone, QSize(10, 50), QSize(2, 50)},
        {5, QSize(10, 44), QSize(2, 44)},
    };
    for (const Case& c : cases) {
        Separator s;
        s.control->setProperty(SeparatorProp::AutoHeight, int32_t(c.autoHeight));
        s.w()->resize(c.hostSize);
        EXPECT_EQ(s.size(), c.expected) << c.autoHeight;
        // The last row but one is drawn at every height, for example row 35 at 37 pixels.
        EXPECT_EQ(columns(*s.control, c.expected.height() - 2, 1), QStringList{"SL"}) << c.autoHeight;
    }
}

TEST(TBSeparator, SavesItsFourKeysAndLoadsThem)
{
    HostedControl<TovanTBSeparator> fresh(QSize(2, 22));
    com::PropertyBag bag;
    fresh.control->save(bag);
    // Four keys in this fixed order; AutoHeight defaults to 1, and BackColor is saved as the raw
    // 0x8000000F value.
    EXPECT_EQ(bag.keys(), (QStringList{"Light3DColor", "Shadow3DColor", "BackColor", "AutoHeight"}));
    EXPECT_EQ(bag.read(u"AutoHeight").toLong(), 1);
    EXPECT_EQ(bag.read(u"BackColor").toLong(), int32_t(0x8000000F));

    com::PropertyBag stored;
    stored.write(QStringLiteral("autoheight"), com::Variant::integer(BarTo32x32));
    stored.write(QStringLiteral("backcolor"), int32_t(kRuleBack));
    HostedControl<TovanTBSeparator> loaded(QSize(2, 22), &stored);
    EXPECT_EQ(loaded.size(), QSize(2, 37));
    // Light3DColor, absent from the bag, keeps 0x80000014, while the lower-case keys did load.
    EXPECT_EQ(loaded.control->property(SeparatorProp::Light3DColor).toLong(), int32_t(0x80000014));
    EXPECT_EQ(loaded.control->pixel(0, 36), win::toQRgb(kRuleBack));
    // -40000 is below -32768; the put fails with Overflow, and AutoHeight keeps BarTo32x32.
    EXPECT_EQ(talvex::test::errorOf([&] { loaded.control->put(u"AutoHeight", -40000); }), com::err::Overflow);
    EXPECT_EQ(loaded.control->property(SeparatorProp::AutoHeight).toLong(), BarTo32x32);
}

TEST(Line3D, HorizontalRuleStaysTwoPixelsHigh)
{
    Line line;
    ASSERT_EQ(line.size(), QSize(30, 2));
    ASSERT_EQ(line.control->image().size(), line.size());
    EXPECT_EQ(line.map(), (QStringList{QString(30, u'L'), QString(30, u'S')}));
    // Resizing the host changes only the length; the thickness stays 2.
    line.w()->resize(40, 20);
    EXPECT_EQ(line.size(), QSize(40, 2));
    EXPECT_EQ(line.map(), (QStringList{QString(40, u'L'), QString(40, u'S')}));
}

TEST(Line3D, StyleAndOrientationPickOrderAndDirection)
{
    // Of the styles checked, only LnRaised puts light first, while LnLowered, 0 and 5 put shadow
    // first. Orientation 7 also turns the line vertical, and a vertical line keeps its old 2-pixel
    // height until the host sets a length.
    struct Case {
        int16_t style, orientation;
        QSize expected;
        QStringList rows;  // the first two rows
    } cases[] = {
        {LnRaised, LnHorizontal, QSize(30, 2), {QString(30, u'L'), QString(30, u'S')}},
        {LnLowered, LnHorizontal, QSize(30, 2), {QString(30, u'S'), QString(30, u'L')}},
        {0, LnHorizontal, QSize(30, 2), {QString(30, u'S'), QString(30, u'L')}},
        {5, LnHorizontal, QSize(30, 2), {QString(30, u'S'), QString(30, u'L')}},
        // Vertical keeps the height the rule had and the host sets the length.
        {LnRaised, LnVertical, QSize(2, 2), {"LS", "LS"}},
        {LnLowered, 7, QSize(2, 2), {"SL", "SL"}},
    };
    for (const Case& c : cases) {
        Line line;
        line.control->setProperty(Line3DProp::LineStyle, int32_t(c.style));
        line.control->setProperty(Line3DProp::LineOrientation, int32_t(c.orientation));
        EXPECT_EQ(line.size(), c.expected) << c.style << "/" << c.orientation;
        EXPECT_EQ(line.map().mid(0, 2), c.rows) << c.style << "/" << c.orientation;
    }
    // Turned vertical and then resized to 12 × 50, the line is 2 × 50, with the light column on
    // the left all the way down.
    Line tall;
    tall.control->setProperty(Line3DProp::LineOrientation, int32_t(LnVertical));
    tall.w()->resize(12, 50);
    EXPECT_EQ(tall.size(), QSize(2, 50));
    EXPECT_EQ(tall.map().last(), QStringLiteral("LS"));
}

TEST(Line3D, SavesItsFourKeysAndLoadsThem)
{
    HostedControl<TovanLine3D> fresh(QSize(30, 2));
    com::PropertyBag bag;
    fresh.control->save(bag);
    // LineStyle and LineOrientation both default to 1.
    EXPECT_EQ(bag.keys(), (QStringList{"Light3DColor", "Shadow3DColor", "LineStyle", "LineOrientation"}));
    EXPECT_EQ(bag.read(u"LineStyle").toLong(), 1);
    EXPECT_EQ(bag.read(u"LineOrientation").toLong(), 1);

    com::PropertyBag stored;
    stored.write(QStringLiteral("lineorientation"), com::Variant::integer(LnVertical));
    // Loading a vertical orientation in a 30 × 40 host gives 2 × 40; LineStyle, absent from the
    // bag, is LnRaised, and there is no tab focus.
    HostedControl<TovanLine3D> loaded(QSize(30, 40), &stored);
    EXPECT_EQ(loaded.size(), QSize(2, 40));
    EXPECT_EQ(loaded.control->property(Line3DProp::LineStyle).toLong(), LnRaised);
    EXPECT_FALSE(loaded.w()->focusPolicy() & Qt::TabFocus);
}

TEST(DrawnControls, ToolbarFormForReview)
{
    // A toolbar bar holding a separator, a 3D line under it and a copier half way, rendered
    // whole for a person to look at; the separator's and the line's pixels are checked on the
    // form's own image.
    QWidget form;
    form.resize(240, 90);
    std::vector<std::unique_ptr<uc::StandaloneSite>> sites;
    // Gives each control its own site, kept alive in sites, with the given parent and user mode;
    // only the copier is placed with userMode false.
    auto place = [&](uc::UserControl& c, QWidget* parent, QRect r, bool userMode = true) {
        sites.push_back(std::make_unique<uc::StandaloneSite>(parent));
        sites.back()->userMode = userMode;
        sites.back()->host(c);
        c.initNew();
        c.widget()->setGeometry(r);
        c.widget()->show();
    };
    auto bar = std::make_shared<TovanTBBar>();
    place(*bar, &form, QRect(0, 0, 240, 30));
    auto separator = std::make_shared<TovanTBSeparator>();
    // Inside the bar, which sits at the form's origin, so the separator's columns are 60 and 61 on
    // the form image.
    place(*separator, bar->widget(), QRect(60, 2, 2, 22));
    auto line = std::make_shared<TovanLine3D>();
    place(*line, &form, QRect(10, 40, 220, 2));
    auto copier = std::make_shared<TovanCopyFile>();
    place(*copier, &form, QRect(10, 55, 220, 24), false);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);

    const QImage shot = form.grab().toImage();
    talvex::test::saveImage(shot, QStringLiteral("control-pack-toolbar.png"));
    // Default colours: the separator's shadow then light column, the line's light row 40 then
    // shadow row 41, and the bar's column 0 light and column 239 shadow at row 25.
    EXPECT_EQ(shot.pixel(60, 10), win::toQRgb(0x80000010));
    EXPECT_EQ(shot.pixel(61, 10), win::toQRgb(0x80000014));
    EXPECT_EQ(shot.pixel(100, 40), win::toQRgb(0x80000014));
    EXPECT_EQ(shot.pixel(100, 41), win::toQRgb(0x80000010));
    EXPECT_EQ(shot.pixel(0, 25), win::toQRgb(0x80000014));
    EXPECT_EQ(shot.pixel(239, 25), win::toQRgb(0x80000010));
    for (uc::UserControl* c :
         std::initializer_list<uc::UserControl*>{separator.get(), bar.get(), line.get(), copier.get()})
        c->terminate();
}
