// ReportMain: the report control a host form carries once per report. It keeps the report's
// settings (paper, orientation, margins, unit, printer, copies, columns, data source, title)
// with the host form, answers them through dispatch with their guards, shows itself at design
// time as a small raised frame with an icon, and arranges the bands (`MostraSecoes`). The
// report run (`Ativar`) reads the settings and keeps its state and layout tables here.
//
// Guards of the assignments:
//   refused while running  EmAndamento True: ignored, nothing changes (Titulo is always taken)
//   design time only       Divisao, Regua: ignored while the host runs (ambient UserMode True)
//   run time only          Recordset: ignored at design time
//
// Run flag:   idle --Ativar--> EmAndamento --run ends (pages done, cancelled, Erro)--> idle
// `Ativar` is refused with Erro(1007) while the flag is set, and does nothing at design time.
#pragma once

#include "LayoutTables.h"
#include "ReportMainIdentity.h"
#include "ReportSettings.h"

#include "usercontrol/UserControl.h"

#include <algorithm>
#include <memory>

namespace folhara {

class HostControls;

class ReportMain : public talvex::uc::UserControl {
public:
    ReportMain();
    ~ReportMain() override;

    // --- component object ---
    const talvex::com::TypeInfo& typeInfo() const override { return reportMainInterface(); }
    talvex::com::Variant invoke(DispId id, talvex::com::InvokeKind kind, std::span<talvex::com::Variant> args) override;

    talvex::com::Variant property(MainProp p) const;
    // An assignment by the host, with its guards; refused ones are ignored without an error.
    void setProperty(MainProp p, const talvex::com::Variant& value);
    void Ativar();
    void MostraSecoes();

    // --- what the bands and the run read ---
    const ReportSettings& settings() const { return settings_; }
    int16_t Escala() const { return ScaleMode(); }
    bool userMode() const { return Ambient().UserMode(); }
    double MargemEfetiva(int16_t lado) const;
    const talvex::com::ObjectRef& Recordset() const { return recordset_; }
    RunState& run() { return run_; }
    LayoutTables& layout() { return *layout_; }
    // The tables as last built; a run keeps its own reference, so a later build (a host
    // handler arranging the bands mid-run) or the control's end leaves the run's tables alone.
    std::shared_ptr<LayoutTables> layoutShared() const { return layout_; }
    // Builds new layout tables from the host form's controls (with each band's printable
    // controls when asked).
    void MontaEstrutura(bool comControles);
    // Switches the report's unit for a run: converts the kept lengths and sets the host form's
    // and the control's scale mode, without notices or redraws. Errors reach the caller.
    void TrocaEscala(int16_t novaEscala);
    // The scratch surface the renderer paints pictures on: white, in pixels, keeps its image.
    talvex::uc::DrawingSurface& picTmp() { return *picTmp_; }
    // Raises `Erro` to the host.
    void raiseErro(int32_t numero);
    // The copies last chosen in the preview: the run keeps them past the guard of the
    // assignment, so they stay after the run (at least 1).
    void keepCopias(int16_t copias) { settings_.Copias = std::max<int16_t>(1, copias); }
    // Puts `Copias` on the printer; false when the printer refuses it.
    bool AplicaCopias();
    // The interface language of the run's windows from the control's Tag ("lng=por", "eng",
    // "esp", "fra"), else from the user's locale: 0 Portuguese, 1 English, 2 Spanish, 3 French.
    int16_t LinguaDaTag() const;

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const talvex::com::PropertyBag& bag) override;
    void UserControl_WriteProperties(talvex::com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    void UserControl_Paint() override;
    void UserControl_Terminate() override;
    bool canGetFocus() const override { return false; }
    // Its one property page, `Config`, which a host's property-page dialog makes by prog-id.
    QStringList PropertyPages() const override;

private:
    // Stores a kept setting as loaded: the value as it is, without the assignment's checks.
    void restore(MainProp p, const talvex::com::Variant& value);
    void changeUnit(int16_t newUnit);
    void convertLengths(int16_t from, int16_t to, bool notify);
    void setHostScaleMode(int16_t unit);
    void AtualizaSecoes();
    void drawDesignLook();

    ReportSettings settings_;
    RunState run_;
    std::shared_ptr<LayoutTables> layout_ = std::make_shared<LayoutTables>();
    talvex::com::ObjectRef recordset_;
    std::unique_ptr<talvex::uc::DrawingSurface> picTmp_;
};

}  // namespace folhara
