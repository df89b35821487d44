// FrmLancarCheques: opening, the customer's limit, the credit warning, validation, saving,
// new, delete, navigation, find through the cheque list and showing one cheque.
#include "FrmLancarCheques.h"

#include "DataEnvironment.h"
#include "FrmLocCHTerceiros.h"
#include "Gravacao.h"
#include "Registros.h"
#include "Tramex.h"
#include "proxies/KavenumProxy.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Format.h"

#include <QDate>

namespace cheques {

using namespace talvex;
using com::Currency;
using com::Variant;
using forms::CheckBox;
using forms::ComboBox;
using forms::DTPicker;
using forms::TextBox;

namespace {

const Dica kDicasLancarCheques[] = {
    {u"txtNome", "Digite o nome do cliente"},
    {u"cmbcheques", "Marque se deseja lançar vários cheques do mesmo cliente"},
    {u"txtbanco", "Digite o código do banco"},
    {u"txtagencia", "Digite o nº da Agência"},
    {u"txtnumero", "Digite o número do cheque"},
    {u"txtdata", "Digite a data de emissão do cheque"},
    {u"txtvalor", "Digite o valor do cheque"},
    {u"txtdescontar", "Informe se o cliente vem trocar o cheque na empresa ou é p/descontar"},
    {u"txtbompara", "Digite a data de vencimento do cheque"},
    {u"txtautorizou", "Digite o nome da pessoa que autorizou"},
    {u"txtobservacao", "Digite alguma observação a respeito do cliente ou cheque"},
};

// The controls whose Enter moves on and whose KeyPress has nothing else to do.
const char16_t* const kSoEnterLancarCheques[] = {u"cmbcheques", u"txtagencia",   u"txtnumero",
                                                 u"txtdata",    u"txtvalor",     u"txtdescontar",
                                                 u"txtbompara", u"txtautorizou", u"txtobservacao"};
// The combo boxes that complete what is typed from their lists.
const char16_t* const kCompletamLancarCheques[] = {u"txtNome", u"txtbanco"};

// Validation before a save, in this order.
const Exigido kExigidosLancarCheques[] = {
    {u"txtNome", Falta::SemEscolha, "É necessário preencher o nome do cliente."},
    {u"txtbanco", Falta::SemEscolha, "É necessário preencher o nome do banco."},
    {u"txtnumero", Falta::SemTexto, "É necessário preencher O número do cheque."},
    {u"txtvalor", Falta::ValorZero, "É necessário preencher o Valor do Cheque."},
};
const Quantia kQuantiasLancarCheques[] = {{u"txtvalor", u"valor", "Valor"}};
}  // namespace

FrmLancarCheques::FrmLancarCheques() : FormCheques(QStringLiteral(":/forms/FrmLancarCheques.json")), linha_(campos())
{
    on("Form", "Load", &FrmLancarCheques::Form_Load);
    on("Form", "Unload", &FrmLancarCheques::Form_Unload);
    on("txtNome", "LostFocus", &FrmLancarCheques::txtNome_LostFocus);
    on("txtvalor", "LostFocus", &FrmLancarCheques::txtvalor_LostFocus);
    on("txtobservacao", "LostFocus", &FrmLancarCheques::txtobservacao_LostFocus);
    ligarDicas(kDicasLancarCheques);
    ligarEnterComoTab(kSoEnterLancarCheques);
    ligarCompletar(kCompletamLancarCheques);
    on("cmdNovo", "Click", &FrmLancarCheques::cmdNovo_Click);
    on("CmdIncluir", "Click", &FrmLancarCheques::CmdIncluir_Click);
    on("cmdExcluir", "Click", &FrmLancarCheques::cmdExcluir_Click);
    on("cmdLocalizar", "Click", &FrmLancarCheques::cmdLocalizar_Click);
    on("cmdsair", "Click", &FrmLancarCheques::cmdsair_Click);
    on("btnNavegacao", "Click", &FrmLancarCheques::btnNavegacao_Click);
}

std::vector<LinhaMostrada::Campo> FrmLancarCheques::campos()
{
    return {
        campoEscolha(u"cliente", "Nome do Cliente", u"txtNome", [] { return dbconectar().rsCliente.get(); }),
        campoEscolha(u"banco", "Banco", u"txtbanco", [] { return dbconectar().rsBancos.get(); }),
        campoTexto(u"numero", "Nº Cheque", u"txtnumero"),
        campoData(u"data", "Dt.Emissão", u"txtdata"),
        campoData(u"bompara", "Dt.Vencto", u"txtbompara"),
        campoQuantia(u"valor", "Valor", u"txtvalor"),
        campoTexto(u"observacao", "Observações", u"txtobservacao"),
        campoTexto(u"autorizou", "Quem Autorizou", u"txtautorizou"),
        campoTexto(u"agencia", "Agência", u"txtagencia"),
        LinhaMostrada::Campo{
            u"descontar", QStringLiteral("Descontar"),
            [this] { return Variant(control<CheckBox>(u"txtdescontar").Value() == forms::vb::Checked); },
            [this](const Variant& v) {
                const bool marcar = !v.isNull() && !v.isEmpty() && v.toBool();
                control<CheckBox>(u"txtdescontar").setValue(marcar ? forms::vb::Checked : forms::vb::Unchecked);
            }},
    };
}

void FrmLancarCheques::Form_Load()
{
    fechando_ = false;
    linha_.esquecer();
    LimiteCliente = Currency();
    ValorAnterior = Currency();
    DatasDeHoje();
    auto& env = dbconectar();
    PreencherCombo(control(u"txtNome"), *env.rsCliente, QStringLiteral("nome"), QStringLiteral("codigo"));
    PreencherCombo(control(u"txtbanco"), *env.rsBancos, QStringLiteral("nome"), QStringLiteral("codigo"));
}

void FrmLancarCheques::Form_Unload(int16_t&)
{
    fechando_ = true;
    Modo.clear();
    MostrarStatus(QString());
}

// ---------------------------------------------------------------- focus

void FrmLancarCheques::txtobservacao_LostFocus()
{
    // Wherever the clerk was going, the next stop after the remarks is Save.
    if (fechando_) return;
    control(u"CmdIncluir").SetFocus();
}

// ---------------------------------------------------------------- customer and credit limit

void FrmLancarCheques::txtNome_LostFocus()
{
    if (fechando_) return;
    auto& rs = *dbconectar().rsCliente;
    auto& nome = control<ComboBox>(u"txtNome");
    if (rs.RecordCount() < 1 || nome.ListIndex() == -1) return;
    rs.MoveFirst();
    rs.Find(QStringLiteral("codigo=") + QString::number(nome.ItemData(nome.ListIndex())));
    if (rs.Eof()) return;
    // A customer kept without a limit (by the sister program) has none: never warned.
    const Variant limite = rs.value(u"limite_credito");
    LimiteCliente = limite.isNull() || limite.isEmpty() ? Currency() : limite.toCurrency();
}

void FrmLancarCheques::txtvalor_LostFocus()
{
    if (!fechando_) VerificarLimite();
}

void FrmLancarCheques::VerificarLimite()
{
    auto& rs = *dbconectar().rsCheques;
    auto& nome = control<ComboBox>(u"txtNome");
    if (nome.ListIndex() == -1 || rs.RecordCount() == 0) return;
    rs.setFilter(QStringLiteral("cliente=") + QString::number(nome.ItemData(nome.ListIndex())));
    // The filter never stays behind, whichever way the check ends.
    struct SemFiltro {
        data::Recordset& rs;
        ~SemFiltro() { rs.setFilter(Variant(int32_t(0))); }
    } semFiltro{rs};
    if (rs.RecordCount() == 0) return;
    const bool novo = control<TextBox>(u"txtlancamento").Text().isEmpty();
    const Currency valor = quantia(u"txtvalor");
    Currency total;
    rs.MoveFirst();
    while (!rs.Eof()) {
        total += QuantiaDe(rs.value(u"valor"));
        rs.MoveNext();
    }
    // The amount being entered counts in; an edited cheque's previous amount counts out, as
    // the cheque itself is among the rows. The warning is decided on this whole total, the one
    // it shows: a running sum that passes the limit on the way (before a negative cheque) is
    // no warning.
    const Currency emCheques = novo ? total + valor : total - ValorAnterior + valor;
    if (!(emCheques > LimiteCliente && LimiteCliente > Currency())) return;
    const QString cr(QChar(13));
    forms::MsgBox(QStringLiteral("Cliente ultrapassou seu Limite de crédito!") + cr + cr
                      + QStringLiteral("Limite  Crédito :") + runtime::Format(LimiteCliente, QStringLiteral("##,#0.00"))
                      + cr + QStringLiteral("Total em Cheques:")
                      + runtime::Format(emCheques, QStringLiteral("##,#0.00")),
                  forms::vb::Critical | forms::vb::OKOnly, QStringLiteral("Limite de crédito"));
}

// ---------------------------------------------------------------- validation and saving

bool FrmLancarCheques::Validar()
{
    return Exigir(kExigidosLancarCheques) && QuantiasGravaveis(kQuantiasLancarCheques, linha_);
}

bool FrmLancarCheques::Gravar()
{
    auto& rs = *dbconectar().rsCheques;
    // Nothing of a failed save stays (the database in use, a full disk, a row another program
    // changed meanwhile ...); the clerk hears why in his words and the typing stays. A cheque
    // shown from the register is written only where the clerk changed it.
    return GravarLancamento(
        rs, QStringLiteral("O cheque não foi gravado"), linha_, control<TextBox>(u"txtlancamento").Text(),
        [&rs] { rs.Requery(); },
        // The credit check counts the cheque as it now stands in the register.
        [this, &rs] { ValorAnterior = QuantiaDe(rs.value(u"valor")); });
}

void FrmLancarCheques::CmdIncluir_Click()
{
    if (!Validar()) return;
    if (!Gravar()) return;
    if (control<CheckBox>(u"cmbcheques").Value() != forms::vb::Checked) {
        NovoCheque();
        return;
    }
    // Several cheques of one customer: everything stays but the number, the due date moves on
    // a month, and the next save adds a new cheque (even after an edited one).
    auto& bompara = control<DTPicker>(u"txtbompara");
    if (!bompara.isEmpty()) novaData(u"txtbompara", bompara.date().addDays(30));
    control<TextBox>(u"txtlancamento").setText(QString());
    linha_.esquecer();
    auto& numero = control<TextBox>(u"txtnumero");
    numero.setText(QString());
    numero.SetFocus();
}

void FrmLancarCheques::DatasDeHoje()
{
    novaData(u"txtdata", QDate::currentDate());
    novaData(u"txtbompara", control<DTPicker>(u"txtdata").date().addDays(30));
}

void FrmLancarCheques::LimparCheque()
{
    LimparCampos(*this);
    linha_.esquecer();
    control<CheckBox>(u"txtdescontar").setValue(forms::vb::Checked);
    DatasDeHoje();
}

void FrmLancarCheques::NovoCheque()
{
    LimparCheque();
    control(u"txtNome").SetFocus();
}

void FrmLancarCheques::cmdNovo_Click() { NovoCheque(); }

// ---------------------------------------------------------------- delete, move, find, leave

void FrmLancarCheques::cmdExcluir_Click()
{
    const QString texto = control<TextBox>(u"txtlancamento").Text();
    if (texto.isEmpty()) return;
    auto& env = dbconectar();
    if (!ConfirmarExclusao(*env.rsCheques)) return;
    const int32_t n = NumeroLancamento(texto);
    ExcluirRegistro(QStringLiteral("Cheques"), QStringLiteral("lancamento"), Variant(n), false, env.Automacao);
    LimparCampos(*this);
    linha_.esquecer();
    env.rsCheques->Requery();
}

void FrmLancarCheques::btnNavegacao_Click(int16_t Index)
{
    auto& rs = *dbconectar().rsCheques;
    if (!Navegar(rs, Index) || rs.Bof() || rs.Eof()) return;
    Mostrar(rs.value(u"lancamento").toLong());
}

void FrmLancarCheques::cmdLocalizar_Click()
{
    Selecionou = false;
    Modo = QStringLiteral("localizarCH");
    auto& lista = forms::Forms::instance<FrmLocCHTerceiros>();
    lista.EscolhaPara(this);
    lista.Show(forms::vb::Modal);
    if (isLoaded()) control(u"txtNome").SetFocus();
}

void FrmLancarCheques::cmdsair_Click() { Unload(); }

// ---------------------------------------------------------------- showing one cheque

void FrmLancarCheques::Mostrar(int32_t Lancamento)
{
    Load();
    auto& env = dbconectar();
    auto& rs = *env.rsCheques;
    const auto achar = [&rs, Lancamento] {
        if (rs.RecordCount() < 1) return false;
        rs.MoveFirst();
        rs.Find(QStringLiteral("Lancamento=") + QString::number(Lancamento));
        return !rs.Eof();
    };
    // Navigation has moved the register to the row already. A pick in the cheque list, which
    // reads the table itself, reads the register again first: a cheque another program added
    // after the register was read is there then, and one it deleted is gone.
    const bool naLinha = !rs.Bof() && !rs.Eof() && ChaveDe(rs.value(u"lancamento")) == Lancamento;
    if (!naLinha) {
        rs.setFilter(Variant(int32_t(0)));
        rs.Requery();
        if (!achar()) {
            // Gone meanwhile: the form never stays on the cheque shown before, where the next
            // save would change that other cheque.
            LimparCheque();
            if (Visible()) ChequeNaoEncontrado();
            return;
        }
    }
    control<TextBox>(u"txtlancamento").setText(QString::number(Lancamento));
    linha_.mostrar(rs);
    ValorAnterior = QuantiaDe(rs.value(u"valor"));
}

}  // namespace cheques
