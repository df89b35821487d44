// Where the preview opens: the first time on the desktop's work area, frame included; later
// exactly where and as large as it was when it closed, however often it is opened; never
// maximized. The bounds are the window's outer ones, as the window system shows them.
#include "PreviewFixture.h"

#include "common/Desktop.h"
#include "runtime/Settings.h"

#include <QRect>

using namespace folhara;
namespace forms = talvex::forms;
using folhara::test::PreviewFixture;

namespace {

const QString kApp = QStringLiteral("folhara"), kSection = QStringLiteral("preview");

QString stored(const char* key) { return talvex::runtime::GetSetting(kApp, kSection, QString::fromLatin1(key)); }

QRect workAreaTwips()
{
    int32_t top = 0, left = 0, width = 0, height = 0;
    EXPECT_TRUE(GetWorkArea(top, left, width, height));
    return {left * 15, top * 15, width * 15, height * 15};
}

struct PlacementTest : PreviewFixture {
    // Opens the preview as a run does and waits until it is on screen.
    QRect open()
    {
        prepare();
        forms::testing::showActive(form());
        forms::testing::settle();
        return bounds();
    }
    QRect bounds() { return {form().Left(), form().Top(), form().Width(), form().Height()}; }
    void close() { OutputWindows::library().unloadPreview(); }
};

}  // namespace

TEST_F(PlacementTest, FirstUseFillsTheWorkAreaFrameIncluded)
{
    // Nothing stored yet reads as 0 for each key.
    for (const char* key : {"left", "top", "width", "height"})
        talvex::runtime::SaveSetting(kApp, kSection, QString::fromLatin1(key), QStringLiteral("0"));
    const QRect area = workAreaTwips();
    EXPECT_EQ(open(), area);
    // The window has a frame here, and the frame is inside the work area too.
    EXPECT_GT(form().Width(), form().ScaleWidth());
    close();
    EXPECT_EQ(stored("width").toInt(), area.width());
    EXPECT_EQ(stored("height").toInt(), area.height());
}

TEST_F(PlacementTest, ReopenedThreeTimesItKeepsExactlyTheStoredBounds)
{
    const QRect place(30 * 15, 20 * 15, 700 * 15, 450 * 15);
    for (auto [key, value] : {std::pair{"left", place.left()}, std::pair{"top", place.top()},
                              std::pair{"width", place.width()}, std::pair{"height", place.height()}})
        talvex::runtime::SaveSetting(kApp, kSection, QString::fromLatin1(key), QString::number(value));
    for (int time = 1; time <= 3; ++time) {
        EXPECT_EQ(open(), place) << "opened " << time << " times";
        close();
        EXPECT_EQ(
            QRect(stored("left").toInt(), stored("top").toInt(), stored("width").toInt(), stored("height").toInt()),
            place)
            << "closed " << time << " times";
    }
}

TEST_F(PlacementTest, StoredBoundsReachingPastTheWorkAreaGiveTheWorkArea)
{
    const QRect area = workAreaTwips();
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("left"), QStringLiteral("0"));
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("top"), QStringLiteral("0"));
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("width"), QString::number(area.width() + 15));
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("height"), QString::number(area.height()));
    EXPECT_EQ(open(), area);
}

TEST_F(PlacementTest, AMaximizedWindowReturnsToTheWorkAreaInTheNormalState)
{
    const QRect place(30 * 15, 20 * 15, 700 * 15, 450 * 15);
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("left"), QString::number(place.left()));
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("top"), QString::number(place.top()));
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("width"), QString::number(place.width()));
    talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("height"), QString::number(place.height()));
    ASSERT_EQ(open(), place);
    form().setWindowState(2);
    forms::testing::settle();
    EXPECT_EQ(form().WindowState(), 0);
    EXPECT_EQ(bounds(), workAreaTwips());
    // Laid out for its new size: the bars reach the window's right and lower edges.
    const auto& vsc = form().control(u"vsc_Move");
    EXPECT_EQ(vsc.Left() + vsc.Width(), form().ScaleWidth());
    // Maximizing through the window's own state change (as a title bar's button does).
    form().window()->showMaximized();
    forms::testing::settle();
    EXPECT_EQ(form().WindowState(), 0);
    EXPECT_EQ(bounds(), workAreaTwips());
}
