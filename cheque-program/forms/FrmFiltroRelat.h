// FrmFiltroRelat: the report filter, the main window's one child window. The clerk chooses an
// optional customer and bank, the period and the order of the lines; "Imprimir" hands that
// choice to the report, and the filter stays open for the next one. It keeps the report kind
// it was opened for: another report entry while it is open only brings it to the front.
#pragma once

#include "FiltroRelatorio.h"
#include "FormCheques.h"

#include <functional>
#include <optional>

namespace cheques {

class FrmFiltroRelat : public FormCheques {
public:
    FrmFiltroRelat();

    // Where "Imprimir" hands the choice: the report, named by whoever opens the filter.
    using Impressao = std::function<void(const FiltroRelatorio&)>;
    // Opens the filter for the report of this mode ("relch" or "relsf"), or, when it is open
    // already, brings it to the front as it is.
    void Abrir(const QString& modo, Impressao imprimir);
    // The report kind the filter was opened for ("relch" or "relsf").
    QString Relatorio() const { return relatorio_; }
    // What the controls hold now, as the report takes it.
    FiltroRelatorio Escolha();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void CmdImprimir_Click();
    void cmdsair_Click();

    // The key of the item chosen in a combo box, or of the item whose name was typed whole.
    std::optional<int32_t> codigoEscolhido(const char16_t* combo);

    QString relatorio_;
    Impressao imprimir_;
};

}  // namespace cheques
