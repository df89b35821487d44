// The library's private controls: the progress bar `Odometro` and the printer animation
// `plm_AnmPrn`. They are in no class registry; the library's own windows place them by class
// name ("Folhara.Odometro", "Folhara.plm_AnmPrn") from this list.
#pragma once

#include "ProgressOperations.h"

#include "com/Variant.h"
#include "forms/PrivateControls.h"

namespace talvex::forms {
class Form;
}

namespace folhara {

const talvex::forms::PrivateControls& libraryPrivateControls();

// Sets a member of a private control on a form by its member id, as the windows drive them.
void putMember(talvex::forms::Form& form, QStringView control, talvex::com::DispId id, talvex::com::Variant value);
// The form's progress bar `pnl_Odometro`: its Min, Max or Value.
void setProgressBar(talvex::forms::Form& form, ProgressOperations::Member member, double value);

}  // namespace folhara
