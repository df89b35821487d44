/*
 * Gives the report controls their late-bound view of a host form. ControlList serves a fixed
 * vector with a bounds check, and FormControls serves a form's Controls collection through Count
 * and Item. hostControlsOf finds the form through the control's extender and chooses between the
 * two. typeNameOf names a control's kind, and the member helpers read, write or call a member by
 * name, each raising ObjectNotSet for a null object.
 */
#include "HostForm.h"

#include "com/RuntimeError.h"
#include "usercontrol/UserControl.h"

namespace folhara {

namespace com = talvex::com;

HostControls::~HostControls() = default;

ObjectRef ControlList::item(int index) const
{
    // An index below 0 or at count or beyond raises SubscriptOutOfRange before the vector is
    // touched.
    if (index < 0 || index >= count()) com::raise(com::err::SubscriptOutOfRange);
    return controls_[size_t(index)];
}

FormControls::FormControls(const ObjectRef& form)
{
    // Construction fails for a null form, or when Controls is not an object.
    if (!form) com::raise(com::err::ObjectNotSet);
    collection_ = form->get(u"Controls").toObject();
    if (!collection_) com::raise(com::err::ObjectNotSet);
}

int FormControls::count() const { return collection_->get(u"Count").toLong(); }

ObjectRef FormControls::item(int index) const
{
    com::Variant arg(index);
    // Item is read as a property with the index as its one argument; there is no range check here,
    // so the collection's own error reaches the caller.
    return collection_->invoke(u"Item", com::PropertyGet, std::span<com::Variant>(&arg, 1)).toObject();
}

ObjectRef parentFormOf(const talvex::uc::UserControl& control)
{
    const ObjectRef extender = control.Extender();
    if (!extender) return nullptr;
    return extender->get(u"Parent").toObject();
}

std::unique_ptr<HostControls> hostControlsOf(const talvex::uc::UserControl& control)
{
    const ObjectRef form = parentFormOf(control);
    // A form whose type information has no Controls member gives an empty list, not an error.
    if (!form || !form->typeInfo().find(u"Controls")) return std::make_unique<ControlList>(std::vector<ObjectRef>{});
    return std::make_unique<FormControls>(form);
}

QString typeNameOf(const ObjectRef& control)
{
    // Every leading underscore is removed, so "_ReportSection" gives "ReportSection".
    if (!control) return QStringLiteral("Nothing");
    // A class's dispatch interface is its name with a leading underscore.
    QString name = control->typeInfo().name();
    while (name.startsWith(u'_')) name.remove(0, 1);
    return name;
}

com::Variant getMember(const ObjectRef& object, QStringView name)
{
    if (!object) com::raise(com::err::ObjectNotSet);
    return object->get(name);
}

void setMember(const ObjectRef& object, QStringView name, const com::Variant& value)
{
    if (!object) com::raise(com::err::ObjectNotSet);
    object->put(name, value);
}

com::Variant callMember(const ObjectRef& object, QStringView name)
{
    if (!object) com::raise(com::err::ObjectNotSet);
    return object->call(name);
}

}  // namespace folhara
