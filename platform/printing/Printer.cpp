// The printer object over three kinds of device: a system printer (Qt's printer), the built-in
// PDF printer (its file chosen in the save dialog, written through a save file, so an abandoned
// or cancelled document leaves no file) and test printers (pages kept as recorded pictures).
#include "Printer.h"

#include "PageCanvas.h"
#include "com/RuntimeError.h"
#include "runtime/Twips.h"
#include "win/System.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <cmath>

namespace talvex::printing {

namespace {
// The longest document name the PDF printer proposes as a file name, in characters.
constexpr qsizetype kMaxDocumentFileChars = 120;
}  // namespace

using com::err::InvalidPropertyValue;

// Twips are 1440 per inch, so Letter, 8.5 by 11 inches, is 12240 by 15840; the A sizes come from
// millimetres, for example A4's 210 mm is 210 / 25.4 * 1440, about 11906.
QSizeF paper::sizeTwips(int code)
{
    switch (code) {
    case Letter: return {12240, 15840};
    case Legal: return {12240, 20160};
    case Executive: return {10440, 15120};
    case A3: return {16838, 23811};
    case A4: return {11906, 16838};
    case A5: return {8391, 11906};
    // Callers treat an empty size as an unknown code. The user code 256 also lands here, so
    // setPaperSize checks it separately.
    default: return {};
    }
}

// A document holds a PDF writer over a save file, or a system QPrinter, or neither; with neither
// (test printers and cancelled PDFs) pages are drawn into pictures. The file is declared before
// the writer so that the writer, which writes into it, is destroyed first.
struct Printer::Document {
    QPainter painter;
    QPicture page;         // test printers and cancelled documents
    bool discard = false;  // a cancelled document: drawn into nothing
    std::vector<QPicture> pages;
    std::unique_ptr<QSaveFile> file;  // PDF printer
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;  // system printers
};

// The printer falls back to 600 dpi for missing resolutions and adopts the starting paper only
// when its code has a known size. Because userSize_ starts invalid, code 256 keeps the A4 default.
// The canvas must exist before refreshCaps, which writes into it.
Printer::Printer(PrinterInfo info) : info_(std::move(info))
{
    if (info_.dpiX <= 0) info_.dpiX = 600;
    if (info_.dpiY <= 0) info_.dpiY = 600;
    if (!paper::sizeTwips(info_.paperSize).isEmpty()) paperSize_ = info_.paperSize;
    if (info_.orientation == 2) orientation_ = 2;
    canvas_ = std::make_unique<PageCanvas>(nullptr, info_.dpiX, info_.dpiY, QStringLiteral("Printer"));
    refreshCaps();
}

// Destroying the printer mid-document aborts a system job and cancels a PDF save file instead of
// leaving half a document.
Printer::~Printer()
{
    if (printing_) killDoc();
}

void Printer::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2) com::raise(InvalidPropertyValue);
    orientation_ = orientation;
    refreshCaps();
}

void Printer::setPaperSize(int code)
{
    // The user code is accepted only when the driver takes user sizes and setWidth or setHeight
    // has already given one; on a fresh printer, setPaperSize(256) raises.
    const bool known = code == paper::User ? info_.userPaper && userSize_.isValid() : !paper::sizeTwips(code).isEmpty();
    // An empty paper list means every code with a known size is allowed.
    if (!known || (!info_.papers.isEmpty() && !info_.papers.contains(code))) com::raise(InvalidPropertyValue);
    paperSize_ = code;
    // The device caps are recomputed after every change of sheet, so the canvas's printable area
    // always matches the settings.
    refreshCaps();
}

QSizeF Printer::sheetTwips() const
{
    // The size is stored portrait and turned on demand: A4 landscape is 16838 by 11906.
    QSizeF size = paperSize_ == paper::User ? userSize_ : paper::sizeTwips(paperSize_);
    if (orientation_ == 2) size.transpose();
    return size;
}

QMarginsF Printer::marginsTwips() const
{
    // For example, portrait margins of left 100, top 200, right 300 and bottom 400 become
    // landscape margins of 400, 100, 200 and 300.
    const QMarginsF m = info_.unprintable;
    // Turning the sheet turns its unprintable edges with it.
    return orientation_ == 2 ? QMarginsF(m.bottom(), m.left(), m.top(), m.right()) : m;
}

double Printer::width() const { return sheetTwips().width(); }
double Printer::height() const { return sheetTwips().height(); }

// The width is meant as seen in the current orientation, while userSize_ stays portrait. On A4
// landscape, setWidth(20000) stores 11906 by 20000, and the sheet then reads 20000 by 11906. The
// !(twips > 0) test also refuses NaN. The sheet becomes the user code 256.
void Printer::setWidth(double twips)
{
    if (!info_.userPaper || !(twips > 0)) com::raise(InvalidPropertyValue);
    QSizeF portrait = paperSize_ == paper::User ? userSize_ : paper::sizeTwips(paperSize_);
    if (orientation_ == 2) portrait.setHeight(twips);
    else portrait.setWidth(twips);
    userSize_ = portrait;
    paperSize_ = paper::User;
    refreshCaps();
}

// This mirrors setWidth: in landscape the visible height is the portrait width.
void Printer::setHeight(double twips)
{
    if (!info_.userPaper || !(twips > 0)) com::raise(InvalidPropertyValue);
    QSizeF portrait = paperSize_ == paper::User ? userSize_ : paper::sizeTwips(paperSize_);
    if (orientation_ == 2) portrait.setWidth(twips);
    else portrait.setHeight(twips);
    userSize_ = portrait;
    paperSize_ = paper::User;
    refreshCaps();
}

void Printer::setScaleMode(int mode)
{
    // Every mode from User to Centimeters is accepted except Characters.
    if (mode < scale::User || mode > scale::Centimeters || mode == scale::Characters) com::raise(InvalidPropertyValue);
    scaleMode_ = mode;
}

double Printer::fromTwipsX(double twips) const
{
    // The twips are divided by the twips in one scale unit, with the printer's pixel size in twips
    // passed to that conversion.
    return twips / runtime::twipsPerScaleUnit(scaleMode_, false, twipsPerPixelX());
}
double Printer::fromTwipsY(double twips) const
{
    return twips / runtime::twipsPerScaleUnit(scaleMode_, true, twipsPerPixelY());
}

double Printer::scaleWidth() const
{
    // The printable width is device pixels times twips per pixel; at 600 dpi, 4800 pixels are 4800
    // * 2.4 = 11520 twips before conversion to the scale unit.
    return fromTwipsX(canvas_->deviceContext().deviceCaps().horzRes * twipsPerPixelX());
}

double Printer::scaleHeight() const
{
    return fromTwipsY(canvas_->deviceContext().deviceCaps().vertRes * twipsPerPixelY());
}

void Printer::setCopies(int copies)
{
    // The PDF printer is configured without copies, so it refuses this setter.
    if (!info_.copies || copies < 1) com::raise(InvalidPropertyValue);
    copies_ = copies;
}

// This rounds the sheet and margins to device pixels. For A4 portrait at 600 dpi with no margins,
// one pixel is 2.4 twips, so the sheet is 11906 / 2.4 rounded to 4961 by 16838 / 2.4 rounded to
// 7016, and the printable area is the same.
void Printer::refreshCaps()
{
    const QSizeF sheet = sheetTwips();
    const QMarginsF m = marginsTwips();
    win::DeviceCaps c;
    c.technology = win::DT_RASPRINTER;
    c.dpiX = info_.dpiX;
    c.dpiY = info_.dpiY;
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    c.physicalWidth = int(std::lround(sheet.width() / tx));
    c.physicalHeight = int(std::lround(sheet.height() / ty));
    c.physicalOffsetX = int(std::lround(m.left() / tx));
    c.physicalOffsetY = int(std::lround(m.top() / ty));
    c.horzRes = c.physicalWidth - c.physicalOffsetX - int(std::lround(m.right() / tx));
    c.vertRes = c.physicalHeight - c.physicalOffsetY - int(std::lround(m.bottom() / ty));
    canvas_->setDeviceCaps(c);
}

void Printer::ensureDocument()
{
    // A document in progress is kept, so every drawing call can call this.
    if (printing_) return;
    document_ = std::make_unique<Document>();
    // The cancelled flag is cleared only when a new document starts, so documentCancelled still
    // reports on the last document after endDoc.
    cancelled_ = false;
    const QSizeF sheet = sheetTwips();
    switch (info_.kind) {
    case PrinterInfo::Kind::Test: break;
    case PrinterInfo::Kind::Pdf:
        try {
            if (!openPdf(*document_, sheet, marginsTwips())) {
                document_->discard = true;
                cancelled_ = true;
            }
        } catch (...) {
            // When opening the PDF throws, the document is dropped and printing_ stays false, so
            // the next drawing asks for a file again.
            document_.reset();
            throw;
        }
        break;
    case PrinterInfo::Kind::System: {
        document_->printer =
            std::make_unique<QPrinter>(QPrinterInfo::printerInfo(info_.deviceName), QPrinter::HighResolution);
        document_->printer->setPageSize(
            QPageSize(QSizeF(sheet.width() / 20.0, sheet.height() / 20.0), QPageSize::Point));
        document_->printer->setCopyCount(copies_);
        document_->printer->setDocName(documentName_);
        break;
    }
    }
    // The document is marked as printing only after its device is ready.
    printing_ = true;
    page_ = 1;
    beginPage();
}

// The file the save dialog proposes: the document's name, made a file name, in the folder of
// the printer's file; the printer's file itself while the document has no usable name.
QString Printer::proposedPdfPath(const QString& outputPath, const QString& documentName)
{
    QString name;
    // For example, "Q3: sales/returns." becomes "Q3_ sales_returns" once ':' and '/' are replaced
    // and the trailing dot is trimmed, then "Q3_ sales_returns.pdf" in the folder of outputPath.
    for (const QChar c : documentName.simplified()) {
        // Folder separators and the characters other systems refuse in a name would make the
        // proposal a path elsewhere or a name the clerk cannot save on a shared folder.
        static const QString refused = QStringLiteral("/\\:*?\"<>|");
        name += (c.category() == QChar::Other_Control || refused.contains(c)) ? QChar(u'_') : c;
    }
    // A name of dots or spaces alone names no file; trailing ones vanish on other systems.
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' ')) name.chop(1);
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' ')) name.remove(0, 1);
    name.truncate(kMaxDocumentFileChars);
    if (name.isEmpty()) return outputPath;
    const QFileInfo output(outputPath);
    const QString file = name + QStringLiteral(".pdf");
    // Without a printer file, the proposal is the bare file name.
    return outputPath.isEmpty() ? file : output.dir().filePath(file);
}

// Asks for the document's file (never writing over a file the user did not confirm); false when
// the user cancels.
bool Printer::openPdf(Document& d, const QSizeF& sheet, const QMarginsF& m)
{
    win::OPENFILENAMEA ofn;
    const QChar nul(0);
    // This follows the Windows filter format: a description and a pattern, each ended by a nul,
    // with the list closed by an extra nul.
    ofn.filter = QStringLiteral("PDF (*.pdf)") + nul + QStringLiteral("*.pdf") + nul + nul;
    ofn.nFilterIndex = 1;
    ofn.file = proposedPdfPath(info_.outputPath, documentName_);
    ofn.defExt = QStringLiteral("pdf");
    ofn.flags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST;
    // A cancelled dialog, or one returning an empty name, makes ensureDocument mark the document
    // as discarded.
    if (!win::GetSaveFileNameA(ofn) || ofn.file.isEmpty()) return false;
    // The chosen file becomes the base of the next proposal.
    info_.outputPath = ofn.file;
    // A save file writes to a temporary and replaces the target only on commit, so killDoc or a
    // cancel leaves any existing file untouched.
    d.file = std::make_unique<QSaveFile>(info_.outputPath);
    if (!d.file->open(QIODevice::WriteOnly))
        com::raise(com::err::PrinterError, QStringLiteral("The PDF file cannot be written: ") + info_.outputPath);
    d.pdf = std::make_unique<QPdfWriter>(d.file.get());
    d.pdf->setResolution(info_.dpiX);
    d.pdf->setPageSize(QPageSize(QSizeF(sheet.width() / 20.0, sheet.height() / 20.0), QPageSize::Point));
    d.pdf->setPageMargins(QMarginsF(m.left() / 20.0, m.top() / 20.0, m.right() / 20.0, m.bottom() / 20.0),
                          QPageLayout::Point);
    d.pdf->setCreator(QStringLiteral("talvex"));
    return true;
}

void Printer::beginPage()
{
    Document& d = *document_;
    bool ok = true;
    // The PDF writer and QPrinter keep one painter across pages and begin it only on the first
    // page. Pictures get a fresh picture and a new begin for every page.
    if (d.pdf) ok = d.painter.isActive() || d.painter.begin(d.pdf.get());
    else if (d.printer) ok = d.painter.isActive() || d.painter.begin(d.printer.get());
    else {
        d.page = QPicture();
        ok = d.painter.begin(&d.page);
    }
    // When the painter fails to begin, the document is dropped and the printer returns to idle
    // before the error is raised.
    if (!ok) {
        document_.reset();
        printing_ = false;
        com::raise(com::err::PrinterError);
    }
    // Pictures go into a PDF or a print file as they are: a lossy encoding would smear a
    // one-pixel line of colour into its neighbours.
    d.painter.setRenderHint(QPainter::LosslessImageRendering);
    // The device may count pixels differently from what the printer reports; draw in its pixels.
    if (d.printer) {
        // For example, with a 1200 dpi device and 600 in info_, f is 2. The transform is reset
        // first so repeated pages do not compound the scale.
        const double f = double(d.printer->resolution()) / info_.dpiX;
        d.painter.resetTransform();
        d.painter.scale(f, f);
    }
    canvas_->setPainter(&d.painter);
}

void Printer::finishPage()
{
    Document& d = *document_;
    // Only picture pages need closing. Discarded pages are ended but never kept.
    if (!d.pdf && !d.printer) {
        d.painter.end();
        if (!d.discard) d.pages.push_back(d.page);
    }
}

void Printer::newPage()
{
    // A NewPage with no document starts one at page 1 and moves straight to page 2, so the first
    // page is blank.
    if (!printing_) {
        ensureDocument();
    }
    finishPage();
    Document& d = *document_;
    if (d.pdf) d.pdf->newPage();
    else if (d.printer) d.printer->newPage();
    ++page_;
    beginPage();
}

void Printer::endDoc()
{
    if (!printing_) return;
    // The last page is finished and the canvas detached before the painter ends, so nothing draws
    // into an ended painter.
    finishPage();
    Document& d = *document_;
    canvas_->setPainter(nullptr);
    if (d.painter.isActive()) d.painter.end();
    bool ok = true;
    // For a cancelled PDF, file is null and ok stays true.
    if (d.file) ok = d.file->commit();
    const bool sent = !d.discard;
    // Only a test printer's sent document replaces printedPages_. Cancelled documents neither
    // replace the pages nor count as ended.
    if (!d.pdf && !d.printer && sent) printedPages_ = std::move(d.pages);
    document_.reset();
    printing_ = false;
    page_ = 0;
    if (sent) ++documentsEnded_;
    // The error is raised only after the state is reset, so the printer is idle either way.
    if (!ok) com::raise(com::err::PrinterError, QStringLiteral("The PDF file cannot be written: ") + info_.outputPath);
}

// The document is abandoned: the system job is aborted and the PDF temporary is discarded. The
// printed pages and the ended count are left as they were.
void Printer::killDoc()
{
    if (!printing_) return;
    Document& d = *document_;
    canvas_->setPainter(nullptr);
    if (d.printer) d.printer->abort();
    if (d.painter.isActive()) d.painter.end();
    if (d.file) d.file->cancelWriting();
    document_.reset();
    printing_ = false;
    page_ = 0;
}

QImage Printer::renderPrintedPage(size_t index, double scale) const
{
    const win::DeviceCaps c = canvas_->deviceContext().deviceCaps();
    const QSize px(c.horzRes, c.vertRes);
    // The image takes its size from the current caps, not from the page's own: 4961 by 7016 pixels
    // at scale 0.5 give 2481 by 3508.
    QImage image(QSize(int(std::ceil(px.width() * scale)), int(std::ceil(px.height() * scale))), QImage::Format_RGB32);
    image.fill(Qt::white);
    // An index past the end gives a blank white page.
    if (index < printedPages_.size()) {
        QPainter p(&image);
        p.scale(scale, scale);
        p.drawPicture(0, 0, printedPages_[index]);
    }
    return image;
}

// Drawing state lives in the canvas; drawing starts the document.
double Printer::currentX() const { return canvas_->currentX(); }
double Printer::currentY() const { return canvas_->currentY(); }
void Printer::setCurrentX(double x) { canvas_->setCurrentX(x); }
void Printer::setCurrentY(double y) { canvas_->setCurrentY(y); }
int32_t Printer::foreColor() const { return canvas_->foreColor(); }
void Printer::setForeColor(int32_t color) { canvas_->setForeColor(color); }
int Printer::drawStyle() const { return canvas_->drawStyle(); }
void Printer::setDrawStyle(int style) { canvas_->setDrawStyle(style); }
int Printer::drawWidth() const { return canvas_->drawWidth(); }
void Printer::setDrawWidth(int width) { canvas_->setDrawWidth(width); }
int Printer::drawMode() const { return canvas_->drawMode(); }
void Printer::setDrawMode(int mode) { canvas_->setDrawMode(mode); }
int32_t Printer::fillColor() const { return canvas_->fillColor(); }
void Printer::setFillColor(int32_t color) { canvas_->setFillColor(color); }
int Printer::fillStyle() const { return canvas_->fillStyle(); }
void Printer::setFillStyle(int style) { canvas_->setFillStyle(style); }
QString Printer::fontName() const { return canvas_->fontName(); }
double Printer::fontSize() const { return canvas_->fontSize(); }
bool Printer::fontBold() const { return canvas_->fontBold(); }
bool Printer::fontItalic() const { return canvas_->fontItalic(); }
bool Printer::fontStrikethrough() const { return canvas_->fontStrikethrough(); }
bool Printer::fontUnderline() const { return canvas_->fontUnderline(); }
void Printer::setFontName(const QString& name) { canvas_->setFontName(name); }
void Printer::setFontSize(double points) { canvas_->setFontSize(points); }
void Printer::setFontBold(bool on) { canvas_->setFontBold(on); }
void Printer::setFontItalic(bool on) { canvas_->setFontItalic(on); }
void Printer::setFontStrikethrough(bool on) { canvas_->setFontStrikethrough(on); }
void Printer::setFontUnderline(bool on) { canvas_->setFontUnderline(on); }

void Printer::line(double x1, double y1, double x2, double y2)
{
    // The document, and for the PDF printer the save dialog, is opened before the canvas draws,
    // since only beginPage gives the canvas a painter.
    ensureDocument();
    canvas_->line(x1, y1, x2, y2);
}

void Printer::box(double x1, double y1, double x2, double y2)
{
    ensureDocument();
    canvas_->box(x1, y1, x2, y2);
}

void Printer::circle(double x, double y, double radius, double aspect)
{
    ensureDocument();
    canvas_->circle(x, y, radius, aspect);
}

void Printer::paintPicture(const QImage& picture, double x, double y, double width, double height, const QRectF& source)
{
    ensureDocument();
    canvas_->paintPicture(picture, x, y, width, height, source);
}

// Reading capabilities needs no document; refreshCaps keeps the caps current while the printer is
// idle.
win::DeviceContext& Printer::infoContext() { return canvas_->deviceContext(); }

win::DeviceContext& Printer::deviceContext()
{
    ensureDocument();
    return canvas_->deviceContext();
}

}  // namespace talvex::printing
