// What a report run does with its pages, end to end through the library's own windows with a
// scripted user: a ten-page report (one record a page) previewed and then printed to the PDF
// printer (a range and copies the printer cannot make, read back with the PDF tools), Print
// pressed while the pages are still being built, a report file saved and read back byte for
// byte, a save cancelled in the progress window, another printer chosen in the preview, and a
// wrapped field's lines inside its box on the PDF.
#include "QzvReader.h"
#include "RunFixture.h"
#include "ScriptedUser.h"
#include "windows/frm_Visualizar.h"

#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/controls/Intrinsic.h"
#include "printing/Printers.h"
#include "testsupport/PdfReadBack.h"
#include "win/System.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;
namespace forms = talvex::forms;
namespace printing = talvex::printing;

namespace {

constexpr int kPages = 10;

// The report: one record a page, its number printed near the top.
void onePagePerRecord(RunHost& host)
{
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 15000);
    host.field("Numero", detail, 600, 600,
               {{"Campo", QStringLiteral("numero")}, {"Font", Variant(ObjectRef(arial(14)))}});
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(kPages))));
}

// The built-in PDF printer, without copies of its own, writing to `path`.
void usePdfPrinter(const QString& path, int dpi = 96)
{
    printing::PrinterInfo pdf;
    pdf.kind = printing::PrinterInfo::Kind::Pdf;
    pdf.deviceName = printing::Printers::pdfPrinterName();
    pdf.dpiX = pdf.dpiY = dpi;
    pdf.copies = false;
    printing::Printers::configure({pdf});
    talvex::win::seam::setSaveDialogProvider([path](talvex::win::OPENFILENAMEA& ofn) {
        ofn.file = path;
        return true;
    });
}

struct RunOutputTest : ::testing::Test {
    QTemporaryDir dir;
    void TearDown() override
    {
        talvex::win::seam::setSaveDialogProvider({});
        printing::Printers::useSystemPrinters();
    }
};

// The number on each page of a PDF, in page order (pdftotext ends every page with a form feed).
std::vector<int> pdfPageNumbers(const QString& pdf)
{
    QStringList pages = talvex::test::pdfText(pdf).split(u'\f');
    pages.removeLast();
    std::vector<int> numbers;
    for (const QString& page : pages) numbers.push_back(page.trimmed().toInt());
    return numbers;
}

int pdfInfoPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Types into a text box of the window as the user does: everything in it is replaced.
void typeInto(forms::Form& form, const char16_t* box, int index, const QString& text)
{
    QWidget* widget = form.control(QStringView(box), index).widget();
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}

QString labelText(forms::Form& form, const char16_t* name)
{
    return form.control<forms::Label>(QStringView(name)).Caption();
}

}  // namespace

TEST_F(RunOutputTest, PreviewedThenARangePrintedThreeTimesToPdf)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    RunHost host;
    usePdfPrinter(pdf);
    onePagePerRecord(host);
    QString caption;
    int validatedAtWait = 0;
    host.atWait = [&](FlxFile&) {
        forms::Form& preview = previewForm();
        caption = preview.Caption();
        validatedAtWait = int(host.trace.count(QStringLiteral("ValidarRegistro")));
        typeInto(preview, u"txt_PageSel", 0, QStringLiteral("3"));
        typeInto(preview, u"txt_PageSel", 1, QStringLiteral("5"));
        typeInto(preview, u"txt_Copias", -1, QStringLiteral("3"));
        talvex::test::saveImage(forms::testing::render(preview), QStringLiteral("folhara-run-preview.png"));
    };
    host.answerAtWait = RunHost::Answer::Print;
    host.run();

    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(caption, QStringLiteral("Cheques -> ") + printing::Printers::pdfPrinterName());
    ASSERT_EQ(int(host.pages.size()), kPages);
    EXPECT_EQ(host.trace.count(QStringLiteral("ValidarRegistro")), validatedAtWait) << "the stored pages are printed";
    EXPECT_EQ(host.trace.count(QStringLiteral("IniciarRelatorio(True)")), 1);
    EXPECT_FALSE(previewLoaded());
    EXPECT_FALSE(printProgressLoaded());
    EXPECT_EQ(host.report->settings().Copias, 3) << "the copies chosen in the preview are kept";
    // The printer cannot make copies: the range went out three times, collated.
    EXPECT_EQ(pdfInfoPages(pdf), 9);
    EXPECT_EQ(pdfPageNumbers(pdf), (std::vector<int>{3, 4, 5, 3, 4, 5, 3, 4, 5}));
    talvex::test::saveImage(talvex::test::pdfPageImage(pdf, 1, 48), QStringLiteral("folhara-run-pdf-page1.png"));
    talvex::test::saveImage(talvex::test::pdfPageImage(pdf, 4, 48), QStringLiteral("folhara-run-pdf-page4.png"));
}

TEST_F(RunOutputTest, PrintPressedWhileThePagesAreBuilt)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    const QString pdf = dir.filePath(QStringLiteral("building.pdf"));
    RunHost host;
    usePdfPrinter(pdf);
    onePagePerRecord(host);
    host.report->setProperty(MainProp::Copias, Variant::integer(1));
    bool previewGoneWhenPrinting = false;
    QString progressCaption;
    ScriptedUser user;
    user.then([] { return previewLoaded() && labelText(previewForm(), u"lbl_Page") == QStringLiteral("1/2"); },
              [] {
                  forms::Form& preview = previewForm();
                  typeInto(preview, u"txt_PageSel", 0, QStringLiteral("2"));
                  typeInto(preview, u"txt_PageSel", 1, QStringLiteral("4"));
                  typeInto(preview, u"txt_Copias", -1, QStringLiteral("5"));  // not for this printing
                  click(preview, u"cmd_Imprimir");
              })
        .then([] { return printProgressLoaded(); },
              [&] {
                  previewGoneWhenPrinting = !previewLoaded();
                  progressCaption = printProgressForm().Caption();
              });
    host.run();

    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(user.pending(), 0);
    EXPECT_EQ(host.waits, 0) << "no wait: the run printed";
    EXPECT_TRUE(previewGoneWhenPrinting);
    EXPECT_EQ(progressCaption, printing::Printers::pdfPrinterName());
    EXPECT_EQ(host.trace.count(QStringLiteral("IniciarRelatorio(True)")), 1);
    // Building stopped once a page past the range was complete.
    EXPECT_EQ(host.trace.count(QStringLiteral("ImprimiuRegistro")), 5);
    EXPECT_EQ(pdfInfoPages(pdf), 3);
    EXPECT_EQ(pdfPageNumbers(pdf), (std::vector<int>{2, 3, 4})) << "the report's one copy, not the field's five";
}

TEST_F(RunOutputTest, ReportFileSavedFromThePreviewReadsBack)
{
    RunHost host;
    onePagePerRecord(host);
    const QString chosen = dir.filePath(QStringLiteral("relatorio"));  // the dialog adds no extension
    talvex::win::seam::setSaveDialogProvider([&](talvex::win::OPENFILENAMEA& ofn) {
        ofn.file = chosen;
        return true;
    });
    host.atWait = [&](FlxFile&) {
        typeInto(previewForm(), u"txt_PageSel", 0, QStringLiteral("2"));
        typeInto(previewForm(), u"txt_PageSel", 1, QStringLiteral("4"));
    };
    host.answerAtWait = RunHost::Answer::Save;
    QString progressCaption;
    ScriptedUser user;
    user.then([] { return printProgressLoaded(); }, [&] { progressCaption = printProgressForm().Caption(); });
    host.run();

    EXPECT_TRUE(host.errors.empty());
    const QString path = chosen + QStringLiteral(".qzv");
    EXPECT_EQ(progressCaption, path);
    auto& printer = printing::Printers::current();
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_EQ(printer.documentsEnded(), 0) << "a report file touches no printer document";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QzvFile qzv = parseQzv(file.readAll());
    EXPECT_EQ(qzv.signature, QStringLiteral("QZV001"));
    EXPECT_EQ(qzv.printerName, QStringLiteral("Sem margens"));
    EXPECT_EQ(qzv.header.pageIni, 2);
    EXPECT_EQ(qzv.header.pageFin, 4);
    ASSERT_EQ(qzv.pages.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(qzv.pages[size_t(k)].size(), 1u);
        EXPECT_EQ(qzv.pages[size_t(k)][0].text, QString::number(k + 2));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("relatorio.qzv")});
}

TEST_F(RunOutputTest, SaveCancelledInTheProgressWindowLeavesTheOldFile)
{
    RunHost host;
    onePagePerRecord(host);
    const QString path = dir.filePath(QStringLiteral("relatorio.qzv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    talvex::win::seam::setSaveDialogProvider([&](talvex::win::OPENFILENAMEA& ofn) {
        ofn.file = path;
        return true;  // the user confirmed replacing it
    });
    host.answerAtWait = RunHost::Answer::Save;
    ScriptedUser user;
    user.then(
        [] {
            return printProgressLoaded()
                   && labelText(printProgressForm(), u"lbl_Msg") == QStringLiteral("Imprimindo... Página : 3 / 10");
        },
        [] { click(printProgressForm(), u"cmd_Cancela"); });
    host.run();

    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(user.pending(), 0);
    EXPECT_FALSE(printProgressLoaded());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old report"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("relatorio.qzv")})
        << "no partial file beside it";
}

TEST_F(RunOutputTest, AnotherPrinterRebuildsThePagesInTheSameWindow)
{
    RunHost host(false);  // "Escritorio", then "Balcao"
    onePagePerRecord(host);
    QStringList captions, counters;
    QWidget* firstWindow = nullptr;
    bool sameWindow = false;
    host.atWait = [&](FlxFile&) {
        forms::Form& preview = previewForm();
        captions << preview.Caption();
        counters << labelText(preview, u"lbl_Page");
        host.answerAtWait = host.waits == 1 ? RunHost::Answer::None : RunHost::Answer::Close;
        if (host.waits == 1) {
            firstWindow = preview.window();
            click(preview, u"cmd_Continua");  // the user looks at page 2 first
            // The user picks the next printer in the list with the keyboard.
            QWidget* printers = preview.control(u"cmb_Printers").widget();
            printers->setFocus();
            QTest::keyClick(printers, Qt::Key_Down);
        } else {
            sameWindow = preview.window() == firstWindow;
        }
    };
    host.run();

    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.waits, 2);
    EXPECT_EQ(captions, (QStringList{"Cheques -> Escritorio", "Cheques -> Balcao"}));
    EXPECT_EQ(counters, (QStringList{"1/10", "1/10"})) << "page 1 is shown again";
    EXPECT_TRUE(sameWindow) << "the window stays open while the pages are built again";
    EXPECT_EQ(host.trace.count(QStringLiteral("IniciarRelatorio(False)")), 2);
    EXPECT_EQ(host.trace.count(QStringLiteral("ImprimiuRegistro")), 2 * kPages);
    EXPECT_EQ(printing::Printers::current().deviceName(), QStringLiteral("Balcao"));
    EXPECT_FALSE(previewLoaded());
}

TEST_F(RunOutputTest, AReportFileSavedAfterAnotherPrinterKeepsThatPrintersPaper)
{
    RunHost host(false);  // "Escritorio" on A4, then "Balcao" on Letter
    onePagePerRecord(host);
    host.report->setProperty(MainProp::UsarPapelAtual, true);
    const QString path = dir.filePath(QStringLiteral("relatorio.qzv"));
    talvex::win::seam::setSaveDialogProvider([&](talvex::win::OPENFILENAMEA& ofn) {
        ofn.file = path;
        return true;
    });
    host.atWait = [&](FlxFile&) {
        host.answerAtWait = host.waits == 1 ? RunHost::Answer::OtherPrinter : RunHost::Answer::Save;
    };
    host.run();

    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.waits, 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QzvFile qzv = parseQzv(file.readAll());
    EXPECT_EQ(qzv.printerName, QStringLiteral("Balcao"));
    EXPECT_EQ(qzv.header.paperSize, 1) << "Letter, the paper the pages were built on";
}

// A word-wrapped field three lines tall keeps its last line whole on paper: read back from the
// PDF, every word's glyph box lies inside the field's box. At sizes the page store prints as
// another whole point (9.75 prints at 10, 13.5 at 14), in a face the desktop lacks ("Arial").
TEST_F(RunOutputTest, AWrappedFieldsLastLineStaysInsideItsBoxOnPaper)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    for (const double size : {8.25, 9.75, 13.5}) {
        SCOPED_TRACE(size);
        const QString pdf = dir.filePath(QStringLiteral("linhas.pdf"));
        RunHost host;
        usePdfPrinter(pdf, 600);
        const ObjectRef detail = host.band("Detalhe", secDetalhe, 1500);
        const auto font = talvex::com::StdFont::create(QStringLiteral("Arial"), size);
        const auto field = host.field(
            "Obs", detail, 600, 300,
            {{"Caption", QStringLiteral("pega jogo graça")}, {"WordWrap", true}, {"Font", Variant(ObjectRef(font))}});
        field->setProperty(FieldProp::Linhas, Variant::byte(3));
        field->setWidth(int32_t(80 * size));  // four ems: one word a line
        host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(1))));
        host.answerAtWait = RunHost::Answer::Print;
        host.run();

        ASSERT_TRUE(host.errors.empty());
        const QRectF box(600 / 20.0, 300 / 20.0, field->Width() / 20.0, field->Height() / 20.0);  // in points
        const std::vector<talvex::test::PdfWord> words = talvex::test::pdfWords(pdf, 1);
        ASSERT_EQ(words.size(), 3u);
        for (size_t i = 0; i < words.size(); ++i) {
            const talvex::test::PdfWord& w = words[i];
            SCOPED_TRACE(w.text.toStdString());
            EXPECT_EQ(w.text, QStringList({"pega", "jogo", "graça"})[qsizetype(i)]);
            if (i > 0) {
                EXPECT_GT(w.box.top(), words[i - 1].box.top()) << "a line of its own";
            }
            EXPECT_TRUE(box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(w.box))
                << "box " << box.top() << "-" << box.bottom() << ", word " << w.box.top() << "-" << w.box.bottom();
        }
    }
}
