/*
 * Holds the site interface's out-of-line virtual destructor.
 */
#include "ControlSite.h"

namespace talvex::uc {

ControlSite::~ControlSite() = default;

}  // namespace talvex::uc
