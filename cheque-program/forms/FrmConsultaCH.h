// FrmConsultaCH: the customer query, a credit check on one customer chosen by name: the CPF or
// CNPJ as stored, the number and total of the customer's received cheques still on file, and
// the customer's bounced cheques; two clicks on one of them open it read-only in the bounced
// cheque form. It reads the shared recordsets only and writes nothing.
#pragma once

#include "FormCheques.h"

namespace talvex::forms {
class ListItem;
}

namespace cheques {

class FrmConsultaCH : public FormCheques {
public:
    FrmConsultaCH();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void txtNome_LostFocus();
    void Lstcheques_ItemClick(talvex::forms::ListItem* Item);
    void cmdNovo_Click();
    void cmdsair_Click();

    // The query for the customer chosen in txtNome.
    void ConsultarCliente();
    void Limpar();

    // The entry-number text of the row clicked last.
    QString UltimoLancamento;
    // The customer whose figures are shown (0: none), so leaving the name again for the same
    // customer does not ask again.
    int32_t clienteMostrado_ = 0;
    // The customer filter this form put on rsSemFundos, taken off when the form closes.
    bool filtrouSemFundos_ = false;
    bool fechando_ = false;
};

}  // namespace cheques
