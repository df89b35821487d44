// The report run's entry point: `Ativar` guards against design time and a run in progress,
// switches the report to twips for the run and back, and runs `Executa`, whose failures reach
// the host only as the event `Erro` with the error's number.
#include "FlxFile.h"
#include "ReportMain.h"

#include "com/RuntimeError.h"

namespace folhara {

namespace com = talvex::com;

void ReportMain::Ativar()
{
    if (!userMode()) return;
    if (run_.EmAndamento) {
        raiseErro(com::err::user(1007));
        return;
    }
    const int16_t unit = Escala();
    // Failures reach the host only through Erro, the unit switch's included.
    try {
        TrocaEscala(scmTwips);
    } catch (const com::RuntimeError& e) {
        raiseErro(e.number());
        return;
    }
    run_.EmAndamento = true;
    run_.ImpressaoDireta = false;
    Executa();
    run_.EmAndamento = false;
    try {
        if (Escala() != unit) TrocaEscala(unit);
    } catch (const com::RuntimeError& e) {
        raiseErro(e.number());
    }
}

void ReportMain::Executa()
{
    try {
        MontaEstrutura(true);
    } catch (const com::RuntimeError& e) {
        raiseErro(e.number());
    }
    run_.ArquivoPaginas.reset();
}

}  // namespace folhara
