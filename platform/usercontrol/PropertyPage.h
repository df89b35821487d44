// The base of a property page: a user control that a design environment shows to edit the
// controls selected on a form. The host hands it the selection (SelectionChanged), the page marks
// itself Changed when the designer edits something, and the host asks it to apply
// (ApplyChanges). A page keeps no settings of its own: it reads them from the selected
// controls, late-bound, and writes them back there.
#pragma once

#include "UserControl.h"

#include <functional>
#include <vector>

namespace talvex::uc {

class PropertyPage : public UserControl {
public:
    explicit PropertyPage(const com::TypeInfo* eventInterface = nullptr) : UserControl(eventInterface) {}

    // A page answers no member of its own unless it declares some.
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    // --- what the host calls ---
    // The selected controls, the first the one a page reads; raises SelectionChanged.
    void setSelectedControls(std::vector<com::ObjectRef> controls);
    // Applies the page to the selection and clears Changed; nothing while the page is unchanged.
    void apply();
    // Told whenever Changed changes (the host's Apply button follows it).
    std::function<void(bool changed)> onChangedChanged;

    // --- what the page's own code uses ---
    const std::vector<com::ObjectRef>& SelectedControls() const { return selected_; }
    bool Changed() const { return changed_; }
    void setChanged(bool changed);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

protected:
    virtual void PropertyPage_SelectionChanged() {}
    virtual void PropertyPage_ApplyChanges() {}

private:
    std::vector<com::ObjectRef> selected_;
    bool changed_ = false;
    QString caption_;
};

}  // namespace talvex::uc
