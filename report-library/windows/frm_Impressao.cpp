/*
 * The print-progress window's event handlers over its PrintProgressCore. Form_Load creates the
 * core and connects its callbacks to this window: changed re-runs sync, showWindow shows the
 * window modelessly or hides it, setBar drives the progress bar, and showDiskSign turns on the
 * animation's disk sign. The core changes its own state, and sync then copies the caption, title,
 * message, page word and cancel texts onto the controls. Every handler checks core_ first, because
 * the core exists only from Load to Unload.
 */
#include "frm_Impressao.h"

#include "PrivateControlList.h"
#include "WindowIcons.h"
#include "plm_AnmPrn.h"

#include "forms/Services.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/Intrinsic.h"

namespace folhara {

namespace forms = talvex::forms;

frm_Impressao::frm_Impressao() : Form(QStringLiteral(":/folhara/frm_Impressao.json"))
{
    usePrivateControls(libraryPrivateControls());
    on("Form", "Load", &frm_Impressao::Form_Load);
    on("Form", "Activate", &frm_Impressao::Form_Activate);
    on("Form", "QueryUnload", &frm_Impressao::Form_QueryUnload);
    on("Form", "Unload", &frm_Impressao::Form_Unload);
    on("cmd_Cancela", "Click", &frm_Impressao::cmd_Cancela_Click);
}

frm_Impressao::~frm_Impressao() = default;

// Loading the form first runs Form_Load, which creates core_, so the returned reference points to
// a live core.
PrintProgressCore& frm_Impressao::core()
{
    Load();
    return *core_;
}

// The client area centred on the screen.
void frm_Impressao::Form_Load()
{
    core_ = std::make_unique<PrintProgressCore>();
    window()->setWindowIcon(printProgressIcon());
    core_->changed = [this] { sync(); };
    core_->showWindow = [this](bool visible) {
        if (visible) Show(forms::vb::Modeless);
        else Hide();
    };
    core_->progress().setBar = [this](ProgressOperations::Member member, double value) {
        setProgressBar(*this, member, value);
    };
    core_->output().showDiskSign = [this] { putMember(*this, u"Anm_Impressora", anmprn::ComDisco, true); };
    // Centres the window using the inner size. For example, a 19200-twip-wide screen and a
    // 6000-twip client area give left = 6600.
    const int left = (forms::Screen::Width() - ScaleWidth()) / 2;
    const int top = (forms::Screen::Height() - ScaleHeight()) / 2;
    Move(left, top);
    sync();
}

void frm_Impressao::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // A close started by the form's own code, or one made after the core is gone, goes through.
    // Any other close becomes a cancel request and keeps the window open, so the core can end the
    // output in order.
    if (unloadMode == forms::unloadmode::FormCode || !core_) return;
    core_->RequestCancel();
    cancel = 1;
}

void frm_Impressao::Form_Activate() { putMember(*this, u"Anm_Impressora", anmprn::Animar, true); }

void frm_Impressao::Form_Unload(int16_t&)
{
    // The animation timer is stopped before the core is released. After the reset,
    // cmd_Cancela_Click and sync do nothing.
    putMember(*this, u"Anm_Impressora", anmprn::Animar, false);
    core_.reset();
}

void frm_Impressao::cmd_Cancela_Click()
{
    if (core_) core_->RequestCancel();
}

void frm_Impressao::sync()
{
    if (!core_) return;
    setCaption(core_->caption());
    control<forms::Label>(u"lbl_Titulo").setCaption(core_->titulo());
    auto& message = control<forms::Label>(u"lbl_Msg");
    message.setCaption(core_->message());
    message.setTag(core_->output().pageWord);
    message.Refresh();  // the label alone, at once
    auto& cancel = control<forms::CommandButton>(u"cmd_Cancela");
    cancel.setCaption(core_->cancelCaption());
    cancel.setToolTipText(core_->cancelToolTip());
}

}  // namespace folhara
