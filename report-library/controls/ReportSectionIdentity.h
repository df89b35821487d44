// Who the band is to the component model: class and interface ids, prog-id, the members of
// `_ReportSection` in interface order with their dispatch ids, types, access, property-bag keys
// and defaults. Dispatch and persistence both read this one table. The band raises no events.
#pragma once

#include "com/TypeInfo.h"
#include "com/Variant.h"

#include <array>

namespace folhara {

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

struct SectionPropInfo {
    SectionProp prop;
    const char16_t* name;
    DispId id;
    talvex::com::VarType type;
    uint16_t kinds;
    const char16_t* key;              // property-bag key; nullptr when not kept
    talvex::com::Variant initial;     // as a band placed on a form for the first time has it
    talvex::com::Variant bagDefault;  // written only when different; a missing key reads as it
};

const std::array<SectionPropInfo, sectionPropCount>& sectionProperties();
const SectionPropInfo& sectionProperty(SectionProp p);
const SectionPropInfo* sectionPropertyById(DispId id);

// The kept keys in the order they are saved and loaded.
const std::array<SectionProp, 5>& sectionBagOrder();

const talvex::com::TypeInfo& reportSectionInterface();
const talvex::com::TypeInfo& reportSectionEvents();
const talvex::com::ClassInfo& reportSectionClass();

}  // namespace folhara
