/*
 * Lists every report enumeration by name, with its members' names and values, as the type library
 * shows them.
 */
#include "ReportEnums.h"

namespace folhara {

const std::vector<EnumInfo>& reportEnums()
{
    // Built once, on the first call, and returned by reference to every later caller; enums and
    // members are read in the order written here.
    static const std::vector<EnumInfo> enums = {
        {u"TSecao",
         {{u"secNone", secNone},
          {u"secTitulo", secTitulo},
          {u"secCabecalho", secCabecalho},
          {u"secCabecalhoGrupo", secCabecalhoGrupo},
          {u"secDetalhe", secDetalhe},
          {u"secRodapeGrupo", secRodapeGrupo},
          {u"secTotal", secTotal},
          {u"secRodape", secRodape},
          {u"secSumario", secSumario}}},
        // A4 stands second in the library, not in code order.
        {u"TPaginas",
         {{u"pagCarta", pagCarta},
          {u"pagA4", pagA4},
          {u"pagOficio", pagOficio},
          {u"pagExecutivo", pagExecutivo},
          {u"pagUsuario", pagUsuario}}},
        {u"TOrientacao", {{u"oriRetrato", oriRetrato}, {u"oriPaisagem", oriPaisagem}}},
        {u"TScala",
         {{u"scmTwips", scmTwips},
          {u"scmPontos", scmPontos},
          {u"scmPixels", scmPixels},
          {u"scmCaracteres", scmCaracteres},
          {u"scmPolegadas", scmPolegadas},
          {u"scmMilimetros", scmMilimetros},
          {u"scmCentimetros", scmCentimetros}}},
        {u"TTipoColuna", {{u"tpcHorizontal", tpcHorizontal}, {u"tpcvertical", tpcvertical}}},
        {u"TTipoCampo",
         {{u"tipoTexto", tipoTexto},
          {u"tipoMoeda", tipoMoeda},
          {u"tipoData", tipoData},
          {u"tipoHora", tipoHora},
          {u"tipoNatural", tipoNatural},
          {u"tipoInteiro", tipoInteiro},
          {u"tipoDecimal", tipoDecimal},
          {u"tipoMemo", tipoMemo},
          {u"tipoBooleano", tipoBooleano}}},
    };
    // The reference stays valid for the program's life, since the vector is a function-local
    // static.
    return enums;
}

}  // namespace folhara
