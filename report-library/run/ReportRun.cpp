// The report run's entry and frame: `Ativar` guards against design time and a run in
// progress and switches the report to twips for the run and back; the run builds the layout,
// makes the checks, runs its passes and cleans up. Every failure reaches the host only as the
// event `Erro` with the error's number, once, while `EmAndamento` is still True.
#include "ReportRun.h"

#include "BandRenderer.h"

#include "controls/ReportMain.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "printing/Printer.h"
#include "printing/Printers.h"

namespace folhara {

namespace com = talvex::com;
using com::Variant;

namespace {
constexpr int32_t kNoPrinter = 1001, kNoRecords = 1002, kNoDetail = 1003, kGroupsUnpaired = 1004,
                  kAlreadyRunning = 1007;
}  // namespace

void ReportMain::Ativar()
{
    if (!userMode()) return;
    if (run_.EmAndamento || previewWindowLoaded()) {
        raiseErro(com::err::user(kAlreadyRunning));
        return;
    }
    // A host handler may unload the form (and with it this control) while the run waits.
    const auto keepAlive = shared_from_this();
    const int16_t unit = Escala();
    try {
        TrocaEscala(scmTwips);
    } catch (const com::RuntimeError& e) {
        raiseErro(e.number());
        return;
    }
    run_.EmAndamento = true;
    run_.ImpressaoDireta = false;
    {
        ReportRun run(*this);
        run.Executa();
    }
    run_.EmAndamento = false;
    run_.PaginaAtual = 0;
    try {
        if (Escala() != unit) TrocaEscala(unit);
    } catch (const com::RuntimeError& e) {
        raiseErro(e.number());
    }
}

ReportRun::ReportRun(ReportMain& report) : report_(report), keepAlive_(report.shared_from_this()) {}

ReportRun::~ReportRun() = default;

const ReportSettings& ReportRun::settings() const { return report_.settings(); }
RunState& ReportRun::state() { return report_.run(); }

FlxFile& ReportRun::pageStore()
{
    if (!state().ArquivoPaginas) com::raise(com::err::ObjectNotSet);
    return *state().ArquivoPaginas;
}

talvex::printing::Printer& ReportRun::printer() { return talvex::printing::Printers::current(); }

void ReportRun::Executa()
{
    bool failed = false;
    try {
        start();
        while (runPass() == EndOfPages::Rebuild) forgetPass();
    } catch (const com::RuntimeError& e) {
        failed = true;
        report_.raiseErro(e.number());
    } catch (const std::bad_alloc&) {
        failed = true;
        report_.raiseErro(com::err::OutOfMemory);
    }
    cleanUp(failed);
}

void ReportRun::start()
{
    report_.MontaEstrutura(true);
    layout_ = report_.layoutShared();
    controls_ = hostControlsOf(report_);
    renderer_ = std::make_unique<BandRenderer>(*this);
    recordset_ = report_.Recordset();
    output_ = makeRunOutput(*this);
    const ReportSettings& s = settings();

    if (talvex::printing::Printers::count() <= 0) com::raise(com::err::user(kNoPrinter));
    if (s.NumeroRegistros == 0 && recordset_ && recordset_->get(u"RecordCount").toLong() == 0)
        com::raise(com::err::user(kNoRecords));
    if (!hasBand(secDetalhe)) com::raise(com::err::user(kNoDetail));
    if (!shown(band(secDetalhe))) com::raise(com::err::user(kNoDetail));
    groupsOn_ = hasBand(secCabecalhoGrupo) && hasBand(secRodapeGrupo);
    if (groupsOn_ && layout_->CabecalhosGrupo.size() != layout_->RodapesGrupo.size())
        com::raise(com::err::user(kGroupsUnpaired));

    columnsOn_ = s.NumeroColunas > 1 && band(secDetalhe).Secao->get(u"Align").toInteger() == 0;
    minimumHeight_ = heightOf(band(secDetalhe));
    if (hasBand(secTitulo) && shown(band(secTitulo)) && !flag(band(secTitulo), Member::QuebraDepois))
        minimumHeight_ += heightOf(band(secTitulo));
    for (int32_t tipo : {secCabecalho, secRodape})
        if (hasBand(tipo) && shown(band(tipo))) minimumHeight_ += heightOf(band(tipo));
}

void ReportRun::forgetPass()
{
    state().ArquivoPaginas.reset();
    if (renderer_) renderer_->forgetSavedPictures();
    LimpaUltimoValor();
    LimpaCacheFiguras();
}

void ReportRun::cleanUp(bool failed)
{
    // Each step ignores its own failures, whatever they are, so a failing one keeps none of the
    // others from running: windows that cannot be unloaded still leave the page store released,
    // and a temporary file that cannot be deleted stays behind while the run still ends.
    constexpr auto kCleanUpStep = com::Tolerate::EveryException;
    com::ignoringErrors<kCleanUpStep>([&] {
        if (output_) output_->release(failed);
    });
    grupos_.clear();
    com::ignoringErrors<kCleanUpStep>([&] { state().ArquivoPaginas.reset(); });
    if (renderer_) renderer_->forgetSavedPictures();
}

int32_t ReportRun::progressMaximum()
{
    const ReportSettings& s = settings();
    if (s.NumeroRegistros != 0 || !recordset_) return s.NumeroRegistros != 0 ? s.NumeroRegistros : 1;
    return recordset_->get(u"RecordCount").toLong();
}

void ReportRun::raiseIniciarRelatorio(bool impressora)
{
    Variant args[2] = {Variant(impressora), Variant(pass_.Cancelar)};
    report_.raiseEvent(mainevent::IniciarRelatorio, args);
    pass_.Cancelar = args[1].toBool();
}

// ---- band properties ----------------------------------------------------------------------

// Read on every record, through ids looked up once per run; each read still asks the band.
bool ReportRun::shown(const SecaoInfo& entry) { return flag(entry, Member::Mostrar); }
double ReportRun::heightOf(const SecaoInfo& entry)
{
    return readMember(*entry.Secao, bandIds_, Member::Height).toDouble();
}
bool ReportRun::flag(const SecaoInfo& entry, Member member)
{
    return readMember(*entry.Secao, bandIds_, member).toBool();
}

Variant ReportRun::recordsetMember(Member member, com::InvokeKind kind, std::span<Variant> args)
{
    return invokeMember(*recordset_, recordsetIds_, member, kind, args);
}

}  // namespace folhara
