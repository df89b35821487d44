// The run's output side with stand-in windows: a scripted run builds pages into a store and
// calls the output at each page end, then at the end of the pages, as the report run does.
// Printing after building and while building, copies on a printer without them, saving a
// report file, the host cancelling the print, and another printer rebuilding the pages.
#include "windows/OutputSteps.h"
#include "QzvReader.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"
#include "windows/OutputWindows.h"
#include "windows/PageOutput.h"

#include "printing/Printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace folhara;
using folhara::test::lineItem;

namespace {

// The fields stand for the user's choices in the preview. OutputSteps reads them back through the
// getters, and calls records the order of calls.
struct FakePreview : PreviewWindow {
    QStringList calls;
    bool print = false, stop = false, printerChanged = false;
    int32_t first = 0, last = 0;
    int16_t copies = 1;
    std::function<void()> onWait;                 // the user's choice during the wait
    std::function<void(int32_t page)> onDisplay;  // the user's action after a page
    FlxFile* store = nullptr;

    void setTitulo(const QString& t) override { calls << QStringLiteral("Titulo ") + t; }
    void setLinguaInterface(int16_t) override {}
    void ShowProgress(int32_t, int32_t) override {}
    void sizePageToSheet(double, double) override {}
    // This records the store the window held at each PrepareRun, so a test can check that the last
    // pass's store was dropped first.
    std::vector<FlxFile*> storesAtPrepare;  // the store the window still held
    void PrepareRun(double, double, double, double, int32_t f, int32_t l, int16_t c) override
    {
        storesAtPrepare.push_back(store);
        // Each pass starts with no print, stop or printer-change choice, so a choice made in one
        // pass cannot leak into the next. The range and copies come from the run.
        print = stop = printerChanged = false;
        first = f;
        last = l;
        copies = c;
        calls << QStringLiteral("PrepareRun");
    }
    void SetPageStore(FlxFile* s) override { store = s; }
    void Show() override {}
    bool UpdatePageDisplay() override
    {
        // This reads the store the window was given, so SetPageStore must be called before any
        // page is shown.
        if (onDisplay) onDisplay(store->LastPage());
        return true;
    }
    void WaitForUser() override
    {
        calls << QStringLiteral("WaitForUser");
        if (onWait) onWait();
    }
    bool PrintRequested() const override { return print; }
    bool StopRequested() const override { return stop; }
    bool PrinterChanged() const override { return printerChanged; }
    int32_t FirstPageToPrint() const override { return first; }
    int32_t LastPageToPrint() const override { return last; }
    int16_t CopiesToPrint() const override { return copies; }
    void setSaving(bool saving) override { calls << (saving ? QStringLiteral("saving") : QStringLiteral("saved")); }
    void saveFailed(const ExportFailure&) override { calls << QStringLiteral("saveFailed"); }
};

struct FakeProgress : PrintProgressWindow {
    // A real PageOutput, so a print through the progress window reaches the configured test
    // printer.
    PageOutput out;
    QString caption;
    void setCaption(const QString& c) override { caption = c; }
    void setLinguaInterface(int16_t) override {}
    void setTitulo(const QString&) override {}
    void ShowProgress(int32_t, int32_t) override {}
    PageOutput& output() override { return out; }
    void Show() override {}
    void Hide() override {}
};

struct FakeWindows : OutputWindows {
    std::unique_ptr<FakePreview> previewWindow = std::make_unique<FakePreview>();
    std::unique_ptr<FakeProgress> progressWindow;
    bool previewIsLoaded = false;
    int previewUnloads = 0;
    std::function<void(FakePreview&)> script;
    PreviewWindow& preview() override
    {
        // The script runs each time the preview is loaded from unloaded, and installs that
        // window's onWait and onDisplay behaviour. Later calls on a loaded preview reuse the same
        // window.
        if (!previewIsLoaded && script) script(*previewWindow);
        previewIsLoaded = true;
        return *previewWindow;
    }
    bool previewLoaded() const override { return previewIsLoaded; }
    void unloadPreview() override
    {
        previewIsLoaded = false;
        ++previewUnloads;
    }
    PrintProgressWindow& printProgress() override
    {
        if (!progressWindow) progressWindow = std::make_unique<FakeProgress>();
        return *progressWindow;
    }
    bool printProgressLoaded() const override { return progressWindow != nullptr; }
    // Dropping the window is what makes printProgressLoaded false after the run.
    void unloadPrintProgress() override { progressWindow.reset(); }
};

struct Host : RunOutputHost {
    int announcements = 0;
    bool cancelPrinting = false;
    bool printerTakesCopies = false;
    bool announcePrinting() override
    {
        ++announcements;
        // A true answer tells the output to cancel the print.
        return cancelPrinting;
    }
    bool applyCopies() override { return printerTakesCopies; }
};

// A run of `pages` pages (page k holds a line 20 k pixels down) through the output side.
struct ScriptedRun {
    Host host;
    RunChoices choices;
    FakeWindows windows;
    int passes = 0;
    int pages = 10;

    // Each loop is one pass with a fresh store. A pass ends at the last page or at a stop, and
    // endOfPages decides whether the run is done or the pages are built again, as after a printer
    // change.
    void go()
    {
        OutputSteps output(host, choices, &windows);
        for (;;) {
            ++passes;
            FlxFile store;
            PassSettings settings;
            settings.Titulo = QStringLiteral("Cheques");
            output.beginPass(settings, store);
            bool cancelar = false;
            for (int k = 1; k <= pages && !cancelar; ++k) {
                // A line k times 300 twips down. At the test printer's 96 dpi, that is 20 k
                // pixels, which is where printedPages looks for it.
                store.InsertLine(lineItem(0, k * 300, 1000, k * 300));
                output.pollStop(cancelar);
                // The next page is opened before pageDone, numbered k + 1.
                store.NewPage(k + 1);
                output.pageDone(cancelar);
            }
            if (output.endOfPages(cancelar) == OutputSteps::End::Done) break;
        }
    }
};

// A single 96-dpi printer that takes no copies, so the output has to repeat pages itself. Each
// test restores the system printers with useSystemPrinters when done.
talvex::printing::Printer& testPrinter()
{
    talvex::printing::PrinterInfo info;
    info.deviceName = QStringLiteral("Test printer");
    info.dpiX = info.dpiY = 96;
    info.copies = false;
    talvex::printing::Printers::configure({info});
    return talvex::printing::Printers::current();
}

std::vector<int> printedPages(const talvex::printing::Printer& printer)
{
    std::vector<int> pages;
    for (size_t i = 0; i < printer.printedPages().size(); ++i) {
        const QImage image = printer.renderPrintedPage(i);
        int page = 0;
        // The first non-white row among 20, 40 and so on up to 400 pixels, in column 10, names the
        // printed page. A page with no line reads as 0.
        for (int k = 1; k <= 20 && !page; ++k)
            if (image.pixelColor(10, k * 20) != QColor(Qt::white)) page = k;
        pages.push_back(page);
    }
    return pages;
}

}  // namespace

// The user picks pages 3 to 5 and three copies after building. Because the printer takes no
// copies, the range is printed three times over as whole runs, in one document, after one
// announcement.
TEST(OutputSteps, PrintAfterBuildingReplaysTheRangeThreeTimesOnAPrinterWithoutCopies)
{
    talvex::printing::Printer& printer = testPrinter();
    ScriptedRun run;
    run.windows.script = [](FakePreview& p) {
        p.onWait = [&p] {
            p.first = 3;
            p.last = 5;
            p.copies = 3;
            p.print = true;
        };
    };
    run.go();
    EXPECT_EQ(run.passes, 1);
    EXPECT_EQ(run.host.announcements, 1);
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printedPages(printer), (std::vector<int>{3, 4, 5, 3, 4, 5, 3, 4, 5}));
    EXPECT_EQ(run.choices.Copias, 3);  // kept from the preview
    EXPECT_FALSE(run.windows.previewLoaded());
    EXPECT_FALSE(run.windows.printProgressLoaded());
    talvex::printing::Printers::useSystemPrinters();
}

// Print is chosen once page 2 is built, with pages 1 to 4. Copies come from the report's Copias,
// which is 1, not the window's 2. The preview is unloaded once, and pages 1 to 4 print once.
TEST(OutputSteps, PrintWhileBuildingPrintsFromTheNextPageWithTheReportsCopies)
{
    talvex::printing::Printer& printer = testPrinter();
    ScriptedRun run;
    run.choices.Copias = 1;
    run.windows.script = [](FakePreview& p) {
        p.onDisplay = [&p](int32_t built) {
            if (built == 2) {
                p.first = 1;
                p.last = 4;
                p.copies = 2;  // not taken while building
                p.print = true;
            }
        };
    };
    run.go();
    EXPECT_EQ(run.host.announcements, 1);
    EXPECT_EQ(run.windows.previewUnloads, 1);
    EXPECT_EQ(printedPages(printer), (std::vector<int>{1, 2, 3, 4}));
    talvex::printing::Printers::useSystemPrinters();
}

TEST(OutputSteps, SaveWritesTheReportFileAndTouchesNoPrinter)
{
    talvex::printing::Printer& printer = testPrinter();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheques.qzv"));
    ScriptedRun run;
    // Setting the store's file name and SaveToFile, then asking to print, writes a report file
    // instead of printing. The file starts with "QZV001", and no progress window or printer
    // document appears.
    run.windows.script = [&path](FakePreview& p) {
        p.onWait = [&p, path] {
            p.store->QZVFileName = path;
            p.store->SaveToFile = true;
            p.print = true;
        };
    };
    run.go();
    EXPECT_EQ(run.windows.progressWindow, nullptr);
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_EQ(printer.documentsEnded(), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(6) == "QZV001");
    talvex::printing::Printers::useSystemPrinters();
}

TEST(OutputSteps, HostCancellingThePrintLeavesNoDocument)
{
    talvex::printing::Printer& printer = testPrinter();
    ScriptedRun run;
    run.host.cancelPrinting = true;
    // The host answers the announcement by cancelling, so the printer never starts a document.
    run.windows.script = [](FakePreview& p) { p.onWait = [&p] { p.print = true; }; };
    run.go();
    EXPECT_EQ(run.host.announcements, 1);
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_EQ(printer.documentsEnded(), 0);
    talvex::printing::Printers::useSystemPrinters();
}

TEST(OutputSteps, AnotherPrinterBuildsThePagesAgainInTheSameWindow)
{
    testPrinter();
    ScriptedRun run;
    int waits = 0;
    run.windows.script = [&waits](FakePreview& p) {
        // The first wait asks for another printer and stops, which makes endOfPages start a second
        // pass in the same loaded window. The second wait sets nothing, so the run closes without
        // printing or announcing.
        p.onWait = [&p, &waits] {
            if (++waits == 1) {
                p.printerChanged = true;
                p.stop = true;
            }  // the second wait ends with a close: no flag
        };
    };
    run.go();
    EXPECT_EQ(run.passes, 2);
    EXPECT_EQ(run.windows.previewWindow->calls.count(QStringLiteral("PrepareRun")), 2);
    EXPECT_EQ(run.windows.previewWindow->calls.count(QStringLiteral("Titulo Cheques")), 2);
    // The first pass's store is gone before the second begins: the window no longer holds it,
    // so a paint in between replays nothing.
    EXPECT_EQ(run.windows.previewWindow->storesAtPrepare, (std::vector<FlxFile*>{nullptr, nullptr}));
    EXPECT_EQ(run.host.announcements, 0);
    EXPECT_FALSE(run.windows.previewLoaded());
    talvex::printing::Printers::useSystemPrinters();
}

TEST(OutputSteps, StopWhileBuildingEndsTheRunWithThePreviewUnloaded)
{
    testPrinter();
    ScriptedRun run;
    // A stop is asked once page 3 is built. The run ends in one pass, never waits for the user,
    // and unloads the preview.
    run.windows.script = [](FakePreview& p) { p.onDisplay = [&p](int32_t built) { p.stop = built == 3; }; };
    run.go();
    EXPECT_EQ(run.passes, 1);
    EXPECT_FALSE(run.windows.previewWindow->calls.contains(QStringLiteral("WaitForUser")));
    EXPECT_FALSE(run.windows.previewLoaded());
    talvex::printing::Printers::useSystemPrinters();
}
