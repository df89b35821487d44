// The property-page face a design environment drives: it hands the page the controls selected
// on the form, asks it to apply, and offers to apply once the page marks itself changed. A page
// is a user control with its own constituent controls; it keeps no settings of its own.
//
// The forms runtime will give property pages a base of its own; until then the report
// library's one page stands on this small one, and only this file changes when it lands.
#pragma once

#include "com/Object.h"
#include "usercontrol/UserControl.h"

#include <vector>

namespace folhara {

class PropertyPageBase : public talvex::uc::UserControl {
public:
    using talvex::uc::UserControl::UserControl;

    // --- what the design environment calls ---
    // The selected controls, first the one the page reads; raises SelectionChanged.
    void setSelectedControls(std::vector<talvex::com::ObjectRef> controls);
    // Applies the page's choice to the selection and clears Changed; nothing while unchanged.
    void apply();
    bool Changed() const { return changed_; }

    // --- what the page's own code uses ---
    const std::vector<talvex::com::ObjectRef>& SelectedControls() const { return selected_; }
    void setChanged(bool changed) { changed_ = changed; }

protected:
    virtual void PropertyPage_SelectionChanged() {}
    virtual void PropertyPage_ApplyChanges() {}

private:
    std::vector<talvex::com::ObjectRef> selected_;
    bool changed_ = false;
};

}  // namespace folhara
