// FrmLocalizar: the customer search. Lists, in name order, every customer whose name begins
// with the typed text (searched again on every change); two clicks on the same row (or Enter on
// the current row) pick that customer: the shared register stands on it, the form that opened
// the search is handed its code, and the search closes.
#pragma once

#include "Escolha.h"
#include "FormCheques.h"

#include <QString>
#include <memory>

namespace talvex::data {
class Recordset;
}
namespace talvex::forms {
class ListItem;
}

namespace cheques {

class FrmLocalizar : public FormCheques, public Escolha {
public:
    FrmLocalizar();

    // The key of a customer's row: its code after one blank (in place of a sign), padded with
    // "0" in front to nine characters ("000000 12" for the code 12).
    static QString CompletarZeros(const QString& texto);

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload(int16_t& Cancel);
    void txtpesquisar_Change();
    void LstEncontrado_ItemClick(talvex::forms::ListItem* Item);
    void LstEncontrado_KeyPress(int16_t& KeyAscii);
    void CmdSair_Click();

    void Pesquisar();
    // Puts the register on the row's customer, hands it over and closes the search (second
    // click or Enter).
    void Escolher(talvex::forms::ListItem& Item);

    QString UltimaChave;
    std::shared_ptr<talvex::data::Recordset> rsPesquisa;
    // Set while the form unloads: a change of the search box then runs no search.
    bool fechando_ = false;
};

}  // namespace cheques
