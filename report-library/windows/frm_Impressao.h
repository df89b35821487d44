// frm_Impressao: the print-progress window. A title, the message of the page going out, the
// printer animation, the progress bar and a cancel button (Esc presses it) over its core
// (PrintProgressCore), which owns the output loop. The animation runs while the window is
// active and stops when it unloads; it shows the disk sign once a report file is written. A
// close by the user while pages go out is taken as a cancel; the run unloads the window when
// it ends.
#pragma once

#include "PrintProgressCore.h"

#include "forms/Form.h"

#include <memory>

namespace folhara {

class frm_Impressao : public talvex::forms::Form {
public:
    frm_Impressao();
    ~frm_Impressao() override;

    PrintProgressCore& core();

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void Form_Unload(int16_t& cancel);
    void cmd_Cancela_Click();
    void sync();

    std::unique_ptr<PrintProgressCore> core_;
};

}  // namespace folhara
