// frm_Visualizar: the preview window. Its design holds the toolbar (print, zoom, save, cancel,
// the page range and copies, page navigation, the printer list), the scroll bars and the page
// frame; its core (PreviewCore) holds the state and the rules. The handlers forward the user's
// clicks and keys to the core and show what the core holds; the layout places the bars and the
// frame after every resize. The design lists the page frame first, so the toolbar, the bars
// and the corner box (created after it) stay on top while it slides beneath them.
#pragma once

#include "PreviewCore.h"

#include "forms/Form.h"

#include <memory>

namespace folhara {

class frm_Visualizar : public talvex::forms::Form {
public:
    frm_Visualizar();
    ~frm_Visualizar() override;

    // The core of the loaded window (loads it).
    PreviewCore& core();
    int barHeight() const { return barHeight_; }

private:
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void Form_Unload(int16_t& cancel);
    void cmb_Zoom_Click();
    void cmb_Printers_Click();
    void cmd_Salvar_Click();
    void txt_PageSel_Change(int16_t index);
    void txt_PageSel_GotFocus(int16_t index);
    void txt_Copias_Change();
    void txt_Copias_GotFocus();
    void hsc_Move_Change();
    void vsc_Move_Change();
    void pic_Visualizar_Paint();

    void placeWindow();
    void applyFrame();
    void sync();
    void drawSizeGrip();

    std::unique_ptr<PreviewCore> core_;
    int barHeight_ = 0;  // pixels
    bool layoutBusy_ = false;
    bool syncing_ = false;  // the controls are being set from the core
};

}  // namespace folhara
