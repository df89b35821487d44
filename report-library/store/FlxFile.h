// The page store: every page of one report run kept on disk as drawing items (an item file of
// fixed 70-byte records, a heap of UTF-16LE texts, a list of picture files), replayed onto a
// printer or a picture surface page by page, or written into a report file. The store owns
// its temporary files and deletes them, the pictures included, when it is released.
//
// Appends and report files are written through buffers, so a write the disk refuses is found
// when a buffer goes out, and reported by whichever call sent it: an Insert... whose item found
// the buffer full, `NewPage` (every page break sends both buffers, so complete pages are on
// disk), `OpenText`, `SavePageText` or `CloseText`. The call that reports it stores nothing of
// its own; items accepted before it stay in the store and are written by a later flush.
//
// A store whose temporary files cannot be made (the temporary folder cannot be written) is
// still created; each append then fails, a folder the user may not write told as such, by name.
#pragma once

#include "BufferedFile.h"
#include "ExportWriter.h"
#include "PageItemRecord.h"
#include "PageReader.h"

#include "com/Variant.h"

#include "com/RuntimeError.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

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

    // Starts page `pageNumber` (and so completes the one before it). Sends the buffered items
    // and texts to the disk first: a refused write raises the disk-full error and the page
    // break does not happen.
    void NewPage(int32_t pageNumber);
    // Append one item; the array's elements are converted to their fields (whole numbers
    // rounded half to even). A value that does not fit, or a write refused while sending the
    // full buffer, raises the runtime's error and appends nothing. The result is always 0.
    int16_t InsertLine(const talvex::com::Variant& propriedades);
    int16_t InsertText(const talvex::com::Variant& propriedades);
    // The same text item from its values in the array's order, with no array around them: the
    // run writes one for every field of every record.
    static constexpr size_t kTextValues = 15;
    int16_t InsertText(std::span<const talvex::com::Variant> values);
    int16_t InsertPicture(const talvex::com::Variant& propriedades);
    int16_t InsertShape(const talvex::com::Variant& propriedades);
    // The number of complete pages.
    int32_t LastPage() const;

    // Draws one stored page onto a printer or a picture surface; pages outside 1..LastPage
    // draw nothing.
    void PrintPage(talvex::printing::DrawTarget& device, int32_t pageNumber) const;

    // A new temporary picture file, deleted with the store.
    QString NewTmpFileName();

    // The report file: paper settings for its header, then open, pages, close or kill.
    // OpenText is False for an empty name, a range the file cannot hold and a refused write;
    // SavePageText raises a refused write; CloseText is False when the file could not be
    // completed. A failed or killed file leaves no file, and the one it would replace as it was.
    void SetPaper(int32_t paperSize, double paperWidth, double paperHeight, double marginLeft, double marginTop,
                  double marginRight, double marginBottom, bool fullPaper, bool userPaper, int32_t orientation);
    bool OpenText(int32_t pageIni, int32_t pageFin);
    void NewPageText(int32_t pageNumber);
    void SavePageText(int32_t pageNumber);
    bool CloseText();
    bool KillText();
    // Why the report file last opened could not be written (Step::None while it goes well).
    const ExportFailure& exportFailure() const { return export_.failure(); }

    // What the store holds, for inspection.
    QString itemFilePath() const { return itemPath_; }
    QString heapFilePath() const { return heapPath_; }
    QString pictureListPath() const { return listPath_; }
    const std::vector<QString>& fontNames() const { return fontNames_; }  // entry 0 stays empty
    int32_t nextRecord() const { return nextRecord_; }
    bool unicodeText() const { return unicodeText_; }
    bool embedImages() const { return embedImages_; }
    // A reader of a page's items, in order, with a cursor of its own; pages outside
    // 1..LastPage have none.
    PageReader pageReader(int32_t pageNumber) const;
    std::vector<PageItemRecord> pageItems(int32_t pageNumber) const;
    QString ReadString(int32_t position, int32_t length) const;

private:
    // A text item from the value of each of its fields, by their place in the array.
    template <typename ValueAt>
    int16_t insertText(const ValueAt& valueAt);
    int16_t append(PageItemRecord& record);
    int32_t StoreString(const QString& text);
    // Raises why the item file or the heap could not be made, before anything is stored.
    void requireFiles() const;
    int16_t FontIndex(const QString& name);
    // Names a file the store deletes when it goes in its list (see NewTmpFileName).
    void remember(const QString& path);
    // Deletes every file of the store: its own, its pictures, an unfinished report file.
    void removeFiles();

    int32_t nextRecord_ = 1;
    int64_t nextHeapPosition_ = 1;
    std::vector<int32_t> pageIndex_;
    std::vector<QString> fontNames_;
    QString itemPath_;
    QString heapPath_;
    QString listPath_;
    BufferedFile items_;
    BufferedFile heap_;
    BufferedFile list_;
    std::vector<QString> pictureFiles_;                          // also kept here: a lost or unwritable list loses none
    std::optional<talvex::com::RuntimeError> unwritableFolder_;  // why the files could not be made
    bool unicodeText_ = true;
    bool embedImages_ = true;
    ExportWriter export_;
    uint64_t endCleanup_ = 0;  // the removal registered to run when the program ends at once
};

}  // namespace folhara
