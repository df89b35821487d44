// FrmCliFor: opening, the field table (what each box edits and how its value is written and
// shown), required fields, the guarded save, new, the refused delete, navigation, find through
// the customer search, and the keys of the CPF/CNPJ box and of the boxes where Enter goes
// elsewhere.
#include "FrmCliFor.h"

#include "DataEnvironment.h"
#include "FrmLocalizar.h"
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
#include "runtime/Conversion.h"

namespace cheques {

using namespace talvex;
using com::Currency;
using com::Variant;
using forms::ComboBox;
using forms::DTPicker;
using forms::MaskedEdit;
using forms::SSTab;
using forms::TextBox;

namespace {

// How a box's value goes into its column on a save and comes back when a row is shown.
enum class TipoDeCampo {
    Texto,     // text box: its text
    CgcCpf,    // the CPF/CNPJ box: digits stored, punctuation shown
    Mascara,   // masked box: its text
    Combo,     // editable combo box: its text
    Data,      // date picker: its value
    Dinheiro,  // money box: its amount
};

struct Campo {
    const char16_t* controle;
    const char16_t* coluna;
    TipoDeCampo tipo;
    const char* rotulo;  // the field's name for the clerk (UTF-8)
};

// Every column the register writes, in the order a save writes them (after tipo); showing a
// row fills them in the same order, after the code.
const Campo kCampos[] = {
    {u"txtNome", u"nome", TipoDeCampo::Texto, "Nome"},
    {u"txtEndereço", u"endereco", TipoDeCampo::Texto, "Endereço"},
    {u"txtBairro", u"bairro", TipoDeCampo::Texto, "Bairro"},
    {u"txtCidade", u"cidade", TipoDeCampo::Texto, "Cidade"},
    {u"txtcep", u"cep", TipoDeCampo::Mascara, "CEP"},
    {u"cmbEstado", u"estado", TipoDeCampo::Combo, "UF"},
    {u"txtCGCCPF", u"cgc_cpf", TipoDeCampo::CgcCpf, "CPF"},
    {u"txtInscriçãoRG", u"inscricao_rg", TipoDeCampo::Texto, "Insc. Est./RG"},
    {u"txttelefone", u"fone", TipoDeCampo::Mascara, "Telefone"},
    {u"txtfax", u"fax", TipoDeCampo::Mascara, "Fax"},
    {u"txtUltCompVend", u"ultima_compra_venda", TipoDeCampo::Data, "Última Compra"},
    {u"txtObservação", u"observacao", TipoDeCampo::Texto, "Observações"},
    {u"txtdatanasc", u"dt_nascimento", TipoDeCampo::Data, "Dat. Nasc"},
    {u"txtRemuneração", u"renuneração_mensal", TipoDeCampo::Dinheiro, "Ren. Mensal"},
    {u"cboVender", u"vender", TipoDeCampo::Combo, "Vender"},
    {u"txtLimiteDeCrédito", u"limite_credito", TipoDeCampo::Dinheiro, "Lim. de Crédito"},
    {u"txtBancos01", u"bancos_trabalha01", TipoDeCampo::Texto, "Bancos que Trabalha"},
    {u"txtBancos02", u"bancos_trabalha02", TipoDeCampo::Texto, "Bancos que Trabalha"},
    {u"txtNomePessoa01", u"pessoa_autorizada01", TipoDeCampo::Texto, "Pessoas Autorizadas"},
    {u"txtNomePessoa02", u"pessoa_autorizada02", TipoDeCampo::Texto, "Pessoas Autorizadas"},
    {u"txtPai", u"pai", TipoDeCampo::Texto, "Nome do Pai"},
    {u"txtMae", u"mae", TipoDeCampo::Texto, "Nome da Mãe"},
    {u"txtEmpresa", u"empresa", TipoDeCampo::Texto, "Empresa"},
    {u"txtOcupacao", u"ocupacao", TipoDeCampo::Texto, "Ocupação"},
    {u"txtfonetrabalho", u"fone_empresa", TipoDeCampo::Mascara, "Telefone do trabalho"},
    {u"txtEMailCli", u"emailcli", TipoDeCampo::Texto, "E-Mail"},
};

constexpr const char16_t* kCodigo = u"txtCódigo";
// The customer the sister system keeps for itself: shown and browsed, never written here.
const QString kCodigoReservado = QStringLiteral("1");

// The controls whose KeyPress only turns Enter into Tab. Not the e-mail, the remarks and the CPF/CNPJ
// box, whose Enter goes elsewhere or whose keys are checked (below).
const char16_t* const kSoEnterCliFor[] = {
    u"txtNome",     u"txtEndereço",    u"txtBairro",       u"txtcep",          u"txtCidade",      u"txttelefone",
    u"txtfax",      u"txtInscriçãoRG", u"txtUltCompVend",  u"txtdatanasc",     u"txtRemuneração", u"txtLimiteDeCrédito",
    u"txtBancos01", u"txtBancos02",    u"txtNomePessoa01", u"txtNomePessoa02", u"txtPai",         u"txtMae",
    u"txtEmpresa",  u"txtOcupacao",    u"txtfonetrabalho",
};
// The combo boxes where a typed key completes from the list (the states, "SIM"/"NÃO").
const char16_t* const kCompletamCliFor[] = {u"cboVender", u"cmbEstado"};

// The fields a customer needs, checked in this order; all of them stand on page "Geral".
const Exigido kExigidosCliFor[] = {
    {u"txtNome", Falta::SemTexto, "O nome deve ser preenchido."},
    {u"cboVender", Falta::SemTexto, "O campo vender deve ser preenchido."},
    {u"txtLimiteDeCrédito", Falta::ValorZero, "O limite de crédito deve ser preenchido."},
};
const Quantia kQuantiasCliFor[] = {
    {u"txtRemuneração", u"renuneração_mensal", "Ren. Mensal"},
    {u"txtLimiteDeCrédito", u"limite_credito", "Lim. de Crédito"},
};

bool vazio(const Variant& v) { return v.isNull() || v.isEmpty(); }

// "Bancos que Trabalha" and "Pessoas Autorizadas" name two boxes each: the first and the second.
QString rotuloDe(const Campo& campo)
{
    const QString nome = QString::fromUtf16(campo.controle);
    QString rotulo = QString::fromUtf8(campo.rotulo);
    if (nome.endsWith(u"01")) return rotulo + QStringLiteral(" (1)");
    if (nome.endsWith(u"02")) return rotulo + QStringLiteral(" (2)");
    return rotulo;
}

bool soDigitos(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString digitosDe(const QString& texto)
{
    QString out;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

// A CPF (11 digits) or CNPJ (14 digits) as the clerk reads it; anything else as it is stored.
bool cgcFormatavel(const QString& guardado)
{
    return (guardado.size() == 11 || guardado.size() == 14) && soDigitos(guardado);
}

}  // namespace

FrmCliFor::FrmCliFor() : FormCheques(QStringLiteral(":/forms/FrmCliFor.json")), linha_(campos())
{
    on("Form", "Load", &FrmCliFor::Form_Load);
    on("Form", "Unload", &FrmCliFor::Form_Unload);
    on("cmdNovo", "Click", &FrmCliFor::cmdNovo_Click);
    on("cmdSalvar", "Click", &FrmCliFor::cmdSalvar_Click);
    on("cmdExcluir", "Click", &FrmCliFor::cmdExcluir_Click);
    on("cmdLocalizar", "Click", &FrmCliFor::cmdLocalizar_Click);
    on("cmdFechar", "Click", &FrmCliFor::cmdFechar_Click);
    on("btnNavegacao", "Click", &FrmCliFor::btnNavegacao_Click);
    ligarEnterComoTab(kSoEnterCliFor);
    ligarCompletar(kCompletamCliFor);
    on("txtEMailCli", "KeyPress", &FrmCliFor::txtEMailCli_KeyPress);
    on(QStringLiteral("txtObservação"), QStringLiteral("KeyPress"), &FrmCliFor::txtObservacao_KeyPress);
    on("txtCGCCPF", "GotFocus", &FrmCliFor::txtCGCCPF_GotFocus);
    on("txtCGCCPF", "KeyPress", &FrmCliFor::txtCGCCPF_KeyPress);
    on("txtCGCCPF", "LostFocus", &FrmCliFor::txtCGCCPF_LostFocus);
}

void FrmCliFor::Form_Load()
{
    fechando_ = false;
    guardados_.clear();
    CentralizarForm(*this);
    proxies::KavenumProxy(control(u"txtRemuneração")).setCasasDec(2);
    proxies::KavenumProxy(control(u"txtLimiteDeCrédito")).setCasasDec(2);
    auto& rs = *dbconectar().rsCliente;
    if (rs.RecordCount() >= 1) {
        rs.MoveFirst();
        MostrarDados();
    }
    control<SSTab>(u"tabCliFor").setTab(0);
}

void FrmCliFor::Form_Unload(int16_t&) { fechando_ = true; }

void FrmCliFor::IrParaGeral(const char16_t* campo)
{
    control<SSTab>(u"tabCliFor").setTab(0);
    control(campo).SetFocus();
}

// The required fields all stand on page "Geral": a warning shows that page before the focus
// moves, since a field on a hidden page cannot take it.
void FrmCliFor::focarCampo(const char16_t* campo) { IrParaGeral(campo); }

// ---------------------------------------------------------------- showing and clearing

void FrmCliFor::LimparCliente()
{
    LimparCampos(*this);
    guardados_.clear();
    linha_.esquecer();
}

void FrmCliFor::MostrarDados()
{
    LimparCliente();
    auto& rs = *dbconectar().rsCliente;
    if (rs.Bof() || rs.Eof()) return;
    const Variant codigo = rs.value(u"codigo");
    if (!vazio(codigo)) control<TextBox>(kCodigo).setText(runtime::CStr(codigo));
    linha_.mostrar(rs);
}

std::vector<LinhaMostrada::Campo> FrmCliFor::campos()
{
    std::vector<LinhaMostrada::Campo> lista;
    for (size_t i = 0; i < std::size(kCampos); ++i)
        lista.push_back({kCampos[i].coluna, rotuloDe(kCampos[i]), [this, i] { return valorDe(i); },
                         [this, i](const Variant& v) { mostrarCampo(i, v); }});
    return lista;
}

void FrmCliFor::mostrarCampo(size_t i, const Variant& v)
{
    const Campo& campo = kCampos[i];
    forms::Control& c = control(campo.controle);
    guardados_.remove(c.Name());
    switch (campo.tipo) {
    case TipoDeCampo::Texto: static_cast<TextBox&>(c).setText(TextoDe(v)); break;
    case TipoDeCampo::Combo: static_cast<ComboBox&>(c).setText(TextoDe(v)); break;
    case TipoDeCampo::Data:
        static_cast<DTPicker&>(c).setValue(vazio(v) ? Variant::null() : v);
        break;  // a Null date: empty
    case TipoDeCampo::Dinheiro: setQuantia(campo.controle, vazio(v) ? com::Currency() : runtime::CCur(v)); break;
    case TipoDeCampo::Mascara: {
        // The mask may not take a telephone written another way: what it shows then is
        // not what is stored, and the stored text is kept unless the clerk changes it.
        auto& box = static_cast<MaskedEdit&>(c);
        box.setText(TextoDe(v));
        if (!vazio(v)) guardados_.insert(c.Name(), {box.Text(), v});
        break;
    }
    case TipoDeCampo::CgcCpf: {
        const QString guardado = TextoDe(v);
        auto& box = static_cast<TextBox&>(c);
        box.setText(cgcFormatavel(guardado) ? FormatarCGC(guardado) : guardado);
        if (!vazio(v)) guardados_.insert(c.Name(), {box.Text(), v});
        break;
    }
    }
}

Variant FrmCliFor::valorDe(size_t i)
{
    const Campo& campo = kCampos[i];
    const QString nome = QString::fromUtf16(campo.controle);
    forms::Control& c = control(campo.controle);
    const auto guardado = guardados_.constFind(nome);
    if (guardado != guardados_.constEnd() && textoDe(nome) == guardado->mostrado) return guardado->valor;
    switch (campo.tipo) {
    case TipoDeCampo::Texto: return static_cast<TextBox&>(c).Text();
    case TipoDeCampo::CgcCpf: return TirarMascaraCGC(static_cast<TextBox&>(c).Text());
    case TipoDeCampo::Mascara: return static_cast<MaskedEdit&>(c).Text();
    case TipoDeCampo::Combo: return static_cast<ComboBox&>(c).Text();
    case TipoDeCampo::Data: {
        // A date the clerk left empty is stored as none, never as an invented today.
        const auto& picker = static_cast<DTPicker&>(c);
        return picker.isEmpty() ? Variant::null() : Variant(picker.Value());
    }
    case TipoDeCampo::Dinheiro: return Variant(quantia(campo.controle));
    }
    return Variant::null();
}

QString FrmCliFor::textoDe(const QString& controle)
{
    forms::Control& c = control(controle);
    if (auto* box = dynamic_cast<TextBox*>(&c)) return box->Text();
    if (auto* masked = dynamic_cast<MaskedEdit*>(&c)) return masked->Text();
    return {};
}

// ---------------------------------------------------------------- required fields and saving

bool FrmCliFor::Testapreenchimento() { return Exigir(kExigidosCliFor) && QuantiasGravaveis(kQuantiasCliFor, linha_); }

void FrmCliFor::cmdSalvar_Click()
{
    if (control<TextBox>(kCodigo).Text() == kCodigoReservado) {
        IrParaGeral(u"txtNome");
        return;
    }
    if (!Testapreenchimento()) return;
    if (!Gravar()) return;
    dbconectar().rsCliente->MoveFirst();
    LimparCliente();
}

bool FrmCliFor::Gravar()
{
    auto& rs = *dbconectar().rsCliente;
    const QString codigo = control<TextBox>(kCodigo).Text();
    forms::Screen::setMousePointer(forms::vb::Hourglass);
    // Nothing of a failed save stays, and the clerk's typing stays on the screen. A customer
    // shown from the register is written only where the clerk changed it.
    const bool gravou = GravarLinhaEmTransacao(
        rs, QStringLiteral("O cliente não foi gravado"),
        [&] {
            if (codigo.isEmpty()) {
                rs.AddNew();
                linha_.esquecer();
            } else if (!acharCliente(codigo)) {
                com::raise(data::err::RowChanged, QStringLiteral("The customer is no longer in the register"));
            }
            EscreverCampos(rs);
            rs.Update();
            rs.Requery();
        },
        [&] {
            if (!acharCliente(codigo)) return ConselhoLinhaExcluida();
            return ConselhoLinhaAlterada(linha_.atualizar(rs));
        });
    forms::Screen::setMousePointer(forms::vb::Default);
    return gravou;
}

bool FrmCliFor::acharCliente(const QString& codigo)
{
    auto& rs = *dbconectar().rsCliente;
    bool ok = false;
    const int32_t n = codigo.toInt(&ok);
    if (!ok) com::raise(com::err::TypeMismatch);
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("codigo=") + QString::number(n));
    }
    return rs.RecordCount() > 0 && !rs.Bof() && !rs.Eof();
}

void FrmCliFor::EscreverCampos(data::Recordset& rs)
{
    rs.setValue(u"tipo", true);
    linha_.escrever(rs);
}

// ---------------------------------------------------------------- new, delete, move, find, close

void FrmCliFor::cmdNovo_Click()
{
    LimparCliente();
    ProcurarCombo(control<ComboBox>(u"cboVender"), QStringLiteral("SIM"));
    IrParaGeral(u"txtNome");
}

void FrmCliFor::cmdExcluir_Click()
{
    const QString codigo = control<TextBox>(kCodigo).Text();
    if (codigo == kCodigoReservado || codigo.isEmpty()) {
        IrParaGeral(u"txtNome");
        return;
    }
    forms::MsgBox(
        QStringLiteral("Não é possível excluir clientes neste sistema. Tente excluir pelo sistema de Automação."),
        forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Informação"));
}

void FrmCliFor::btnNavegacao_Click(int16_t Index)
{
    if (Navegar(*dbconectar().rsCliente, Index)) MostrarDados();
}

void FrmCliFor::cmdLocalizar_Click()
{
    if (dbconectar().rsCliente->RecordCount() > 0) {
        auto& busca = forms::Forms::instance<FrmLocalizar>();
        busca.EscolhaPara(this);
        busca.Show(forms::vb::Modal);
    }
    if (isLoaded()) IrParaGeral(u"txtNome");
}

void FrmCliFor::Escolhido(int32_t) { MostrarDados(); }

void FrmCliFor::cmdFechar_Click() { Unload(); }

// ---------------------------------------------------------------- keys

void FrmCliFor::txtEMailCli_KeyPress(int16_t& KeyAscii)
{
    // The e-mail is the last field of the page: Enter goes to Save, without saving.
    if (KeyAscii == 13) control(u"cmdSalvar").SetFocus();
}

void FrmCliFor::txtObservacao_KeyPress(int16_t& KeyAscii)
{
    // The remarks end page "Geral": Enter goes on to the first box of "Adicionais" (and
    // leaves no line break behind in the remarks).
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    control<SSTab>(u"tabCliFor").setTab(1);
    control(u"txtBancos01").SetFocus();
}

void FrmCliFor::txtCGCCPF_KeyPress(int16_t& KeyAscii)
{
    EnterComoTabEm(KeyAscii);
    if ((KeyAscii < '0' || KeyAscii > '9') && KeyAscii != 8) KeyAscii = 0;
}

void FrmCliFor::txtCGCCPF_GotFocus()
{
    auto& box = control<TextBox>(u"txtCGCCPF");
    box.setText(TirarMascaraCGC(box.Text()));
}

void FrmCliFor::txtCGCCPF_LostFocus()
{
    if (fechando_) return;
    auto& box = control<TextBox>(u"txtCGCCPF");
    // A number the clerk left as it was shown stays as it is stored, whatever its length.
    const auto guardado = guardados_.constFind(box.Name());
    if (guardado != guardados_.constEnd() && TirarMascaraCGC(guardado->mostrado) == box.Text()) {
        box.setText(guardado->mostrado);
        return;
    }
    // Digits only, also when pasted.
    box.setText(FormatarCGC(digitosDe(box.Text())));
}

}  // namespace cheques
