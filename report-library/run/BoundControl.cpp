/*
 * Reads members of host controls through dispatch ids that `MemberIds` looks up by name once per
 * object type and caches. `readMember` and `invokeMember` use that cache for any object, raising
 * NotSupported for a member the type lacks. `BoundControl` adds a direct path: when its object is
 * the library's `ReportField`, or an extender wrapping it, readable field members are answered by
 * the field's own `property` getter instead of through dispatch. Writes always go through
 * dispatch.
 */
#include "BoundControl.h"

#include "controls/ReportField.h"
#include "controls/ReportFieldIdentity.h"

#include "com/MemberTable.h"
#include "com/RuntimeError.h"
#include "usercontrol/Extender.h"

namespace folhara {

namespace com = talvex::com;

namespace {

// Indexed by `Member`, so the order must match the enum's declaration order exactly. For example,
// the enum's `Eof` is looked up as "EOF".
constexpr std::array<const char16_t*, size_t(Member::Count)> kNames = {
    u"Left",
    u"Top",
    u"Width",
    u"Height",
    u"Visible",
    u"Font",
    u"ForeColor",
    u"Alignment",
    u"WordWrap",
    u"AutoSize",
    u"Mostrar",
    u"X1",
    u"Y1",
    u"X2",
    u"Y2",
    u"BorderStyle",
    u"BorderWidth",
    u"DrawMode",
    u"BorderColor",
    u"Shape",
    u"FillColor",
    u"FillStyle",
    u"Picture",
    u"Stretch",
    u"Tag",
    u"Image",
    u"Object",
    u"Campo",
    u"Formula",
    u"Caption",
    u"MostrarSeRepetir",
    u"UltimoValor",
    u"Formato",
    u"Name",
    u"Size",
    u"Bold",
    u"Italic",
    u"Strikethrough",
    u"Underline",
    u"QuebraAntes",
    u"QuebraDepois",
    u"EOF",
    u"RecordCount",
    u"AbsolutePosition",
    u"Fields",
    u"MoveNext",
};

}  // namespace

// Caches ids for one type at a time: a type at a different address resets every id. Unknown
// results are cached too, so a missing member is not looked up again.
com::DispId MemberIds::id(const com::TypeInfo& type, Member member)
{
    if (type_ != &type) {
        type_ = &type;
        ids_.fill(kNotLookedUp);
    }
    com::DispId& id = ids_[size_t(member)];
    if (id == kNotLookedUp) id = type.idOf(QStringView(kNames[size_t(member)]));
    return id;
}

com::Variant readMember(com::Object& object, MemberIds& ids, Member member)
{
    return invokeMember(object, ids, member, com::PropertyGet);
}

com::Variant invokeMember(com::Object& object, MemberIds& ids, Member member, com::InvokeKind kind,
                          std::span<com::Variant> args)
{
    const com::DispId id = ids.id(object.typeInfo(), member);
    // Mirrors a late-bound call: a member the type lacks raises NotSupported before anything is
    // invoked.
    if (id == com::dispid::Unknown) com::raise(com::err::NotSupported);
    return object.invoke(id, kind, args);
}

// With an extender, `field_` is the control the extender wraps; otherwise it is the object itself
// when that is a `ReportField`. A null object leaves both pointers null.
BoundControl::BoundControl(com::ObjectRef object) : object_(std::move(object))
{
    fieldMembers_.fill(kNotLookedUp);
    extender_ = dynamic_cast<const talvex::uc::ExtenderObject*>(object_.get());
    field_ = dynamic_cast<ReportField*>(extender_ ? extender_->control() : object_.get());
}

ReportField* BoundControl::ownField() const
{
    // Once the host lets the field go its extender answers error 91, which the late-bound read gives.
    if (extender_ && extender_->control() != field_) return nullptr;
    return field_;
}

int8_t BoundControl::fieldMember(Member member)
{
    // `kNotTheFields` is stored before any return, so each member is decided only once per
    // binding.
    int8_t& own = fieldMembers_[size_t(member)];
    if (own != kNotLookedUp) return own;
    own = kNotTheFields;
    const com::DispId id = ids_.id(object_->typeInfo(), member);
    // The extender's own members (position, visibility, Tag ...) are its host's, not the field's.
    if (id == com::dispid::Unknown || (extender_ && talvex::uc::ExtenderObject::isOwnMember(id))) return own;
    const com::MemberRow* row = fieldTable().find(id);
    // Only members that the field's table names and marks readable use the direct getter. Anything
    // else stays on dispatch.
    if (row && row->member != com::MemberRow::kUnnamed && (row->kinds & com::PropertyGet)) own = int8_t(row->member);
    return own;
}

com::DispId BoundControl::idOf(Member member)
{
    if (!object_) com::raise(com::err::ObjectNotSet);
    const com::DispId id = ids_.id(object_->typeInfo(), member);
    if (id == com::dispid::Unknown) com::raise(com::err::NotSupported);
    return id;
}

com::Variant BoundControl::get(Member member)
{
    // The direct path runs only while the extender still holds the same field; otherwise the read
    // falls back to dispatch.
    if (ReportField* field = ownField()) {
        const int8_t own = fieldMember(member);
        if (own != kNotTheFields) return field->property(FieldProp(own));
    }
    const com::DispId id = idOf(member);
    return object_->invoke(id, com::PropertyGet, {});
}

void BoundControl::put(Member member, const com::Variant& value)
{
    const com::DispId id = idOf(member);
    // Copied because `invoke` takes a mutable span.
    com::Variant arg = value;
    object_->invoke(id, com::PropertyPut, std::span<com::Variant>(&arg, 1));
}

}  // namespace folhara
