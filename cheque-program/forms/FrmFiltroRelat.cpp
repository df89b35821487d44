// FrmFiltroRelat: opening for one report kind (caption and order list), the hints, Enter and
// completion in the fields, and the choice handed to the report when "Imprimir" is pressed.
#include "FrmFiltroRelat.h"

#include "DataEnvironment.h"
#include "Registros.h"
#include "Tramex.h"

#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QDate>
#include <algorithm>

namespace cheques {

using namespace talvex;
using com::Variant;
using forms::ComboBox;
using forms::DTPicker;

namespace {

// Each report kind: its caption and the orders its report knows, by list index.
struct TipoDoFiltro {
    const QString& modo;
    const char* titulo;
    std::initializer_list<const char*> ordens;
};
const TipoDoFiltro kTipos[] = {
    {kSemFundos, "Relatório de Cheques sem fundos", {"Banco", "Número", "Cliente", "Data"}},
    {kRecebidos, "Relatório de Cheques Recebidos", {"Banco", "Número", "Cliente", "Emissão", "Vencimento"}},
};

// Any mode but the bounced cheques' is the report of cheques received.
const TipoDoFiltro& tipoDoFiltro(const QString& modo) { return modo == kSemFundos ? kTipos[0] : kTipos[1]; }

const Dica kDicasFiltroRelat[] = {
    {u"txtcliente", "Informe nome do cliente a listar"},
    {u"txtbanco", "Informe nome do banco"},
    {u"txtdtinicial", "Informe data inicial"},
    {u"txtdtfinal", "Informe data final"},
};
const char16_t* const kSoEnterFiltroRelat[] = {u"txtdtinicial", u"txtdtfinal"};
const char16_t* const kCompletamFiltroRelat[] = {u"txtcliente", u"txtbanco", u"cmbordem"};

constexpr int kTopoFiltroRelatTwips = 200;

}  // namespace

FrmFiltroRelat::FrmFiltroRelat() : FormCheques(QStringLiteral(":/forms/FrmFiltroRelat.json"))
{
    on("Form", "Load", &FrmFiltroRelat::Form_Load);
    on("Form", "Unload", &FrmFiltroRelat::Form_Unload);
    ligarCompletar(kCompletamFiltroRelat);
    ligarEnterComoTab(kSoEnterFiltroRelat);
    ligarDicas(kDicasFiltroRelat);
    on("CmdImprimir", "Click", &FrmFiltroRelat::CmdImprimir_Click);
    on("cmdsair", "Click", &FrmFiltroRelat::cmdsair_Click);
}

void FrmFiltroRelat::Abrir(const QString& modo, Impressao imprimir)
{
    imprimir_ = std::move(imprimir);
    // The kind is the filter's own from its opening on: what later entries or other forms do
    // to Modo never changes which report it prints.
    if (!isLoaded()) relatorio_ = tipoDoFiltro(modo).modo;
    Show(forms::vb::Modeless);
}

void FrmFiltroRelat::Form_Load()
{
    if (relatorio_.isEmpty()) relatorio_ = tipoDoFiltro(Modo).modo;
    const TipoDoFiltro& tipo = tipoDoFiltro(relatorio_);
    // Centred across the main window's client area, where a child window lives: centred on the
    // screen it would stand partly outside a main window narrower than the screen.
    Form* frame = mdiFrame();
    const int largura = frame ? frame->ScaleWidth() : forms::Screen::Width();
    Move(std::max(0, (largura - Width()) / 2), kTopoFiltroRelatTwips);
    setCaption(QString::fromUtf8(tipo.titulo));
    auto& ordem = control<ComboBox>(u"cmbordem");
    ordem.Clear();
    for (const char* o : tipo.ordens) ordem.AddItem(QString::fromUtf8(o));
    control<DTPicker>(u"txtdtinicial").setDate(QDate::currentDate());
    control<DTPicker>(u"txtdtfinal").setDate(QDate::currentDate());
    auto& env = dbconectar();
    PreencherCombo(control(u"txtbanco"), *env.rsBancos, QStringLiteral("nome"), QStringLiteral("codigo"));
    PreencherCombo(control(u"txtcliente"), *env.rsCliente, QStringLiteral("nome"), QStringLiteral("codigo"));
}

void FrmFiltroRelat::Form_Unload(int16_t&)
{
    relatorio_.clear();
    MostrarStatus(QString());
}

// ---------------------------------------------------------------- the choice and printing

std::optional<int32_t> FrmFiltroRelat::codigoEscolhido(const char16_t* nome)
{
    auto& combo = control<ComboBox>(nome);
    if (combo.ListIndex() >= 0) return combo.ItemData(combo.ListIndex());
    // A name typed whole is that customer or bank; a name no item has filters nothing.
    if (combo.Text().isEmpty()) return std::nullopt;
    const int i = combo.FindStringExact(combo.Text(), -1);
    if (i >= 0) return combo.ItemData(i);
    return std::nullopt;
}

FiltroRelatorio FrmFiltroRelat::Escolha()
{
    FiltroRelatorio f;
    f.modo = relatorio_;
    f.cliente = codigoEscolhido(u"txtcliente");
    f.banco = codigoEscolhido(u"txtbanco");
    f.inicio = control<DTPicker>(u"txtdtinicial").Value();
    f.fim = control<DTPicker>(u"txtdtfinal").Value();
    f.ordem = control<ComboBox>(u"cmbordem").ListIndex();
    return f;
}

void FrmFiltroRelat::CmdImprimir_Click()
{
    if (imprimir_) imprimir_(Escolha());
}

void FrmFiltroRelat::cmdsair_Click() { Unload(); }

}  // namespace cheques
