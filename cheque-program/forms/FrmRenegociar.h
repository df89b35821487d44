// FrmRenegociar: the renegotiation of one received cheque. The clerk picks the cheque in the
// cheque list, types a monthly interest rate and the new due date; the form shows the interest
// and the new amount (for the clerk only) and saving stores the new due date alone.
#pragma once

#include "Escolha.h"
#include "FormCheques.h"
#include "com/Currency.h"

namespace cheques {

class FrmRenegociar : public FormCheques, private DestinoDaEscolha {
public:
    FrmRenegociar();

    // The interest of `valor` at `taxa` percent a month for `dias` days (negative when the new
    // date comes earlier), a day being a thirtieth of the month's rate, rounded to the money's
    // ten-thousandths, ties to even.
    static talvex::com::Currency Juros(talvex::com::Currency valor, talvex::com::Currency taxa, int64_t dias);
    static constexpr int kDiasNoMes = 30;

private:
    // A cheque picked in the cheque list goes to the cheque entry too, as every pick of a
    // received cheque does (loading that form hidden when it is not open).
    void Escolhido(int32_t lancamento) override;

    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void cmdLocalizar_Click();
    void CmdIncluir_Click();
    void cmdsair_Click();
    void txtnovo_vencto_LostFocus();

    bool fechando_ = false;
};

}  // namespace cheques
