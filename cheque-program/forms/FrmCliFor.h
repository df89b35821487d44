// FrmCliFor: the customer register. Browses, shows, edits and adds the customers of rsCliente
// (the rows of cliente_fornecedor whose tipo is true) on two pages, "Geral" and "Adicionais";
// never deletes one, never writes the customer with code "1"; finds a customer by name through
// the customer search, whose pick it shows through MostrarDados.
#pragma once

#include "Escolha.h"
#include "FormCheques.h"
#include "LinhaMostrada.h"

#include "com/Variant.h"

#include <QHash>
#include <QString>

namespace talvex::data {
class Recordset;
}

namespace cheques {

class FrmCliFor : public FormCheques, private DestinoDaEscolha {
public:
    FrmCliFor();

    // True when the required fields are filled; otherwise tells the clerk which one is missing
    // and puts the focus on it.
    bool Testapreenchimento();
    // Shows the current row of rsCliente (without moving it, changing the page or the focus).
    void MostrarDados();

private:
    // The customer search's pick: rsCliente already stands on the customer.
    void Escolhido(int32_t codigo) override;

    void Form_Load();
    void Form_Unload(int16_t& Cancel);

    void cmdNovo_Click();
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdLocalizar_Click();
    void cmdFechar_Click();
    void btnNavegacao_Click(int16_t Index);

    void txtEMailCli_KeyPress(int16_t& KeyAscii);
    void txtObservacao_KeyPress(int16_t& KeyAscii);
    void txtCGCCPF_GotFocus();
    void txtCGCCPF_KeyPress(int16_t& KeyAscii);
    void txtCGCCPF_LostFocus();

    void LimparCliente();
    bool Gravar();
    // Writes into the row being saved the columns the clerk changed (every column of a new
    // customer).
    void EscreverCampos(talvex::data::Recordset& rs);
    // Moves rsCliente to the customer with this code; false when it is no longer there.
    bool acharCliente(const QString& codigo);
    // Shows page "Geral" and puts the focus on one of its fields.
    void IrParaGeral(const char16_t* campo);
    void focarCampo(const char16_t* campo) override;

    // A stored value that the box cannot show as it is (a CPF/CNPJ of another length, a
    // telephone written another way): what the box showed, and the value that
    // is written back as long as the clerk leaves the box as shown.
    struct Guardado {
        QString mostrado;
        talvex::com::Variant valor;
    };
    QHash<QString, Guardado> guardados_;  // by control name
    QString textoDe(const QString& controle);

    // The columns of a customer and the boxes that edit them (the table in the form's file).
    std::vector<LinhaMostrada::Campo> campos();
    // Shows a stored value in the box of field `i` of that table, and what a save writes from it.
    void mostrarCampo(size_t i, const talvex::com::Variant& valor);
    talvex::com::Variant valorDe(size_t i);
    LinhaMostrada linha_;

    // Set while the form unloads: controls losing the focus then must not act.
    bool fechando_ = false;
};

}  // namespace cheques
