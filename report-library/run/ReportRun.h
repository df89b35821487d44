// The report run: what one call of `Ativar` does after its guard, from the layout and the
// checks to the clean-up. It lays the bands out over the records page after page into a page
// store, raises the report events, and hands the pages to its output (RunOutput.h).
//
//   start: MontaEstrutura, checks 1001-1004
//     |
//   pass: IniciarRelatorio(False) [host sets Cancelar: direct, IniciarRelatorio(True)]
//         rewind, new page store, page geometry (1006), title
//     |
//   pages: page loop { page header, Continua, record loop { advance, ValidarRegistro, group
//          starts, detail, group ends and footers }, page footer } -> end of data (total,
//          page footer, summary)
//     |
//   end of pages (output: wait, print, save) --Rebuild--> pass
//     |
//   clean-up (also after any failure, which reaches the host once as Erro)
//
// Everything the run touches across the points where it lets events run (the recordset, the
// report control, the layout tables, the host's controls) is held by the run itself, so a host
// handler that closes its form or its recordset, rearranges the bands or calls Ativar again
// ends the run at worst with Erro, never with a dangling reference.
#pragma once

#include "BandRenderer.h"
#include "RunOutput.h"
#include "controls/HostForm.h"
#include "controls/LayoutTables.h"

#include "com/Variant.h"

#include <memory>
#include <optional>
#include <vector>

namespace talvex::printing {
class Printer;
}

namespace folhara {

class FlxFile;
class ReportMain;
struct ReportSettings;
struct RunState;

// The state of one group, at the same position as its header in CabecalhosGrupo.
struct EstadoGrupo {
    talvex::com::Variant ValorGrupo;  // the host's value when the group started
    bool Iniciado = false;            // the header is done, the footer still due
    bool Mudou = false;               // the group ends before the current record
};

class ReportRun : public BandRenderer::Run {
public:
    explicit ReportRun(ReportMain& report);
    ~ReportRun() override;
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // The whole run; failures reach the host only as Erro, once, before the clean-up.
    void Executa();

    // --- what the output reads and uses ---
    ReportMain& report() override { return report_; }
    const ReportSettings& settings() const;
    RunState& state();
    PassState& pass() { return pass_; }
    FlxFile& pageStore() override;  // the store of the current pass
    talvex::printing::Printer& printer() override;
    // The progress range: the recordset's RecordCount, or NumeroRegistros (1 when 0) counting.
    int32_t progressMaximum();
    // IniciarRelatorio(impressora, Cancelar): the host's answer lands in pass().Cancelar.
    void raiseIniciarRelatorio(bool impressora);
    // Before a pass is built again: the fields' repeat memory and the picture caches go.
    void forgetPass();

    // --- band output (run support; the renderer writes the controls) ---
    void ImprimeSecao(int32_t tipo, double& y, double x, int16_t position);
    bool FimRegistros();
    void LimpaUltimoValor();
    void LimpaCacheFiguras();
    void MostraProgresso();
    void ConfiguraPagina();
    HostControls& hostControls() override { return *controls_; }

    // --- the values of fields and labels for the current record ---
    bool pastLastRecord() override { return FimRegistros(); }
    bool counting() const override;
    talvex::com::Variant askHost(const QString& campo) override;
    talvex::com::Variant column(const QString& name) override;
    bool suppressingRepeats() const override;

private:
    void start();
    EndOfPages runPass();
    void measurePage();
    void pages();
    bool recordLoop();  // false when the loop was left for a cancel
    bool groupStarts();
    bool groupEnds();
    void endOfData();
    void InicioPagina();
    void FimPagina();
    void NovaPagina();
    bool pageBreak();                      // false when the run was cancelled at the page end
    bool doesNotFit(double height) const;  // a band of that height breaks to the next page
    void advance();
    void stopIfHostGone();
    void cleanUp(bool failed);

    SecaoInfo& band(int32_t tipo) { return layout_->Secoes[size_t(tipo)]; }
    bool hasBand(int32_t tipo) { return band(tipo).hasBand(); }
    bool shown(const SecaoInfo& entry);
    double heightOf(const SecaoInfo& entry);
    bool flag(const SecaoInfo& entry, Member member);
    // The recordset's members, by ids looked up once per run (it is read several times a record).
    talvex::com::Variant recordsetMember(Member member, talvex::com::InvokeKind kind = talvex::com::PropertyGet,
                                         std::span<talvex::com::Variant> args = {});
    void output(int32_t tipo, int16_t position = 0);

    ReportMain& report_;
    std::shared_ptr<talvex::com::Object> keepAlive_;  // the report control, for the whole run
    talvex::com::ObjectRef recordset_;                // held for the run
    std::shared_ptr<LayoutTables> layout_;            // this run's tables
    std::unique_ptr<HostControls> controls_;
    std::unique_ptr<RunOutput> output_;
    std::unique_ptr<BandRenderer> renderer_;
    PassState pass_;
    std::vector<EstadoGrupo> grupos_;
    MemberIds recordsetIds_, bandIds_;

    bool groupsOn_ = false;
    bool columnsOn_ = false;
    bool counterMode_ = false;
    double minimumHeight_ = 0;
    double usableHeight_ = 0;
    double bodyLimit_ = 0;
    double y_ = 0, x_ = 0, pageTop_ = 0, rowTop_ = 0;
    uint8_t column_ = 1;
    bool recordPrinted_ = false, recordInvalid_ = false, recordCarried_ = false;
    std::optional<int32_t> progressMaximumShown_;  // the last maximum handed to the progress in this pass
    bool bodyEmpty_ = false;                       // nothing printed below the page header on this page yet
};

}  // namespace folhara
