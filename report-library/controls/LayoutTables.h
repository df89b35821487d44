// The layout of a report as the run reads it: the band table `Secoes` (one entry per band type
// 0..8), the group header table `CabecalhosGrupo` (ascending `Ordem`) and the group footer
// table `RodapesGrupo` (descending `Ordem`, so entry 0 is the innermost group's footer). Each
// entry names its band and, in print order, the band's printable controls.
//
// A band's `Controles` list keeps the library's numbering: position 0 is a placeholder that
// never holds a control and the controls stand at 1..size()-1. An entry without a band has no
// list at all (an empty vector); test `Secao` first.
#pragma once

#include "ReportEnums.h"

#include "com/Object.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace folhara {

struct ControleInfo {
    int16_t Indice = 0;   // 0-based index in the host form's Controls at the time of the build
    QString CacheImagem;  // the renderer's picture cache; empty when built
};

struct SecaoInfo {
    talvex::com::ObjectRef Secao;         // the band, or none
    std::vector<ControleInfo> Controles;  // [0] the placeholder; empty when there is no band
    uint8_t Ordem = 0;                    // group level of a group band; 0 in Secoes

    bool hasBand() const { return Secao != nullptr; }
    // The controls proper, positions 1 to the last (none when the band is absent).
    size_t controlCount() const { return Controles.empty() ? 0 : Controles.size() - 1; }
};

struct LayoutTables {
    std::array<SecaoInfo, kBandTypes> Secoes;
    std::vector<SecaoInfo> CabecalhosGrupo = std::vector<SecaoInfo>(1);  // one empty entry when the form has no header
    std::vector<SecaoInfo> RodapesGrupo = std::vector<SecaoInfo>(1);     // likewise for footers

    // The entry a band is printed from: type 3 and 5 by table position, others by type.
    SecaoInfo& band(int32_t tipo, int16_t position);
};

}  // namespace folhara
