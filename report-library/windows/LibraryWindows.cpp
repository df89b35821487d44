// The library's own output windows, served to the report run: the preview `frm_Visualizar`
// and the print-progress window `frm_Impressao`, one shared instance each, loaded on first use
// and unloaded by the run (an unload releases the window's state, so the next run gets a fresh
// one).
#include "OutputWindows.h"
#include "frm_Impressao.h"
#include "frm_Visualizar.h"

#include "forms/Form.h"
#include "forms/Forms.h"

namespace folhara {

namespace {

using talvex::forms::Forms;

struct LibraryWindows : OutputWindows {
    PreviewWindow& preview() override { return Forms::get<frm_Visualizar>().core(); }
    bool previewLoaded() const override { return Forms::isLoaded<frm_Visualizar>(); }
    void unloadPreview() override { Forms::unload<frm_Visualizar>(); }
    PrintProgressWindow& printProgress() override { return Forms::get<frm_Impressao>().core(); }
    bool printProgressLoaded() const override { return Forms::isLoaded<frm_Impressao>(); }
    void unloadPrintProgress() override { Forms::unload<frm_Impressao>(); }
};

}  // namespace

OutputWindows& OutputWindows::library()
{
    static LibraryWindows windows;
    return windows;
}

}  // namespace folhara
