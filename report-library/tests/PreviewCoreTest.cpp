// The preview's state and rules without its window: the fields the run reads, the progress
// operations, page navigation and the counter, the language texts, the close that becomes a
// stop, the printer choice, saving, the stored settings, and the page picture rendered with
// its hatched margin bands at two zooms.
#include "windows/PreviewCore.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"

#include "TestOutput.h"
#include "printing/Printers.h"
#include "runtime/Settings.h"
#include "win/System.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::lineItem;

namespace {

constexpr QRgb kHatch = 0xFFE0E0FF;  // red 224, green 224, blue 255
// An A4 sheet of 794 x 1123 pixels with 300-twip (20-pixel) unprintable margins.
constexpr double kSheetW = 794 * 15, kSheetH = 1123 * 15, kMargin = 300;

// Gives each of the first pages one horizontal line, with page k's line at y = 600 + 300k twips.
// At 15 twips per pixel, page 1's line lies 60 pixels down and runs from 40 to 140 pixels across.
void fillInsideMargins(FlxFile& store, int pages)
{
    for (int k = 1; k <= pages; ++k) {
        // A line 100 pixels long, 40 + 20 k pixels down, 40 pixels from the left edge.
        store.InsertLine(lineItem(600, 600 + k * 300, 2100, 600 + k * 300));
        // NewPage(k + 1) completes page k, so after the loop pages 1 to pages are finished.
        store.NewPage(k + 1);
    }
}

// store is declared before core, so it is built first and destroyed after core, which holds a
// pointer to it. The constructor sizes the sheet before the margins are given, then attaches the
// store and lays out the page.
struct Prepared {
    FlxFile store;
    PreviewCore core;
    explicit Prepared(int pages = 5)
    {
        fillInsideMargins(store, pages);
        core.sizePageToSheet(kSheetW, kSheetH);
        core.PrepareRun(kMargin, kMargin, kMargin, kMargin, 0, 0, 1);
        core.SetPageStore(&store);
        core.layoutPage(QSize(1000, 700), 50, 16, 16);
    }
};

// Counts pixels over an inclusive rectangle, since QRect's right() and bottom() are inclusive:
// QRect(0, 200, 18, 200) covers x 0..17. ORing in 0xFF000000 forces full alpha, so only RGB is
// compared with the opaque colour.
int count(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == colour;
    return n;
}

}  // namespace

TEST(PreviewCore, PrepareRunFillsTheRangeAndCopies)
{
    struct Case {
        int32_t first, last;
        int16_t copies;
        const char *from, *to, *copiesText;
    };
    // A first page of 0 leaves both range fields empty. The reversed range 5..2 is shown as 2..5,
    // and copies of 0 or -4 show as "1".
    const Case cases[] = {
        {0, 7, 1, "", "", "1"}, {5, 2, 0, "2", "5", "1"}, {3, 3, -4, "3", "3", "1"}, {2, 9, 3, "2", "9", "3"}};
    for (const Case& c : cases) {
        PreviewCore core;
        core.PrepareRun(0, 0, 0, 0, c.first, c.last, c.copies);
        EXPECT_EQ(core.rangeField(0), QString::fromLatin1(c.from));
        EXPECT_EQ(core.rangeField(1), QString::fromLatin1(c.to));
        EXPECT_EQ(core.copiesField(), QString::fromLatin1(c.copiesText));
        // Save stays off and the page counter is empty right after PrepareRun.
        EXPECT_FALSE(core.saveEnabled());
        EXPECT_TRUE(core.pageCounter().isEmpty());
    }
}

TEST(PreviewCore, CopiesBelowOneReadAsOne)
{
    PreviewCore core;
    // The copies text is read by its leading number: "3 copias" gives 3 and "2.5" is cut to 2.
    // Empty, negative and below-one values all give 1.
    const std::pair<const char*, int> cases[] = {{"3", 3}, {"3 copias", 3}, {"2.5", 2}, {"", 1}, {"-2", 1}, {"0.4", 1}};
    for (const auto& [text, copies] : cases) {
        core.setCopiesField(QString::fromLatin1(text));
        EXPECT_EQ(core.CopiesToPrint(), copies) << text;
    }
    // Range fields use the same leading-number read: "12abc" gives 12 and empty gives 0.
    core.setRangeField(0, QStringLiteral("12abc"));
    core.setRangeField(1, QString());
    EXPECT_EQ(core.FirstPageToPrint(), 12);
    EXPECT_EQ(core.LastPageToPrint(), 0);
}

TEST(PreviewCore, ProgressOperations)
{
    PreviewCore core;
    // ShowProgress(0, n) sets the maximum to n, and ShowProgress(1, n) adds n, clamped at the
    // maximum. That gives 4, 8, then 12 clipped to 10.
    core.ShowProgress(0, 10);
    std::vector<double> values;
    for (int i = 0; i < 3; ++i) {
        core.ShowProgress(1, 4);
        values.push_back(core.progress().value());
    }
    EXPECT_EQ(values, (std::vector<double>{4, 8, 10}));
    // Operation 4 sets the value to 7 and operation 3 raises the maximum to 20, which leaves the
    // value at 7.
    core.ShowProgress(4, 7);
    core.ShowProgress(3, 20);
    EXPECT_EQ(core.progress().max(), 20);
    EXPECT_EQ(core.progress().value(), 7);
    core.ShowProgress(9, 1);  // unknown: nothing
    EXPECT_EQ(core.progress().value(), 7);
}

TEST(PreviewCore, NavigationMovesAmongFinishedPagesAndReplaysOnlyOnAChange)
{
    Prepared p(5);
    PreviewCore& core = p.core;
    // replays() counts how often a page was drawn from the store, so it is compared against its
    // starting value.
    const int before = core.replays();
    // The first display renders page 1, and the counter reads current page over finished pages.
    EXPECT_TRUE(core.UpdatePageDisplay());
    EXPECT_EQ(core.pageCounter(), QStringLiteral("1/5"));
    EXPECT_EQ(core.replays(), before + 1);
    // Back is off on page 1, and forward is on while later finished pages exist.
    EXPECT_FALSE(core.backEnabled());
    EXPECT_TRUE(core.forwardEnabled());
    core.UpdatePageDisplay();  // the same page: no replay
    EXPECT_EQ(core.replays(), before + 1);
    core.previousPage();  // on page 1: nothing
    EXPECT_EQ(core.currentPage(), 1);
    core.nextPage();
    EXPECT_EQ(core.pageCounter(), QStringLiteral("2/5"));
    EXPECT_TRUE(core.backEnabled() && core.forwardEnabled());
    // lastPage goes to page 5, the last finished one, where nextPage has nothing to move to.
    core.lastPage();
    core.nextPage();  // on the last page: nothing
    EXPECT_EQ(core.pageCounter(), QStringLiteral("5/5"));
    EXPECT_FALSE(core.forwardEnabled());
    core.firstPage();
    EXPECT_EQ(core.currentPage(), 1);
}

TEST(PreviewCore, LanguagesChangeOnlyTheirCells)
{
    PreviewCore spanish;
    spanish.setLinguaInterface(2);
    EXPECT_EQ(spanish.text(QStringLiteral("cmd_Salvar"), QStringLiteral("ToolTipText")),
              QStringLiteral("Salvar en Archivo"));
    EXPECT_EQ(spanish.text(QStringLiteral("cmd_Imprimir"), QStringLiteral("ToolTipText")), QStringLiteral("Imprimir"));
    EXPECT_EQ(spanish.text(QStringLiteral("lbl_Impressora"), QStringLiteral("Caption")), QStringLiteral("Impresora:"));
    EXPECT_EQ(spanish.text(QStringLiteral("lbl_Ate"), QStringLiteral("Caption")), QStringLiteral("a"));
    EXPECT_EQ(spanish.fileTypeText(), QStringLiteral("Archivos de informe"));
    PreviewCore english;
    // The zoom is chosen before the language switch. The list is rebuilt with the new labels, but
    // index 6 stays selected.
    english.selectZoom(6);
    english.setLinguaInterface(1);
    EXPECT_EQ(english.zoomEntries().last(), QStringLiteral("Fit"));
    EXPECT_EQ(english.zoomIndex(), 6);  // the selection stays
    PreviewCore french;
    french.setLinguaInterface(3);
    EXPECT_EQ(french.text(QStringLiteral("lbl_Ate"), QStringLiteral("Caption")), QStringLiteral("à"));
    EXPECT_EQ(french.zoomEntries().last(), QStringLiteral("Pg."));
    PreviewCore none;
    // An unknown language number leaves the file-type text empty, while control texts keep their
    // defaults, as cmd_Volta's tooltip shows.
    none.setLinguaInterface(7);
    EXPECT_TRUE(none.fileTypeText().isEmpty());
    EXPECT_EQ(none.text(QStringLiteral("cmd_Volta"), QStringLiteral("ToolTipText")), QStringLiteral("Página anterior"));
}

TEST(PreviewCore, UserCloseBecomesAStopAndReleasesTheWait)
{
    PreviewCore core;
    int turns = 0;
    // WaitForUser calls processEvents on each turn of its loop, and the third turn simulates a
    // close.
    core.processEvents = [&] {
        if (++turns == 3) {
            // The close made while waiting is refused. It turns into a stop, which ends the wait
            // after exactly three turns and enables saving.
            EXPECT_FALSE(core.queryClose(false));
        }
    };
    core.WaitForUser();
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(core.StopRequested());
    EXPECT_TRUE(core.saveEnabled());
    EXPECT_FALSE(core.PrintRequested());
    // Once stopped, the same query with true is allowed.
    EXPECT_TRUE(core.queryClose(true));
}

TEST(PreviewCore, PrinterChoiceSwitchesThePrinterOnlyForAnotherOne)
{
    talvex::printing::PrinterInfo a, b;
    a.deviceName = QStringLiteral("First");
    b.deviceName = QStringLiteral("Second");
    // configure replaces the printer list with two fakes. useSystemPrinters at the end restores
    // the real list for later tests.
    talvex::printing::Printers::configure({a, b});
    PreviewCore core;
    EXPECT_EQ(core.printerEntries(), QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(core.printerSelected(), 0);
    // Choosing the already selected entry changes nothing.
    core.choosePrinter(0);
    EXPECT_FALSE(core.PrinterChanged() || core.StopRequested());
    // Choosing another printer marks the change, requests a stop, releases the wait and makes that
    // printer current.
    core.choosePrinter(1);
    EXPECT_TRUE(core.PrinterChanged() && core.StopRequested() && core.waitReleased());
    EXPECT_EQ(talvex::printing::Printers::current().deviceName(), QStringLiteral("Second"));
    core.setTitulo(QStringLiteral("Cheques"));
    // The caption is the title, " -> ", then the current printer's name.
    EXPECT_EQ(core.caption(), QStringLiteral("Cheques -> Second"));
    talvex::printing::Printers::useSystemPrinters();
}

TEST(PreviewCore, SaveAsksForTheFinalNameFirstAndACancelChangesNothing)
{
    Prepared p(2);
    p.core.setLinguaInterface(2);
    p.store.QZVFileName = QStringLiteral("Cheques");
    QString filter, folder;
    // The seam replaces the save dialog. Returning false acts as a cancel, and the filter and
    // starting folder are captured.
    talvex::win::seam::setSaveDialogProvider([&](talvex::win::OPENFILENAMEA& ofn) {
        filter = ofn.filter;
        folder = ofn.initialDir;
        return false;
    });
    p.core.saveToFile();
    EXPECT_FALSE(p.store.SaveToFile);
    EXPECT_FALSE(p.core.PrintRequested());
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Archivos de informe (*.qzv)")));
    // The report's name is proposed in the user's documents (or home) folder, as the PDF's is.
    EXPECT_EQ(folder, talvex::win::userDocumentsFolder());
    EXPECT_NE(folder, QDir::currentPath());
    talvex::win::seam::setSaveDialogProvider([](talvex::win::OPENFILENAMEA& ofn) {
        // The chosen name has no extension, so saveToFile appends ".qzv".
        ofn.file = QStringLiteral("/tmp/relatorio");
        return true;
    });
    p.core.saveToFile();
    // An empty provider restores the default dialog for later tests.
    talvex::win::seam::setSaveDialogProvider({});
    EXPECT_TRUE(p.store.SaveToFile);
    EXPECT_EQ(p.store.QZVFileName, QStringLiteral("/tmp/relatorio.qzv"));
    EXPECT_TRUE(p.core.PrintRequested() && p.core.waitReleased());
}

TEST(PreviewCore, SettingsStoredAtUnloadAndReadAtLoad)
{
    using talvex::runtime::GetSetting;
    using talvex::runtime::SaveSetting;
    const QSize screen(1920 * 15, 1080 * 15);
    // The zoom is set to 1 first, so reading back 4 proves storeSettings wrote it.
    SaveSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom"), QStringLiteral("1"));
    {
        PreviewCore core;
        core.selectZoom(4);
        core.storeSettings(QRect(150, 300, 9000, 6000));
    }
    EXPECT_EQ(GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom")),
              QStringLiteral("4"));
    // The saved rectangle, in twips, comes back unchanged when it fits a 1920 × 1080 pixel screen.
    EXPECT_EQ(PreviewCore::storedPlacement(screen), QRect(150, 300, 9000, 6000));
    EXPECT_EQ(PreviewCore::storedZoom(), 4);
    // left 150 + width 28651 = 28801, one past the screen's 28800, so storedPlacement returns an
    // invalid rectangle.
    SaveSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("width"),
                QString::number(1920 * 15 - 149));  // one twip past the screen's edge
    EXPECT_FALSE(PreviewCore::storedPlacement(screen).isValid());
}

TEST(PreviewCore, PageShowsHatchedMarginsAndTheReplayAtEachZoom)
{
    Prepared p(3);
    // Index 2 is 100% and index 0 is 50%.
    p.core.selectZoom(2);  // 100%
    p.core.UpdatePageDisplay();
    const QImage full = p.core.pageSurface().image();
    talvex::test::saveImage(full, QStringLiteral("folhara-preview-page.png"));
    // 794 × 1123 is the sheet in twips divided by 15.
    ASSERT_EQ(full.size(), QSize(794, 1123));
    // The unprintable bands (20 pixels) are hatched; the printable area is white.
    EXPECT_GT(count(full, QRect(0, 200, 18, 200), kHatch), 200);
    EXPECT_GT(count(full, QRect(776, 200, 18, 200), kHatch), 200);
    EXPECT_GT(count(full, QRect(200, 0, 200, 18), kHatch), 200);
    EXPECT_EQ(count(full, QRect(100, 100, 200, 200), kHatch), 0);
    // The line around the printable area.
    EXPECT_EQ(full.pixel(19, 500) | 0xFF000000u, kHatch);
    EXPECT_EQ(full.pixel(400, 19) | 0xFF000000u, kHatch);
    // Page 1's line: 60 pixels down, 40 to 140 across.
    EXPECT_EQ(full.pixelColor(90, 60), QColor(Qt::black));
    EXPECT_EQ(full.pixelColor(90, 80), QColor(Qt::white));
    // At 50% everything lands at half the place.
    p.core.selectZoom(0);
    const QImage half = p.core.pageSurface().image();
    // 794 / 2 = 397, and 1123 / 2 = 561.5, which rounds up to 562.
    ASSERT_EQ(half.size(), QSize(397, 562));
    // (90, 60) halves to (45, 30).
    EXPECT_EQ(half.pixelColor(45, 30), QColor(Qt::black));
    // The band is now 10 pixels wide, so an 8 × 100 sample stays inside it.
    EXPECT_GT(count(half, QRect(0, 100, 8, 100), kHatch), 50);
    EXPECT_EQ(count(half, QRect(50, 50, 100, 100), kHatch), 0);
}
