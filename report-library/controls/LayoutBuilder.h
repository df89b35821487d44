// The layout builder `MontaEstrutura`: reads the host form's controls and builds the band and
// group tables, and, when asked, every band's printable controls in print order. The order
// comes from a 15-digit sort key per control:
//
//   band Tipo "00" | band Ordem "000" | type code "00" | top in pixels "0000" | left "0000"
//
// so a band prints images, picture boxes, other controls, shapes, lines, labels and report
// fields in that order, each kind top to bottom, then left to right. Keys are sorted with
// ListBoxHiden, whose tie rule the layout inherits.
#pragma once

#include "HostForm.h"
#include "LayoutTables.h"

#include <QString>

namespace folhara {

// The type code of a printable control ("01" image ... "07" report field, "03" anything not
// listed); "" for controls that never print and for bands.
QString printTypeCode(const QString& typeName);

// Builds the tables from the controls; `withControls` false leaves every list at its
// placeholder. Errors of the host form, a band's Tipo or Ordem, or a band type outside 0..8
// reach the caller (the tables may then be partly built); errors reading a printable control's
// container or position only leave that control out. `twipsPerPixelX/Y` are the screen's.
void MontaEstrutura(LayoutTables& tables, const HostControls& controls, bool withControls, double twipsPerPixelX = 15,
                    double twipsPerPixelY = 15);

}  // namespace folhara
