// The band arranger behind `MostraSecoes`: tests whether the bands of a form stand in report
// order from the top down, and otherwise restacks them, late-bound through each band's `Align`
// and `Top`, so that from the top of the form they read: title, page header, group headers in
// ascending `Ordem`, detail, group footers in descending `Ordem`, total, page footer, summary.
#pragma once

#include "LayoutTables.h"

#include <cstdint>

namespace folhara {

// The order test over tables built by MontaEstrutura. Errors of a band reach the caller.
bool bandsInReportOrder(const LayoutTables& tables);

// Docks every band to the top and gives it Top 0, from the summary up to the title, so each
// lands above the ones placed before it. The detail band keeps its own alignment while the
// report prints in columns (`numeroColunas` 2 or more). Errors stop the restacking there.
void restackBands(const LayoutTables& tables, uint8_t numeroColunas);

}  // namespace folhara
