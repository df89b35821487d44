// FrmConsultaCH: the query for one customer, clearing it, opening a bounced cheque read-only,
// and taking the customer filter off the shared bounced cheques when the form closes.
#include "FrmConsultaCH.h"

#include "DataEnvironment.h"
#include "FrmLancasSFundos.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"

namespace cheques {

using namespace talvex;
using com::Currency;
using com::Variant;
using forms::ComboBox;
using forms::ListItem;
using forms::ListView;
using forms::TextBox;

namespace {
const QString kFormatoValor = QStringLiteral("##,##0.00");

const Variant kSemFiltro(int32_t(0));
const char16_t* const kCompletamConsultaCH[] = {u"txtNome"};
}  // namespace

FrmConsultaCH::FrmConsultaCH() : FormCheques(QStringLiteral(":/forms/FrmConsultaCH.json"))
{
    on("Form", "Load", &FrmConsultaCH::Form_Load);
    on("Form", "Unload", &FrmConsultaCH::Form_Unload);
    ligarCompletar(kCompletamConsultaCH);
    on("txtNome", "LostFocus", &FrmConsultaCH::txtNome_LostFocus);
    on("Lstcheques", "ItemClick", &FrmConsultaCH::Lstcheques_ItemClick);
    on("cmdNovo", "Click", &FrmConsultaCH::cmdNovo_Click);
    on("cmdsair", "Click", &FrmConsultaCH::cmdsair_Click);
}

void FrmConsultaCH::Form_Load()
{
    fechando_ = false;
    UltimoLancamento.clear();
    clienteMostrado_ = 0;
    filtrouSemFundos_ = false;
    PreencherCombo(control(u"txtNome"), *dbconectar().rsCliente, QStringLiteral("nome"), QStringLiteral("codigo"));
}

void FrmConsultaCH::Form_Unload(int16_t&)
{
    fechando_ = true;
    // What this form reads of the bounced cheques is its own business: the next form sees them all.
    auto& rs = *dbconectar().rsSemFundos;
    if (filtrouSemFundos_ && rs.State() == data::adStateOpen) rs.setFilter(kSemFiltro);
    filtrouSemFundos_ = false;
    MostrarStatus(QString());
}

void FrmConsultaCH::txtNome_LostFocus()
{
    if (!fechando_) ConsultarCliente();
}

void FrmConsultaCH::ConsultarCliente()
{
    auto& env = dbconectar();
    auto& nome = control<ComboBox>(u"txtNome");
    if (nome.ListIndex() == -1 || env.rsCliente->RecordCount() < 1) return;
    const int32_t codigo = nome.ItemData(nome.ListIndex());
    // Leaving the name again for the customer already shown asks nothing again.
    if (codigo == clienteMostrado_) return;
    clienteMostrado_ = codigo;
    const QString criterio = QString::number(codigo);
    auto& lista = control<ListView>(u"Lstcheques");
    lista.Clear();

    auto& rsCliente = *env.rsCliente;
    rsCliente.MoveFirst();
    rsCliente.Find(QStringLiteral("codigo=") + criterio);
    control<TextBox>(u"txtCpf").setText(rsCliente.Eof() ? QString() : TextoDe(rsCliente.value(u"cgc_cpf")));

    // The received cheques still on file: counted and added up, and the filter always taken off.
    auto& rsCheques = *env.rsCheques;
    int quantos = 0;
    Currency total;
    {
        struct SemFiltro {
            data::Recordset& rs;
            ~SemFiltro() { rs.setFilter(kSemFiltro); }
        } semFiltro{rsCheques};
        rsCheques.setFilter(QStringLiteral("cliente=") + criterio);
        if (rsCheques.RecordCount() > 0) {
            rsCheques.MoveFirst();
            while (!rsCheques.Eof()) {
                ++quantos;
                total += QuantiaDe(rsCheques.value(u"valor"));
                rsCheques.MoveNext();
            }
        }
    }
    control<TextBox>(u"txttotal").setText(runtime::Format(total, kFormatoValor));
    control<TextBox>(u"txtcheques").setText(QString::number(quantos));

    // The bounced cheques: the filter stays while the form is open, so the read-only view
    // pages through this customer's only.
    auto& rs = *env.rsSemFundos;
    rs.setFilter(QStringLiteral("cliente=") + criterio);
    filtrouSemFundos_ = true;
    if (rs.RecordCount() < 1) {
        // Only the bounced cheques are meant: the received ones' count and total stay shown.
        // The name and the CPF are emptied for the next query, so the next name typed is not
        // added to this one.
        forms::MsgBox(QStringLiteral("Nada consta a este cliente!"), forms::vb::Information | forms::vb::OKOnly,
                      QStringLiteral("Pesquisar Cheques"));
        control<TextBox>(u"txtCpf").setText(QString());
        nome.setListIndex(-1);
        nome.setText(QString());
        clienteMostrado_ = 0;
        nome.SetFocus();
        return;
    }
    auto& rsBancos = *env.rsBancos;
    rs.MoveFirst();
    while (!rs.Eof()) {
        const Variant lancamento = rs.value(u"lancamento");
        ListItem* item = lista.Add(-1, ZerosEsquerda(runtime::Str(lancamento)), TextoDe(lancamento),
                                   QStringLiteral("codigo"), QStringLiteral("codigo"));
        item->setSubItems(1, TextoDe(rs.value(u"numero")));
        QString banco;
        if (rsBancos.RecordCount() > 0) {
            rsBancos.MoveFirst();
            rsBancos.Find(QStringLiteral("codigo=")
                          + QString::number(rs.value(u"banco").isNull() ? 0 : rs.value(u"banco").toLong()));
            if (!rsBancos.Eof()) banco = TextoDe(rsBancos.value(u"nome"));
        }
        item->setSubItems(2, banco);
        item->setSubItems(3, TextoDaQuantia(rs.value(u"valor"), kFormatoValor));
        item->setSubItems(4, TextoDe(rs.value(u"empresa")));
        rs.MoveNext();
    }
}

void FrmConsultaCH::Limpar()
{
    control<ListView>(u"Lstcheques").Clear();
    control<TextBox>(u"txtCpf").setText(QString());
    auto& nome = control<ComboBox>(u"txtNome");
    nome.setListIndex(-1);
    nome.setText(QString());
    control<TextBox>(u"txttotal").setText(runtime::Format(Currency(), kFormatoValor));
    control<TextBox>(u"txtcheques").setText(QStringLiteral("0"));
    clienteMostrado_ = 0;
    nome.SetFocus();
}

void FrmConsultaCH::cmdNovo_Click() { Limpar(); }

void FrmConsultaCH::Lstcheques_ItemClick(ListItem* Item)
{
    if (!Item) return;
    if (Item->Text() != UltimoLancamento) {
        UltimoLancamento = Item->Text();
        return;
    }
    bool ok = false;
    const int32_t lancamento = Item->Text().trimmed().toInt(&ok);
    if (!ok) return;
    Modo = QStringLiteral("Consulta");
    auto& rs = *dbconectar().rsSemFundos;
    if (rs.RecordCount() < 1) return;
    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=") + QString::number(lancamento));
    if (rs.Eof()) return;
    auto& semFundos = forms::Forms::get<FrmLancasSFundos>();
    semFundos.SomenteLeitura();
    semFundos.Mostrar(rs);
    semFundos.Show(forms::vb::Modal);
}

void FrmConsultaCH::cmdsair_Click()
{
    Modo.clear();
    Unload();
}

}  // namespace cheques
