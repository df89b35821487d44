// The library's preview and print-progress windows, driven as a user would: clicks on the
// toolbar, Escape, the close box, the zoom entries and the page size each gives, the hatched
// unprintable bands on screen, the progress bar on the toolbar, the print-progress window's
// animation, disk sign, bar and the focus its button shows, the smallest size and a refused
// maximize, the settings written back at unload, and, end to end with a scripted user, a range printed
// to the built-in PDF printer and read back with the PDF tools (the window kept as an image).
#include "windows/OutputWindows.h"
#include "PreviewFixture.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"
#include "windows/Odometro.h"
#include "windows/OutputSteps.h"
#include "windows/frm_Impressao.h"
#include "windows/frm_Visualizar.h"
#include "windows/plm_AnmPrn.h"

#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/Forms.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/Intrinsic.h"
#include "printing/Printers.h"
#include "runtime/Settings.h"
#include "testsupport/PdfReadBack.h"
#include "win/System.h"
#include "win/SystemColors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using namespace folhara;
namespace forms = talvex::forms;
using folhara::test::lineItem;
using folhara::test::PreviewFixture;
using folhara::test::textItem;

// The fixture's prepare() leaves a preview whose counter reads "1/5", so five finished pages are
// shown. The test walks the toolbar to both ends. Back is disabled on page 1 and Next on page 5.
// First and Last are enabled on a middle page. The window caption follows core.caption().
TEST_F(PreviewFixture, ToolbarButtonsPageThroughTheFinishedPages)
{
    PreviewCore& core = prepare();
    auto& counter = form().control<forms::Label>(u"lbl_Page");
    EXPECT_EQ(counter.Caption(), QStringLiteral("1/5"));
    EXPECT_FALSE(form().control(u"cmd_Volta").Enabled());
    click(u"cmd_Continua");
    click(u"cmd_Continua");
    EXPECT_EQ(counter.Caption(), QStringLiteral("3/5"));
    EXPECT_TRUE(form().control(u"cmd_Primeira").Enabled() && form().control(u"cmd_Ultima").Enabled());
    click(u"cmd_Ultima");
    EXPECT_EQ(core.currentPage(), 5);
    EXPECT_FALSE(form().control(u"cmd_Continua").Enabled());
    click(u"cmd_Primeira");
    EXPECT_EQ(counter.Caption(), QStringLiteral("1/5"));
    EXPECT_EQ(form().Caption(), core.caption());
}

TEST_F(PreviewFixture, EscapeAndTheCloseBoxBecomeAStop)
{
    PreviewCore& core = prepare();
    // Escape is pressed while the copies box holds the focus, so the key must reach the window
    // itself and not only the focused box.
    forms::testing::showActive(form());
    form().control(u"txt_Copias").SetFocus();
    forms::testing::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(core.StopRequested());
    // The stop also releases the core's wait, so the run behind the window can go on.
    EXPECT_TRUE(core.waitReleased());
    // A close from the window's box is refused rather than unloading the form. The form is still
    // loaded after the events settle.
    form().window()->close();
    forms::testing::settle();
    EXPECT_TRUE(forms::Forms::isLoaded<frm_Visualizar>());  // the user's close is refused
}

TEST_F(PreviewFixture, TypedRangeAndCopiesReachTheRun)
{
    PreviewCore& core = prepare();
    forms::testing::showActive(form());
    // Index 0 of the txt_PageSel pair is the first page of the range and index 1 is the last page,
    // as FirstPageToPrint and LastPageToPrint show.
    form().control(u"txt_PageSel", 0).SetFocus();
    forms::testing::typeText(QStringLiteral("2"));
    form().control(u"txt_PageSel", 1).SetFocus();
    forms::testing::typeText(QStringLiteral("4"));
    form().control(u"txt_Copias").SetFocus();
    forms::testing::typeText(QStringLiteral("0.4"));  // replaces the selected "1"
    EXPECT_EQ(core.FirstPageToPrint(), 2);
    EXPECT_EQ(core.LastPageToPrint(), 4);
    // A typed copies value of 0.4 is expected to come out as one copy.
    EXPECT_EQ(core.CopiesToPrint(), 1);
    click(u"cmd_Imprimir");
    EXPECT_TRUE(core.PrintRequested());
}

TEST_F(PreviewFixture, MinimumSizeRefusedMaximizeAndSettingsWrittenBack)
{
    PreviewCore& core = prepare();
    // 5000 x 3000 twips is below the window's minimum, so the size must be raised to at least
    // kMinWidthTwips by kMinHeightTwips.
    form().Move(0, 0, 5000, 3000);
    forms::testing::settle();
    EXPECT_GE(form().Width(), preview::kMinWidthTwips);
    EXPECT_GE(form().Height(), preview::kMinHeightTwips);
    // State 2 is the maximize request from the test's name. WindowState still reads 0 after the
    // events settle.
    form().setWindowState(2);
    forms::testing::settle();
    EXPECT_EQ(form().WindowState(), 0);
    auto& zoom = form().control<forms::ComboBox>(u"cmb_Zoom");
    zoom.setListIndex(4);  // 150%
    // A4 at 96 dpi is 794 x 1123 pixels. At 150%, 794 becomes 1191, and 1123 x 1.5 = 1684.5 comes
    // out as 1684. The page is then wider than the window, so the horizontal bar appears.
    EXPECT_EQ(core.pageSurface().pixelSize(), QSize(1191, 1684));
    EXPECT_TRUE(form().control(u"hsc_Move").Visible());
    talvex::test::saveImage(forms::testing::render(form()), QStringLiteral("folhara-preview-150.png"));
    // The bounds are taken before the unload because the form is gone afterwards. unloadPreview
    // writes the zoom entry index ("4") and the width under folhara/preview.
    const QRect bounds(form().Left(), form().Top(), form().Width(), form().Height());
    OutputWindows::library().unloadPreview();
    EXPECT_EQ(talvex::runtime::GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("zoom")),
              QStringLiteral("4"));
    EXPECT_EQ(
        talvex::runtime::GetSetting(QStringLiteral("folhara"), QStringLiteral("preview"), QStringLiteral("width")),
        QString::number(bounds.width()));
}

TEST_F(PreviewFixture, ZoomEntriesSizeThePageOfAnA4Sheet)
{
    prepare();
    auto& zoom = form().control<forms::ComboBox>(u"cmb_Zoom");
    // The page is the pic_Visualizar widget, and its size is read in pixels. The form's twips are
    // divided by 15 to get pixels at this screen's scale.
    QWidget* page = form().control(u"pic_Visualizar").widget();
    // "Pg." fits the sheet's width into the window beside the vertical bar, 12 pixels each side.
    const int fitWidth = form().ScaleWidth() / 15 - 2 * 12 - form().control(u"vsc_Move").Width() / 15;
    // The fitted height keeps the A4 ratio of 1123 to 794.
    const int fitHeight = int(std::nearbyint(1123.0 / 794.0 * fitWidth));
    // The entries from an A4 sheet of 794 x 1123 pixels: 0 is 50% (397 x 561.5, shown as 562), 1
    // is 75% (595.5 x 842.25, shown as 596 x 842), 5 is 200%, 6 fits the width, and 2 is 100%. The
    // halves go to the even neighbour, as 1684.5 did at 150%.
    const std::pair<int, QSize> cases[] = {
        {0, {397, 562}}, {1, {596, 842}}, {5, {1588, 2246}}, {6, {fitWidth, fitHeight}}, {2, {794, 1123}}};
    for (const auto& [entry, size] : cases) {
        zoom.setListIndex(entry);
        forms::testing::settle();
        EXPECT_EQ(page->size(), size) << zoom.List(entry).toStdString();
        // The frame shape is 2 pixels wider than the page, one pixel of line on each side.
        EXPECT_EQ(form().control(u"shp_Visualizar").Width() / 15, size.width() + 2) << "the frame line around it";
    }
}

TEST_F(PreviewFixture, PageOnScreenShowsTheHatchedMargins)
{
    prepare();
    form().control<forms::ComboBox>(u"cmb_Zoom").setListIndex(0);  // 50%: the whole sheet on screen
    forms::testing::showActive(form());
    const QImage window = forms::testing::render(form());
    talvex::test::saveImage(window, QStringLiteral("folhara-preview-margins.png"));
    // The page as the window shows it: 397 x 562 pixels, the unprintable bands 10 pixels wide.
    QWidget* pageWidget = form().control(u"pic_Visualizar").widget();
    // The page's top-left corner is mapped into the rendered window, so the crop below holds the
    // page alone.
    const QPoint origin = pageWidget->mapTo(pageWidget->window(), QPoint(0, 0));
    const QImage shown = window.copy(QRect(origin, QSize(397, 562)));
    constexpr QRgb kHatch = 0xFFE0E0FFu;
    const auto hatched = [&](const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += (shown.pixel(x, y) | 0xFF000000u) == kHatch;
        return n;
    };
    // At 50% the bands are 10 pixels wide. Each sample is 8 pixels deep and lies inside its band.
    // More than 50 of its 800 pixels must be hatch colour, since the hatch alternates with white
    // paper.
    const std::pair<const char*, QRect> bands[] = {{"left", QRect(0, 100, 8, 100)},
                                                   {"right", QRect(389, 100, 8, 100)},
                                                   {"top", QRect(100, 0, 100, 8)},
                                                   {"bottom", QRect(100, 554, 100, 8)}};
    for (const auto& [side, band] : bands) EXPECT_GT(hatched(band), 50) << side;
    EXPECT_EQ(hatched(QRect(50, 50, 100, 100)), 0) << "the printable area is white";
    EXPECT_EQ(shown.pixelColor(45, 30), QColor(Qt::black));  // page 1's line, at half its place
}

TEST_F(PreviewFixture, PageIsReplayedOntoThePagePictureItself)
{
    PreviewCore& core = prepare();
    // Entry 2 is 100%. At that zoom the unprintable bands are 20 pixels wide, so x 19 is the last
    // hatched column.
    form().control<forms::ComboBox>(u"cmb_Zoom").setListIndex(2);
    forms::testing::showActive(form());
    auto& picture = form().control<forms::PictureBox>(u"pic_Visualizar");
    EXPECT_FALSE(picture.AutoRedraw()) << "the page is replayed whenever the picture is painted afresh";
    // The background: white paper, the hatched bands and the printable area's line, no page.
    EXPECT_EQ(picture.Picture().pixel(19, 500) | 0xFF000000u, 0xFFE0E0FFu);
    EXPECT_EQ(picture.Picture().pixelColor(90, 60), QColor(Qt::white));
    // What the picture shows: page 1's line, 60 pixels down, over that background.
    EXPECT_EQ(picture.Image().pixelColor(90, 60), QColor(Qt::black));
    EXPECT_EQ(picture.Image().pixel(19, 500) | 0xFF000000u, 0xFFE0E0FFu);
    // Covered and uncovered, the picture keeps what it shows without a replay.
    const int replays = core.replays();
    (void)form().window()->grab();
    picture.widget()->update();
    forms::testing::settle();
    EXPECT_EQ(core.replays(), replays);
    // The next page is replayed once, onto the same picture: its line lies 80 pixels down.
    click(u"cmd_Continua");
    // Next replays exactly once. Page 1's line at y 60 is white again, so the picture is cleared
    // to its background before page 2 is replayed.
    EXPECT_EQ(core.replays(), replays + 1);
    EXPECT_EQ(picture.Image().pixelColor(90, 80), QColor(Qt::black));
    EXPECT_EQ(picture.Image().pixelColor(90, 60), QColor(Qt::white));
}

TEST(PreviewWindow, ToolbarLabelsShowTheirWholeTextInEveryLanguage)
{
    // Languages 0 to 3 are tried in turn. Each round loads the preview again, sets the language,
    // and checks each label's text against the width of its contents rectangle. The unload at the
    // end lets the next language start from a fresh form.
    for (int16_t language = 0; language <= 3; ++language) {
        PreviewWindow& w = OutputWindows::library().preview();
        w.setLinguaInterface(language);
        auto& form = forms::Forms::get<frm_Visualizar>();
        forms::testing::showActive(form);
        for (const char16_t* name : {u"lbl_Pagina", u"lbl_Ate", u"lbl_Copias", u"lbl_Impressora"}) {
            QWidget* label = form.control(QStringView(name)).widget();
            const QString text = form.control<forms::Label>(QStringView(name)).Caption();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width())
                << text.toStdString() << " in language " << language;
        }
        OutputWindows::library().unloadPreview();
    }
}

TEST_F(PreviewFixture, ProgressBarOnTheToolbarShowsTheRunsProgress)
{
    PreviewCore& core = prepare();
    // The first argument picks what is set: 0 sets the maximum to 10, and 1 sets the value to 4.
    // That gives 4/10, shown as "40%".
    core.ShowProgress(0, 10);
    core.ShowProgress(1, 4);
    auto& bar = form().control(u"pnl_Odometro");
    // The cast succeeds only if the toolbar's pnl_Odometro control holds an Odometro object.
    auto* odometro = dynamic_cast<Odometro*>(bar.object().get());
    ASSERT_NE(odometro, nullptr) << "the library's own bar, placed by class name";
    EXPECT_EQ(odometro->Max(), 10);
    EXPECT_EQ(odometro->Value(), 4);
    EXPECT_EQ(odometro->shownText(), QStringLiteral("40%"));
    // It reaches the toolbar's right edge, 60 twips short.
    EXPECT_EQ(bar.Left() + bar.Width(), form().control(u"pnl_Barra").Width() - 60);
    forms::testing::showActive(form());
    const QImage window = forms::testing::render(form());
    const QPoint at = bar.widget()->mapTo(bar.widget()->window(), QPoint(0, 0));
    // The sample row is 2 pixels above the bar's lower edge, so it lies inside the fill and not on
    // the border.
    const int width = bar.widget()->width(), bottom = at.y() + bar.widget()->height() - 2;
    const QRgb highlight = talvex::win::toQRgb(talvex::win::syscolor::Highlight) | 0xFF000000u;
    // The pixel at 1/5 of the width (20%) lies inside the 40% fill. The pixel at 4/5 (80%) lies
    // beyond it.
    EXPECT_EQ(window.pixel(at.x() + width / 5, bottom) | 0xFF000000u, highlight) << "the filled part";
    EXPECT_NE(window.pixel(at.x() + width * 4 / 5, bottom) | 0xFF000000u, highlight) << "the rest";
}

TEST(PrintProgressWindow, AnimationDiskSignAndBarWhileAReportFileIsWritten)
{
    // The store holds three complete pages and is marked to be saved into a .qzv file in a
    // temporary folder. This makes NextStep write a report file.
    QTemporaryDir dir;
    FlxFile store;
    for (int k = 1; k <= 3; ++k) {
        store.InsertText(textItem(600, 600, QStringLiteral("Pagina %1").arg(k)));
        store.NewPage(k + 1);
    }
    store.QZVFileName = dir.filePath(QStringLiteral("relatorio.qzv"));
    store.SaveToFile = true;
    PrintProgressWindow& w = OutputWindows::library().printProgress();
    auto& form = forms::Forms::get<frm_Impressao>();
    // dynamic_pointer_cast yields null unless the placed controls are the library's plm_AnmPrn and
    // Odometro.
    const auto animation = std::dynamic_pointer_cast<plm_AnmPrn>(form.control(u"Anm_Impressora").object());
    const auto bar = std::dynamic_pointer_cast<Odometro>(form.control(u"pnl_Odometro").object());
    ASSERT_TRUE(animation && bar) << "the library's own controls, placed by class name";
    EXPECT_FALSE(animation->Animar()) << "still until the window is active";
    w.setCaption(store.QZVFileName);
    w.setTitulo(QStringLiteral("Cheques recebidos"));
    w.ShowProgress(0, 40);
    // The bar's value is expected to read 10 after the second call.
    w.ShowProgress(4, 10);
    EXPECT_EQ(bar->Value(), 10);
    // The first page and the store are handed over before the window is shown and NextStep runs.
    w.output().SetFirstPage(1);
    w.output().SetPageStore(&store);
    forms::testing::showActive(form);
    EXPECT_TRUE(animation->Animar()) << "the window became active";
    EXPECT_FALSE(animation->comDisco());
    // The disk sign appears only once NextStep starts writing the report file. The bar is then
    // full.
    EXPECT_TRUE(w.output().NextStep());
    EXPECT_TRUE(animation->comDisco()) << "a report file is being written";
    EXPECT_EQ(bar->Value(), bar->Max()) << "the bar shows full while the pages go out";
    talvex::test::saveImage(forms::testing::render(form), QStringLiteral("folhara-print-progress.png"));
    // The animation sits at its design place, 32 pixels square.
    EXPECT_EQ(form.control(u"Anm_Impressora").widget()->geometry(), QRect(5, 41, 32, 32));
    // Unloading the window stops the animation, and the written file stays on disk.
    OutputWindows::library().unloadPrintProgress();
    EXPECT_FALSE(animation->Animar()) << "stopped when the window unloads";
    EXPECT_TRUE(QFile::exists(store.QZVFileName));
}

TEST(PrintProgressWindow, LanguageAndMessageOnItsControls)
{
    PrintProgressWindow& w = OutputWindows::library().printProgress();
    // Language 2 gives the Spanish caption and tooltip. The message prefix is kept in the label's
    // Tag.
    w.setLinguaInterface(2);
    auto& form = forms::Forms::get<frm_Impressao>();
    EXPECT_EQ(form.control<forms::CommandButton>(u"cmd_Cancela").Caption(), QStringLiteral("Cancelar"));
    EXPECT_EQ(form.control(u"cmd_Cancela").ToolTipText(), QStringLiteral("Cancela la Impresión"));
    EXPECT_EQ(form.control(u"lbl_Msg").Tag(), QStringLiteral("A Imprimir... Página "));
    forms::testing::showActive(form);
    // Escape on the shown window becomes a cancel request on its output.
    forms::testing::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(w.output().CancelRequested());
    OutputWindows::library().unloadPrintProgress();
    EXPECT_FALSE(forms::Forms::isLoaded<frm_Impressao>());
}

TEST(PrintProgressWindow, TheCancelButtonShowsTheFocusItHolds)
{
    OutputWindows::library().printProgress();
    auto& form = forms::Forms::get<frm_Impressao>();
    forms::testing::showActive(form);
    QWidget* button = form.control(u"cmd_Cancela").widget();
    // The cancel button is the window's only control, so it must hold the focus once the window is
    // active.
    ASSERT_EQ(forms::testing::focused(), button) << "the window's only control";
    // Pixels of the button in the style's focus colour, the highlight's blue.
    auto bluePixels = [&] {
        const QImage window = forms::testing::render(form);
        const QRect r(button->mapTo(form.window(), QPoint()), button->size());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = window.pixelColor(x, y);
                // A pixel counts when its blue exceeds its red by more than 40.
                n += c.blue() - c.red() > 40;
            }
        return n;
    };
    EXPECT_GT(bluePixels(), 0) << "the focus came with the window, not by a key";
    button->clearFocus();
    // After clearFocus no such pixels remain. This shows that all the blue came from the focus
    // cue.
    EXPECT_EQ(bluePixels(), 0);
    OutputWindows::library().unloadPrintProgress();
}

namespace {

// The host counts how often the run announces printing, and answers false to both questions. The
// test expects one announcement for the whole run.
struct Host : RunOutputHost {
    int announcements = 0;
    bool announcePrinting() override
    {
        ++announcements;
        return false;
    }
    bool applyCopies() override { return false; }
};

}  // namespace

TEST(OutputEndToEnd, ScriptedUserPrintsARangeToPdf)
{
    // The test is skipped when the PDF tools used to read the output back are not installed.
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    talvex::printing::PrinterInfo info;
    info.kind = talvex::printing::PrinterInfo::Kind::Pdf;
    info.deviceName = talvex::printing::Printers::pdfPrinterName();
    info.dpiX = info.dpiY = 96;
    info.copies = false;
    talvex::printing::Printers::configure({info});
    // The save dialog is replaced by a provider that fills in the temporary PDF path without
    // showing anything.
    talvex::win::seam::setSaveDialogProvider([&pdf](talvex::win::OPENFILENAMEA& ofn) {
        ofn.file = pdf;
        return true;
    });
    Host host;
    RunChoices choices;
    {
        // The inner block ends the OutputSteps and its store before the hooks are restored and the
        // PDF is read.
        OutputSteps output(host, choices);
        FlxFile store;
        PassSettings settings;
        settings.Titulo = QStringLiteral("Cheques recebidos");
        // 794 x 1123 pixels times 15 twips per pixel is an A4 sheet at 96 dpi. The 300-twip
        // margins are 20 pixels each.
        settings.sheetWidth = 794 * 15;
        settings.sheetHeight = 1123 * 15;
        settings.offsetLeft = settings.offsetTop = settings.unprintableRight = settings.unprintableBottom = 300;
        output.beginPass(settings, store);
        bool cancelar = false;
        for (int k = 1; k <= 6; ++k) {
            store.InsertText(textItem(600, 600, QStringLiteral("Pagina %1").arg(k)));
            store.NewPage(k + 1);
            // Each page is made complete with NewPage before pageDone is called for it.
            output.pageDone(cancelar);
        }
        auto& form = forms::Forms::get<frm_Visualizar>();
        EXPECT_EQ(form.Caption(), QStringLiteral("Cheques recebidos -> PDF"));
        // The user types the range and presses Print while the run waits.
        QTimer::singleShot(50, [&form] {
            talvex::test::saveImage(forms::testing::render(form), QStringLiteral("folhara-preview-window.png"));
            form.control<forms::TextBox>(u"txt_PageSel", 0).setText(QStringLiteral("3"));
            form.control<forms::TextBox>(u"txt_PageSel", 1).setText(QStringLiteral("5"));
            QTest::mouseClick(form.control(u"cmd_Imprimir").widget(), Qt::LeftButton);
        });
        // endOfPages returns Done only after the print. The preview window is unloaded by then.
        EXPECT_EQ(output.endOfPages(cancelar), OutputSteps::End::Done);
        EXPECT_FALSE(forms::Forms::isLoaded<frm_Visualizar>());
    }
    talvex::win::seam::setSaveDialogProvider({});
    talvex::printing::Printers::useSystemPrinters();
    EXPECT_EQ(host.announcements, 1);
    const QString text = talvex::test::pdfText(pdf);
    // pdftotext ends each page with a form feed, so three form feeds mean three pages. Those are
    // pages 3, 4 and 5 of the six.
    EXPECT_EQ(text.count(u'\f'), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 3")) && text.contains(QStringLiteral("Pagina 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("Pagina 2")) || text.contains(QStringLiteral("Pagina 6")));
    talvex::test::saveImage(talvex::test::pdfPageImage(pdf, 1, 48), QStringLiteral("folhara-preview-pdf-page1.png"));
}
