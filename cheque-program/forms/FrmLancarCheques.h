// FrmLancarCheques: the cheque entry. Records, corrects, deletes and browses the cheques of
// rsCheques; warns when a customer's open cheques pass the credit limit; keeps the customer
// for several cheques in a row; loads a cheque picked in the cheque list through Mostrar.
#pragma once

#include "Escolha.h"
#include "FormCheques.h"
#include "LinhaMostrada.h"
#include "com/Currency.h"

namespace cheques {

class FrmLancarCheques : public FormCheques, private DestinoDaEscolha {
public:
    FrmLancarCheques();

    // Loads the cheque with this entry number into the form (loading the form, hidden, when
    // it is not loaded yet).
    void Mostrar(int32_t Lancamento);

private:
    // A cheque picked in the cheque list this form opened.
    void Escolhido(int32_t lancamento) override { Mostrar(lancamento); }

    void Form_Load();
    void Form_Unload(int16_t& Cancel);

    void txtNome_LostFocus();
    void txtvalor_LostFocus();
    void txtobservacao_LostFocus();

    void cmdNovo_Click();
    void CmdIncluir_Click();
    void cmdExcluir_Click();
    void cmdLocalizar_Click();
    void cmdsair_Click();
    void btnNavegacao_Click(int16_t Index);

    bool Validar();
    void VerificarLimite();
    bool Gravar();
    // The form as for a new cheque: fields cleared, "Descontar" ticked, issue date today and
    // due date a month on; NovoCheque then puts the focus on the customer.
    void LimparCheque();
    void NovoCheque();
    void DatasDeHoje();

    // The columns of a cheque and the fields that edit them, in the order a save writes them.
    std::vector<LinhaMostrada::Campo> campos();

    LinhaMostrada linha_;
    talvex::com::Currency LimiteCliente;
    talvex::com::Currency ValorAnterior;
    // Set while the form unloads: controls losing the focus then must not act.
    bool fechando_ = false;
};

}  // namespace cheques
