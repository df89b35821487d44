// The preview and the print-progress window show icons of their own, drawn by the library at
// each size, whatever icon the host program gives its own windows.
#include "windows/OutputWindows.h"
#include "windows/frm_Impressao.h"
#include "windows/frm_Visualizar.h"

#include "forms/Form.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace folhara;
namespace forms = talvex::forms;

namespace {

QImage at32(const QIcon& icon) { return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); }

bool near(QRgb pixel, QColor colour)
{
    const QColor c = QColor::fromRgba(pixel);
    return c.alpha() == 255 && std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24
           && std::abs(c.blue() - colour.blue()) < 24;
}

struct WindowIcons : ::testing::Test {
    QIcon hostIcon;
    void SetUp() override
    {
        // The host program's icon for its windows: a plain red square.
        QPixmap red(32, 32);
        red.fill(Qt::red);
        hostIcon = QApplication::windowIcon();
        QApplication::setWindowIcon(QIcon(red));
    }
    void TearDown() override
    {
        OutputWindows::library().unloadPreview();
        OutputWindows::library().unloadPrintProgress();
        QApplication::setWindowIcon(hostIcon);
    }
};

}  // namespace

TEST_F(WindowIcons, EachWindowShowsItsOwnDrawing)
{
    OutputWindows::library().preview();
    OutputWindows::library().printProgress();
    const QIcon preview = forms::Forms::get<frm_Visualizar>().window()->windowIcon();
    const QIcon progress = forms::Forms::get<frm_Impressao>().window()->windowIcon();
    for (const QIcon* icon : {&preview, &progress}) {
        ASSERT_FALSE(icon->isNull());
        for (int size : {16, 32, 48}) EXPECT_EQ(icon->pixmap(size, size).size(), QSize(size, size)) << size;
        const QImage image = at32(*icon);
        EXPECT_EQ(qAlpha(image.pixel(31, 0)), 0) << "a drawing, not a filled square";
        EXPECT_FALSE(near(image.pixel(16, 16), Qt::red)) << "not the host's icon";
    }
    // The preview: a white sheet with a light blue lens over it.
    const QImage p = at32(preview);
    EXPECT_TRUE(near(p.pixel(6, 25), Qt::white));
    EXPECT_TRUE(near(p.pixel(18, 18), QColor(170, 220, 255)));
    // The print-progress window: a light grey printer with its green light.
    const QImage q = at32(progress);
    EXPECT_TRUE(near(q.pixel(5, 14), QColor(192, 192, 192)));
    EXPECT_TRUE(near(q.pixel(25, 14), QColor(0, 192, 0)));
}
