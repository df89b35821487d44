#include "PageOutput.h"

#include "store/FlxFile.h"

#include "com/RuntimeError.h"
#include "printing/Printers.h"

namespace folhara {

void PageOutput::SetFirstPage(int32_t page)
{
    if (page == 0) page = 1;
    currentPage_ = page;
    rangeFirst_ = page;
}

talvex::printing::Printer& PageOutput::printer() const
{
    return printer_ ? *printer_ : talvex::printing::Printers::current();
}

QString PageOutput::message(const QString& pageWord, int32_t page, int32_t total, int32_t copyIndex)
{
    QString text =
        pageWord + QStringLiteral(": ") + QString::number(page) + QStringLiteral(" / ") + QString::number(total);
    if (copyIndex > 0) text += QStringLiteral(" (") + QString::number(copyIndex + 1) + QLatin1Char(')');
    return text;
}

bool PageOutput::UpdateMessage()
{
    if (!store_) talvex::com::raise(talvex::com::err::ObjectNotSet);
    const bool sent = outputOnePage();
    // The range is complete once the store holds a page past it: the run may stop building.
    if (!finished_ && rangeLast_ > 0 && store_->LastPage() > rangeLast_) finished_ = true;
    return sent;
}

bool PageOutput::outputOnePage()
{
    if (rangeLast_ != 0 && currentPage_ > rangeLast_) return false;
    const int32_t total = store_->LastPage();
    if (currentPage_ > total) return false;
    if (store_->SaveToFile && saveFailed_) return false;
    if (showMessage) showMessage(message(pageWord, currentPage_, total, copyIndex_));
    if (store_->SaveToFile) {
        if (!savePage()) return false;
    } else {
        if (currentPage_ > rangeFirst_) printer().newPage();
        store_->PrintPage(printer(), currentPage_);
    }
    ++currentPage_;
    return true;
}

// One page into the report file, the file created with the range's first page. A file that
// cannot be created or written ends the output with nothing left of it.
bool PageOutput::savePage()
{
    if (currentPage_ > rangeFirst_) {
        store_->NewPageText(currentPage_);
    } else {
        if (showDiskSign) showDiskSign();
        const int32_t total = store_->LastPage();
        if (!store_->OpenText(rangeFirst_, rangeLast_ == 0 ? total : rangeLast_)) {
            saveFailed_ = true;
            return false;
        }
    }
    try {
        store_->SavePageText(currentPage_);
    } catch (const talvex::com::RuntimeError&) {
        saveFailed_ = true;
        store_->KillText();
        return false;
    }
    return true;
}

bool PageOutput::NextStep()
{
    if (!store_) talvex::com::raise(talvex::com::err::ObjectNotSet);
    if (progressFull) progressFull();
    copyIndex_ = 0;
    for (;;) {
        bool sent = false;
        while (!cancelRequested_ && UpdateMessage()) {
            sent = true;
            if (!cancelRequested_ && letEventsRun) letEventsRun();
        }
        if (store_->SaveToFile) {
            // A report file is written once, whatever the copies. A range that gave no page
            // opened no file, and has none to finish.
            if (saveFailed_) break;
            if (cancelRequested_) store_->KillText();
            else if (!store_->CloseText() && store_->exportFailure().step != ExportFailure::Step::None)
                saveFailed_ = true;
            break;
        }
        ++copyIndex_;
        // A range that gave no page (empty, reversed, past the end) gives no copies either: a
        // new sheet for them would come out blank.
        if (copyIndex_ >= copyCount_ || cancelRequested_ || !sent) break;
        // Copies are collated: the whole range again, on a new sheet.
        currentPage_ = rangeFirst_;
        printer().newPage();
    }
    return !cancelRequested_ && !saveFailed_;
}

}  // namespace folhara
