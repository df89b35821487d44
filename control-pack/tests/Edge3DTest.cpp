// The pack's 3D edge drawn on a bare surface: which colour owns each corner of an outline in
// both shapes, and the two lines of a rule.
#include "common/Edge3D.h"
#include "PixelMap.h"

#include "usercontrol/DrawingSurface.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::pixelMap;

namespace {

constexpr uint32_t kA = win::rgb(255, 0, 0);
constexpr uint32_t kB = win::rgb(0, 0, 255);
// 15 twips per pixel on both axes; px converts pixels to twips the same way.
constexpr Tpp kTpp{15, 15};
const test::Legend kCornerLegend{{'A', kA}, {'B', kB}};

// A 7 by 6 white surface; map prints A and B for the two colours and a dot for anything else.
struct Surface : uc::DrawingSurface {
    Surface()
    {
        resizeSurface(QSize(7, 6));
        setBackColor(win::rgb(255, 255, 255));
    }
    QStringList map() const { return pixelMap(image(), image().rect(), kCornerLegend); }
};

int px(int pixels) { return pixels * 15; }

}  // namespace

// The two shapes differ only in the bottom left corner: A there under LeftEdgeWhole, B under
// BottomEdgeWhole.
TEST(Edge3D, OutlineCornersInBothShapes)
{
    struct Case {
        EdgeCorner corner;
        QStringList expected;
    } cases[] = {
        {EdgeCorner::LeftEdgeWhole, {".......", ".AAAAB.", ".A...B.", ".A...B.", ".ABBBB.", "......."}},
        {EdgeCorner::BottomEdgeWhole, {".......", ".AAAAB.", ".A...B.", ".A...B.", ".BBBBB.", "......."}},
    };
    for (const Case& c : cases) {
        Surface s;
        // From pixel (1,1) to (5,4), both ends drawn, as the maps show.
        drawEdge3D(s, px(1), px(1), px(5), px(4), kA, kB, kTpp, c.corner);
        EXPECT_EQ(s.map(), c.expected) << static_cast<int>(c.corner);
    }
}

TEST(Edge3D, OutlineFarBeyondSixteenBitTwips)
{
    // 3000 pixels are 45,000 twips: the edge still closes at the far corner.
    uc::DrawingSurface s;
    s.resizeSurface(QSize(3000, 4));
    s.setBackColor(win::rgb(255, 255, 255));
    drawEdge3D(s, 0, 0, px(2999), px(3), kA, kB, kTpp, EdgeCorner::LeftEdgeWhole);
    // Only the last four columns are mapped: the top run ends in B at column 2999, and B fills the
    // right and bottom edges.
    EXPECT_EQ(pixelMap(s.image(), QRect(2996, 0, 4, 4), kCornerLegend), (QStringList{"AAAB", "...B", "...B", "BBBB"}));
}

TEST(Edge3D, RuleInBothDirections)
{
    Surface h;
    // The first colour draws the upper line, the second the line just below it.
    drawRule3D(h, RuleDirection::Horizontal, px(1), px(1), px(6), kA, kB, kTpp);
    EXPECT_EQ(h.map(), (QStringList{".......", ".AAAAA.", ".BBBBB.", ".......", ".......", "......."}));

    Surface v;
    // With kB passed first, the vertical rule puts B in the left column and A to its right, on
    // rows 0 to 4.
    drawRule3D(v, RuleDirection::Vertical, px(2), 0, px(5), kB, kA, kTpp);
    EXPECT_EQ(v.map(), (QStringList{"..BA...", "..BA...", "..BA...", "..BA...", "..BA...", "......."}));
}
