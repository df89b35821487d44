// FrmRenegociar: the renegotiation of one received cheque. The clerk picks the cheque in the
// cheque list, types a monthly interest rate and the new due date; the form shows the interest
// and the new amount (for the clerk only) and saving stores the new due date alone.
#pragma once

#include "FormCheques.h"
#include "com/Currency.h"

namespace cheques {

class FrmRenegociar : public FormCheques {
public:
    FrmRenegociar();

    // The interest of `valor` at `taxa` percent for each of `dias` days (negative when the new
    // date comes earlier), rounded to the money's ten-thousandths, ties to even.
    static talvex::com::Currency Juros(talvex::com::Currency valor, talvex::com::Currency taxa, double dias);

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void cmdLocalizar_Click();
    void CmdIncluir_Click();
    void cmdsair_Click();
    void txtnovo_vencto_LostFocus();

    bool fechando_ = false;
};

}  // namespace cheques
