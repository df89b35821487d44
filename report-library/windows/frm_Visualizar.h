// frm_Visualizar: the preview window. Its design holds the toolbar (print, zoom, save, cancel,
// the page range and copies, page navigation, the printer list), the scroll bars and the page
// frame; its core (PreviewCore) holds the state and the rules. The handlers forward the user's
// clicks and keys to the core and show what the core holds; the layout places the bars and the
// frame after every resize. The design lists the page frame first, so the toolbar, the bars
// and the corner box (created after it) stay on top while it slides beneath them.
#pragma once

#include "PreviewCore.h"

#include "forms/Form.h"

#include <QMargins>
#include <QRect>
#include <QSize>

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
    QRect workAreaTwips() const;
    void moveWindowTo(const QRect& boundsTwips);
    void followPlacement();
    void leaveMaximized();
    void applyFrame();
    void sync();
    void drawSizeGrip();

    std::unique_ptr<PreviewCore> core_;
    // The window's outer bounds as placed (twips) until they hold with the window's frame: a
    // window gets its frame only once shown, so the placement is made again when the frame
    // appears, or once the window system has let go of a maximized state.
    QRect wanted_;
    QSize placedSize_;      // the inner size the last placement gave, pixels
    QMargins placedFrame_;  // the frame the window had then
    int restoreTries_ = 0;  // placements still allowed after another size was imposed
    bool following_ = false;
    bool leavingMaximized_ = false;
    std::unique_ptr<QObject> windowWatch_;
    int barHeight_ = 0;  // pixels
    bool layoutBusy_ = false;
    bool syncing_ = false;  // the controls are being set from the core
};

}  // namespace folhara
