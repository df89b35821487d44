// frmRel_ChequesSF: the run of the cheques report (statement, title, recordset, Ativar) and its
// answers to the report control's events: the formula fields, the running total and errors.
#include "frmRel_ChequesSF.h"

#include "ConsultaRelatorio.h"
#include "DataEnvironment.h"
#include "FrmMsg.h"
#include "Registros.h"
#include "Tramex.h"

#include "com/RuntimeError.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"
#include "proxies/ReportProxy.h"

#include <QDate>

namespace cheques {

using namespace talvex;
using com::Variant;
using proxies::ReportFieldProxy;
using proxies::ReportMainProxy;

namespace {
constexpr int32_t kRelatorioEmAndamento = 1007;  // the report control's code for a refused run
const QString kAguarde = QStringLiteral("Aguarde enquanto o relatório é processado...");
}  // namespace

frmRel_ChequesSF::frmRel_ChequesSF() : Form(QStringLiteral(":/forms/frmRel_ChequesSF.json"))
{
    on("Form", "Load", &frmRel_ChequesSF::Form_Load);
    on("Form", "Unload", &frmRel_ChequesSF::Form_Unload);
    on("Relatorio", "Erro", &frmRel_ChequesSF::Relatorio_Erro);
    on("Relatorio", "FormulaCampo", &frmRel_ChequesSF::Relatorio_FormulaCampo);
    on("Relatorio", "ImprimiuRegistro", &frmRel_ChequesSF::Relatorio_ImprimiuRegistro);
}

// The form is never shown; centred on the screen, the wait message it owns stands in the middle.
void frmRel_ChequesSF::Form_Load() { CentralizarForm(*this); }

void frmRel_ChequesSF::Form_Unload(int16_t&)
{
    // The wait message goes with the form; the report's recordset is not kept open past it.
    if (forms::Forms::isLoaded<FrmMsg>()) forms::Forms::get<FrmMsg>().Hide();
    rsRelatorio_.reset();
}

bool frmRel_ChequesSF::relatorioEmAndamento()
{
    return isLoaded() && ReportMainProxy(control(u"Relatorio")).EmAndamento();
}

void frmRel_ChequesSF::Config(const FiltroRelatorio& filtro)
{
    // A request during a run (the preview waits in a nested event loop, the filter stays usable)
    // is refused before anything of the running report is reset.
    if (relatorioEmAndamento()) {
        ErroRelatorio(com::err::user(kRelatorioEmAndamento));
        return;
    }
    Load();
    try {
        forms::Forms::get<FrmMsg>().Mensagem(kAguarde, this);
        escolha_ = filtro;
        total_ = {};
        consulta_ = consultaRelatorio(escolha_);
        rsRelatorio_ = std::make_shared<data::Recordset>();

        const ReportMainProxy relatorio(control(u"Relatorio"));
        const QString titulo = tituloRelatorio(escolha_.modo);
        relatorio.setTitulo(titulo);
        ReportFieldProxy(control(u"Titulo")).setCaption(titulo);

        rsRelatorio_->Open(consulta_, dbconectar().Automacao, data::adOpenDynamic, data::adLockReadOnly, -1);
        relatorio.setRecordset(rsRelatorio_);
        relatorio.Ativar();
    } catch (...) {
        // A statement the database refuses goes to the general report of failures; the wait
        // message does not stay behind.
        Unload();
        throw;
    }
    Unload();
}

void frmRel_ChequesSF::Relatorio_Erro(int32_t Numero) { ErroRelatorio(Numero); }

void frmRel_ChequesSF::Relatorio_FormulaCampo(const QString& Campo, Variant& Valor)
{
    if (Campo == u"Pagina") {
        Valor = Variant(ReportMainProxy(control(u"Relatorio")).PaginaAtual());
    } else if (Campo == u"Data") {
        Valor = Variant(com::Date::fromDate(QDate::currentDate()));
    } else if (Campo == u"Total") {
        Valor = Variant(total_);
        // The last page's footer follows the total band, whose own rule closes the list.
        auto& rodape = control<forms::Line>(u"Line1", 2);
        rodape.setEnds(0, rodape.Y1(), 0, rodape.Y2());
    } else if (Campo == u"DTInicial") {
        Valor = Variant(escolha_.inicio);
    } else if (Campo == u"DTFinal") {
        Valor = Variant(escolha_.fim);
    }
}

void frmRel_ChequesSF::Relatorio_ImprimiuRegistro(bool&)
{
    // A cheque without an amount counts as nothing, rather than emptying the total.
    total_ += QuantiaDe(rsRelatorio_->Fields(QStringLiteral("valor")).Value());
}

}  // namespace cheques
