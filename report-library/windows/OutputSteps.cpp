#include "OutputSteps.h"

#include "OutputWindows.h"
#include "PageOutput.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "forms/Services.h"
#include "printing/Printers.h"

namespace folhara {

using talvex::com::ignoringErrors;

namespace {

talvex::printing::Printer& printer() { return talvex::printing::Printers::current(); }

}  // namespace

OutputSteps::OutputSteps(RunOutputHost& host, RunChoices& choices, OutputWindows* windows)
    : host_(host)
    , choices_(choices)
    , windows_(windows ? *windows : OutputWindows::library())
{}

OutputSteps::~OutputSteps() { cleanUp(); }

void OutputSteps::beginPass(const PassSettings& settings, FlxFile& store)
{
    setPass(settings, store);
    if (choices_.ImpressaoDireta) {
        announcementPending_ = true;
        return;
    }
    announcementPending_ = false;
    loadPreview(settings.Titulo, settings.lingua);
    startProgress(settings.progressMax);
    showPreview(settings, store);
}

void OutputSteps::setPass(const PassSettings& settings, FlxFile& store)
{
    settings_ = settings;
    store_ = &store;
}

void OutputSteps::loadPreview(const QString& titulo, int16_t lingua)
{
    PreviewWindow& preview = windows_.preview();
    preview.setTitulo(titulo);
    preview.setLinguaInterface(lingua);
}

void OutputSteps::startProgress(int32_t maximum) { windows_.preview().ShowProgress(0, maximum); }

void OutputSteps::showPreview(const PassSettings& settings, FlxFile& store)
{
    setPass(settings, store);
    PreviewWindow& preview = windows_.preview();
    preview.sizePageToSheet(settings.sheetWidth, settings.sheetHeight);
    setPreviewMargins();
    store.QZVFileName = settings.Titulo;
    preview.PrepareRun(settings.offsetLeft, settings.unprintableRight, settings.offsetTop, settings.unprintableBottom,
                       choices_.PaginaInicial, choices_.PaginaFinal, choices_.Copias);
    preview.SetPageStore(&store);
    preview.Show();
}

// The preview draws the whole sheet: margins from the paper's edge.
void OutputSteps::setPreviewMargins()
{
    store_->MLeft = settings_.marginLeft + settings_.offsetLeft;
    store_->MRight = settings_.marginRight + settings_.unprintableRight;
    store_->MTop = settings_.marginTop + settings_.offsetTop;
    store_->MBottom = settings_.marginBottom + settings_.unprintableBottom;
}

void OutputSteps::progress(int32_t operation, int32_t value)
{
    ignoringErrors([&] {
        if (choices_.ImpressaoDireta) {
            if (windows_.printProgressLoaded()) windows_.printProgress().ShowProgress(operation, value);
        } else if (windows_.previewLoaded()) {
            windows_.preview().ShowProgress(operation, value);
        }
    });
}

void OutputSteps::pollStop(bool& cancelar)
{
    if (choices_.ImpressaoDireta) {
        if (announcementPending_ || !windows_.printProgressLoaded()) return;
        PrintProgressWindow& progress = windows_.printProgress();
        if (progress.output().CancelRequested()) {
            cancelar = true;
            progress.Hide();
        }
    } else if (windows_.previewLoaded() && windows_.preview().StopRequested()) {
        cancelar = true;
    }
}

void OutputSteps::pageDone(bool& cancelar)
{
    if (choices_.ImpressaoDireta) {
        if (announcementPending_) {
            if (host_.announcePrinting()) cancelar = true;
            else {
                preparePrinting();
                announcementPending_ = false;
            }
        }
        if (!cancelar) {
            PrintProgressWindow& progress = windows_.printProgress();
            PageOutput& out = progress.output();
            out.UpdateMessage();
            // Finished: the range is complete, the rest of the pages are not needed.
            if (out.CancelRequested() || out.Finished()) cancelar = true;
            if (out.CancelRequested()) progress.Hide();
            talvex::forms::DoEvents();
        }
        return;
    }
    PreviewWindow& preview = windows_.preview();
    preview.UpdatePageDisplay();
    if (preview.StopRequested()) cancelar = true;
    if (preview.PrintRequested()) {
        // From the next page on the run prints; the copies stay the report's.
        choices_.PaginaInicial = preview.FirstPageToPrint();
        choices_.PaginaFinal = preview.LastPageToPrint();
        choices_.ImpressaoDireta = true;
        announcementPending_ = true;
    }
    talvex::forms::DoEvents();
}

bool OutputSteps::takeChoicesFromPreview()
{
    PreviewWindow& preview = windows_.preview();
    choices_.PaginaInicial = preview.FirstPageToPrint();
    choices_.PaginaFinal = preview.LastPageToPrint();
    const int16_t copies = preview.CopiesToPrint();
    if (copies != choices_.Copias) choices_.Copias = copies;
    return true;
}

OutputSteps::End OutputSteps::endOfPages(bool& cancelar)
{
    if (cancelar) {
        if (choices_.ImpressaoDireta && !announcementPending_) {
            if (windows_.printProgressLoaded() && windows_.printProgress().output().Finished()) cancelar = false;
            else ignoringErrors([] { printer().killDoc(); });
        } else if (!choices_.ImpressaoDireta && windows_.previewLoaded() && windows_.preview().PrinterChanged()) {
            takeChoicesFromPreview();
            cancelar = false;
            return rebuild();
        }
    }
    if (cancelar) return End::Done;

    if (!choices_.ImpressaoDireta) {
        PreviewWindow& preview = windows_.preview();
        for (;;) {
            preview.WaitForUser();
            takeChoicesFromPreview();
            if (preview.PrintRequested() && store_->SaveToFile) {
                if (saveFromPreview(cancelar)) return End::Done;
                continue;  // the user was told why; another place may be chosen
            }
            if (preview.PrintRequested()) {
                choices_.ImpressaoDireta = true;
                announcementPending_ = true;
                break;
            }
            if (preview.PrinterChanged()) return rebuild();
            return End::Done;  // closed or cancelled
        }
    }
    if (announcementPending_) {
        // A save from the preview that failed has told the host already; the printing is
        // prepared all the same.
        if (!saveAnnounced_ && host_.announcePrinting()) {
            cancelar = true;
            return End::Done;
        }
        preparePrinting();
        announcementPending_ = false;
    }
    const bool completed = windows_.printProgress().output().NextStep();
    // A report file touches no printer document.
    if (!store_->SaveToFile) endDocument(completed);
    return End::Done;
}

bool OutputSteps::saveFromPreview(bool& cancelar)
{
    // The host hears of the output from the preview once, however many places are tried.
    if (!saveAnnounced_) {
        if (host_.announcePrinting()) {
            cancelar = true;
            return true;
        }
        saveAnnounced_ = true;
    }
    choices_.ImpressaoDireta = true;
    preparePrinting();
    PageOutput& out = windows_.printProgress().output();
    out.NextStep();
    if (!out.saveFailed()) return true;
    // Nothing was written (a file of that name stays as it was): back to the preview, which
    // tells the user why and draws the pages as before.
    windows_.unloadPrintProgress();
    choices_.ImpressaoDireta = false;
    store_->SaveToFile = false;
    setPreviewMargins();
    windows_.preview().saveFailed(store_->exportFailure());
    return false;
}

// The run releases this pass's store before it builds the pages again: the preview, which
// stays open and may be painted meanwhile, lets go of it first.
OutputSteps::End OutputSteps::rebuild()
{
    windows_.preview().SetPageStore(nullptr);
    store_ = nullptr;
    return End::Rebuild;
}

void OutputSteps::preparePrinting()
{
    PrintProgressWindow& progress = windows_.printProgress();
    progress.setCaption(store_->SaveToFile ? store_->QZVFileName : printer().deviceName());
    progress.setLinguaInterface(settings_.lingua);
    progress.setTitulo(settings_.Titulo);
    PageOutput& out = progress.output();
    out.SetFirstPage(choices_.PaginaInicial);
    out.SetLastPage(choices_.PaginaFinal);
    out.setCancelRequested(false);
    progress.ShowProgress(0, settings_.progressMax);
    if (!host_.applyCopies()) out.SetCopies(choices_.Copias);
    // The printer's origin is the corner of its printable area.
    store_->MLeft = settings_.marginLeft;
    store_->MRight = settings_.marginRight;
    store_->MTop = settings_.marginTop;
    store_->MBottom = settings_.marginBottom;
    store_->PrinterDeviceName = printer().deviceName();
    // The print job carries the report's title (the PDF printer proposes it as the file name).
    printer().setDocumentName(settings_.Titulo);
    store_->SetPaper(settings_.paperSize, settings_.LarguraPapel, settings_.AlturaPapel, settings_.MargemEsquerda,
                     settings_.MargemSuperior, settings_.MargemDireita, settings_.MargemInferior, settings_.PaginaReal,
                     settings_.UsarPapelAtual, settings_.Orientacao);
    out.SetPageStore(store_);
    progress.Show();
    // A report file may fail; the preview then stays for another place.
    if (windows_.previewLoaded()) {
        if (store_->SaveToFile) windows_.preview().setSaving(true);
        else windows_.unloadPreview();
    }
    // The printer document starts with the first page that goes out, so a range that gives
    // no page leaves no blank sheet.
    talvex::forms::DoEvents();
}

void OutputSteps::endDocument(bool completed)
{
    if (completed) printer().endDoc();
    else printer().killDoc();
}

void OutputSteps::cleanUp()
{
    ignoringErrors([this] {
        if (windows_.previewLoaded()) windows_.unloadPreview();
    });
    ignoringErrors([this] {
        if (windows_.printProgressLoaded()) windows_.unloadPrintProgress();
    });
}

}  // namespace folhara
