// ReportField: a field of a report band: a data field (a recordset column), a formula field
// (the host answers it through `FormulaCampo`) or a fixed text (its `Caption`). At run time it
// only holds settings that the run reads late-bound; at design time it draws a box with its
// name or caption and keeps its height a whole number of text lines (1 to 255) of its font.
#pragma once

#include "ReportFieldIdentity.h"

#include "usercontrol/UserControl.h"

namespace folhara {

class ReportField : public talvex::uc::UserControl {
public:
    ReportField();
    ~ReportField() override;

    const talvex::com::TypeInfo& typeInfo() const override { return reportFieldInterface(); }
    talvex::com::Variant invoke(DispId id, talvex::com::InvokeKind kind, std::span<talvex::com::Variant> args) override;

    talvex::com::Variant property(FieldProp p) const;
    void setProperty(FieldProp p, const talvex::com::Variant& value);

    // The height of n text lines of the field's font, in twips: whole pixels per line, so the
    // field's window and its height in twips always agree, each as tall as the line on the
    // screen and on paper, whichever is taller (see the source).
    int32_t AlturaLinhas(int n) const;
    // The design view: the box (red for a formula field) and the field's name or caption.
    void DesenhaCampo();

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const talvex::com::PropertyBag& bag) override;
    void UserControl_WriteProperties(talvex::com::PropertyBag& bag) override;
    void UserControl_Resize() override;
    bool canGetFocus() const override { return false; }

private:
    void restore(FieldProp p, const talvex::com::Variant& value);
    talvex::com::Variant bagDefault(FieldProp p) const;

    uint8_t linhas_ = 1;
    QString campo_;
    QString formato_;
    int32_t tipoCampo_ = tipoTexto;
    QString caption_;
    int32_t alignment_ = 0;
    bool wordWrap_ = false;
    bool formula_ = false;
    bool mostrarSeRepetir_ = true;
    talvex::com::Variant ultimoValor_;
    bool mostrar_ = true;
};

}  // namespace folhara
