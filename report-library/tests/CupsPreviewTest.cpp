// The preview on a real CUPS queue (the tests' own scheduler, queue ChequeKeeperTest: 12 points
// unprintable left and right, 18 at the top, 24 at the bottom of an A4 sheet): the hatched bands
// of the page are the queue's unprintable margins, as the paper will have them.
#include "RunFixture.h"
#include "windows/frm_Visualizar.h"

#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"
#include "printing/Printers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;
namespace forms = talvex::forms;
namespace printing = talvex::printing;

namespace {

// The reason the queue cannot be had here, or nothing.
QString queueMissing()
{
    const QString socket = QString::fromLocal8Bit(qgetenv("CUPS_SERVER"));
    if (!socket.startsWith(u'/')) return QStringLiteral("run it through ctest, whose fixture starts the scheduler");
    QFile unavailable(QFileInfo(socket).absolutePath() + QStringLiteral("/unavailable"));
    if (unavailable.open(QIODevice::ReadOnly)) return QString::fromUtf8(unavailable.readAll()).trimmed();
    return {};
}

bool hatched(const QImage& page, int x, int y) { return (page.pixel(x, y) | 0xFF000000u) == 0xFFE0E0FFu; }

// Whether any pixel of a column (rows from..to) or of a row (columns from..to) is hatched.
bool columnHatched(const QImage& page, int x, int from, int to)
{
    for (int y = from; y <= to; ++y)
        if (hatched(page, x, y)) return true;
    return false;
}
bool rowHatched(const QImage& page, int y, int from, int to)
{
    for (int x = from; x <= to; ++x)
        if (hatched(page, x, y)) return true;
    return false;
}

}  // namespace

TEST(CupsPreview, HatchedBandsAreTheQueuesUnprintableMargins)
{
    const QString missing = queueMissing();
    if (!missing.isEmpty()) GTEST_SKIP() << "no CUPS queue: " << missing.toStdString();
    RunHost host;
    printing::Printers::useSystemPrinters();
    std::shared_ptr<printing::Printer> queue;
    for (int i = 0; i < printing::Printers::count(); ++i)
        if (printing::Printers::item(i)->deviceName() == QLatin1String("ChequeKeeperTest"))
            queue = printing::Printers::item(i);
    ASSERT_TRUE(queue) << "the scheduler runs, but its queue is not listed";
    printing::Printers::setTrackDefault(false);
    printing::Printers::setCurrent(queue);
    host.band("Detalhe", secDetalhe, 255);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(2))));
    QImage page;
    host.atWait = [&](FlxFile&) {
        auto& preview = forms::Forms::get<frm_Visualizar>();
        preview.control<forms::ComboBox>(u"cmb_Zoom").setListIndex(2);  // 100%
        page = preview.control<forms::PictureBox>(u"pic_Visualizar").Image();
    };
    host.run();
    printing::Printers::useSystemPrinters();
    ASSERT_EQ(page.size(), QSize(794, 1123)) << "an A4 sheet at 100%";
    // Twips to pixels at 15 a pixel: left and right 240 (16 pixels), top 360 (24), bottom 480 (32).
    const int w = page.width(), h = page.height(), mid0 = 300, mid1 = 800;
    EXPECT_TRUE(columnHatched(page, 8, mid0, mid1)) << "left band";
    EXPECT_FALSE(columnHatched(page, 20, mid0, mid1)) << "the printable area begins after 16 pixels";
    EXPECT_TRUE(columnHatched(page, w - 8, mid0, mid1)) << "right band";
    EXPECT_FALSE(columnHatched(page, w - 20, mid0, mid1));
    EXPECT_TRUE(rowHatched(page, 12, 200, 600)) << "top band";
    EXPECT_FALSE(rowHatched(page, 28, 200, 600)) << "the printable area begins after 24 pixels";
    EXPECT_TRUE(rowHatched(page, h - 28, 200, 600)) << "bottom band, 32 pixels";
    EXPECT_FALSE(rowHatched(page, h - 36, 200, 600));
}
