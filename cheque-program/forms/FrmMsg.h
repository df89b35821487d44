// frm_Msg: the wait message. Mensagem shows a text centred over the window that asked for it,
// replaces the text in place while shown, and hides the window on "".
#pragma once

#include "forms/Form.h"

namespace cheques {

class FrmMsg : public talvex::forms::Form {
public:
    FrmMsg();
    void Mensagem(const QString& texto, talvex::forms::Form* owner = nullptr);

private:
    void Form_Load();
};

}  // namespace cheques
