// PageOutput: the output loop of the print-progress window, apart from the window. It sends
// the pages of a range from the page store to the printer (a new sheet before every page but
// the first) or into a report file, one page at a time as pages become complete, repeats the
// range for copies the printer could not make itself, and stops after the page in hand when
// the user cancels. The window gives it its message label, its disk sign and one turn of the
// event loop between pages.
//
//   UpdateMessage: at most one page, the next of the range, when the store holds it complete
//   NextStep:      every page left, then the further copies; finishes or deletes a report file
//
// A report file that cannot be created, written or finished stops the output: nothing of it
// is left (a file it would have replaced stays as it was) and saveFailed() tells the caller,
// who tells the user why (the store's exportFailure()).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace talvex::printing {
class Printer;
}

namespace folhara {

class FlxFile;

class PageOutput {
public:
    // What the window shows and does for the loop.
    std::function<void(const QString&)> showMessage;             // the message label, repainted at once
    std::function<void()> showDiskSign;                          // the first page of a report file goes out
    std::function<void()> letEventsRun;                          // one turn of the event loop
    std::function<void()> progressFull;                          // the progress bar shows full
    QString pageWord = QStringLiteral("Imprimindo... Página ");  // the label's tag

    void SetFirstPage(int32_t page);  // 0 becomes 1
    void SetLastPage(int32_t page) { rangeLast_ = page; }
    void SetCopies(int32_t copies) { copyCount_ = copies; }
    void SetPageStore(FlxFile* store) { store_ = store; }
    // The printer the pages go to (the current printer when none is given).
    void setPrinter(talvex::printing::Printer* printer) { printer_ = printer; }

    bool CancelRequested() const { return cancelRequested_; }
    void setCancelRequested(bool on) { cancelRequested_ = on; }
    bool Finished() const { return finished_; }
    void setFinished(bool on) { finished_ = on; }
    bool saveFailed() const { return saveFailed_; }

    bool UpdateMessage();
    bool NextStep();

    int32_t currentPage() const { return currentPage_; }
    int32_t copyIndex() const { return copyIndex_; }

    // The message for a page: "Imprimindo... Página : 3 / 10 (2)".
    static QString message(const QString& pageWord, int32_t page, int32_t total, int32_t copyIndex);

private:
    talvex::printing::Printer& printer() const;
    bool outputOnePage();
    bool savePage();

    FlxFile* store_ = nullptr;
    talvex::printing::Printer* printer_ = nullptr;
    bool cancelRequested_ = false;
    bool finished_ = false;
    bool saveFailed_ = false;
    int32_t currentPage_ = 1;
    int32_t rangeFirst_ = 0;
    int32_t rangeLast_ = 0;
    int32_t copyCount_ = 0;
    int32_t copyIndex_ = 0;
};

}  // namespace folhara
