// The print-progress window's output loop on a test printer and into report files: the page
// range, copies the printer cannot make, direct printing as pages become complete, the message
// of each page, cancel, and the faults mended here (no blank sheet for an empty range, a
// cancelled report file leaves nothing behind).
#include "windows/PageOutput.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"

#include "printing/Printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::lineItem;

namespace {

// A store of `pages` complete pages; page k holds one line k * 300 twips (20 pixels) from the top.
void fillPages(FlxFile& store, int pages, int from = 1)
{
    for (int k = from; k <= pages; ++k) {
        store.InsertLine(lineItem(0, k * 300, 1000, k * 300));
        store.NewPage(k + 1);
    }
}

talvex::printing::PrinterInfo printerWithoutCopies()
{
    talvex::printing::PrinterInfo info;
    info.deviceName = QStringLiteral("Test printer");
    info.dpiX = info.dpiY = 96;
    info.copies = false;
    return info;
}

struct Output {
    FlxFile store;
    talvex::printing::Printer printer{printerWithoutCopies()};
    PageOutput out;
    QStringList messages;
    int turns = 0;
    bool diskSign = false;
    Output()
    {
        out.SetPageStore(&store);
        out.setPrinter(&printer);
        out.showMessage = [this](const QString& m) { messages << m; };
        out.letEventsRun = [this] { ++turns; };
        out.showDiskSign = [this] { diskSign = true; };
    }
    // The line's row on each printed page, which tells the page apart.
    std::vector<int> printedPages()
    {
        std::vector<int> pages;
        for (size_t i = 0; i < printer.printedPages().size(); ++i) {
            const QImage image = printer.renderPrintedPage(i);
            int page = 0;
            for (int k = 1; k <= 20 && !page; ++k)
                if (image.pixelColor(10, k * 20) != QColor(Qt::white)) page = k;
            pages.push_back(page);
        }
        return pages;
    }
};

}  // namespace

TEST(PageOutput, RangeOfTenPagesThreeToFive)
{
    Output o;
    fillPages(o.store, 10);
    o.out.SetFirstPage(3);
    o.out.SetLastPage(5);
    EXPECT_TRUE(o.out.NextStep());
    o.printer.endDoc();
    EXPECT_EQ(o.printedPages(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(o.messages.first(), QStringLiteral("Imprimindo... Página : 3 / 10"));
    EXPECT_EQ(o.turns, 3);
}

TEST(PageOutput, CopiesThePrinterCannotMakeRepeatTheRangeCollated)
{
    Output o;
    fillPages(o.store, 10);
    o.out.SetFirstPage(3);
    o.out.SetLastPage(5);
    o.out.SetCopies(3);
    EXPECT_TRUE(o.out.NextStep());
    o.printer.endDoc();
    EXPECT_EQ(o.printedPages(), (std::vector<int>{3, 4, 5, 3, 4, 5, 3, 4, 5}));
    EXPECT_EQ(o.messages.at(3), QStringLiteral("Imprimindo... Página : 3 / 10 (2)"));
    EXPECT_EQ(o.messages.last(), QStringLiteral("Imprimindo... Página : 5 / 10 (3)"));
}

TEST(PageOutput, EmptyReversedOrOutOfRangePrintsNoSheet)
{
    struct Case {
        int first, last, copies;
    };
    const Case cases[] = {{5, 2, 1}, {11, 12, 3}, {12, 0, 2}};
    for (const Case& c : cases) {
        Output o;
        fillPages(o.store, 10);
        o.out.SetFirstPage(c.first);
        o.out.SetLastPage(c.last);
        o.out.SetCopies(c.copies);
        EXPECT_TRUE(o.out.NextStep());
        EXPECT_FALSE(o.printer.isPrinting()) << c.first << "-" << c.last;
        o.printer.endDoc();
        EXPECT_EQ(o.printer.documentsEnded(), 0);
    }
}

TEST(PageOutput, PrintingWhileBuildingSendsEachCompletePageAndFinishesPastTheRange)
{
    Output o;
    o.out.SetFirstPage(0);  // from page 1
    o.out.SetLastPage(3);
    o.store.InsertLine(lineItem(0, 300, 1000, 300));
    EXPECT_FALSE(o.out.UpdateMessage());  // page 1 not complete yet
    for (int k = 1; k <= 4; ++k) {
        if (k > 1) o.store.InsertLine(lineItem(0, k * 300, 1000, k * 300));
        o.store.NewPage(k + 1);
        const bool sent = o.out.UpdateMessage();
        EXPECT_EQ(sent, k <= 3) << k;
        EXPECT_EQ(o.out.Finished(), k == 4) << k;  // the store holds a page past the range
    }
    EXPECT_TRUE(o.out.NextStep());
    o.printer.endDoc();
    EXPECT_EQ(o.printedPages(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(o.messages.at(1), QStringLiteral("Imprimindo... Página : 2 / 2"));
}

TEST(PageOutput, ReportFileOnceWithTheDiskSignAndCancelLeavesNoFile)
{
    QTemporaryDir dir;
    for (bool cancel : {false, true}) {
        Output o;
        fillPages(o.store, 4);
        const QString path = dir.filePath(cancel ? QStringLiteral("cancelled.qzv") : QStringLiteral("kept.qzv"));
        o.store.QZVFileName = path;
        o.store.SaveToFile = true;
        o.out.SetFirstPage(1);
        o.out.SetCopies(3);
        if (cancel) o.out.letEventsRun = [&o] { o.out.setCancelRequested(true); };
        EXPECT_EQ(o.out.NextStep(), !cancel);
        EXPECT_TRUE(o.diskSign);
        EXPECT_FALSE(o.printer.isPrinting());
        EXPECT_EQ(QFile::exists(path), !cancel);
        EXPECT_EQ(o.messages.size(), cancel ? 1 : 4);  // once, whatever the copies
    }
}
