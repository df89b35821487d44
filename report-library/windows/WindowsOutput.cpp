/*
 * Adapts a report run to the library's output windows. Each step first copies the run's page
 * range, copies and announcement flag into the shared choices with syncIn. It then hands the
 * pass's settings and page store to the OutputSteps. Steps that can change the choices end with
 * syncOut, which writes them back to the run. The factory also reports whether the preview window
 * is loaded.
 */
#include "WindowsOutput.h"

#include "OutputWindows.h"

#include "controls/ReportMain.h"
#include "controls/ReportSettings.h"
#include "run/ReportRun.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "printing/Printer.h"

namespace folhara {

RunOutputFactory windowsOutputFactory()
{
    // The first function creates an output for a run; the second reports whether the library's
    // preview is loaded.
    return {[](ReportRun& run) -> std::unique_ptr<RunOutput> { return std::make_unique<WindowsOutput>(run); },
            [] { return OutputWindows::library().previewLoaded(); }};
}

WindowsOutput::WindowsOutput(ReportRun& run) : run_(run), steps_(*this, choices_) {}

WindowsOutput::~WindowsOutput() = default;

bool WindowsOutput::announcePrinting()
{
    // Raises the run's start event with true, then returns whether that event set the pass's
    // cancel flag.
    run_.raiseIniciarRelatorio(true);
    return run_.pass().Cancelar;
}

bool WindowsOutput::applyCopies() { return run_.report().AplicaCopias(); }

PassSettings WindowsOutput::passSettings()
{
    const ReportSettings& s = run_.settings();
    const PassState& pass = run_.pass();
    PassSettings p;
    p.Titulo = s.Titulo;
    p.lingua = run_.report().LinguaDaTag();
    p.progressMax = run_.progressMaximum();
    talvex::printing::Printer& printer = run_.printer();
    // The printer's own size is the sheet; offsets and unprintable edges come from the pass, and
    // the report's margins come from the settings.
    p.sheetWidth = printer.width();
    p.sheetHeight = printer.height();
    p.offsetLeft = pass.offX;
    p.offsetTop = pass.offY;
    p.unprintableRight = pass.naoImprimivelDireita;
    p.unprintableBottom = pass.naoImprimivelInferior;
    p.marginLeft = pass.margens[ladoEsquerdo];
    p.marginTop = pass.margens[ladoSuperior];
    p.marginRight = pass.margens[ladoDireito];
    p.marginBottom = pass.margens[ladoInferior];
    // The paper the pages are built on: after another printer was chosen with the printer's
    // own paper in use, that printer's paper, not the one the report had before.
    p.paperSize = printer.paperSize();
    p.LarguraPapel = s.LarguraPapel;
    p.AlturaPapel = s.AlturaPapel;
    p.MargemEsquerda = s.Margem[ladoEsquerdo];
    p.MargemSuperior = s.Margem[ladoSuperior];
    p.MargemDireita = s.Margem[ladoDireito];
    p.MargemInferior = s.Margem[ladoInferior];
    p.PaginaReal = s.PaginaReal;
    p.UsarPapelAtual = s.UsarPapelAtual;
    p.Orientacao = s.Orientacao;
    return p;
}

// Must run before each step so the steps see the run's current page range, copies and pending
// announcement.
void WindowsOutput::syncIn()
{
    const RunState& state = run_.state();
    choices_.ImpressaoDireta = state.ImpressaoDireta;
    choices_.PaginaInicial = state.PaginaInicial;
    choices_.PaginaFinal = state.PaginaFinal;
    choices_.Copias = run_.settings().Copias;
    steps_.setAnnouncementPending(run_.pass().anuncioPendente);
}

void WindowsOutput::syncOut()
{
    RunState& state = run_.state();
    state.ImpressaoDireta = choices_.ImpressaoDireta;
    state.PaginaInicial = choices_.PaginaInicial;
    state.PaginaFinal = choices_.PaginaFinal;
    // Copies are stored in the report only when they differ from the settings.
    if (choices_.Copias != run_.settings().Copias) run_.report().keepCopias(choices_.Copias);
    run_.pass().anuncioPendente = steps_.announcementPending();
}

void WindowsOutput::loadPreview()
{
    // Builds the full settings but uses only the title and the language.
    syncIn();
    const PassSettings p = passSettings();
    steps_.loadPreview(p.Titulo, p.lingua);
}

void WindowsOutput::startProgress() { steps_.startProgress(run_.progressMaximum()); }

void WindowsOutput::showPreview()
{
    syncIn();
    // The preview can change the range, copies or direct printing, so they are written back
    // afterwards.
    steps_.showPreview(passSettings(), run_.pageStore());
    syncOut();
}

void WindowsOutput::pageCompleted()
{
    syncIn();
    steps_.setPass(passSettings(), run_.pageStore());
    // Gets fresh settings and the store before the page is handed over, because another printer
    // may have been chosen since the last page.
    steps_.pageDone(run_.pass().Cancelar);
    syncOut();
}

void WindowsOutput::pollStop()
{
    syncIn();
    steps_.pollStop(run_.pass().Cancelar);
}

void WindowsOutput::progress(int16_t request, int32_t value)
{
    syncIn();
    steps_.progress(request, value);
}

EndOfPages WindowsOutput::pagesFinished()
{
    syncIn();
    steps_.setPass(passSettings(), run_.pageStore());
    // Rebuild tells the run to build the pages again; every other end finishes it.
    const OutputSteps::End end = steps_.endOfPages(run_.pass().Cancelar);
    syncOut();
    return end == OutputSteps::End::Rebuild ? EndOfPages::Rebuild : EndOfPages::End;
}

void WindowsOutput::release(bool failed)
{
    // A run that fails leaves no half document in the printer.
    if (failed) talvex::com::ignoringErrors([&] { run_.printer().killDoc(); });
    // Cleans up on success and on failure alike, after any printer document has been dropped.
    steps_.cleanUp();
}

}  // namespace folhara
