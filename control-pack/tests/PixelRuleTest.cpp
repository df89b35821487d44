// One pixel rule for the pack, whatever dots per inch the screen reports: the controls count
// 15 twips a pixel, as the drawing surface and the user-control sizes do, so a toolbar button
// sizes itself and draws its 16-pixel picture on the same pixels on every screen. The check runs
// here and again in this binary run anew at each resolution of the table.
#include "ButtonHost.h"

#include "com/StdFont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace talvex;
using namespace talvex::pack;

namespace {

const char* const kDpiVariable = "TALVEX_TEST_FONT_DPI";

// The bounding box of the pixels of one colour.
QRect areaOf(const QImage& image, QRgb colour)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == colour) area |= QRect(x, y, 1, 1);
    return area;
}

}  // namespace

TEST(PixelRule, ToolbarButtonKeepsItsPixels)
{
    const char* asked = std::getenv(kDpiVariable);
    const int dpi = asked ? std::atoi(asked) : 96;
    ASSERT_EQ(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()), dpi) << "the screen took another dpi";

    pack::test::ButtonHost h(false, false, QString());
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    h.button->setProperty(ButtonProp::Picture, com::Variant(com::ObjectRef(com::StdPicture::fromImage(picture))));
    h.button->setProperty(ButtonProp::PictSize, com::Variant::integer(0));  // 16 × 16
    h.button->setProperty(ButtonProp::AutoSize, true);
    EXPECT_EQ(h.w()->size(), QSize(23, 22)) << dpi << " dpi";
    const QImage shot = h.w()->grab().toImage();
    const QRect drawn = areaOf(shot, qRgb(0, 0, 255));
    EXPECT_EQ(drawn.size(), QSize(16, 16)) << dpi << " dpi";
    // Centred: as many pixels of face left of the picture as right of it, give or take one.
    EXPECT_LE(std::abs(drawn.left() - (shot.width() - 1 - drawn.right())), 1) << dpi << " dpi";
}

TEST(PixelRule, TheSameOnEveryScreenResolution)
{
    if (std::getenv(kDpiVariable)) GTEST_SKIP() << "already the run at one resolution";
    for (const int dpi : {96, 120, 144}) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kDpiVariable), QString::number(dpi));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PixelRule.ToolbarButtonKeepsItsPixels")});
        ASSERT_TRUE(run.waitForFinished(120000)) << dpi << " dpi";
        EXPECT_EQ(run.exitCode(), 0) << dpi << " dpi:\n" << run.readAll().toStdString();
    }
}
