// The page store: every page of one report run kept on disk as drawing items (an item file of
// fixed 70-byte records, a heap of UTF-16LE texts, a list of picture files), replayed onto a
// printer or a picture surface page by page, or written into a report file. The store owns
// its temporary files and deletes them, the pictures included, when it is released.
#pragma once

#include "ExportHeader.h"
#include "PageItemRecord.h"

#include "com/Variant.h"

#include <QFile>
#include <QString>
#include <memory>
#include <vector>

class QSaveFile;

namespace talvex::printing {
class DrawTarget;
}

namespace folhara {

class FlxFile {
public:
    FlxFile();
    ~FlxFile();
    FlxFile(const FlxFile&) = delete;
    FlxFile& operator=(const FlxFile&) = delete;

    // Twips added to every stored X / Y at replay; the right and bottom margins are kept for
    // the caller only.
    double MLeft = 0;
    double MTop = 0;
    double MRight = 0;
    double MBottom = 0;
    QString QZVFileName;        // the report file to write
    bool SaveToFile = false;    // the run's output goes to a report file
    QString PrinterDeviceName;  // written into the report file

    // Starts page `pageNumber` (and so completes the one before it).
    void NewPage(int32_t pageNumber);
    // Append one item; the array's elements are converted to their fields (whole numbers
    // rounded half to even). A value that does not fit, or a failed write, raises the
    // runtime's error and appends nothing. The result is always 0.
    int16_t InsertLine(const talvex::com::Variant& propriedades);
    int16_t InsertText(const talvex::com::Variant& propriedades);
    int16_t InsertPicture(const talvex::com::Variant& propriedades);
    int16_t InsertShape(const talvex::com::Variant& propriedades);
    // The number of complete pages.
    int32_t LastPage() const;

    // Draws one stored page onto a printer or a picture surface; pages outside 1..LastPage
    // draw nothing.
    void PrintPage(talvex::printing::DrawTarget& device, int32_t pageNumber);

    // A new temporary picture file, deleted with the store.
    QString NewTmpFileName();

    // The report file: paper settings for its header, then open, pages, close or kill.
    void SetPaper(int32_t paperSize, double paperWidth, double paperHeight, double marginLeft, double marginTop,
                  double marginRight, double marginBottom, bool fullPaper, bool userPaper, int32_t orientation);
    bool OpenText(int32_t pageIni, int32_t pageFin);
    void NewPageText(int32_t pageNumber);
    void SavePageText(int32_t pageNumber);
    bool CloseText();
    bool KillText();

    // What the store holds, for inspection.
    QString itemFilePath() const { return itemPath_; }
    QString heapFilePath() const { return heapPath_; }
    QString pictureListPath() const { return listPath_; }
    const std::vector<QString>& fontNames() const { return fontNames_; }  // entry 0 stays empty
    int32_t nextRecord() const { return nextRecord_; }
    bool unicodeText() const { return unicodeText_; }
    bool embedImages() const { return embedImages_; }
    // The items of a page, in order.
    std::vector<PageItemRecord> pageItems(int32_t pageNumber);
    QString ReadString(int32_t position, int32_t length);

private:
    struct EmbeddedPicture {
        QString name;
        int32_t position = 0;
        int32_t length = 0;
    };

    int16_t append(PageItemRecord& record);
    int32_t StoreString(const QString& text);
    int16_t FontIndex(const QString& name);
    // Item cursor: a page walk reads record after record until the page changes.
    void GoToPage(int32_t pageNumber);
    void NextItem();
    bool IsOtherPage(int32_t pageNumber) const { return currentItem_.page != pageNumber; }
    void readCurrent();
    void drawShape(talvex::printing::DrawTarget& device, const PageItemRecord& item, double tppx, double tppy);

    // Report file helpers.
    void writeAt(int64_t position, const QByteArray& bytes);
    void ExportString(int32_t dataOffset, int32_t& dataLength);
    void ExportPicture(const QString& path, int32_t position, int32_t& dataOffset, int32_t& dataLength, int32_t& after);
    void discardExport();

    int32_t nextRecord_ = 1;
    int64_t nextHeapPosition_ = 1;
    std::vector<int32_t> pageIndex_;
    std::vector<QString> fontNames_;
    PageItemRecord currentItem_;
    int32_t currentRecord_ = 0;
    QString itemPath_;
    QString heapPath_;
    QString listPath_;
    QFile items_;
    QFile heap_;
    QFile list_;
    std::vector<QString> pictureFiles_;  // also kept here: a lost or unwritable list loses none
    bool unicodeText_ = true;
    bool embedImages_ = true;

    // Report file state.
    std::unique_ptr<QSaveFile> export_;
    bool exportFailed_ = false;
    int64_t exportSize_ = 0;
    int32_t exportPosition_ = 0;
    std::vector<int32_t> exportIndex_;
    std::vector<EmbeddedPicture> embedded_;
    ExportHeader header_;
};

}  // namespace folhara
