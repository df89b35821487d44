#include "PropertyPageBase.h"

namespace folhara {

void PropertyPageBase::setSelectedControls(std::vector<talvex::com::ObjectRef> controls)
{
    selected_ = std::move(controls);
    PropertyPage_SelectionChanged();
}

void PropertyPageBase::apply()
{
    // Nothing to apply until the page marks itself changed.
    if (!changed_) return;
    PropertyPage_ApplyChanges();
    changed_ = false;
}

}  // namespace folhara
