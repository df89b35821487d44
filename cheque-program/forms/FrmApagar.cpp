// FrmApagar: the bank chosen by its key, the deletion of the period's cheques in one
// transaction, and the count shown while it runs and when it ends.
#include "FrmApagar.h"

#include "DataEnvironment.h"
#include "Gravacao.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/Recordset.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Format.h"

#include <QDate>

namespace cheques {

using namespace talvex;
using com::Variant;
using forms::ComboBox;
using forms::DTPicker;

namespace {
// Each field shows its hint on the status bar while it has the focus.
const Dica kDicasApagar[] = {
    {u"txtdtinicial", "Informe data incial"},
    {u"txtdtfinal", "Informe data final"},
    {u"txtbanco", "Informe nome do banco (opcional)"},
};
// The two date pickers only turn Enter into Tab; the bank combo box also completes typed keys from
// its list.
const char16_t* const kSoEnterApagar[] = {u"txtdtinicial", u"txtdtfinal"};
const char16_t* const kCompletamApagar[] = {u"txtbanco"};
}  // namespace

FrmApagar::FrmApagar() : FormCheques(QStringLiteral(":/forms/FrmApagar.json"))
{
    on("Form", "Load", &FrmApagar::Form_Load);
    on("Form", "Unload", &FrmApagar::Form_Unload);
    ligarEnterComoTab(kSoEnterApagar);
    ligarCompletar(kCompletamApagar);
    ligarDicas(kDicasApagar);
    on("cmdExcluir", "Click", &FrmApagar::cmdExcluir_Click);
    on("cmdsair", "Click", &FrmApagar::cmdsair_Click);
}

void FrmApagar::Form_Load()
{
    // A new recordset on each load; Form_Unload and a failed deletion close it only when it is
    // open.
    rsExcluir = std::make_shared<data::Recordset>();
    // The keys bancoEscolhido reads back come from this fill of the list of banks.
    PreencherCombo(control(u"txtbanco"), *dbconectar().rsBancos, QStringLiteral("nome"), QStringLiteral("codigo"));
    // Both ends start at today, so the default period is a single day.
    control<DTPicker>(u"txtdtinicial").setDate(QDate::currentDate());
    control<DTPicker>(u"txtdtfinal").setDate(QDate::currentDate());
}

void FrmApagar::Form_Unload(int16_t&)
{
    if (rsExcluir && rsExcluir->State() == data::adStateOpen) rsExcluir->Close();
    MostrarStatus(QString());
}

std::optional<int32_t> FrmApagar::bancoEscolhido()
{
    auto& banco = control<ComboBox>(u"txtbanco");
    // A chosen item gives its key at once; otherwise the typed text must match a whole item name.
    if (banco.ListIndex() >= 0) return banco.ItemData(banco.ListIndex());
    const int i = banco.FindStringExact(banco.Text(), -1);
    if (i >= 0) return banco.ItemData(i);
    return std::nullopt;
}

void FrmApagar::cmdExcluir_Click()
{
    // The date literals are written month first, between # signs; "between" keeps both end days.
    const QString formato = QStringLiteral("mm/dd/yyyy");
    QString sql = QStringLiteral("select * from cheques where bompara between #")
                  + runtime::Format(control<DTPicker>(u"txtdtinicial").Value(), formato) + QStringLiteral("# and #")
                  + runtime::Format(control<DTPicker>(u"txtdtfinal").Value(), formato) + u'#';
    // An empty bank box means every bank; a name not in the list stops the deletion before
    // anything is opened.
    if (!control<ComboBox>(u"txtbanco").Text().isEmpty()) {
        const std::optional<int32_t> banco = bancoEscolhido();
        if (!banco) {
            forms::MsgBox(QStringLiteral("Banco não cadastrado !"), forms::vb::Exclamation | forms::vb::OKOnly,
                          QStringLiteral("Mensagem"));
            control(u"txtbanco").SetFocus();
            return;
        }
        sql += QStringLiteral(" and banco=") + QString::number(*banco);
    }

    auto& env = dbconectar();
    int excluidos = 0;
    // All of the period's cheques go, or none: a failure half-way leaves the table as it was.
    const bool concluido = GravarEmTransacao(
        *env.rsCheques, QStringLiteral("Nenhum cheque foi excluído"),
        [&] {
            if (rsExcluir->State() == data::adStateOpen) rsExcluir->Close();
            // A dynamic, optimistic recordset, so rows can be deleted one by one as it is walked.
            rsExcluir->Open(sql, env.Automacao, data::adOpenDynamic, data::adLockOptimistic);
            if (rsExcluir->RecordCount() > 0) {
                rsExcluir->MoveFirst();
                while (!rsExcluir->Eof()) {
                    // The count shown is the number of the row about to go: the first row shows 1.
                    MostrarStatus(QStringLiteral("Registros excluídos..:") + QString::number(excluidos + 1));
                    rsExcluir->Delete();
                    ++excluidos;
                    rsExcluir->MoveNext();
                }
            }
            rsExcluir->Close();
        },
        QStringLiteral("A tabela de cheques ficou como estava."));
    // The running count is cleared whether the deletion succeeded or not.
    MostrarStatus(QString());
    if (!concluido) {
        // A failure can leave the recordset open; closing it means the next click starts fresh.
        if (rsExcluir->State() == data::adStateOpen) rsExcluir->Close();
        return;
    }
    forms::MsgBox(QStringLiteral("Operação concluída ! %1 cheque(s) excluído(s).").arg(excluidos),
                  forms::vb::Information | forms::vb::OKOnly, QStringLiteral("Mensagem"));
    // After success the form goes back to its defaults: today to today, with no bank.
    control<DTPicker>(u"txtdtinicial").setDate(QDate::currentDate());
    control<DTPicker>(u"txtdtfinal").setDate(QDate::currentDate());
    auto& banco = control<ComboBox>(u"txtbanco");
    banco.setListIndex(-1);
    banco.setText(QString());
    // Requery so the shared rsCheques no longer holds the deleted rows.
    env.rsCheques->Requery();
}

void FrmApagar::cmdsair_Click() { Unload(); }

}  // namespace cheques
