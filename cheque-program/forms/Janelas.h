// Opening the program's forms from the main window, and the reports from the report filter, in
// one place.
#pragma once

namespace cheques {

struct FiltroRelatorio;

enum class Janela {
    CliFor,          // customer register
    Bancos,          // bank register
    LancarCheques,   // cheque entry
    LocCHTerceiros,  // cheque list and settlement
    Renegociar,      // renegotiation
    LancasSFundos,   // bounced cheques
    ConsultaCH,      // customer query
    FiltroRelat,     // report filter (modeless)
    Apagar,          // period deletion
    Caminho,         // database folder
    About,
};

// The report filter opens for the report of Modo, the one it keeps while it is open.
void abrir(Janela janela);

// A print request of the report filter: the report of the filter's kind with the clerk's choice,
// taken as it stood when printing started.
void imprimir(const FiltroRelatorio& filtro);

}  // namespace cheques
