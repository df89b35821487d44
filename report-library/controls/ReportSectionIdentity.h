// Who the band is to the component model: class and interface ids, prog-id, the members of
// `_ReportSection` in interface order with their dispatch ids, types, access, property-bag keys
// and defaults. Dispatch and persistence both read this one table. The band raises no events.
#pragma once

#include "com/MemberTable.h"

#include <array>

namespace folhara {

namespace com = talvex::com;
using talvex::com::DispId;

namespace sectionid {
inline constexpr auto kProgId = u"Folhara.ReportSection";
inline constexpr auto kClsid = u"{5B0C7E31-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kDispatchIid = u"{5B0C7E32-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kEventsIid = u"{5B0C7E33-3F4A-4D8B-9E61-2A7D4C1F0B31}";

inline constexpr DispId Refresh = 0x60030007;
}  // namespace sectionid

enum class SectionProp : int { Tipo, Mostrar, QuebraAntes, QuebraDepois, Ordem, RelMain, Controls };
inline constexpr int sectionPropCount = 7;

// The members of `_ReportSection` in interface order (Refresh among them). A row's initial
// value is the bag's default: a missing key reads as it, and a value equal to it is not written.
const com::MemberTable<SectionProp>& sectionTable();
inline const com::MemberRow& sectionProperty(SectionProp p) { return sectionTable().row(p); }

// A band placed anew is of no type yet; one stored without the key loads as the detail.
inline constexpr int32_t kNewBandTipo = 0;

// The kept keys in the order they are saved and loaded.
const std::array<SectionProp, 5>& sectionBagOrder();

const talvex::com::TypeInfo& reportSectionInterface();
const talvex::com::TypeInfo& reportSectionEvents();
const talvex::com::ClassInfo& reportSectionClass();

}  // namespace folhara
