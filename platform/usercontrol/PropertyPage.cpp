// The property page's side of the host's calls.
#include "PropertyPage.h"

namespace talvex::uc {

const com::TypeInfo& PropertyPage::typeInfo() const
{
    // One static, memberless type info shared by every page that does not override this.
    static const com::TypeInfo info(QStringLiteral("PropertyPage"), QUuid(), {});
    return info;
}

// With no members declared, every late-bound call raises not-supported.
com::Variant PropertyPage::invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) { com::raiseNotSupported(); }

void PropertyPage::setSelectedControls(std::vector<com::ObjectRef> controls)
{
    selected_ = std::move(controls);
    // SelectionChanged runs on every call, even when the list is unchanged.
    PropertyPage_SelectionChanged();
}

void PropertyPage::apply()
{
    // Does nothing while unchanged; afterwards setChanged(false) notifies the listener.
    if (!changed_) return;
    PropertyPage_ApplyChanges();
    setChanged(false);
}

void PropertyPage::setChanged(bool changed)
{
    // onChangedChanged fires only on a real transition.
    if (changed == changed_) return;
    changed_ = changed;
    if (onChangedChanged) onChangedChanged(changed);
}

}  // namespace talvex::uc
