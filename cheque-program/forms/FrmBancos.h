// FrmBancos: the bank register. Browses the banks of rsBancos, adds a bank and changes the
// number or name of the shown one, lists them all (sorted by a click on a column header, a sort
// left on the shared recordset); never deletes a bank.
#pragma once

#include "FormCheques.h"
#include "LinhaMostrada.h"

#include <QString>

namespace talvex::forms {
class ColumnHeader;
class ListItem;
}  // namespace talvex::forms

namespace cheques {

class FrmBancos : public FormCheques {
public:
    FrmBancos();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void btnNavegacao_Click(int16_t Index);
    void txtCodigo_KeyPress(int16_t& KeyAscii);
    void txtCodigo_LostFocus();
    void cmdNovo_Click();
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdFechar_Click();
    void lstListagem_ItemClick(talvex::forms::ListItem* Item);
    void lstListagem_ColumnClick(talvex::forms::ColumnHeader* ColumnHeader);

    void LimparBanco();
    void MostrarBanco();
    void ListarBancos();
    bool Gravar();
    // Finds the bank with this key in rsBancos from its first row; false when it is not there.
    bool AcharCodigo(int32_t codigo);

    // The name of the bank as MostrarBanco showed it (so a number that starts a new bank can
    // tell the shown bank's name from one the clerk typed).
    QString nomeMostrado_;
    // The bank shown: its number and name as read, so a save writes only what the clerk changed.
    LinhaMostrada linha_;
    // Set while the form unloads: the number box losing the focus then must not act.
    bool fechando_ = false;
};

}  // namespace cheques
