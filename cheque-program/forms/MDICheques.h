// MDICheques: the main window. Its menus and toolbar open the program's forms; both exit
// paths close the shared recordsets and the connection.
#pragma once

#include "forms/Form.h"

namespace talvex::forms {
class ToolbarButton;
}

namespace cheques {

class MDICheques : public talvex::forms::Form {
public:
    MDICheques();

private:
    void mnucli_Click();
    void mnubancos_Click();
    void mnusair_Click();
    void mnuentrada_Click();
    void mnubaixa_Click();
    void mnurenegociar_Click();
    void mnusfundos_Click();
    void mnuconscheques_Click();
    void mnurrec_Click();
    void mnursfundos_Click();
    void mnuapagar_Click();
    void mnucaminho_Click();
    void mnuabout_Click();
    void Toolbar1_ButtonClick(talvex::forms::ToolbarButton* Button);
    void MDIForm_Load();
    void MDIForm_Unload(int16_t& Cancel);
};

}  // namespace cheques
