// Who the report control is to the component model: class and interface ids, prog-id, the
// members of `_ReportMain` in interface order with their dispatch ids, types, access and
// property-bag keys, the events of `__ReportMain` with their argument passing, and the order in
// which the settings are saved and loaded. Dispatch and persistence both read this one table.
// The ids are fixed once and never change.
#pragma once

#include "com/MemberTable.h"

#include <array>

namespace folhara {

namespace com = talvex::com;
using talvex::com::DispId;

namespace mainid {
inline constexpr auto kProgId = u"Folhara.ReportMain";
inline constexpr auto kClsid = u"{5B0C7E21-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kDispatchIid = u"{5B0C7E22-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kEventsIid = u"{5B0C7E23-3F4A-4D8B-9E61-2A7D4C1F0B31}";

inline constexpr DispId Ativar = 0x60030020;
inline constexpr DispId MostraSecoes = 0x60030021;
}  // namespace mainid

// Events of `__ReportMain`, in interface order.
namespace mainevent {
inline constexpr DispId IniciarRelatorio = 1;  // (Impressora, ByRef Cancelar)
inline constexpr DispId Continua = 2;          // (ByRef Cancelar)
inline constexpr DispId ImprimiuRegistro = 3;  // (ByRef Cancelar)
inline constexpr DispId FormulaGrupo = 4;      // (Ordem As Byte, ByRef Valor)
inline constexpr DispId FormulaCampo = 5;      // (Campo As String, ByRef Valor)
inline constexpr DispId IniciarGrupo = 6;      // (Ordem As Byte)
inline constexpr DispId ValidarRegistro = 7;   // (ByRef Invalido, ByRef Cancelar)
inline constexpr DispId Erro = 8;              // (Numero As Long)
inline constexpr DispId FormatarControle = 9;  // (ByRef Controle As Object, Valor As String)
}  // namespace mainevent

// Properties in the order of the dispatch interface (the two methods stand between
// EmAndamento and PaginaReal).
enum class MainProp : int {
    Pagina,
    Divisao,
    Regua,
    Escala,
    Orientacao,
    MargemEsquerda,
    MargemDireita,
    MargemSuperior,
    MargemInferior,
    Titulo,
    Copias,
    UsarPapelAtual,
    LarguraPapel,
    AlturaPapel,
    Recordset,
    LarguraUtil,
    AlturaUtil,
    PaginaAtual,
    EmAndamento,
    PaginaReal,
    NomeImpressora,
    NumeroColunas,
    TipoColunas,
    NumeroRegistros,
};
inline constexpr int mainPropCount = 24;

// The members of `_ReportMain` in interface order (the two methods among them). A row's
// initial value is a new control's and the bag's default (Titulo: the bag's default is the
// host's display name instead).
const com::MemberTable<MainProp>& mainTable();
inline const com::MemberRow& mainProperty(MainProp p) { return mainTable().row(p); }

// The 19 kept settings in the order they are saved and loaded.
const std::array<MainProp, 19>& mainBagOrder();

const talvex::com::TypeInfo& reportMainInterface();
const talvex::com::TypeInfo& reportMainEvents();
const talvex::com::ClassInfo& reportMainClass();

}  // namespace folhara
