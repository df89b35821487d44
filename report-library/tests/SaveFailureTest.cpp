// A report file the clerk cannot get, end to end through the library's windows: a folder that
// does not exist, a disk that fills while the pages go in, a file that cannot be finished over
// an older one. Each time the clerk is told, in the preview's language, what failed, the file
// and why; nothing is left on the disk and an older file keeps every byte; the preview waits
// again, so the next place chosen gets the whole report, and Print after it prints the range.
#include "FaultyFileLayer.h"
#include "QzvReader.h"
#include "RunFixture.h"
#include "ScriptedUser.h"

#include "FormsTesting.h"
#include "printing/Printers.h"
#include "testsupport/PdfReadBack.h"
#include "testsupport/TestHelpers.h"
#include "win/System.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;
namespace forms = talvex::forms;

namespace {

constexpr int kPages = 7;

void sevenPages(RunHost& host)
{
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 15000);
    host.field("Numero", detail, 600, 600,
               {{"Campo", QStringLiteral("numero")}, {"Font", Variant(ObjectRef(arial(14)))}});
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(kPages))));
}

struct SaveFailureTest : ::testing::Test {
    QTemporaryDir dir;
    forms::testing::MessageBoxRecorder messages;
    QStringList places;  // what the clerk types in the Save dialog, one per save
    int dialogs = 0;
    std::function<void(int dialog)> beforeSave;  // runs as the clerk confirms a place

    void SetUp() override
    {
        talvex::win::seam::setSaveDialogProvider([this](talvex::win::OPENFILENAMEA& ofn) {
            const int n = dialogs++;
            if (n >= places.size()) return false;
            if (beforeSave) beforeSave(n);
            ofn.file = places[n];
            return true;
        });
    }
    void TearDown() override
    {
        talvex::win::seam::setSaveDialogProvider({});
        talvex::printing::Printers::useSystemPrinters();
    }

    // Saves at each wait of the preview until the places run out, then closes it.
    void run(RunHost& host)
    {
        host.answerAtWait = RunHost::Answer::None;
        host.atWait = [&](FlxFile&) {
            auto& preview = previewForm();
            if (dialogs < places.size()) click(preview, u"cmd_Salvar");
            else preview.window()->close();
        };
        host.run();
    }
    static int pagesIn(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return -1;
        return int(parseQzv(file.readAll()).pages.size());
    }
};

}  // namespace

TEST_F(SaveFailureTest, AFolderThatDoesNotExistIsToldAndTheNextPlaceGetsTheReport)
{
    RunHost host;
    sevenPages(host);
    const QString missing = dir.filePath(QStringLiteral("falta/relatorio.qzv"));
    const QString good = dir.filePath(QStringLiteral("relatorio.qzv"));
    places = {missing, good};
    run(host);

    EXPECT_TRUE(host.errors.empty()) << "no runtime error reaches the host";
    EXPECT_EQ(host.waits, 2) << "the preview waited again after the failure";
    ASSERT_EQ(messages.count(), 1);
    const auto& told = messages.last();
    EXPECT_EQ(told.title, QStringLiteral("Salvar em Arquivo"));
    EXPECT_TRUE(told.prompt.startsWith(QStringLiteral("Não foi possível criar o arquivo de relatório:\n") + missing))
        << told.prompt.toStdString();
    EXPECT_TRUE(told.prompt.contains(QStringLiteral("A pasta não existe."))) << told.prompt.toStdString();
    EXPECT_TRUE(told.prompt.endsWith(QStringLiteral("Nenhum arquivo foi alterado. Escolha outro local para salvar.")));
    EXPECT_EQ(pagesIn(good), kPages);
    EXPECT_EQ(host.trace.count(QStringLiteral("IniciarRelatorio(True)")), 1) << "the host hears of the output once";
}

TEST_F(SaveFailureTest, AFileThatCannotBeFinishedLeavesTheOlderFileWhole)
{
    RunHost host;
    sevenPages(host);
    const QString path = dir.filePath(QStringLiteral("relatorio.qzv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    FaultyFileLayer disk;
    ScopedFileLayer scoped(disk);
    const QString other = dir.filePath(QStringLiteral("outro.qzv"));
    places = {path, other};
    // The first time everything is written and the move over the old file is refused.
    beforeSave = [&](int n) { disk.failRename = n == 0; };
    run(host);

    EXPECT_TRUE(host.errors.empty());
    ASSERT_EQ(messages.count(), 1);
    const QString prompt = messages.last().prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Não foi possível gravar o arquivo de relatório:\n") + path))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("O disco está cheio."))) << prompt.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old report"));
    EXPECT_EQ(pagesIn(other), kPages);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("outro.qzv"), QStringLiteral("relatorio.qzv")}))
        << "no half-written file beside them";
}

TEST_F(SaveFailureTest, ADiskFullWhileThePagesGoInIsToldInThePreviewsLanguage)
{
    RunHost host;
    host.form.hosted("Relatorio").tag = QStringLiteral("lng=eng");
    sevenPages(host);
    FaultyFileLayer disk;
    disk.onlyPathsStartingWith = QFile::encodeName(dir.path());
    ScopedFileLayer scoped(disk);
    const QString path = dir.filePath(QStringLiteral("report"));
    places = {path};
    // The first page's records go in; the disk is full when the buffer is sent.
    beforeSave = [&](int) { disk.failWrite = 1; };
    run(host);

    EXPECT_TRUE(host.errors.empty()) << "not the runtime's error 9 or 61";
    EXPECT_EQ(host.waits, 2) << "the preview stayed open; the clerk then closed it";
    ASSERT_EQ(messages.count(), 1);
    const auto& told = messages.last();
    EXPECT_EQ(told.title, QStringLiteral("Save to File"));
    EXPECT_EQ(told.prompt, QStringLiteral("The report file could not be written:\n") + path
                               + QStringLiteral(".qzv\nThe disk is full.\n\nNo file was changed. Choose another place "
                                                "to save."));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveFailureTest, PrintAfterAFailedSavePrintsTheRangeOnThePdfPrinter)
{
    if (!talvex::test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    RunHost host;
    sevenPages(host);
    talvex::printing::PrinterInfo pdfPrinter;
    pdfPrinter.kind = talvex::printing::PrinterInfo::Kind::Pdf;
    pdfPrinter.deviceName = talvex::printing::Printers::pdfPrinterName();
    pdfPrinter.dpiX = pdfPrinter.dpiY = 96;
    talvex::printing::Printers::configure({pdfPrinter});
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    places = {dir.filePath(QStringLiteral("falta/relatorio.qzv")), pdf};  // the report file's, then the PDF's
    host.answerAtWait = RunHost::Answer::None;
    host.atWait = [&](FlxFile&) {
        auto& preview = previewForm();
        if (host.waits == 1) {
            click(preview, u"cmd_Salvar");
            return;
        }
        for (auto [index, page] : {std::pair{0, "3"}, std::pair{1, "5"}}) {
            QWidget* box = preview.control(u"txt_PageSel", index).widget();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromLatin1(page));
        }
        click(preview, u"cmd_Imprimir");
    };
    host.run();

    EXPECT_EQ(host.errors, std::vector<int32_t>{}) << "not the runtime's error 91";
    EXPECT_EQ(host.waits, 2);
    EXPECT_EQ(messages.count(), 1) << "the failed save alone is told";
    EXPECT_EQ(host.trace.count(QStringLiteral("IniciarRelatorio(True)")), 1) << "the host hears of the output once";
    EXPECT_FALSE(previewLoaded());
    QStringList printed = talvex::test::pdfText(pdf).split(u'\f');
    printed.removeLast();  // pdftotext ends every page with a form feed
    for (QString& page : printed) page = page.trimmed();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
}
