// FrmLancasSFundos: the bounced cheques. Records, corrects, deletes and browses the rows of
// rsSemFundos; finds one through the cheque list; copies the customer, bank, number, amount,
// branch, date and remarks of a received cheque found by its number; shows one row through
// Mostrar, also read-only for the customer query.
#pragma once

#include "FormCheques.h"
#include "LinhaMostrada.h"

namespace cheques {

class FrmLancasSFundos : public FormCheques {
public:
    FrmLancasSFundos();

    // Fills the form from the current row of `Registro`, an open recordset of semfundos (not
    // moved, not changed).
    void Mostrar(talvex::data::Recordset& Registro);
    // The customer query's view of one bounced cheque: inputs and editing buttons disabled, the
    // copy button and the navigation panel hidden. The next load starts enabled again.
    void SomenteLeitura();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);

    void txtobservacao_LostFocus();
    void cmbncheque_LostFocus();

    void CmdIncluir_Click();
    void cmdExcluir_Click();
    void cmdNovo_Click();
    void cmdLocalizar_Click();
    void CmdBuscar_Click();
    void cmdsair_Click();
    void btnNavegacao_Click(int16_t Index);

    bool Validar();
    bool Gravar();
    // The form as for a new bounced cheque: every field cleared.
    void Limpar();
    void FecharBusca();

    // The columns a received cheque and a bounced one share (customer, bank, number, date,
    // amount, remarks, branch) and the fields that edit them, in the order a save writes them.
    std::vector<LinhaMostrada::Campo> camposDoCheque();
    // Those and the company: every column a save writes.
    std::vector<LinhaMostrada::Campo> campos();
    // Shows the columns a received cheque and a bounced one share from the current row of `rs`.
    void MostrarCheque(talvex::data::Recordset& rs);

    LinhaMostrada linha_;

    // Set while the form unloads: controls losing the focus then must not act.
    bool fechando_ = false;
};

}  // namespace cheques
