// The report file writer: header, printer name, font list, page index and every page's records
// with their texts and pictures, written in order through a buffer. The file is written beside
// its final name and moved into place only when complete, so an existing file survives a
// failure or a cancel, and a failed or cancelled file leaves nothing behind.
//
//   closed --open--> open --savePage/newPage--> open --close--> closed (file in place)
//                      |                          `--discard / a failed close--> closed (no file)
//                      `-- a refused write in savePage marks it failed: close then discards it
#pragma once

#include "BufferedFile.h"
#include "ExportHeader.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace folhara {

class HeapReader;
class PageReader;

// Why the last report file could not be written, for telling the user: the step that failed,
// the system's error number (errno, 0 when none was given) and the file's name.
struct ExportFailure {
    enum class Step { None, Create, Write, Finish };
    Step step = Step::None;
    int systemError = 0;
    QString path;
};

class ExportWriter {
public:
    ExportWriter() = default;
    ~ExportWriter();  // an unfinished file is discarded
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // Paper settings for the next file's header.
    ExportHeader header;

    // Starts `fileName` for pages pageIni..pageFin and writes everything up to the page index.
    // False, with no file left, for a range the file's positions cannot hold (PageFin below
    // PageIni, more index than 32-bit positions reach) or when a write is refused.
    bool open(const QString& fileName, int32_t pageIni, int32_t pageFin, const QString& printerName,
              const std::vector<QString>& fontNames, bool unicode);
    bool isOpen() const { return file_.isOpen(); }
    // The file being written beside the final name while the export is open.
    QString temporaryPath() const { return file_.isOpen() ? file_.path() : QString(); }

    // The next page starts at the current position. A page outside the range raises the
    // subscript error.
    void newPage(int32_t pageNumber);
    // Writes a page's records. A refused write (or an unreadable picture) raises the runtime's
    // error here and the file can no longer be completed.
    void savePage(PageReader& page, HeapReader& heap, bool embedImages);
    // Writes the page index, puts the file on the disk and moves it into place; false (no file
    // written, the old one kept) when anything of it failed.
    bool close();
    // Drops the file being written.
    void discard();
    // The failure of the file last opened (Step::None while it goes well); a new open clears it.
    const ExportFailure& failure() const { return failure_; }

private:
    struct EmbeddedPicture {
        int32_t position = 0;
        int32_t length = 0;
    };

    // Writes `bytes` at report-file position `position` (from 1), zeros over any gap before it.
    void placeAt(int64_t position, std::string_view bytes);
    // Copies a picture file's bytes to `position`.
    void copyPicture(const QString& path, int64_t position, int64_t length);
    // Records the first failure of the file: the step and the system's error number now.
    void fail(ExportFailure::Step step, const QString& path);

    BufferedFile file_;
    QString target_;
    bool unicode_ = true;
    bool failed_ = false;
    ExportFailure failure_;
    int64_t position_ = 0;  // where the next record goes
    int64_t pages_ = 0;
    std::vector<int32_t> index_;  // start of each page written so far; the rest stay 0
    QHash<QString, EmbeddedPicture> embedded_;
};

}  // namespace folhara
