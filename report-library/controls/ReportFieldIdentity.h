// Who the field is to the component model: class and interface ids, prog-id, the members of
// `_ReportField` in interface order with their dispatch ids, types, access, property-bag keys
// and defaults, the order the keys are saved and loaded, and the presets of `TipoCampo`.
// Dispatch and persistence both read these tables. The field raises no events.
#pragma once

#include "ReportEnums.h"

#include "com/MemberTable.h"

#include <array>
#include <optional>

namespace folhara {

namespace com = talvex::com;
using talvex::com::DispId;

namespace fieldid {
inline constexpr auto kProgId = u"Folhara.ReportField";
inline constexpr auto kClsid = u"{5B0C7E41-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kDispatchIid = u"{5B0C7E42-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kEventsIid = u"{5B0C7E43-3F4A-4D8B-9E61-2A7D4C1F0B31}";
}  // namespace fieldid

enum class FieldProp : int {
    Linhas,
    Font,
    ForeColor,
    Campo,
    Formato,
    TipoCampo,
    Caption,
    Alignment,
    WordWrap,
    Formula,
    MostrarSeRepetir,
    UltimoValor,
    Mostrar,
};
inline constexpr int fieldPropCount = 13;

// The members of `_ReportField` in interface order. A row's initial value is a new field's and
// the bag's default; Empty where the host decides (Caption: its display name; Font: its font).
const com::MemberTable<FieldProp>& fieldTable();
inline const com::MemberRow& fieldProperty(FieldProp p) { return fieldTable().row(p); }

// The twelve kept keys in the order they are saved and loaded.
const std::array<FieldProp, 12>& fieldBagOrder();

// What choosing a kind of value presets: the pattern (none for a kind outside 0..8, which
// keeps the pattern and the alignment and only turns word wrap off), alignment and word wrap.
struct FieldPreset {
    QString formato;
    int32_t alignment;
    bool wordWrap;
};
std::optional<FieldPreset> fieldPreset(int32_t tipoCampo);
// The Boolean pattern: "Sim" for true (and any other non-zero), "Não" for false, "" for Null.
QString booleanPattern();

const talvex::com::TypeInfo& reportFieldInterface();
const talvex::com::TypeInfo& reportFieldEvents();
const talvex::com::ClassInfo& reportFieldClass();

}  // namespace folhara
