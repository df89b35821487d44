// The report library's enumerations: band types, paper codes, orientation, report units,
// column order and field kinds. Their values are part of the controls' interfaces and of the
// settings stored with host forms, so they never change. `reportEnums()` lists them as the
// type library does, members in its order.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace folhara {

enum TSecao : int32_t {
    secNone = 0,
    secTitulo = 1,
    secCabecalho = 2,
    secCabecalhoGrupo = 3,
    secDetalhe = 4,
    secRodapeGrupo = 5,
    secTotal = 6,
    secRodape = 7,
    secSumario = 8,
};
inline constexpr int kBandTypes = 9;  // 0..8

// Windows paper codes; `Pagina` may also hold any other code a printer reports.
enum TPaginas : int32_t {
    pagCarta = 1,
    pagOficio = 5,
    pagExecutivo = 7,
    pagA4 = 9,
    pagUsuario = 256,
};

enum TOrientacao : int32_t { oriRetrato = 1, oriPaisagem = 2 };

// The unit of every length of a report: the runtime's scale modes 1 to 7.
enum TScala : int16_t {
    scmTwips = 1,
    scmPontos = 2,
    scmPixels = 3,
    scmCaracteres = 4,
    scmPolegadas = 5,
    scmMilimetros = 6,
    scmCentimetros = 7,
};

enum TTipoColuna : int32_t { tpcHorizontal = 0, tpcvertical = 1 };

enum TTipoCampo : int32_t {
    tipoTexto = 0,
    tipoMoeda = 1,
    tipoData = 2,
    tipoHora = 3,
    tipoNatural = 4,
    tipoInteiro = 5,
    tipoDecimal = 6,
    tipoMemo = 7,
    tipoBooleano = 8,
};

struct EnumMember {
    const char16_t* name;
    int32_t value;
};
struct EnumInfo {
    const char16_t* name;
    std::vector<EnumMember> members;  // in the type library's order
};
const std::vector<EnumInfo>& reportEnums();

}  // namespace folhara
