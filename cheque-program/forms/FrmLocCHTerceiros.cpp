// FrmLocCHTerceiros: the filters, the list, the running total of the ticked cheques, the
// settlement and the pick.
#include "FrmLocCHTerceiros.h"

#include "DataEnvironment.h"
#include "FalhaGravacao.h"
#include "Gravacao.h"
#include "LinhaMostrada.h"
#include "LinhasDaLista.h"
#include "Registros.h"
#include "Tramex.h"

#include "com/RuntimeError.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"

#include <QDate>

namespace cheques {

using namespace talvex;
using com::Currency;
using com::Variant;
using forms::CheckBox;
using forms::ComboBox;
using forms::DTPicker;
using forms::Label;
using forms::ListItem;
using forms::ListView;

namespace {
const QString kNomeCliente = QStringLiteral("cliente_fornecedor.nome");
const QString kNomeBanco = QStringLiteral("bancos.nome");
// The filters' combo boxes: Enter moves on and a typed key completes a bank's or customer's name.
const char16_t* const kCompletamLocCHTerceiros[] = {u"txtbanco", u"txtcliente"};
}  // namespace

FrmLocCHTerceiros::FrmLocCHTerceiros() : FormCheques(QStringLiteral(":/forms/FrmLocCHTerceiros.json"))
{
    on("Form", "Load", &FrmLocCHTerceiros::Form_Load);
    on("Form", "Unload", &FrmLocCHTerceiros::Form_Unload);
    on("chkdescontar", "Click", &FrmLocCHTerceiros::chkdescontar_Click);
    on("chkmostrar", "Click", &FrmLocCHTerceiros::chkmostrar_Click);
    on("txtbanco", "Click", &FrmLocCHTerceiros::txtbanco_Click);
    on("txtcliente", "Click", &FrmLocCHTerceiros::txtcliente_Click);
    on("txtfim", "LostFocus", &FrmLocCHTerceiros::txtfim_LostFocus);
    on("lstterceiros", "ItemClick", &FrmLocCHTerceiros::lstterceiros_ItemClick);
    on("lstterceiros", "ItemCheck", &FrmLocCHTerceiros::lstterceiros_ItemCheck);
    on("lstterceiros", "KeyPress", &FrmLocCHTerceiros::lstterceiros_KeyPress);
    on("cmdSalvar", "Click", &FrmLocCHTerceiros::cmdSalvar_Click);
    on("cmdsair", "Click", &FrmLocCHTerceiros::cmdsair_Click);
    ligarCompletar(kCompletamLocCHTerceiros);
}

bool FrmLocCHTerceiros::modoSemFundos() const { return Modo == u"localizarSF"; }

void FrmLocCHTerceiros::Form_Load()
{
    fechando_ = false;
    // The list's recordset is there before anything below can fail, so a click on a filter of
    // a window whose load was cut short fills the list instead of reaching for no recordset.
    rsLista = std::make_shared<data::Recordset>();
    control<DTPicker>(u"txtinicio").setDate(QDate::currentDate());
    control<DTPicker>(u"txtfim").setDate(QDate::currentDate());
    auto& env = dbconectar();
    PreencherCombo(control(u"txtbanco"), *env.rsBancos, QStringLiteral("nome"), QStringLiteral("codigo"));
    PreencherCombo(control(u"txtcliente"), *env.rsCliente, QStringLiteral("nome"), QStringLiteral("codigo"));
    UltimoLancamento.clear();
    TotalSelecionado = Currency();
    auto& lista = control<ListView>(u"lstterceiros");
    if (Modo == u"Baixar") {
        setCaption(QStringLiteral("Baixa de cheques recebidos"));
        control(u"cmdSalvar").setVisible(true);
        lista.ColumnHeaders(1)->setWidth(250);
    } else {
        control(u"lbltotal").setVisible(false);
        lista.setCheckboxes(false);
        lista.ColumnHeaders(1)->setWidth(300);
    }
}

void FrmLocCHTerceiros::Form_Unload(int16_t&)
{
    // The date picker losing the focus while the window goes must not query again.
    fechando_ = true;
    EsquecerDestino();
    FecharLista();
    MostrarStatus(QString());
}

void FrmLocCHTerceiros::FecharLista()
{
    if (rsLista && rsLista->State() == data::adStateOpen) rsLista->Close();
}

void FrmLocCHTerceiros::MostrarTotal(const QString& rotulo)
{
    control<Label>(u"lbltotal").setCaption(rotulo + runtime::Format(TotalSelecionado, QStringLiteral("##,##0.00")));
}

void FrmLocCHTerceiros::PreencherLista(const QString& where, const QString& campo)
{
    const bool sf = modoSemFundos();
    const QString sql =
        sf ? QStringLiteral("Select * from (semfundos inner join cliente_fornecedor on "
                            "semfundos.cliente=cliente_fornecedor.codigo) "
                            "inner join bancos on semfundos.banco=bancos.codigo ")
                 + where + QStringLiteral(" order by cliente_fornecedor.nome,semfundos.data ")
           : QStringLiteral(
                 "Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
                 "inner join bancos on cheques.banco=bancos.codigo ")
                 + where + QStringLiteral(" order by cliente_fornecedor.nome,cheques.bompara ");
    FecharLista();
    if (!rsLista) rsLista = std::make_shared<data::Recordset>();
    ultimoWhere_ = where;
    ultimoCampo_ = campo;
    rsLista->Open(sql, dbconectar().Automacao, data::adOpenDynamic, data::adLockOptimistic);
    TotalSelecionado = Currency();
    MostrarTotal(QStringLiteral("Total Selecionado :"));
    auto& lista = control<ListView>(u"lstterceiros");
    lista.Clear();
    if (rsLista->RecordCount() < 1) return;
    // Each row's texts are made when the list first shows or reads it.
    lista.addRows(rsLista->RecordCount(),
                  LinhasDaLista(*rsLista, campo, sf ? QStringLiteral("data") : QStringLiteral("bompara")));
}

// ---------------------------------------------------------------- filters

void FrmLocCHTerceiros::chkdescontar_Click()
{
    control<ComboBox>(u"txtbanco").setText(QString());
    control<ComboBox>(u"txtcliente").setText(QString());
    control<ListView>(u"lstterceiros").ColumnHeaders(3)->setText(QStringLiteral("Nome do Cliente"));
    const bool marcado = control<CheckBox>(u"chkdescontar").Value() == forms::vb::Checked;
    PreencherLista(marcado ? QStringLiteral(" where descontar=true ") : QStringLiteral(" where descontar=false "),
                   kNomeCliente);
}

void FrmLocCHTerceiros::chkmostrar_Click()
{
    const bool ligado = control<CheckBox>(u"chkmostrar").Value() == forms::vb::Checked;
    control(u"txtinicio").setEnabled(ligado);
    control(u"txtfim").setEnabled(ligado);
}

void FrmLocCHTerceiros::txtbanco_Click()
{
    auto& banco = control<ComboBox>(u"txtbanco");
    if (banco.ListIndex() < 0) return;
    control<ComboBox>(u"txtcliente").setText(QString());
    control<ListView>(u"lstterceiros").ColumnHeaders(3)->setText(QStringLiteral("Nome do Cliente"));
    PreencherLista(QStringLiteral(" where banco=") + QString::number(banco.ItemData(banco.ListIndex())), kNomeCliente);
}

void FrmLocCHTerceiros::txtcliente_Click()
{
    auto& cliente = control<ComboBox>(u"txtcliente");
    if (cliente.ListIndex() < 0) return;
    control<ComboBox>(u"txtbanco").setText(QString());
    control<ListView>(u"lstterceiros").ColumnHeaders(3)->setText(QStringLiteral("Nome do Banco"));
    PreencherLista(QStringLiteral(" where cliente=") + QString::number(cliente.ItemData(cliente.ListIndex())),
                   kNomeBanco);
}

void FrmLocCHTerceiros::txtfim_LostFocus()
{
    if (fechando_) return;
    const QString formato = QStringLiteral("mm/dd/yyyy");
    const QString inicio = runtime::Format(control<DTPicker>(u"txtinicio").Value(), formato);
    const QString fim = runtime::Format(control<DTPicker>(u"txtfim").Value(), formato);
    control<ListView>(u"lstterceiros").ColumnHeaders(3)->setText(QStringLiteral("Nome do Cliente"));
    const QString coluna =
        modoSemFundos() ? QStringLiteral(" where data between #") : QStringLiteral(" where bompara between #");
    PreencherLista(coluna + inicio + QStringLiteral("# and #") + fim + u'#', kNomeCliente);
}

// ---------------------------------------------------------------- total, settlement, pick

void FrmLocCHTerceiros::lstterceiros_ItemCheck(ListItem* Item)
{
    if (!Item) return;
    Currency quantia;
    if (!Currency::tryParseInvariant(Item->Tag(), quantia)) quantia = runtime::CCur(Item->SubItems(5));
    if (Item->Checked()) TotalSelecionado += quantia;
    else TotalSelecionado -= quantia;
    MostrarTotal(QStringLiteral("Total Selecionado:"));
}

bool FrmLocCHTerceiros::MudouDesdeALista(const data::Recordset& rs, int32_t lancamento)
{
    if (!rsLista || rsLista->State() != data::adStateOpen || rsLista->RecordCount() < 1) return false;
    rsLista->MoveFirst();
    rsLista->Find(QStringLiteral("lancamento=") + QString::number(lancamento));
    if (rsLista->Eof()) return false;
    // Every column of the cheque as the list read it (the list's join names a column the
    // customer shares, such as the remarks, after its table).
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString coluna = rs.fieldName(i);
        const QString qualificada = QStringLiteral("cheques.") + coluna;
        const QString naLista = rsLista->fieldIndex(qualificada) >= 0 ? qualificada : coluna;
        if (rsLista->fieldIndex(naLista) < 0) continue;
        if (!LinhaMostrada::mesmoValor(rs.value(coluna), rsLista->value(naLista))) return true;
    }
    return false;
}

void FrmLocCHTerceiros::cmdSalvar_Click()
{
    auto& env = dbconectar();
    auto& rs = *env.rsCheques;
    auto& lista = control<ListView>(u"lstterceiros");
    // One settlement, one wait for another program holding the database, however many cheques.
    const data::Connection::OneWait umaEspera;
    // A ticked cheque another program changed since the list was filled (its amount, its due
    // date ...) is not settled: the clerk ticked what the list showed, not what is stored now.
    // The others are settled, each in a transaction of its own as always; the changed ones are
    // named, and the list, filled again, shows them as they now stand, still ticked.
    QStringList alterados;
    QList<int32_t> lancamentosAlterados;
    int baixados = 0;
    for (int i = 1; i <= lista.Count(); ++i) {
        ListItem* item = lista.ListItems(i);
        if (!item->Checked()) continue;
        bool ok = false;
        const int32_t lancamento = item->Text().trimmed().toInt(&ok);
        if (!ok) continue;
        // Reading the cheques again fails while another program holds the whole database: the
        // clerk is told why in words of the shop, and the ticked list stays for another try.
        try {
            rs.setFilter(Variant(int32_t(0)));
            rs.Requery();
        } catch (const com::RuntimeError& e) {
            AvisarFalhaGravacao(QStringLiteral("O cheque %1 não foi baixado").arg(lancamento), e);
            return;
        }
        if (rs.RecordCount() < 1) continue;
        rs.MoveFirst();
        rs.Find(QStringLiteral("lancamento=") + QString::number(lancamento));
        if (rs.Eof()) continue;
        if (MudouDesdeALista(rs, lancamento)) {
            alterados
                << QStringLiteral("lançamento %1, cheque nº %2").arg(lancamento).arg(TextoDe(rs.value(u"numero")));
            lancamentosAlterados << lancamento;
            continue;
        }
        // Each cheque in a transaction of its own; one the database refuses is rolled back and
        // told, and the list stays as it is, so the clerk can settle what is left once more
        // (the cheques already settled are gone and are passed over then).
        const bool baixado =
            GravarEmTransacao(rs, QStringLiteral("O cheque %1 não foi baixado").arg(lancamento), [&rs] {
                rs.Delete();
                rs.Requery();
            });
        if (!baixado) return;
        ++baixados;
    }
    if (!alterados.isEmpty()) {
        MostrarAlterados(alterados, lancamentosAlterados, baixados > 0);
        return;
    }
    control<ComboBox>(u"txtbanco").setText(QString());
    control<ComboBox>(u"txtcliente").setText(QString());
    lista.Clear();
    control<Label>(u"lbltotal").setCaption(QStringLiteral("Total:"));
    control(u"txtbanco").SetFocus();
}

void FrmLocCHTerceiros::MostrarAlterados(const QStringList& alterados, const QList<int32_t>& lancamentos,
                                         bool outrosBaixados)
{
    PreencherLista(ultimoWhere_, ultimoCampo_);
    auto& lista = control<ListView>(u"lstterceiros");
    for (int i = 1; i <= lista.Count(); ++i) {
        ListItem* item = lista.ListItems(i);
        if (!lancamentos.contains(item->Text().trimmed().toInt())) continue;
        item->setChecked(true);
        Currency quantia;
        if (!Currency::tryParseInvariant(item->Tag(), quantia)) quantia = runtime::CCur(item->SubItems(5));
        TotalSelecionado += quantia;
    }
    MostrarTotal(QStringLiteral("Total Selecionado:"));
    const QString cr = QStringLiteral("\r\n");
    QString texto = (alterados.size() == 1 ? QStringLiteral("Este cheque foi alterado por outro usuário depois que a "
                                                            "lista apareceu, e não foi baixado:")
                                           : QStringLiteral("Estes cheques foram alterados por outro usuário depois "
                                                            "que a lista apareceu, e não foram baixados:"))
                    + cr + alterados.join(cr) + cr;
    if (outrosBaixados) texto += QStringLiteral("Os outros cheques marcados foram baixados. ");
    texto += QStringLiteral("A lista mostra agora os cheques como estão gravados, com os alterados ainda marcados: "
                            "confira-os e clique em Salvar para baixá-los.");
    forms::MsgBox(texto, forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Advertência"));
}

void FrmLocCHTerceiros::lstterceiros_ItemClick(ListItem* Item)
{
    if (!Item || Modo == u"Baixar") return;
    if (Item->Text() != UltimoLancamento) {
        UltimoLancamento = Item->Text();
        return;
    }
    Escolher(*Item);
}

void FrmLocCHTerceiros::lstterceiros_KeyPress(int16_t& KeyAscii)
{
    // Enter picks the row under the cursor as a second click on it does, so a clerk without
    // the mouse can pick too; in the settlement Space ticks and Enter does nothing.
    if (KeyAscii != 13 || Modo == u"Baixar") return;
    ListItem* item = control<ListView>(u"lstterceiros").SelectedItem();
    if (!item) return;
    KeyAscii = 0;
    Escolher(*item);
}

void FrmLocCHTerceiros::Escolher(ListItem& Item)
{
    LancamentoSelecionado = Item.Text().trimmed().toInt();
    Selecionou = true;
    FecharLista();
    EntregarEscolha(LancamentoSelecionado);
    Unload();
}

void FrmLocCHTerceiros::cmdsair_Click() { Unload(); }

}  // namespace cheques
