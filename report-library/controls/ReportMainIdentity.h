// Who the report control is to the component model: class and interface ids, prog-id, the
// members of `_ReportMain` in interface order with their dispatch ids, types, access and
// property-bag keys, the events of `__ReportMain` with their argument passing, and the order in
// which the settings are saved and loaded. Dispatch and persistence both read this one table.
// The ids are fixed once and never change.
#pragma once

#include "com/TypeInfo.h"
#include "com/Variant.h"

#include <array>

namespace folhara {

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

struct MainPropInfo {
    MainProp prop;
    const char16_t* name;
    DispId id;
    talvex::com::VarType type;
    uint16_t kinds;                // InvokeKind flags
    const char16_t* key;           // property-bag key; nullptr when not kept
    talvex::com::Variant initial;  // as a new control has it, and the bag's default (Titulo:
                                   // the bag's default is the host's display name instead)
};

const std::array<MainPropInfo, mainPropCount>& mainProperties();
const MainPropInfo& mainProperty(MainProp p);
const MainPropInfo* mainPropertyById(DispId id);  // nullptr for the methods and unknown ids

// The 19 kept settings in the order they are saved and loaded.
const std::array<MainProp, 19>& mainBagOrder();

const talvex::com::TypeInfo& reportMainInterface();
const talvex::com::TypeInfo& reportMainEvents();
const talvex::com::ClassInfo& reportMainClass();

}  // namespace folhara
