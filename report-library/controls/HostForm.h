// The host form as the report controls see it: only late-bound, through the component model.
// A control reaches its form through its extender's `Parent`, walks the form's `Controls`
// collection by 0-based index, tells controls apart by their type name ("ReportSection",
// "Label", "Line" ...) and reads and sets their members by name.
//
// The layout builder and the band arranger read the controls through `HostControls`, so a
// test can hand them a synthetic form.
#pragma once

#include "com/Object.h"

#include <QString>
#include <memory>
#include <vector>

namespace talvex::uc {
class UserControl;
}

namespace folhara {

using talvex::com::ObjectRef;

// The controls of a host form in collection order.
class HostControls {
public:
    virtual ~HostControls();
    virtual int count() const = 0;
    virtual ObjectRef item(int index) const = 0;  // 0-based; errors reach the caller
};

// A fixed list (tests, and a snapshot of a form's collection).
class ControlList : public HostControls {
public:
    explicit ControlList(std::vector<ObjectRef> controls) : controls_(std::move(controls)) {}
    int count() const override { return int(controls_.size()); }
    ObjectRef item(int index) const override;

private:
    std::vector<ObjectRef> controls_;
};

// The `Controls` collection of a form object, read late-bound (`Count`, `Item`).
class FormControls : public HostControls {
public:
    explicit FormControls(const ObjectRef& form);
    int count() const override;
    ObjectRef item(int index) const override;

private:
    ObjectRef collection_;
};

// The form that holds the control (its extender's `Parent`); null without a site.
ObjectRef parentFormOf(const talvex::uc::UserControl& control);
// The controls of that form; none without a form, or from a host whose form offers no
// `Controls` collection. Errors of the collection reach the caller.
std::unique_ptr<HostControls> hostControlsOf(const talvex::uc::UserControl& control);

// The class name by which the library tells a control's kind, compared exactly.
QString typeNameOf(const ObjectRef& control);

// Late-bound reads and writes by member name.
talvex::com::Variant getMember(const ObjectRef& object, QStringView name);
void setMember(const ObjectRef& object, QStringView name, const talvex::com::Variant& value);
talvex::com::Variant callMember(const ObjectRef& object, QStringView name);

}  // namespace folhara
