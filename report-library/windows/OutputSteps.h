// OutputSteps: what a report run does with its pages. While they are built they go to the
// preview (shown as each page completes) or, when the host asked for direct printing, straight
// to the printer through the print-progress window; when they are all built the run waits in
// the preview until the user prints, saves a report file, picks another printer (the pages
// are built again) or closes it. Printing and saving replay the stored pages; the run is never
// repeated for them.
//
// The run calls, for each pass (WindowsOutput answers the report run's calls with these):
//   beginPass        after the page geometry: prepares and shows the preview (unless printing
//                    directly, which only marks the printing as due to be announced); or its
//                    three steps loadPreview, startProgress and showPreview at their own points
//   progress         after each record advance (MostraProgresso's target)
//   pollStop         after each record advance
//   pageDone         after each NewPage
//   endOfPages       when the building ended (last page, or Cancelar): Rebuild means release
//                    the store and start a new pass
//   cleanUp          at the end of the run, whatever happened (the destructor does it too)
//
// Output states:  preview building -> preview waiting -> printing from the preview -> end
//                 preview building -> printing while building (Print pressed) -> end
//                 printing while building from the start -> end
//                 any preview state -> rebuild -> preview building
//                 preview waiting -> saving a report file -> end, or, when the file could not
//                 be written, -> preview waiting (the user told why; the host told once)
#pragma once

#include <QString>

#include <cstdint>

namespace folhara {

class FlxFile;
struct OutputWindows;

// What the output side needs of the report control.
class RunOutputHost {
public:
    virtual ~RunOutputHost() = default;
    // Raises IniciarRelatorio(True, Cancelar); true when the host set Cancelar.
    virtual bool announcePrinting() = 0;
    // AplicaCopias: puts the copy count on the printer; false when the printer refused it.
    virtual bool applyCopies() = 0;
};

// The report's settings for one pass, the lengths in twips.
struct PassSettings {
    QString Titulo;
    int16_t lingua = 0;       // LinguaDaTag
    int32_t progressMax = 1;  // RecordCount, or NumeroRegistros, or 1
    // The printer: its sheet, the offset of its printable area and its unprintable margins.
    double sheetWidth = 0, sheetHeight = 0;
    double offsetLeft = 0, unprintableRight = 0, offsetTop = 0, unprintableBottom = 0;
    // The report's margins measured from the printable area.
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    // The paper as the report file records it (SetPaper).
    int32_t paperSize = 9;
    double LarguraPapel = 0, AlturaPapel = 0;
    double MargemEsquerda = 0, MargemSuperior = 0, MargemDireita = 0, MargemInferior = 0;
    bool PaginaReal = false;
    bool UsarPapelAtual = true;
    int32_t Orientacao = 1;
};

// The run state the output reads and changes; kept by the report control from run to run.
struct RunChoices {
    bool ImpressaoDireta = false;
    int32_t PaginaInicial = 0;
    int32_t PaginaFinal = 0;
    int16_t Copias = 1;
};

class OutputSteps {
public:
    enum class End { Done, Rebuild };

    OutputSteps(RunOutputHost& host, RunChoices& choices, OutputWindows* windows = nullptr);
    ~OutputSteps();
    OutputSteps(const OutputSteps&) = delete;
    OutputSteps& operator=(const OutputSteps&) = delete;

    void beginPass(const PassSettings& settings, FlxFile& store);
    void loadPreview(const QString& titulo, int16_t lingua);
    void startProgress(int32_t maximum);
    void showPreview(const PassSettings& settings, FlxFile& store);
    // The pass's settings and store, for a pass printed directly (no preview shown).
    void setPass(const PassSettings& settings, FlxFile& store);
    void progress(int32_t operation, int32_t value);
    void pollStop(bool& cancelar);
    void pageDone(bool& cancelar);
    End endOfPages(bool& cancelar);
    void cleanUp();

    bool announcementPending() const { return announcementPending_; }
    void setAnnouncementPending(bool pending) { announcementPending_ = pending; }

private:
    void preparePrinting();
    // Saves the report file chosen in the preview; true when the run ends (saved, cancelled,
    // or the host declined), false when the file could not be written and the preview waits.
    bool saveFromPreview(bool& cancelar);
    // The page store's margins from the paper's edge, as the preview draws the whole sheet.
    void setPreviewMargins();
    bool takeChoicesFromPreview();
    End rebuild();
    void endDocument(bool completed);

    RunOutputHost& host_;
    RunChoices& choices_;
    OutputWindows& windows_;
    PassSettings settings_;
    FlxFile* store_ = nullptr;
    bool announcementPending_ = false;
    bool saveAnnounced_ = false;  // the host was told of the output from the preview
};

}  // namespace folhara
