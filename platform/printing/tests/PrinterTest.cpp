// The printer stand-in: device capabilities, paper and scale, copies, documents on test and
// PDF printers, and the installed list.
#include "com/RuntimeError.h"
#include "printing/Printers.h"
#include "win/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex::printing;
using talvex::com::RuntimeError;

namespace {

// Name "Test <dpi>", the same resolution on both axes, unprintable margins in twips (360 is a
// quarter inch), and the copies flag; every other field keeps its default.
PrinterInfo testPrinter(int dpi, QMarginsF margins = {}, bool copies = true)
{
    PrinterInfo p;
    p.deviceName = QStringLiteral("Test %1").arg(dpi);
    p.dpiX = p.dpiY = dpi;
    p.unprintable = margins;
    p.copies = copies;
    return p;
}

}  // namespace

TEST(Printer, CapabilitiesFollowResolutionPaperAndMargins)
{
    // 300 dpi, a quarter inch unprintable on the left and top, half an inch right and bottom.
    Printer p(testPrinter(300, QMarginsF(360, 360, 720, 720)));
    // Letter is 8.5 by 11 inches, so 12240 by 15840 twips; at 300 dpi a pixel is 1440 / 300 = 4.8
    // twips.
    p.setPaperSize(paper::Letter);
    EXPECT_DOUBLE_EQ(p.width(), 12240);
    EXPECT_DOUBLE_EQ(p.height(), 15840);
    EXPECT_DOUBLE_EQ(p.twipsPerPixelX(), 4.8);
    talvex::win::HDC dc = p.infoContext().handle();
    using namespace talvex::win;
    // 8.5 × 300 = 2550 and 11 × 300 = 3300 pixels; the offsets are 360 / 4.8 = 75 pixels, and the
    // right and bottom margins are 720 / 4.8 = 150, leaving 2550 − 225 = 2325 printable pixels.
    EXPECT_EQ(GetDeviceCaps(dc, caps::PHYSICALWIDTH), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, caps::PHYSICALHEIGHT), 3300);
    EXPECT_EQ(GetDeviceCaps(dc, caps::PHYSICALOFFSETX), 75);
    EXPECT_EQ(GetDeviceCaps(dc, caps::PHYSICALOFFSETY), 75);
    EXPECT_EQ(GetDeviceCaps(dc, caps::HORZRES), 2550 - 75 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, caps::VERTRES), 3300 - 75 - 150);
    EXPECT_EQ(GetDeviceCaps(dc, caps::LOGPIXELSY), 300);
    // The scale width is the printable width: 2325 × 4.8 = 11160 twips, or 2325 / 300 = 7.75
    // inches.
    EXPECT_NEAR(p.scaleWidth(), (2550 - 225) * 4.8, 1e-6);
    p.setScaleMode(scale::Inches);
    EXPECT_NEAR(p.scaleWidth(), (2550 - 225) / 300.0, 1e-9);
    EXPECT_FALSE(p.isPrinting());  // reading capabilities starts no document

    // The handle fetched before the change reports the turned sheet, so the info context follows
    // the printer's settings rather than keeping a snapshot.
    p.setOrientation(2);
    EXPECT_DOUBLE_EQ(p.width(), 15840);
    EXPECT_EQ(GetDeviceCaps(dc, caps::PHYSICALWIDTH), 3300);
}

TEST(Printer, RefusedSettingsKeepThePrinterAsItWas)
{
    // No copies, only A4 and Letter, and no user-defined paper: each setter below must throw and
    // leave copies, paper and orientation as they were.
    PrinterInfo info = testPrinter(600, {}, false);
    info.papers = {paper::A4, paper::Letter};
    info.userPaper = false;
    Printer p(info);
    EXPECT_EQ(errorOf([&] { p.setCopies(2); }), talvex::com::err::InvalidPropertyValue);
    EXPECT_EQ(p.copies(), 1);
    EXPECT_EQ(errorOf([&] { p.setPaperSize(paper::A3); }), talvex::com::err::InvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { p.setWidth(5669); }), talvex::com::err::InvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { p.setOrientation(3); }), talvex::com::err::InvalidPropertyValue);
    EXPECT_EQ(p.paperSize(), paper::A4);
    EXPECT_EQ(p.orientation(), 1);

    // The default test printer allows copies and user paper, so setting a width turns the paper
    // into User and keeps A4's height of 16838 twips.
    Printer q(testPrinter(600));
    q.setCopies(3);
    EXPECT_EQ(q.copies(), 3);
    q.setWidth(5669);
    EXPECT_EQ(q.paperSize(), paper::User);
    EXPECT_DOUBLE_EQ(q.width(), 5669);
    EXPECT_DOUBLE_EQ(q.height(), 16838);
}

TEST(Printer, TestPrinterKeepsEveryPageOfADocument)
{
    // At 96 dpi a pixel is 15 twips, so the line at 150 twips lies on pixel row 10 and the box
    // from 150 to 1500 twips covers pixels 10 to 100, which holds pixel (50, 50).
    Printer p(testPrinter(96));
    // Colours are in 0x00BBGGRR order, so 0x0000FF is red and 0xFF0000 is blue.
    p.setForeColor(0x0000FF);  // red
    p.setDrawWidth(3);
    p.line(0, 150, 1500, 150);
    // Drawing alone starts a document; no explicit start is called.
    EXPECT_TRUE(p.isPrinting());
    p.newPage();
    EXPECT_EQ(p.page(), 2);
    p.setFillStyle(0);
    p.setFillColor(0xFF0000);  // blue
    p.box(150, 150, 1500, 1500);
    p.endDoc();
    EXPECT_FALSE(p.isPrinting());
    ASSERT_EQ(p.printedPages().size(), 2u);
    const QImage first = p.renderPrintedPage(0);
    EXPECT_EQ(first.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(first.pixelColor(50, 50), QColor(Qt::white));
    const QImage second = p.renderPrintedPage(1);
    EXPECT_EQ(second.pixelColor(50, 50), QColor(Qt::blue));

    // An abandoned document adds no pages and does not count as ended, so the counts stay at 1
    // document and 2 pages.
    p.line(0, 0, 100, 100);
    p.killDoc();
    EXPECT_EQ(p.documentsEnded(), 1);
    EXPECT_EQ(p.printedPages().size(), 2u);  // the abandoned document printed nothing
}

TEST(Printer, PdfDocumentIsWrittenOnlyWhenEnded)
{
    QTemporaryDir dir;
    PrinterInfo info;
    info.kind = PrinterInfo::Kind::Pdf;
    info.deviceName = QStringLiteral("PDF");
    info.dpiX = info.dpiY = 300;
    info.outputPath = dir.filePath(QStringLiteral("out.pdf"));
    // The save dialog confirms the proposed file.
    talvex::win::seam::setSaveDialogProvider([](talvex::win::OPENFILENAMEA&) { return true; });
    Printer p(info);
    p.line(0, 0, 1440, 1440);
    p.killDoc();
    EXPECT_FALSE(QFile::exists(info.outputPath));
    // Hidden files are listed too, so not even a temporary file may remain after the document is
    // killed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

    p.line(0, 0, 1440, 1440);
    p.newPage();
    p.circle(1440, 1440, 720, 1);
    p.endDoc();
    // Resetting the provider keeps this lambda from answering dialogs in later tests.
    talvex::win::seam::setSaveDialogProvider({});
    QFile f(info.outputPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

TEST(Printers, ConfiguredListAndNone)
{
    PrinterInfo letter = testPrinter(600);
    letter.paperSize = paper::Letter;
    letter.orientation = 2;
    // Default index 1 makes the Letter landscape printer current, so its width is Letter's long
    // side of 15840 twips.
    Printers::configure({testPrinter(300), letter}, 1);
    EXPECT_EQ(Printers::count(), 2);
    EXPECT_EQ(Printers::current().paperSize(), paper::Letter);
    EXPECT_DOUBLE_EQ(Printers::current().width(), 15840);
    EXPECT_EQ(Printers::current().deviceName(), QStringLiteral("Test 600"));
    // Default tracking is turned off before item 0 is chosen as current.
    Printers::setTrackDefault(false);
    Printers::setCurrent(Printers::item(0));
    EXPECT_EQ(Printers::current().deviceName(), QStringLiteral("Test 300"));
    EXPECT_EQ(errorOf([] { Printers::item(2); }), talvex::com::err::SubscriptOutOfRange);

    // An empty list means no printer is installed: the count is 0 and any use of current() fails
    // with the printer error.
    Printers::configure({});
    EXPECT_EQ(Printers::count(), 0);
    EXPECT_EQ(errorOf([] { Printers::current(); }), talvex::com::err::PrinterError);

    // The system list always ends with the built-in PDF printer, so it holds at least one entry.
    Printers::useSystemPrinters();
    EXPECT_GE(Printers::count(), 1);
    EXPECT_EQ(Printers::item(Printers::count() - 1)->deviceName(), Printers::pdfPrinterName());
}

// The PDF printer's first file lies in the user's documents folder, or in the home folder of a
// user who has none, never in whatever folder the program was started from.
TEST(Printers, ThePdfFileStartsInTheDocumentsOrHomeFolder)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at an empty temporary folder, so the documents folder exists only once the test
    // creates it.
    qputenv("HOME", home.path().toLocal8Bit());
    const auto pdfFolder = [] {
        // Clearing the stored path makes the rebuilt list compute the PDF printer's first file
        // again.
        Printers::setPdfOutputPath({});
        Printers::useSystemPrinters();
        return QFileInfo(Printers::item(Printers::count() - 1)->info().outputPath).absolutePath();
    };
    EXPECT_EQ(pdfFolder(), QDir(home.path()).absolutePath()) << "no documents folder: the home folder";
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The second check only runs when a documents location is known and differs from home.
    if (!documents.isEmpty() && documents != home.path()) {
        ASSERT_TRUE(QDir().mkpath(documents));
        EXPECT_EQ(pdfFolder(), QDir(documents).absolutePath());
    }
    // HOME, the PDF path and the system list are restored so later tests see the usual printers.
    qputenv("HOME", oldHome);
    Printers::setPdfOutputPath({});
    Printers::useSystemPrinters();
}
