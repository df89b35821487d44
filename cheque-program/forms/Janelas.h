// Opening the program's forms from the main window, in one place. A form that is not part of
// the program yet answers with an honest notice; its line here becomes its own Show when it
// arrives.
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
