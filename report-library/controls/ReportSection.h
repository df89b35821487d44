// ReportSection: a band of a report, a container docked to the top of the host form that holds
// the band's printable controls. Its type (`Tipo`) says what it is; the run reads `Mostrar`,
// the page breaks and the group level. At design time (and whenever it is resized, refreshed or
// changed) it draws its design view in the report control's unit: a background by type, grid
// and rulers, the paper's right edge, the right margin and a caption (SectionView.cpp).
//
// Type rules: the types 1, 2, 4, 6, 7 and 8 occur at most once on a form (a second assignment
// is ignored); 0, 3 and 5 set `Ordem` to 1; each type clears the page breaks it cannot have.
#pragma once

#include "ReportEnums.h"
#include "ReportSectionIdentity.h"

#include "usercontrol/UserControl.h"

namespace folhara {

class ReportSection : public talvex::uc::UserControl {
public:
    ReportSection();
    ~ReportSection() override;

    const talvex::com::TypeInfo& typeInfo() const override { return reportSectionInterface(); }
    talvex::com::Variant invoke(DispId id, talvex::com::InvokeKind kind, std::span<talvex::com::Variant> args) override;

    talvex::com::Variant property(SectionProp p) const;
    void setProperty(SectionProp p, const talvex::com::Variant& value);

    int32_t Tipo() const { return tipo_; }
    bool Mostrar() const { return mostrar_; }
    bool QuebraAntes() const { return quebraAntes_; }
    bool QuebraDepois() const { return quebraDepois_; }
    uint8_t Ordem() const { return ordem_; }
    const talvex::com::ObjectRef& RelMain() const { return relMain_; }
    // Takes the unit from the report control and redraws.
    void RefreshBand();
    // The design view (SectionView.cpp).
    void Desenha();

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const talvex::com::PropertyBag& bag) override;
    void UserControl_WriteProperties(talvex::com::PropertyBag& bag) override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    bool canGetFocus() const override { return false; }

private:
    void setTipo(int32_t tipo);
    bool typeTaken(int32_t tipo) const;
    void LocalizaMain();
    talvex::com::ObjectRef containedControls();
    // Drawing helpers of the design view.
    void drawView();
    void drawGridAndRulers(double divisao, double margemEsquerda);
    void drawPaperEdge(double margemEsquerda, double margemDireita);
    void DefineFonte(const QString& name, double size, std::optional<bool> bold = std::nullopt,
                     std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt);
    void EscreveTexto(const QString& text, double x, double y, int alignment, int placement);

    int32_t tipo_ = secNone;
    bool mostrar_ = true;
    bool quebraAntes_ = false;
    bool quebraDepois_ = false;
    uint8_t ordem_ = 0;
    talvex::com::ObjectRef relMain_;
    talvex::com::ObjectRef controls_;  // one collection object, filled anew when read
};

}  // namespace folhara
