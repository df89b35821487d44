// A real CUPS queue (scripts/tests/cups-queue.sh runs a scheduler of the tests' own, whose queue
// ChequeKeeperTest has a PPD with the printable area 12 24 583 824 on A4: 12 points unprintable
// left and right, 18 at the top, 24 at the bottom). The installed printers take the unprintable
// margins from the queue, and the printer's device answers them as its physical offsets and
// printable size, which the report library reads for its margins and its preview's bands.
#include "printing/Printer.h"
#include "printing/Printers.h"
#include "win/DeviceContext.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <gtest/gtest.h>

using namespace talvex::printing;
namespace win = talvex::win;

namespace {

constexpr const char* kQueue = "ChequeKeeperTest";

// The queue, or the reason there is none on this machine.
std::shared_ptr<Printer> testQueue(QString& missing)
{
    // The fixture's scheduler listens on <dir>/cups.sock; <dir>/unavailable says why it could not.
    const QString socket = QString::fromLocal8Bit(qgetenv("CUPS_SERVER"));
    if (!socket.startsWith(u'/')) {
        missing = QStringLiteral("run it through ctest, whose fixture starts the tests' CUPS scheduler");
        return nullptr;
    }
    QFile unavailable(QFileInfo(socket).absolutePath() + QStringLiteral("/unavailable"));
    if (unavailable.open(QIODevice::ReadOnly)) {
        missing = QString::fromUtf8(unavailable.readAll()).trimmed();
        return nullptr;
    }
    Printers::useSystemPrinters();
    for (int i = 0; i < Printers::count(); ++i)
        if (Printers::item(i)->deviceName() == QLatin1String(kQueue)) return Printers::item(i);
    missing = QStringLiteral("the scheduler runs but Qt lists no queue %1 (printers: %2)")
                  .arg(QLatin1String(kQueue), QPrinterInfo::availablePrinterNames().join(u", "));
    return nullptr;
}

}  // namespace

TEST(CupsQueue, UnprintableMarginsComeFromTheQueue)
{
    QString missing;
    const std::shared_ptr<Printer> queue = testQueue(missing);
    if (!queue) GTEST_SKIP() << "no CUPS queue: " << missing.toStdString();
    EXPECT_EQ(queue->info().kind, PrinterInfo::Kind::System);
    EXPECT_EQ(queue->paperSize(), paper::A4);
    // Twips: 20 a point.
    EXPECT_EQ(queue->info().unprintable, QMarginsF(240, 360, 240, 480));
}

TEST(CupsQueue, TheDeviceAnswersTheQueuesPrintableArea)
{
    QString missing;
    const std::shared_ptr<Printer> queue = testQueue(missing);
    if (!queue) GTEST_SKIP() << "no CUPS queue: " << missing.toStdString();
    const double tppx = queue->twipsPerPixelX(), tppy = queue->twipsPerPixelY();
    const win::HDC dc = queue->infoContext().handle();
    EXPECT_DOUBLE_EQ(win::GetDeviceCaps(dc, win::caps::PHYSICALOFFSETX) * tppx, 240);
    EXPECT_DOUBLE_EQ(win::GetDeviceCaps(dc, win::caps::PHYSICALOFFSETY) * tppy, 360);
    // The printable width and height leave the right and bottom margins of the queue.
    EXPECT_NEAR(queue->width()
                    - (win::GetDeviceCaps(dc, win::caps::HORZRES) + win::GetDeviceCaps(dc, win::caps::PHYSICALOFFSETX))
                          * tppx,
                240, tppx);
    EXPECT_NEAR(queue->height()
                    - (win::GetDeviceCaps(dc, win::caps::VERTRES) + win::GetDeviceCaps(dc, win::caps::PHYSICALOFFSETY))
                          * tppy,
                480, tppy);
    // Turned to landscape, the edges turn with the sheet: the old bottom is now on the left.
    queue->setOrientation(2);
    const win::HDC turned = queue->infoContext().handle();
    EXPECT_DOUBLE_EQ(win::GetDeviceCaps(turned, win::caps::PHYSICALOFFSETX) * tppx, 480);
    EXPECT_DOUBLE_EQ(win::GetDeviceCaps(turned, win::caps::PHYSICALOFFSETY) * tppy, 240);
    queue->setOrientation(1);
}
