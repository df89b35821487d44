// FrmLancasSFundos: opening, validation, saving, new, delete, navigation, the find through the
// cheque list, the copy of a received cheque, showing one row and the read-only view.
#include "FrmLancasSFundos.h"

#include "DataEnvironment.h"
#include "FrmLocCHTerceiros.h"
#include "Gravacao.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "proxies/KavenumProxy.h"

#include <QDate>

namespace cheques {

using namespace talvex;
using com::Variant;
using forms::TextBox;

namespace {
const Dica kDicasLancasSFundos[] = {
    {u"txtcliente", "Digite o nome do cliente"},
    {u"txtbanco", "Digite o código do banco"},
    {u"txtagencia", "Informe nº da agência"},
    {u"txtnumero", "Digite o número do cheque"},
    {u"txtdata", "Digite a data de emissão do cheque"},
    {u"txtvalor", "Informe o valor do cheque"},
    {u"txtEmpresa", "Nome da empresa que cadastrou cliente"},
    {u"txtobservacao", "Digite observações sobre o cliente ou cheque"},
};

// The controls whose Enter moves on and whose KeyPress has nothing else to do.
const char16_t* const kSoEnterLancasSFundos[] = {u"txtagencia", u"txtnumero",     u"txtdata",   u"txtvalor",
                                                 u"txtEmpresa", u"txtobservacao", u"cmbncheque"};
// The combo boxes that complete what is typed from their lists.
const char16_t* const kCompletamLancasSFundos[] = {u"txtcliente", u"txtbanco"};

// Validation before a save, in this order.
const Exigido kExigidosLancasSFundos[] = {
    {u"txtcliente", Falta::SemEscolha, "É necessário preencher o nome do cliente."},
    {u"txtbanco", Falta::SemEscolha, "É necessário preencher o nome do banco."},
    {u"txtnumero", Falta::SemTexto, "É necessário preencher O número do cheque."},
    {u"txtvalor", Falta::ValorZero, "É necessário preencher o Valor do Cheque."},
    {u"txtEmpresa", Falta::SemTexto, "É necessário preencher O nome da empresa."},
};
const Quantia kQuantiasLancasSFundos[] = {{u"txtvalor", u"valor", "Valor"}};

// What the customer query's read-only view switches off.
const char16_t* const kEntradas[] = {u"txtagencia", u"txtbanco",   u"txtdata",       u"txtEmpresa",
                                     u"txtcliente", u"txtnumero",  u"txtobservacao", u"txtvalor",
                                     u"cmdExcluir", u"CmdIncluir", u"cmdLocalizar",  u"cmdNovo"};

}  // namespace

FrmLancasSFundos::FrmLancasSFundos() : FormCheques(QStringLiteral(":/forms/FrmLancasSFundos.json")), linha_(campos())
{
    on("Form", "Load", &FrmLancasSFundos::Form_Load);
    on("Form", "Unload", &FrmLancasSFundos::Form_Unload);
    ligarEnterComoTab(kSoEnterLancasSFundos);
    ligarCompletar(kCompletamLancasSFundos);
    ligarDicas(kDicasLancasSFundos);
    on("txtobservacao", "LostFocus", &FrmLancasSFundos::txtobservacao_LostFocus);
    on("cmbncheque", "LostFocus", &FrmLancasSFundos::cmbncheque_LostFocus);
    on("CmdIncluir", "Click", &FrmLancasSFundos::CmdIncluir_Click);
    on("cmdExcluir", "Click", &FrmLancasSFundos::cmdExcluir_Click);
    on("cmdNovo", "Click", &FrmLancasSFundos::cmdNovo_Click);
    on("cmdLocalizar", "Click", &FrmLancasSFundos::cmdLocalizar_Click);
    on("CmdBuscar", "Click", &FrmLancasSFundos::CmdBuscar_Click);
    on("cmdsair", "Click", &FrmLancasSFundos::cmdsair_Click);
    on("btnNavegacao", "Click", &FrmLancasSFundos::btnNavegacao_Click);
}

std::vector<LinhaMostrada::Campo> FrmLancasSFundos::camposDoCheque()
{
    return {
        campoEscolha(u"cliente", "Nome do Cliente", u"txtcliente", [] { return dbconectar().rsCliente.get(); }),
        campoEscolha(u"banco", "Banco", u"txtbanco", [] { return dbconectar().rsBancos.get(); }),
        campoTexto(u"numero", "Nº Cheque", u"txtnumero"),
        campoData(u"data", "Dt.Emissão", u"txtdata"),
        campoQuantia(u"valor", "Valor", u"txtvalor"),
        campoTexto(u"observacao", "Observações", u"txtobservacao"),
        campoTexto(u"agencia", "Agência", u"txtagencia"),
    };
}

std::vector<LinhaMostrada::Campo> FrmLancasSFundos::campos()
{
    std::vector<LinhaMostrada::Campo> todos = camposDoCheque();
    todos.push_back(campoTexto(u"empresa", "Empresa", u"txtEmpresa"));
    return todos;
}

void FrmLancasSFundos::Form_Load()
{
    fechando_ = false;
    novaData(u"txtdata", QDate::currentDate());
    auto& env = dbconectar();
    PreencherCombo(control(u"txtcliente"), *env.rsCliente, QStringLiteral("nome"), QStringLiteral("codigo"));
    PreencherCombo(control(u"txtbanco"), *env.rsBancos, QStringLiteral("nome"), QStringLiteral("codigo"));
    Limpar();
}

void FrmLancasSFundos::Limpar()
{
    LimparCampos(*this);
    linha_.esquecer();
}

void FrmLancasSFundos::Form_Unload(int16_t&)
{
    fechando_ = true;
    MostrarStatus(QString());
}

void FrmLancasSFundos::SomenteLeitura()
{
    control(u"CmdBuscar").setVisible(false);
    control(u"TovanPanel3D3").setVisible(false);
    for (const char16_t* nome : kEntradas) control(nome).setEnabled(false);
}

// ---------------------------------------------------------------- focus

void FrmLancasSFundos::txtobservacao_LostFocus()
{
    // Wherever the clerk was going, the next stop after the remarks is Save.
    if (fechando_) return;
    control(u"CmdIncluir").SetFocus();
}

// ---------------------------------------------------------------- validation and saving

bool FrmLancasSFundos::Validar()
{
    return Exigir(kExigidosLancasSFundos) && QuantiasGravaveis(kQuantiasLancasSFundos, linha_);
}

bool FrmLancasSFundos::Gravar()
{
    // Nothing of a failed save stays, and the clerk's typing stays on the screen. A bounced
    // cheque shown from the register is written only where the clerk changed it.
    return GravarLancamento(*dbconectar().rsSemFundos, QStringLiteral("O cheque sem fundos não foi gravado"), linha_,
                            control<TextBox>(u"txtlancamento").Text());
}

void FrmLancasSFundos::CmdIncluir_Click()
{
    if (!Validar() || !Gravar()) return;
    Limpar();
    control(u"txtcliente").SetFocus();
}

void FrmLancasSFundos::cmdNovo_Click()
{
    Limpar();
    control(u"txtcliente").SetFocus();
}

// ---------------------------------------------------------------- delete, move, find, leave

void FrmLancasSFundos::cmdExcluir_Click()
{
    const QString lancamento = control<TextBox>(u"txtlancamento").Text();
    if (lancamento.isEmpty()) return;
    auto& env = dbconectar();
    auto& rs = *env.rsSemFundos;
    if (!ConfirmarExclusao(rs)) return;
    const int32_t n = NumeroLancamento(lancamento);
    // One row, so a transaction changes nothing but lets a refusal be told like a failed save.
    const bool excluido = GravarEmTransacao(
        rs, QStringLiteral("O cheque sem fundos não foi excluído"),
        [&] {
            ExcluirRegistro(QStringLiteral("SemFundos"), QStringLiteral("lancamento"), Variant(n), false,
                            env.Automacao);
        },
        QStringLiteral("Talvez outro usuário já o tenha excluído."));
    if (!excluido) return;
    Limpar();
    rs.Requery();
}

void FrmLancasSFundos::btnNavegacao_Click(int16_t Index)
{
    auto& rs = *dbconectar().rsSemFundos;
    if (!Navegar(rs, Index) || rs.Bof() || rs.Eof()) return;
    Mostrar(rs);
}

void FrmLancasSFundos::cmdLocalizar_Click()
{
    Selecionou = false;
    Modo = QStringLiteral("localizarSF");
    // Bounced cheques have no discount flag: the list is loaded in this mode without it.
    auto& lista = forms::Forms::get<FrmLocCHTerceiros>();
    lista.control(u"chkdescontar").setVisible(false);
    lista.Show(forms::vb::Modal);
    if (!isLoaded()) return;
    if (Selecionou) {
        auto& rs = *dbconectar().rsSemFundos;
        rs.setFilter(Variant(int32_t(0)));
        rs.Requery();
        if (IrParaLancamento(rs, LancamentoSelecionado)) {
            Mostrar(rs);
        } else {
            // Deleted by another program since the list showed it: the form never stays on the
            // bounced cheque shown before, where the next save would change that one.
            Limpar();
            ChequeNaoEncontrado();
        }
    }
    control(u"txtcliente").SetFocus();
}

void FrmLancasSFundos::cmdsair_Click() { Unload(); }

// ---------------------------------------------------------------- copy of a received cheque

void FrmLancasSFundos::CmdBuscar_Click()
{
    if (!control<TextBox>(u"txtlancamento").Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Clique em novo para copiar dados !"), forms::vb::Information | forms::vb::OKOnly,
                      QStringLiteral("Mensagem"));
        return;
    }
    control(u"painelbuscar").setVisible(true);
    auto& numero = control<TextBox>(u"cmbncheque");
    numero.setText(QString());
    numero.SetFocus();
}

void FrmLancasSFundos::FecharBusca()
{
    control(u"painelbuscar").setVisible(false);
    control(u"txtcliente").SetFocus();
}

void FrmLancasSFundos::cmbncheque_LostFocus()
{
    if (fechando_) return;
    const QString numero = control<TextBox>(u"cmbncheque").Text();
    if (numero.isEmpty()) return FecharBusca();
    auto& env = dbconectar();
    auto& rs = *env.rsCheques;
    // An empty table answers like a number it does not hold, so the panel never stays in the way.
    bool achou = false;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("numero='") + QString(numero).replace(u'\'', QStringLiteral("''")) + u'\'');
        achou = !rs.Eof();
    }
    if (!achou) {
        forms::MsgBox(QStringLiteral("Cheque não cadastrado "), forms::vb::Exclamation | forms::vb::OKOnly,
                      QStringLiteral("Mensagem"));
        return FecharBusca();
    }
    MostrarCheque(rs);
    FecharBusca();
}

// ---------------------------------------------------------------- showing one row

void FrmLancasSFundos::Mostrar(data::Recordset& Registro)
{
    Load();
    control<TextBox>(u"txtlancamento").setText(TextoDe(Registro.value(u"Lancamento")));
    linha_.mostrar(Registro);
}

void FrmLancasSFundos::MostrarCheque(data::Recordset& rs)
{
    // A copy starts a new bounced cheque: nothing of the received cheque's row is remembered.
    for (const LinhaMostrada::Campo& campo : camposDoCheque()) campo.mostrar(rs.value(campo.coluna));
}

}  // namespace cheques
