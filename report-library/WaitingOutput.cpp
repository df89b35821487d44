/*
 * Drives a report run's output without the library's windows. loadPreview builds a small window.
 * When printing directly, pageCompleted announces the run once, prepares the printer and prints
 * each finished page of the range; otherwise it only updates the window's page count.
 * pagesFinished ends the pass: it prints the rest and the repeated copies, or asks the installed
 * answer, or waits for the window to close. The answer and a count of loaded previews are shared
 * by every instance, while printing_ and previewLoaded_ let release and unloadPreview undo only
 * what this instance started.
 */
#include "WaitingOutput.h"

#include "FlxFile.h"
#include "ReportMain.h"
#include "ReportRun.h"

#include "printing/Printer.h"
#include "usercontrol/UserControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace folhara {

namespace {
// A function-local static, so every WaitingOutput shares the one answer; an empty function means
// the preview window itself waits.
WaitingOutput::UserAtWait& userAtWait()
{
    static WaitingOutput::UserAtWait answer;
    return answer;
}
// Counts the instances whose preview is loaded and not yet unloaded; previewLoaded() is true while
// any of them is.
int& loadedPreviews()
{
    static int count = 0;
    return count;
}
}  // namespace

void WaitingOutput::setUserAtWait(UserAtWait answer) { userAtWait() = std::move(answer); }
bool WaitingOutput::standsInForUser() { return bool(userAtWait()); }
bool WaitingOutput::previewLoaded() { return loadedPreviews() > 0; }

WaitingOutput::WaitingOutput(ReportRun& run) : run_(run) {}

// Ending the output without a failure ends, rather than kills, a printer document still open.
WaitingOutput::~WaitingOutput() { release(false); }

void WaitingOutput::loadPreview()
{
    // A second call does nothing, so the shared count rises at most once per instance.
    if (previewLoaded_) return;
    previewLoaded_ = true;
    ++loadedPreviews();
    // A top-level window with no parent; WA_DeleteOnClose deletes it when closed, and the QPointer
    // then reads null, which the wait loop in pagesFinished and unloadPreview rely on.
    window_ = new QWidget(nullptr, Qt::Window);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(run_.settings().Titulo);
    auto* layout = new QVBoxLayout(window_);
    auto* pages = new QLabel(window_);
    // The object name is how pageCompleted finds the label again to set the page count.
    pages->setObjectName(QStringLiteral("lbl_Paginas"));
    layout->addWidget(pages);
    auto* close = new QPushButton(QStringLiteral("Fechar"), window_);
    layout->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, window_, &QWidget::close);
}

void WaitingOutput::showPreview()
{
    // The preview draws the whole sheet: the margins are measured from the paper's edge.
    const PassState& pass = run_.pass();
    FlxFile& store = run_.pageStore();
    // Example: a left margin of 1000 with offX 200 gives MLeft 1200.
    store.MLeft = pass.margens[ladoEsquerdo] + pass.offX;
    store.MRight = pass.margens[ladoDireito] + pass.naoImprimivelDireita;
    store.MTop = pass.margens[ladoSuperior] + pass.offY;
    store.MBottom = pass.margens[ladoInferior] + pass.naoImprimivelInferior;
    store.QZVFileName = run_.settings().Titulo;
    // With an installed answer the window stays hidden, so nothing waits on it.
    if (window_ && !userAtWait()) window_->show();
}

void WaitingOutput::pageCompleted()
{
    PassState& pass = run_.pass();
    if (run_.state().ImpressaoDireta) {
        // The first completed page of a direct print announces the run; a handler that sets
        // Cancelar stops it here, before any printer document starts, and anuncioPendente stays
        // set.
        if (pass.anuncioPendente) {
            run_.raiseIniciarRelatorio(true);
            if (pass.Cancelar) return;
            PreparaImpressao();
            pass.anuncioPendente = false;
        }
        printReadyPages();
        // A built page past the range means the range is out, so Cancelar is set to stop building;
        // pagesFinished clears it again because finished_ is set.
        if (finished_) pass.Cancelar = true;
    } else if (window_) {
        // In preview only the label's page count changes with each page.
        if (auto* pages = window_->findChild<QLabel*>(QStringLiteral("lbl_Paginas")))
            pages->setText(QString::number(run_.pageStore().LastPage()));
    }
    // Lets the host process its events between pages.
    talvex::uc::UserControl::DoEvents();
}

int32_t WaitingOutput::lastOfRange() const
{
    const int32_t last = run_.state().PaginaFinal;
    // A final page below 1 means no end: 0 gives INT32_MAX, 5 gives 5.
    return last < 1 ? INT32_MAX : last;
}

void WaitingOutput::PreparaImpressao()
{
    RunState& state = run_.state();
    const PassState& pass = run_.pass();
    // A start page of 0 or below begins at page 1.
    nextToPrint_ = std::max(1, state.PaginaInicial);
    finished_ = false;
    // When the report applies the copies itself the range is printed once; otherwise Copias times,
    // at least once. Copias 3 gives one pass now and two repeats in NextStep.
    copiesToRepeat_ = run_.report().AplicaCopias() ? 1 : std::max<int16_t>(1, run_.settings().Copias);
    // The printer's origin is the corner of its printable area.
    FlxFile& store = run_.pageStore();
    // Unlike showPreview, no printer offsets are added here.
    store.MLeft = pass.margens[ladoEsquerdo];
    store.MRight = pass.margens[ladoDireito];
    store.MTop = pass.margens[ladoSuperior];
    store.MBottom = pass.margens[ladoInferior];
    talvex::printing::Printer& printer = run_.printer();
    store.PrinterDeviceName = printer.deviceName();
    // The preview is dropped before the printer document starts.
    unloadPreview();
    printer.deviceContext();  // starts the printer document
    // Marks the document as this output's, so release and pagesFinished end or kill it.
    printing_ = true;
    talvex::uc::UserControl::DoEvents();
}

void WaitingOutput::printReadyPages()
{
    FlxFile& store = run_.pageStore();
    talvex::printing::Printer& printer = run_.printer();
    const int32_t first = std::max(1, run_.state().PaginaInicial);
    // Prints only pages already built and inside the range; nextToPrint_ carries the position from
    // one call to the next.
    while (nextToPrint_ <= store.LastPage() && nextToPrint_ <= lastOfRange()) {
        // Example: PaginaInicial 2, PaginaFinal 4 and three pages built print pages 2 and 3, with
        // a new sheet before 3, and leave nextToPrint_ at 4.
        if (nextToPrint_ > first) printer.newPage();
        store.PrintPage(printer, nextToPrint_);
        ++nextToPrint_;
    }
    // finished_ needs a built page beyond the range's end, so with no end (INT32_MAX) it stays
    // false and the run builds to its last page.
    finished_ = store.LastPage() > lastOfRange();
}

bool WaitingOutput::NextStep()
{
    // Prints the pages built since the last pageCompleted before the range is repeated.
    printReadyPages();
    FlxFile& store = run_.pageStore();
    talvex::printing::Printer& printer = run_.printer();
    const int32_t first = std::max(1, run_.state().PaginaInicial);
    const int32_t last = std::min(lastOfRange(), store.LastPage());
    // copiesToRepeat_ counts the first pass too, so this loops copiesToRepeat_ − 1 times; every
    // repeated page starts a new sheet because the first pass has already printed.
    for (int16_t copy = 1; copy < copiesToRepeat_; ++copy) {
        for (int32_t page = first; page <= last; ++page) {
            printer.newPage();
            store.PrintPage(printer, page);
        }
    }
    return true;
}

EndOfPages WaitingOutput::pagesFinished()
{
    RunState& state = run_.state();
    PassState& pass = run_.pass();
    talvex::printing::Printer& printer = run_.printer();
    // A cancel after the document was prepared: with finished_ set, pageCompleted set Cancelar
    // only to stop building, so it is cleared and the print completes; otherwise the document is
    // killed.
    if (pass.Cancelar && state.ImpressaoDireta && !pass.anuncioPendente) {
        if (finished_) {
            pass.Cancelar = false;
        } else if (printing_) {
            printer.killDoc();
            printing_ = false;
        }
    }
    if (pass.Cancelar) return EndOfPages::End;

    if (state.ImpressaoDireta) {
        // Still pending when no completed page announced the run; the same announcement and
        // preparation happen here.
        if (pass.anuncioPendente) {
            run_.raiseIniciarRelatorio(true);
            if (pass.Cancelar) return EndOfPages::End;
            PreparaImpressao();
            pass.anuncioPendente = false;
        }
        NextStep();
        printer.endDoc();
        printing_ = false;
        return EndOfPages::End;
    }

    // Without an installed answer the loop runs until the window is hidden or deleted, and the
    // answer stays Close.
    Answer answer = Answer::Close;
    if (userAtWait()) {
        answer = userAtWait()(run_);
    } else {
        while (window_ && window_->isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // OtherPrinter ends this pass with Rebuild; Close falls through to End.
    if (answer == Answer::OtherPrinter) return EndOfPages::Rebuild;
    if (answer == Answer::Print) {
        // Printing from the preview switches the run to direct printing, announces it and prints
        // every built page of the range at once.
        state.ImpressaoDireta = true;
        run_.raiseIniciarRelatorio(true);
        if (pass.Cancelar) return EndOfPages::End;
        PreparaImpressao();
        NextStep();
        printer.endDoc();
        printing_ = false;
    }
    return EndOfPages::End;
}

void WaitingOutput::release(bool failed)
{
    // Only a document this output started is ended or killed.
    if (printing_) {
        // A run that fails leaves no half document in the printer.
        if (failed) run_.printer().killDoc();
        else run_.printer().endDoc();
        printing_ = false;
    }
    unloadPreview();
}

void WaitingOutput::unloadPreview()
{
    // Deleting through a QPointer the user's close has already nulled does nothing.
    delete window_;
    // The shared count drops only if this instance's loadPreview raised it.
    if (previewLoaded_) {
        previewLoaded_ = false;
        --loadedPreviews();
    }
}

}  // namespace folhara
