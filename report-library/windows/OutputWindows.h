// The preview and print-progress windows as the report run sees them: the members it calls,
// the flags it polls. `frm_Visualizar` and `frm_Impressao` serve them; a test may serve them
// with doubles. The windows never call the run: their buttons only raise flags.
#pragma once

#include <QString>

#include <cstdint>

namespace folhara {

class FlxFile;
class PageOutput;
struct ExportFailure;

class PreviewWindow {
public:
    virtual ~PreviewWindow() = default;
    virtual void setTitulo(const QString& titulo) = 0;
    virtual void setLinguaInterface(int16_t lingua) = 0;
    virtual void ShowProgress(int32_t operation, int32_t value) = 0;
    // Hides the page picture and sizes it to the printer's sheet (twips).
    virtual void sizePageToSheet(double widthTwips, double heightTwips) = 0;
    // The printer's unprintable margins in twips, the remembered range and the copies.
    virtual void PrepareRun(double left, double right, double top, double bottom, int32_t firstPage, int32_t lastPage,
                            int16_t copies) = 0;
    virtual void SetPageStore(FlxFile* store) = 0;
    virtual void Show() = 0;
    virtual bool UpdatePageDisplay() = 0;
    virtual void WaitForUser() = 0;
    virtual bool PrintRequested() const = 0;
    virtual bool StopRequested() const = 0;
    virtual bool PrinterChanged() const = 0;
    virtual int32_t FirstPageToPrint() const = 0;
    virtual int32_t LastPageToPrint() const = 0;
    virtual int16_t CopiesToPrint() const = 0;
    // While a report file chosen in the preview is written, the preview stays loaded, taking
    // no input; when the file could not be written, the preview tells the user why and waits
    // again, so another place can be chosen.
    virtual void setSaving(bool saving) = 0;
    virtual void saveFailed(const ExportFailure& failure) = 0;
};

class PrintProgressWindow {
public:
    virtual ~PrintProgressWindow() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setLinguaInterface(int16_t lingua) = 0;
    virtual void setTitulo(const QString& titulo) = 0;  // the caption of lbl_Titulo
    virtual void ShowProgress(int32_t mode, int32_t amount) = 0;
    // SetFirstPage, SetLastPage, SetCopies, SetPageStore, CancelRequested, Finished,
    // UpdateMessage and NextStep.
    virtual PageOutput& output() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Where the run gets its windows: the library's shared instances, loaded on first use and
// unloaded by the run. A test installs its own.
struct OutputWindows {
    virtual ~OutputWindows() = default;
    virtual PreviewWindow& preview() = 0;  // loads it
    virtual bool previewLoaded() const = 0;
    virtual void unloadPreview() = 0;
    virtual PrintProgressWindow& printProgress() = 0;  // loads it
    virtual bool printProgressLoaded() const = 0;
    virtual void unloadPrintProgress() = 0;

    // The library's own windows.
    static OutputWindows& library();
};

}  // namespace folhara
