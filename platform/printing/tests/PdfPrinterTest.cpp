// The built-in PDF printer: the file is chosen in the save dialog as a document starts, a
// cancelled choice writes nothing, the printer refuses a copy count, and pictures keep their
// pixels. What was written is read back with the PDF tools.
#include "com/RuntimeError.h"
#include "printing/Printers.h"
#include "win/System.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport/PdfReadBack.h"
#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace talvex::printing;

namespace {

constexpr int kDpi = 96;

PrinterInfo pdfPrinter(const QString& proposed)
{
    PrinterInfo info;
    info.kind = PrinterInfo::Kind::Pdf;
    info.deviceName = Printers::pdfPrinterName();
    info.dpiX = info.dpiY = kDpi;
    info.copies = false;
    info.outputPath = proposed;
    return info;
}

// Answers the save dialog from a queue of paths ("" cancels) and keeps what it was asked.
class SaveDialogScript {
public:
    SaveDialogScript()
    {
        win::seam::setSaveDialogProvider([this](win::OPENFILENAMEA& ofn) {
            asked.push_back(ofn);
            const QString answer = answers.empty() ? QString() : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            if (answer.isEmpty()) return false;
            ofn.file = answer;
            return true;
        });
    }
    ~SaveDialogScript() { win::seam::setSaveDialogProvider({}); }
    std::vector<QString> answers;
    std::vector<win::OPENFILENAMEA> asked;
};

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Writes "Cheques recebidos" at the top left of the printable area.
void printTitle(Printer& p)
{
    win::RECT r{0, 0, 600, 60};
    win::DrawTextA(p.hDC(), QStringLiteral("Cheques recebidos"), -1, r, 0);
    p.contextDrawn();
}

}  // namespace

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::pdfToolsPresent()) GTEST_SKIP() << "poppler-utils are not installed";
    }
    QTemporaryDir dir;
    SaveDialogScript dialog;
};

TEST_F(PdfPrinter, ADocumentAsksForItsFileAndIsWrittenThereOnlyWhenEnded)
{
    const QString existing = dir.filePath(QStringLiteral("relatorio.pdf"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    Printer p(pdfPrinter(existing));
    const QString chosen = dir.filePath(QStringLiteral("cheques.pdf"));
    dialog.answers = {chosen};

    EXPECT_TRUE(dialog.asked.empty()) << "nothing is asked before the document starts";
    printTitle(p);
    ASSERT_EQ(dialog.asked.size(), 1u);
    const win::OPENFILENAMEA& ofn = dialog.asked.front();
    EXPECT_EQ(ofn.file, existing) << "the dialog proposes the printer's file";
    EXPECT_TRUE(ofn.flags & win::OFN_OVERWRITEPROMPT) << "an existing file is written over only when confirmed";
    EXPECT_EQ(ofn.defExt, QStringLiteral("pdf"));
    EXPECT_TRUE(ofn.filter.contains(QStringLiteral("*.pdf")));

    p.newPage();
    p.line(0, 0, 1440, 1440);
    EXPECT_EQ(dialog.asked.size(), 1u) << "one question per document";
    EXPECT_FALSE(QFile::exists(chosen)) << "nothing is visible before the document ends";
    p.endDoc();

    EXPECT_FALSE(p.documentCancelled());
    EXPECT_TRUE(test::pdfText(chosen).contains(QStringLiteral("Cheques recebidos")));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept")) << "the proposed file is not touched";

    // The next document proposes the file chosen last.
    dialog.answers = {dir.filePath(QStringLiteral("segundo.pdf"))};
    printTitle(p);
    p.endDoc();
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked.back().file, chosen);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("segundo.pdf"))));
}

TEST_F(PdfPrinter, ACancelledChoiceCancelsThePrintAndWritesNothing)
{
    Printer p(pdfPrinter(dir.filePath(QStringLiteral("relatorio.pdf"))));
    dialog.answers = {QString()};
    printTitle(p);
    EXPECT_TRUE(p.documentCancelled());
    EXPECT_TRUE(p.isPrinting()) << "the caller's pages go on, into nothing";
    p.newPage();
    p.box(0, 0, 1440, 1440);
    p.endDoc();
    EXPECT_TRUE(p.documentCancelled());
    EXPECT_EQ(dialog.asked.size(), 1u) << "the cancelled document asks once, not per page";
    EXPECT_TRUE(filesIn(dir).isEmpty()) << filesIn(dir).join(u',').toStdString();
    EXPECT_EQ(p.documentsEnded(), 0);

    // The next document asks again and prints.
    dialog.answers = {dir.filePath(QStringLiteral("depois.pdf"))};
    printTitle(p);
    EXPECT_FALSE(p.documentCancelled());
    p.endDoc();
    EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("depois.pdf")});
}

TEST_F(PdfPrinter, RefusesACopyCountSoCallersRepeatThePages)
{
    Printers::useSystemPrinters();
    const auto pdf = Printers::item(Printers::count() - 1);
    ASSERT_EQ(pdf->deviceName(), Printers::pdfPrinterName());
    EXPECT_FALSE(pdf->info().copies);
    EXPECT_EQ(test::errorOf([&] { pdf->setCopies(2); }), com::err::InvalidPropertyValue);
    EXPECT_EQ(pdf->copies(), 1);
    EXPECT_TRUE(dialog.asked.empty()) << "refusing copies starts no document";
}

TEST_F(PdfPrinter, PicturesKeepEveryPixel)
{
    // A white picture with one red column and one blue row: any lossy encoding smears them.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) picture.setPixel(17, y, qRgb(255, 0, 0));
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, 9, qRgb(0, 0, 255));

    Printer p(pdfPrinter(dir.filePath(QStringLiteral("relatorio.pdf"))));
    const QString chosen = dir.filePath(QStringLiteral("figura.pdf"));
    dialog.answers = {chosen};
    // Drawn ten times its size, one inch from the sheet's corner.
    p.paintPicture(picture, 1440, 1440, 400 * 15, 300 * 15);
    p.endDoc();

    const auto pictures = test::pdfPictures(chosen);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].encoding, QStringLiteral("jpeg"));
    ASSERT_EQ(pictures[0].image.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(pictures[0].image.pixel(x, y), picture.pixel(x, y)) << "at " << x << "," << y;

    // On the rendered page the middle of the widened column is pure red.
    const QImage page = test::pdfPageImage(chosen, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixel(96 + 175, 96 + 250), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(96 + 100, 96 + 95), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(96 + 100, 96 + 250), qRgb(255, 255, 255));
}

// The save dialog proposes the document's name (a report's title) as the file's name, in the
// folder of the printer's file, with what no file name may hold replaced.
TEST_F(PdfPrinter, TheDialogProposesTheDocumentsNameAsTheFile)
{
    struct Case {
        QString documentName;
        QString proposedFile;  // in the temporary folder
    };
    const Case cases[] = {
        {QStringLiteral("Cheques a receber"), QStringLiteral("Cheques a receber.pdf")},
        {QStringLiteral("Cheques 01/12/2026 a 31/12/2026"), QStringLiteral("Cheques 01_12_2026 a 31_12_2026.pdf")},
        {QStringLiteral("  ../Relação: \"cliente\"?  "), QStringLiteral("_Relação_ _cliente__.pdf")},
        {QStringLiteral("\tCheques\ndevolvidos"), QStringLiteral("Cheques devolvidos.pdf")},
        {QStringLiteral(" . "), QStringLiteral("relatorio.pdf")},  // no usable name: the printer's file
        {QString(), QStringLiteral("relatorio.pdf")},
    };
    Printer p(pdfPrinter(dir.filePath(QStringLiteral("relatorio.pdf"))));
    for (const Case& c : cases) {
        p.setDocumentName(c.documentName);
        dialog.answers = {QString()};
        printTitle(p);
        p.endDoc();
        ASSERT_FALSE(dialog.asked.empty());
        EXPECT_EQ(dialog.asked.back().file, dir.filePath(c.proposedFile)) << c.documentName.toStdString();
    }
    EXPECT_TRUE(filesIn(dir).isEmpty());

    // The folder is the one the clerk chose last.
    QDir(dir.path()).mkdir(QStringLiteral("mes"));
    p.setDocumentName(QStringLiteral("Cheques"));
    dialog.answers = {dir.filePath(QStringLiteral("mes/primeiro.pdf")), QString()};
    printTitle(p);
    p.endDoc();
    printTitle(p);
    p.endDoc();
    EXPECT_EQ(dialog.asked.back().file, dir.filePath(QStringLiteral("mes/Cheques.pdf")));
}
