// FrmLocCHTerceiros: the cheque list. Lists received cheques (or bounced ones, in the mode
// "localizarSF") with their customer and bank, one filter at a time; in the mode "Baixar" the
// clerk ticks cheques, watches their total and settles them (deletes them); in the other modes
// two clicks on the same row (or Enter on the current row) pick that cheque, handed to where the
// opener said.
#pragma once

#include "Escolha.h"
#include "FormCheques.h"

#include "com/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace talvex::data {
class Recordset;
}
namespace talvex::forms {
class ListItem;
}

namespace cheques {

class FrmLocCHTerceiros : public FormCheques, public Escolha {
public:
    FrmLocCHTerceiros();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void chkdescontar_Click();
    void chkmostrar_Click();
    void txtbanco_Click();
    void txtcliente_Click();
    void txtfim_LostFocus();
    void lstterceiros_ItemClick(talvex::forms::ListItem* Item);
    void lstterceiros_ItemCheck(talvex::forms::ListItem* Item);
    void lstterceiros_KeyPress(int16_t& KeyAscii);
    void cmdSalvar_Click();
    void cmdsair_Click();

    // Runs the list's query with a where clause and fills the list; `campo` is the column
    // shown third (the customer's or the bank's name).
    void PreencherLista(const QString& where, const QString& campo);
    void FecharLista();
    // The pick of a row, by a second click or by Enter.
    void Escolher(talvex::forms::ListItem& Item);
    void MostrarTotal(const QString& rotulo);
    bool modoSemFundos() const;
    // Whether the cheque rs stands on differs, in any column, from the row the list read for it.
    bool MudouDesdeALista(const talvex::data::Recordset& rs, int32_t lancamento);
    // After a settlement that left out cheques another program changed: the list filled again
    // with those ticked, and the clerk told which they are.
    void MostrarAlterados(const QStringList& alterados, const QList<int32_t>& lancamentos, bool outrosBaixados);

    std::shared_ptr<talvex::data::Recordset> rsLista;
    QString UltimoLancamento;
    talvex::com::Currency TotalSelecionado;
    bool fechando_ = false;
    // The last fill's where clause and name column, to fill the list again after a settlement.
    QString ultimoWhere_, ultimoCampo_;
};

}  // namespace cheques
