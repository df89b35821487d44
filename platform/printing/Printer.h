// The printer object: one installed printer with its paper, orientation, scale, copies and the
// document being printed. Drawing goes to the current page in twips of the printable area,
// through the same drawing members a picture surface offers.
//
// Document states:  idle --first drawing / NewPage--> printing --EndDoc--> idle (sent)
//                                                          \--KillDoc--> idle (discarded)
// The PDF printer asks for its file in the save dialog as a document starts; when the user
// cancels, the document is a cancelled one: it is drawn into nothing, EndDoc writes no file, and
// documentCancelled() tells the caller so it can stop early.
#pragma once

#include "DrawTarget.h"
#include "runtime/Twips.h"

#include <QList>
#include <QMarginsF>
#include <QPicture>
#include <QSizeF>
#include <memory>
#include <vector>

namespace talvex::printing {

class PageCanvas;

// What an installed printer is and offers.
struct PrinterInfo {
    enum class Kind { System, Pdf, Test };
    Kind kind = Kind::Test;
    QString deviceName;
    int dpiX = 600;
    int dpiY = 600;
    int paperSize = 9;      // the sheet the printer starts with (a paper code; A4)
    int orientation = 1;    // 1 portrait, 2 landscape
    QMarginsF unprintable;  // twips the device cannot print at each edge of a portrait sheet
    bool copies = true;     // the driver takes a copy count (the PDF printer does not)
    QList<int> papers;      // paper codes the driver accepts; empty: every known code
    bool userPaper = true;  // the driver accepts a user-defined size
    QString outputPath;     // PDF printer: the file the save dialog proposes; then the one last chosen
};

namespace paper {
inline constexpr int Letter = 1;
inline constexpr int Legal = 5;
inline constexpr int Executive = 7;
inline constexpr int A3 = 8;
inline constexpr int A4 = 9;
inline constexpr int A5 = 11;
inline constexpr int User = 256;
// The portrait size of a paper code in twips; empty for unknown codes.
QSizeF sizeTwips(int code);
}  // namespace paper

// Scale modes of the runtime.
namespace scale = runtime::scalemode;

class Printer : public DrawTarget {
public:
    explicit Printer(PrinterInfo info);
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const PrinterInfo& info() const { return info_; }
    QString deviceName() const { return info_.deviceName; }
    // The PDF printer's file the save dialog proposes for the next document.
    void setOutputPath(const QString& path) { info_.outputPath = path; }
    // The name of the documents started from now on, as a print queue lists it (a report's
    // title, say). The PDF printer proposes it as the file's name, in the folder of its file.
    QString documentName() const { return documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }

    int orientation() const { return orientation_; }  // 1 portrait, 2 landscape
    void setOrientation(int orientation);             // other values: invalid property value
    int paperSize() const { return paperSize_; }
    void setPaperSize(int code);  // refused codes: invalid property value
    double width() const;         // the sheet, twips
    double height() const;
    void setWidth(double twips);  // user-defined size (code 256)
    void setHeight(double twips);

    int scaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);
    double scaleWidth() const;  // the printable area in the scale unit
    double scaleHeight() const;
    // Twips to the scale unit (and back), as ScaleX/ScaleY convert.
    double fromTwipsX(double twips) const;
    double fromTwipsY(double twips) const;

    int copies() const { return copies_; }
    void setCopies(int copies);  // a driver without copies refuses it

    // The document: it starts with the first drawing or new page.
    bool isPrinting() const { return printing_; }
    // The user cancelled the file choice of the document being printed (or of the last one):
    // nothing of it is written.
    bool documentCancelled() const { return cancelled_; }
    int page() const { return page_; }
    void newPage();
    void endDoc();
    void killDoc();

    // Pages of the last document a test printer ended (device pixels).
    const std::vector<QPicture>& printedPages() const { return printedPages_; }
    int documentsEnded() const { return documentsEnded_; }
    // A printed page of a test printer drawn on white at the given scale of its pixels.
    QImage renderPrintedPage(size_t index, double scale = 1.0) const;

    // DrawTarget
    QString typeName() const override { return QStringLiteral("Printer"); }
    double twipsPerPixelX() const override { return 1440.0 / info_.dpiX; }
    double twipsPerPixelY() const override { return 1440.0 / info_.dpiY; }
    double currentX() const override;
    double currentY() const override;
    void setCurrentX(double x) override;
    void setCurrentY(double y) override;
    int32_t foreColor() const override;
    void setForeColor(int32_t color) override;
    int drawStyle() const override;
    void setDrawStyle(int style) override;
    int drawWidth() const override;
    void setDrawWidth(int width) override;
    int drawMode() const override;
    void setDrawMode(int mode) override;
    int32_t fillColor() const override;
    void setFillColor(int32_t color) override;
    int fillStyle() const override;
    void setFillStyle(int style) override;
    QString fontName() const override;
    double fontSize() const override;
    bool fontBold() const override;
    bool fontItalic() const override;
    bool fontStrikethrough() const override;
    bool fontUnderline() const override;
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override;
    void setFontItalic(bool on) override;
    void setFontStrikethrough(bool on) override;
    void setFontUnderline(bool on) override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void circle(double x, double y, double radius, double aspect) override;
    void paintPicture(const QImage& picture, double x, double y, double width, double height,
                      const QRectF& source = {}) override;
    // Drawing through the device context also starts the document.
    win::DeviceContext& deviceContext() override;
    // The same context for reading capabilities only: no document is started.
    win::DeviceContext& infoContext();

private:
    struct Document;
    QSizeF sheetTwips() const;
    QMarginsF marginsTwips() const;
    void refreshCaps();
    void ensureDocument();
    static QString proposedPdfPath(const QString& outputPath, const QString& documentName);
    bool openPdf(Document& d, const QSizeF& sheet, const QMarginsF& margins);
    void beginPage();
    void finishPage();

    PrinterInfo info_;
    QString documentName_;
    int orientation_ = 1;
    int paperSize_ = paper::A4;
    QSizeF userSize_;
    int scaleMode_ = scale::Twips;
    int copies_ = 1;
    bool printing_ = false;
    bool cancelled_ = false;
    int page_ = 0;
    std::unique_ptr<PageCanvas> canvas_;
    std::unique_ptr<Document> document_;
    std::vector<QPicture> printedPages_;
    int documentsEnded_ = 0;
};

}  // namespace talvex::printing
