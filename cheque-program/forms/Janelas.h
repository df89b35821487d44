// Opening the program's forms from the main window, in one place. A form that is not part of
// the program yet answers with an honest notice; its line here becomes its own Show when it
// arrives.
#pragma once

namespace cheques {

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

void abrir(Janela janela);

}  // namespace cheques
