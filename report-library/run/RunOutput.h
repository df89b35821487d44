// Where the report run hands its pages over. The run (ReportRun) builds pages into its page
// store and calls the output at fixed points; the output decides what becomes of the pages:
// shown in the preview while they are built and then waited on, printed or saved as a report
// file, or built again for another printer. The run reads back only what the output leaves in
// the pass state (`Cancelar`, the print announcement) and the run state (`ImpressaoDireta`,
// `PaginaInicial`, `PaginaFinal`), and the answer of `pagesFinished`.
//
// The run does not choose its output: the library's entry (FolharaLibrary.cpp) hands it the
// factory of the library's preview and print-progress windows, so the run neither includes nor
// links the windows, and a test may hand it an output of its own.
//
// Calls of one pass, in order (D: only when printing directly, P: only when previewing):
//   P loadPreview        pass start, after IniciarRelatorio: title, language
//   P startProgress      after the data is rewound: the progress range
//   P showPreview        after the page geometry: the preview shows the store
//     pageCompleted      after every NewPage (a page is complete)
//     pollStop           after every record advance
//     progress           after every record advance (MostraProgresso)
//     pagesFinished      the building ended (done or cancelled): wait, print, save; End or Rebuild
//     release            the run ends (also after a failure): unload windows; after a failure
//                        abandon the printer document or report file the output started
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace folhara {

class ReportRun;

// The working state of one pass that the run and the output share (lengths in twips).
struct PassState {
    bool Cancelar = false;            // ends the building at the next test
    bool anuncioPendente = false;     // direct printing asked for, not yet announced and set up
    double offX = 0, offY = 0;        // the printer's offsets of its printable area
    double naoImprimivelDireita = 0;  // unprintable right and bottom edges
    double naoImprimivelInferior = 0;
    std::array<double, 4> margens{};  // margins measured from the printable area, by Lado
};

enum class EndOfPages { End, Rebuild };

class RunOutput {
public:
    virtual ~RunOutput();
    virtual void loadPreview() = 0;
    virtual void startProgress() = 0;
    virtual void showPreview() = 0;
    virtual void pageCompleted() = 0;
    virtual void pollStop() = 0;
    // request 1: advance by value (never past the maximum), 3: set the maximum, 4: set the position.
    virtual void progress(int16_t request, int32_t value) = 0;
    virtual EndOfPages pagesFinished() = 0;
    virtual void release(bool failed) = 0;
};

// What the run is handed: how to make the output of one run, and whether the output's one
// preview window is loaded.
struct RunOutputFactory {
    std::unique_ptr<RunOutput> (*make)(ReportRun& run) = nullptr;
    bool (*previewLoaded)() = nullptr;
};

// Hands the run its output for every run from now on; returns the factory it had.
RunOutputFactory setRunOutputFactory(const RunOutputFactory& factory);

// The output of one run of `run`, from the factory handed over (none handed: error 91).
std::unique_ptr<RunOutput> makeRunOutput(ReportRun& run);

// Whether the one preview window is loaded: a run then refuses to start (Erro 1007).
bool previewWindowLoaded();

}  // namespace folhara
