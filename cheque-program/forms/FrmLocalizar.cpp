// FrmLocalizar: the search by the beginning of the name (the typed text only ever a value in
// the statement), the list keys, and the pick by two clicks or Enter handed to the form that
// opened the search.
#include "FrmLocalizar.h"

#include "DataEnvironment.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/Recordset.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Conversion.h"
#include "runtime/Strings.h"

namespace cheques {

using namespace talvex;
using forms::ListItem;
using forms::ListView;
using forms::TextBox;

namespace {
constexpr int kTopoLocalizarTwips = 1900;
constexpr int kEsquerdaLocalizarTwips = 6200;
const Dica kDicasLocalizar[] = {{u"txtpesquisar", "Quem você deseja pesquisar"}};
const char16_t* const kSoEnterLocalizar[] = {u"txtpesquisar"};
}  // namespace

FrmLocalizar::FrmLocalizar() : FormCheques(QStringLiteral(":/forms/FrmLocalizar.json"))
{
    on("Form", "Load", &FrmLocalizar::Form_Load);
    on("Form", "Resize", &FrmLocalizar::Form_Resize);
    on("Form", "Unload", &FrmLocalizar::Form_Unload);
    on("txtpesquisar", "Change", &FrmLocalizar::txtpesquisar_Change);
    ligarDicas(kDicasLocalizar);
    ligarEnterComoTab(kSoEnterLocalizar);
    on("LstEncontrado", "ItemClick", &FrmLocalizar::LstEncontrado_ItemClick);
    on("LstEncontrado", "KeyPress", &FrmLocalizar::LstEncontrado_KeyPress);
    on("CmdSair", "Click", &FrmLocalizar::CmdSair_Click);
}

QString FrmLocalizar::CompletarZeros(const QString& texto)
{
    if (texto.size() > 8) return texto;
    return QString(9 - texto.size(), u'0') + texto;
}

void FrmLocalizar::Form_Load()
{
    fechando_ = false;
    UltimaChave.clear();
    rsPesquisa.reset();
    Move(kEsquerdaLocalizarTwips, kTopoLocalizarTwips);
}

void FrmLocalizar::Form_Resize()
{
    if (!fechando_) Pesquisar();
}

void FrmLocalizar::Form_Unload(int16_t&)
{
    fechando_ = true;
    EsquecerDestino();
    // The search box's hint stays on the status bar after the search closes; the register
    // shows no hints of its own to replace it.
    if (rsPesquisa && rsPesquisa->State() == data::adStateOpen) rsPesquisa->Close();
}

void FrmLocalizar::txtpesquisar_Change()
{
    if (!fechando_) Pesquisar();
}

void FrmLocalizar::Pesquisar()
{
    auto& busca = control<TextBox>(u"txtpesquisar");
    const QString texto = runtime::Trim(busca.Text());
    // The typed text enters the statement only as a quoted value, its quotes doubled.
    const QString sql = QStringLiteral("select codigo, nome from cliente_fornecedor where tipo=true and left(nome, ")
                        + QString::number(texto.size()) + QStringLiteral(")='")
                        + QString(texto).replace(u'\'', QStringLiteral("''")) + QStringLiteral("' order by nome");
    if (rsPesquisa && rsPesquisa->State() == data::adStateOpen) rsPesquisa->Close();
    rsPesquisa = std::make_shared<data::Recordset>();
    rsPesquisa->Open(sql, dbconectar().Automacao, data::adOpenKeyset, data::adLockOptimistic, -1);

    if (rsPesquisa->RecordCount() >= 1) {
        auto& lista = control<ListView>(u"LstEncontrado");
        rsPesquisa->MoveFirst();
        lista.Clear();
        while (!rsPesquisa->Eof()) {
            const QString chave = CompletarZeros(runtime::Str(ChaveDe(rsPesquisa->value(u"codigo"))));
            const QString codigo = QStringLiteral("codigo");
            lista.Add(-1, chave, TextoDe(rsPesquisa->value(u"nome")), codigo, codigo);
            rsPesquisa->MoveNext();
        }
        busca.SetFocus();
        return;
    }
    forms::MsgBox(QStringLiteral("Não foi encontrado nenhum registro."), forms::vb::Information | forms::vb::OKOnly,
                  QStringLiteral("Mensagem"));
    // Emptying a box that held text searches again, with every customer.
    busca.setText(QString());
    busca.SetFocus();
}

void FrmLocalizar::LstEncontrado_ItemClick(ListItem* Item)
{
    if (!Item) return;
    if (Item->Key() != UltimaChave) {
        UltimaChave = Item->Key();
        return;
    }
    Escolher(*Item);
}

void FrmLocalizar::LstEncontrado_KeyPress(int16_t& KeyAscii)
{
    // Enter picks the row under the cursor as a second click on it does.
    if (KeyAscii != 13) return;
    ListItem* item = control<ListView>(u"LstEncontrado").SelectedItem();
    if (!item) return;
    KeyAscii = 0;
    Escolher(*item);
}

void FrmLocalizar::Escolher(ListItem& Item)
{
    UltimaChave = Item.Key();
    auto& rs = *dbconectar().rsCliente;
    const auto codigo = static_cast<int32_t>(runtime::Val(UltimaChave));
    const QString criterio = QStringLiteral("codigo =") + QString::number(codigo);
    const auto achar = [&rs, &criterio] {
        if (rs.RecordCount() == 0) return false;
        rs.MoveFirst();
        rs.Find(criterio);
        return !rs.Eof();
    };
    // A customer the sister system added after the register was read is there once read again.
    if (!achar()) {
        rs.Requery();
        if (!achar()) {
            forms::MsgBox(QStringLiteral("Este cliente não está mais no cadastro."),
                          forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Mensagem"));
            return;
        }
    }
    EntregarEscolha(codigo);
    Unload();
}

void FrmLocalizar::CmdSair_Click() { Unload(); }

}  // namespace cheques
