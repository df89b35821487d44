// FrmBancos: opening, showing and listing the banks, navigation, the number lookup on leaving
// the number box, the duplicate test and the guarded save, the refused delete, the list's pick
// and header sort.
#include "FrmBancos.h"

#include "DataEnvironment.h"
#include "Gravacao.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Conversion.h"

namespace cheques {

using namespace talvex;
using com::Variant;
using forms::ColumnHeader;
using forms::Label;
using forms::ListItem;
using forms::ListView;
using forms::TextBox;

namespace {

const Dica kDicasBancos[] = {
    {u"txtCodigo", "Código de identificação do banco."},
    {u"txtNome", "Nome do banco."},
    {u"lstListagem", "Listagem de bancos."},
};

const Exigido kExigidosBancos[] = {
    {u"txtCodigo", Falta::SemNumero, "O código do banco deve ser informado."},
    {u"txtNome", Falta::SemTexto, "O nome do banco deve ser preenchido."},
};

// The bank's number as typed: up to three digits (a pasted text that is no number reads as none).
bool numeroDigitado(const QString& digitado, int32_t& numero)
{
    bool ok = false;
    numero = digitado.trimmed().toInt(&ok);
    return ok && numero >= 0;
}

}  // namespace

FrmBancos::FrmBancos()
    : FormCheques(QStringLiteral(":/forms/FrmBancos.json"))
    , linha_({
          {u"cod_banco", QStringLiteral("Código"),
           [this] {
               int32_t numero = 0;
               return numeroDigitado(control<TextBox>(u"txtCodigo").Text(), numero) ? Variant(numero) : Variant::null();
           },
           [this](const Variant& v) { control<TextBox>(u"txtCodigo").setText(TextoDe(v)); }},
          {u"nome", QStringLiteral("Nome"), [this] { return Variant(control<TextBox>(u"txtNome").Text()); },
           [this](const Variant& v) {
               nomeMostrado_ = TextoDe(v);
               control<TextBox>(u"txtNome").setText(nomeMostrado_);
           }},
      })
{
    on("Form", "Load", &FrmBancos::Form_Load);
    on("Form", "Unload", &FrmBancos::Form_Unload);
    on("btnNavegacao", "Click", &FrmBancos::btnNavegacao_Click);
    on("txtCodigo", "KeyPress", &FrmBancos::txtCodigo_KeyPress);
    on("txtCodigo", "LostFocus", &FrmBancos::txtCodigo_LostFocus);
    on("txtNome", "KeyPress", &FrmBancos::EnterComoTabEm);
    on("cmdNovo", "Click", &FrmBancos::cmdNovo_Click);
    on("cmdSalvar", "Click", &FrmBancos::cmdSalvar_Click);
    on("cmdExcluir", "Click", &FrmBancos::cmdExcluir_Click);
    on("cmdFechar", "Click", &FrmBancos::cmdFechar_Click);
    on("lstListagem", "ItemClick", &FrmBancos::lstListagem_ItemClick);
    on("lstListagem", "ColumnClick", &FrmBancos::lstListagem_ColumnClick);
    ligarDicas(kDicasBancos);
}

void FrmBancos::Form_Load()
{
    fechando_ = false;
    nomeMostrado_.clear();
    CentralizarForm(*this);
    auto& rs = *dbconectar().rsBancos;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        MostrarBanco();
        ListarBancos();
    }
}

void FrmBancos::Form_Unload(int16_t&)
{
    fechando_ = true;
    MostrarStatus(QString());
}

// ---------------------------------------------------------------- showing and listing

void FrmBancos::LimparBanco()
{
    control<Label>(u"lblCodigo").setCaption(QString());
    LimparCampos(*this);
    nomeMostrado_.clear();
    linha_.esquecer();
}

void FrmBancos::MostrarBanco()
{
    LimparBanco();
    auto& rs = *dbconectar().rsBancos;
    if (rs.Bof() || rs.Eof()) return;
    control<Label>(u"lblCodigo").setCaption(TextoDe(rs.value(u"codigo")));
    linha_.mostrar(rs);
}

void FrmBancos::ListarBancos()
{
    auto& rs = *dbconectar().rsBancos;
    if (rs.RecordCount() == 0) return;
    auto& lista = control<ListView>(u"lstListagem");
    lista.Clear();
    const QString icone = QStringLiteral("Icone");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ListItem* item = lista.Add(-1, QStringLiteral("00000") + TextoDe(rs.value(u"codigo")),
                                   TextoDe(rs.value(u"cod_banco")), icone, icone);
        item->setSubItems(1, TextoDe(rs.value(u"nome")));
    }
    rs.MoveFirst();
}

bool FrmBancos::AcharCodigo(int32_t codigo)
{
    auto& rs = *dbconectar().rsBancos;
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    rs.Find(QStringLiteral("codigo=") + QString::number(codigo));
    return !rs.Eof();
}

// ---------------------------------------------------------------- navigation and keys

void FrmBancos::btnNavegacao_Click(int16_t Index)
{
    if (Navegar(*dbconectar().rsBancos, Index)) MostrarBanco();
}

void FrmBancos::txtCodigo_KeyPress(int16_t& KeyAscii)
{
    EnterComoTabEm(KeyAscii);
    if ((KeyAscii < '0' || KeyAscii > '9') && KeyAscii != 8) KeyAscii = 0;
}

void FrmBancos::txtCodigo_LostFocus()
{
    if (fechando_) return;
    // The shown bank's own number, untouched, was not typed: even where another program has
    // renumbered the bank since, it starts no new bank (the save then tells of the change).
    if (linha_.temLinha() && !linha_.escreve(u"cod_banco")) return;
    int32_t numero = 0;
    if (!numeroDigitado(control<TextBox>(u"txtCodigo").Text(), numero)) return;
    auto& rs = *dbconectar().rsBancos;
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    rs.Find(QStringLiteral("cod_banco=") + QString::number(numero));
    if (!rs.Eof()) {
        MostrarBanco();
        return;
    }
    // A number no bank has starts a new bank: the shown one is never renumbered by accident.
    // Its name goes too, unless the clerk already typed another.
    auto& lblCodigo = control<Label>(u"lblCodigo");
    if (lblCodigo.Caption().isEmpty()) return;
    lblCodigo.setCaption(QString());
    auto& nome = control<TextBox>(u"txtNome");
    if (nome.Text() == nomeMostrado_) nome.setText(QString());
    nomeMostrado_.clear();
}

// ---------------------------------------------------------------- new, save, delete, close

void FrmBancos::cmdNovo_Click()
{
    LimparBanco();
    control(u"txtCodigo").SetFocus();
}

void FrmBancos::cmdSalvar_Click()
{
    if (!Exigir(kExigidosBancos)) return;
    int32_t numero = 0;
    numeroDigitado(control<TextBox>(u"txtCodigo").Text(), numero);
    auto& rs = *dbconectar().rsBancos;
    const QString codigo = control<Label>(u"lblCodigo").Caption();
    if (rs.RecordCount() > 0) {
        // Another bank with this number is a duplicate, whatever its name; the shown bank
        // itself is not.
        QString filtro = QStringLiteral("cod_banco=") + QString::number(numero);
        if (!codigo.isEmpty()) filtro += QStringLiteral(" And codigo<>") + QString::number(codigo.toInt());
        rs.setFilter(filtro);
        const bool duplicado = rs.RecordCount() > 0;
        rs.setFilter(Variant(int32_t(0)));
        if (duplicado) {
            Avisar(QStringLiteral("Este banco já está cadastrado."), u"txtCodigo");
            return;
        }
    }
    if (!Gravar()) {
        ListarBancos();  // the list shows the banks as they now stand too
        return;
    }
    rs.Requery();
    if (rs.RecordCount() > 0) rs.MoveFirst();
    if (codigo.isEmpty()) LimparBanco();
    else MostrarBanco();
    ListarBancos();
    control(u"txtCodigo").SetFocus();
}

bool FrmBancos::Gravar()
{
    auto& rs = *dbconectar().rsBancos;
    const QString codigo = control<Label>(u"lblCodigo").Caption();
    // Nothing of a failed save stays, and the clerk's typing stays on the screen. A bank shown
    // from the register is written only where the clerk changed it.
    return GravarLinhaEmTransacao(
        rs, QStringLiteral("O banco não foi gravado"),
        [&] {
            if (codigo.isEmpty()) {
                rs.AddNew();
                linha_.esquecer();
            } else if (!AcharCodigo(codigo.toInt())) {
                com::raise(data::err::RowChanged, QStringLiteral("The bank is no longer in the register"));
            }
            linha_.escrever(rs);
            rs.Update();
        },
        [&] {
            if (!AcharCodigo(codigo.toInt())) return ConselhoLinhaExcluida();
            return ConselhoLinhaAlterada(linha_.atualizar(rs));
        });
}

void FrmBancos::cmdExcluir_Click()
{
    if (control<TextBox>(u"txtCodigo").Text().isEmpty()) {
        control(u"txtCodigo").SetFocus();
        return;
    }
    forms::MsgBox(
        QStringLiteral("Não é possível excluir registros neste sistema. Tente excluir pelo sistema de Automação."),
        forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Advertência"));
}

void FrmBancos::cmdFechar_Click() { Unload(); }

// ---------------------------------------------------------------- the list

void FrmBancos::lstListagem_ItemClick(ListItem* Item)
{
    if (!Item) return;
    AcharCodigo(int32_t(runtime::Val(Item->Key())));
    MostrarBanco();
}

void FrmBancos::lstListagem_ColumnClick(ColumnHeader* ColumnHeader)
{
    if (!ColumnHeader) return;
    dbconectar().rsBancos->setSort(ColumnHeader->Text() == u"Código" ? QStringLiteral("cod_banco")
                                                                     : QStringLiteral("nome"));
    ListarBancos();
}

}  // namespace cheques
