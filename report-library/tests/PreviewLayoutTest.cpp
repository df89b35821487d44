// The preview's geometry as numbers: page sizes per zoom entry, the frame and its scroll bars,
// stored placements, and the page and copies fields read as numbers.
#include "windows/PreviewLayout.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folhara::preview;

TEST(PreviewLayout, ZoomSizesOfAnA4SheetRoundHalvesToEven)
{
    const QSize sheet(794, 1123);
    struct Case {
        int zoom;
        QSize page;
        int16_t small, large;
    };
    const Case cases[] = {
        {0, {397, 562}, 5, 50},                                 // 561.5 -> 562
        {1, {596, 842}, 5, 50},                                 // 595.5 -> 596, 842.25 -> 842
        {2, {794, 1123}, 10, 200},                              //
        {3, {992, 1404}, 20, 400},                              // 992.5 -> 992, 1403.75 -> 1404
        {4, {1191, 1684}, 20, 400},                             // 1684.5 -> 1684
        {5, {1588, 2246}, 20, 400}, {6, {760, 1075}, 10, 200},  // 800 - 24 - 16 wide; 1123 / 794 * 760 = 1074.9
    };
    for (const Case& c : cases) {
        const ZoomedPage z = zoomedPage(c.zoom, sheet, 800, 16);
        EXPECT_EQ(z.page, c.page) << "zoom " << c.zoom;
        EXPECT_EQ(z.smallStep, c.small);
        EXPECT_EQ(z.largeStep, c.large);
    }
    EXPECT_EQ(QString::fromUtf16(zoomTable()[kZoomFit].text), QStringLiteral("Pg."));
}

TEST(PreviewLayout, FrameShowsABarOnlyWhenThePageOverflows)
{
    // A 100% A4 page in a window of 1000 x 700 inside, toolbar 50, bars 16 thick.
    const FrameLayout tall = frameLayout(QSize(794, 1123), QSize(1000, 700), 50, 16, 16);
    EXPECT_EQ(tall.frame, QSize(818, 1147));
    EXPECT_EQ(tall.frameLine, QRect(11, 11, 796, 1125));  // one pixel outside the page
    EXPECT_FALSE(tall.hBarShown);
    EXPECT_TRUE(tall.vBarShown);
    EXPECT_EQ(tall.vMax, 50 + 1147 - 700 + 16);
    // At 200% the width overflows too: the range is frame width - inner width + bar width.
    const FrameLayout wide = frameLayout(QSize(1588, 2246), QSize(1000, 700), 50, 16, 16);
    EXPECT_TRUE(wide.hBarShown);
    EXPECT_EQ(wide.hMax, 1612 - 1000 + 16);
    // A page that fits needs neither bar.
    const FrameLayout small = frameLayout(QSize(397, 562), QSize(1000, 700), 50, 16, 16);
    EXPECT_FALSE(small.hBarShown);
    EXPECT_FALSE(small.vBarShown);
}

TEST(PreviewLayout, StoredPlacementCountsOnlyInsideTheScreen)
{
    const QSize screen(1920 * 15, 1080 * 15);
    EXPECT_TRUE(placementFits(QRect(0, 0, 1920 * 15, 1080 * 15), screen));
    EXPECT_FALSE(placementFits(QRect(15, 0, 1920 * 15 - 14, 900), screen));  // one twip too wide
    EXPECT_FALSE(placementFits(QRect(0, 0, 0, 900), screen));
    EXPECT_FALSE(placementFits(QRect(-15, 0, 9000, 900), screen));
    // Inside a work area that leaves a panel of 30 pixels at the top.
    const QRect area(0, 30 * 15, 1920 * 15, 1050 * 15);
    EXPECT_TRUE(placementFits(QRect(0, 30 * 15, 1920 * 15, 1050 * 15), area));
    EXPECT_FALSE(placementFits(QRect(0, 29 * 15, 1920 * 15, 900), area));  // under the panel
    EXPECT_FALSE(placementFits(QRect(0, 30 * 15, 1920 * 15, 1050 * 15 + 1), area));
}

TEST(PreviewLayout, FieldsReadAsRoundedLeadingNumbers)
{
    struct Case {
        const char* text;
        int number;
    };
    const Case cases[] = {{"3", 3}, {"3 copias", 3}, {"2.5", 2},    {"3.5", 4},
                          {"", 0},  {"-2", -2},      {"12abc", 12}, {"0.4", 0}};
    for (const Case& c : cases) EXPECT_EQ(fieldNumber32(QString::fromLatin1(c.text)), c.number) << c.text;
    EXPECT_EQ(talvex::test::errorOf([] { fieldNumber16(QStringLiteral("40000")); }), 6);
    EXPECT_EQ(talvex::test::errorOf([] { fieldNumber32(QStringLiteral("9999999999")); }), 6);
}
