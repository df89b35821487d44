// The settings a report control keeps for its report (all lengths in the report unit, which
// the control holds as its own scale mode), and the run state the report run keeps in the
// control while it builds pages. Settings are stored with the host form; the run state never is.
#pragma once

#include "ReportEnums.h"

#include "com/Object.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace folhara {

class FlxFile;

// The sides of `MargemEfetiva`, in the order of the margins.
enum Lado : int16_t { ladoEsquerdo = 0, ladoDireito = 1, ladoSuperior = 2, ladoInferior = 3 };

struct ReportSettings {
    int32_t Pagina = pagCarta;  // a paper code; any code the printer reports
    float Divisao = 20;         // grid spacing of the bands' design view
    bool Regua = false;
    int32_t Orientacao = oriRetrato;
    std::array<double, 4> Margem{};  // as set, by Lado; the effective ones come from the printer rules
    QString Titulo;
    int16_t Copias = 1;
    bool UsarPapelAtual = true;
    double LarguraPapel = 0;  // user paper size, used with pagUsuario
    double AlturaPapel = 0;
    QString NomeImpressora;  // "" the system default printer
    uint8_t NumeroColunas = 0;
    int32_t TipoColunas = tpcHorizontal;
    int32_t NumeroRegistros = 0;  // 0: the records come from the recordset
    bool PaginaReal = false;      // margins as set, not raised to the printer's unprintable ones
};

// What the report run keeps in the control (see the run's state diagram in ReportMain.h).
struct RunState {
    bool EmAndamento = false;
    bool ImpressaoDireta = false;
    int32_t PaginaAtual = 0;  // the page being produced
    int32_t ContadorRegistros = 0;
    bool SuprimirRepetidos = false;
    int32_t PaginaInicial = 0;  // print range last chosen in the preview; kept from run to run
    int32_t PaginaFinal = 0;
    std::unique_ptr<FlxFile> ArquivoPaginas;  // the page store of the current pass
};

}  // namespace folhara
