// frmRel_ChequesSF: the one report definition (bands, fields, lines) that prints both reports,
// the cheques received and the bounced cheques, and runs it. The form is never shown: its report
// control opens its own preview. Config takes the clerk's choice whole when printing starts, so
// nothing the filter or other forms do during the run changes it; a second print request while
// a report runs or its preview is open is refused and leaves the running report as it is.
#pragma once

#include "FiltroRelatorio.h"

#include "com/Currency.h"
#include "com/Variant.h"
#include "forms/Form.h"

#include <memory>

namespace talvex::data {
class Recordset;
}

namespace cheques {

class frmRel_ChequesSF : public talvex::forms::Form {
public:
    frmRel_ChequesSF();

    // Shows the wait message, builds the statement from the choice, runs the report into its
    // preview and, once the report is over, unloads the form (and the wait message with it).
    void Config(const FiltroRelatorio& filtro);

    // The statement of the run under way or of the last one.
    const QString& Consulta() const { return consulta_; }
    // The sum of `valor` over the detail lines printed so far in this run.
    talvex::com::Currency TotalAcumulado() const { return total_; }

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void Relatorio_Erro(int32_t Numero);
    void Relatorio_FormulaCampo(const QString& Campo, talvex::com::Variant& Valor);
    void Relatorio_ImprimiuRegistro(bool& Cancelar);

    bool relatorioEmAndamento();

    FiltroRelatorio escolha_;  // the choice of this run, taken when printing started
    QString consulta_;
    talvex::com::Currency total_;
    std::shared_ptr<talvex::data::Recordset> rsRelatorio_;
};

}  // namespace cheques
