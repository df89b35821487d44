// The extender's member table and its rules (see Extender.h).
#include "Extender.h"

#include "com/RuntimeError.h"

namespace talvex::uc {

namespace {

using com::VarType;
using Id = ExtenderMember;

// One row per extender member: its dispatch id, the name late-bound callers look up, the type a
// get returns, and whether the member refuses a put.
struct MemberRow {
    Id id;
    const char16_t* name;
    VarType type;
    bool readOnly;
};

// Rows follow the ExtenderMember order; buildType gives every row PropertyGet and adds PropertyPut
// only to rows not marked read-only.
constexpr MemberRow kMembers[] = {
    {Id::Name, u"Name", VarType::String, true},
    {Id::Index, u"Index", VarType::Integer, true},
    {Id::Visible, u"Visible", VarType::Boolean, false},
    {Id::Enabled, u"Enabled", VarType::Boolean, false},
    {Id::TabStop, u"TabStop", VarType::Boolean, false},
    {Id::TabIndex, u"TabIndex", VarType::Integer, false},
    {Id::ToolTipText, u"ToolTipText", VarType::String, false},
    {Id::Left, u"Left", VarType::Single, false},
    {Id::Top, u"Top", VarType::Single, false},
    {Id::Width, u"Width", VarType::Single, false},
    {Id::Height, u"Height", VarType::Single, false},
    {Id::Container, u"Container", VarType::Object, true},
    {Id::Parent, u"Parent", VarType::Object, true},
    {Id::Tag, u"Tag", VarType::String, false},
    {Id::Align, u"Align", VarType::Integer, false},
    {Id::Object, u"Object", VarType::Object, true},
};

// Puts the extender's rows first, then appends each of the control's own members whose name
// matches no member already in the list, compared case-insensitively. For example, a control
// member "enabled" is left out because the "Enabled" row is already there.
com::TypeInfo buildType(const com::TypeInfo& own)
{
    std::vector<com::MemberInfo> members;
    for (const MemberRow& row : kMembers) {
        com::MemberInfo m;
        m.id = com::DispId(row.id);
        m.name = QString::fromUtf16(row.name);
        m.kinds = row.readOnly ? com::PropertyGet : (com::PropertyGet | com::PropertyPut);
        m.result = row.type;
        members.push_back(std::move(m));
    }
    for (const com::MemberInfo& m : own.members()) {
        bool hidden = false;
        // The scan runs over the growing list, so a name repeated among the control's own members
        // is also kept only once, at its first occurrence.
        for (const com::MemberInfo& x : members) hidden = hidden || x.name.compare(m.name, Qt::CaseInsensitive) == 0;
        if (!hidden) members.push_back(m);
    }
    // The merged type keeps the control's interface id but takes the class name from classNameOf.
    return com::TypeInfo(ExtenderObject::classNameOf(own), own.iid(), std::move(members));
}

// Called only for the four geometry ids; any other id would fall through to Height.
ExtenderHost::Edge edgeOf(Id id)
{
    switch (id) {
    case Id::Left: return ExtenderHost::Edge::Left;
    case Id::Top: return ExtenderHost::Edge::Top;
    case Id::Width: return ExtenderHost::Edge::Width;
    default: return ExtenderHost::Edge::Height;
    }
}

}  // namespace

ExtenderHost::~ExtenderHost() = default;

// Strips every leading underscore, so "__Gauge" gives "Gauge", and a name made only of underscores
// gives an empty string.
QString ExtenderObject::classNameOf(const com::TypeInfo& type)
{
    QString name = type.name();
    while (name.startsWith(u'_')) name.remove(0, 1);
    return name;
}

// The merged member table is built once here and kept in type_ for the extender's lifetime.
ExtenderObject::ExtenderObject(ExtenderHost& host, com::Object& control)
    : host_(&host)
    , control_(&control)
    , type_(buildType(control.typeInfo()))
{}

// After hostGone() clears host_, every call through here raises ObjectNotSet.
ExtenderHost& ExtenderObject::host() const
{
    if (!host_) com::raise(com::err::ObjectNotSet);
    return *host_;
}

com::Variant ExtenderObject::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    // Fetched before forwarding, so that after hostGone() forwarded members also raise
    // ObjectNotSet instead of reaching the cleared control_.
    ExtenderHost& h = host();
    // Ids outside the ExtenderMember range go to the control with their kind and arguments
    // unchanged.
    if (!isOwnMember(id)) return control_->invoke(id, kind, args);
    const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
    // A put or put-by-reference with no arguments raises a wrong-argument-count error; otherwise
    // the last argument is taken as the assigned value.
    if (put && args.empty()) com::raiseWrongArgumentCount();
    const com::Variant value = put ? args.back() : com::Variant();
    switch (Id(id)) {
    case Id::Name:
        if (put) com::raise(com::err::SetNotAtRunTime);
        return h.name();
    case Id::Index: {
        if (put) com::raise(com::err::SetNotAtRunTime);
        const std::optional<int> index = h.index();
        if (!index) com::raise(com::err::NotAnArray);
        return com::Variant::integer(int16_t(*index));
    }
    case Id::Visible:
        // The comma expression runs the setter, then returns an empty Variant as the put's result.
        if (put) return h.setVisible(value.toBool()), com::Variant();
        return h.visible();
    case Id::Enabled:
        if (put) return h.setEnabled(value.toBool()), com::Variant();
        return h.enabled();
    case Id::TabStop:
        if (put) return h.setTabStop(value.toBool()), com::Variant();
        return h.tabStop();
    case Id::TabIndex:
        if (put) return h.setTabIndex(value.toInteger()), com::Variant();
        return com::Variant::integer(int16_t(h.tabIndex()));
    case Id::ToolTipText:
        if (put) return h.setToolTipText(value.toString()), com::Variant();
        return h.toolTipText();
    case Id::Left:
    case Id::Top:
    case Id::Width:
    case Id::Height:
        // Puts pass the value as a double for the chosen edge; gets narrow the host's double to a
        // Single variant.
        if (put) return h.setGeometry(edgeOf(Id(id)), value.toDouble()), com::Variant();
        return com::Variant::single(float(h.geometry(edgeOf(Id(id)))));
    case Id::Container:
        if (put) com::raise(com::err::ReadOnlyProperty);
        return h.container();
    case Id::Parent:
        if (put) com::raise(com::err::ReadOnlyProperty);
        return h.parent();
    case Id::Tag:
        if (put) return h.setTag(value.toString()), com::Variant();
        return h.tag();
    case Id::Align: {
        // A put outside 0 to 4 raises InvalidPropertyValue before the host sees it; for example, 5
        // never reaches setAlign.
        if (!put) return com::Variant::integer(int16_t(h.align()));
        const int align = value.toInteger();
        if (align < 0 || align > 4) com::raise(com::err::InvalidPropertyValue);
        h.setAlign(align);
        return {};
    }
    case Id::Object:
        if (put) com::raise(com::err::ReadOnlyProperty);
        // A control made outside shared ownership (on the stack of a test) has no reference.
        return control_->weak_from_this().lock();
    }
    // Reached only by an id inside the member range that no case handles.
    com::raiseNotSupported();
}

}  // namespace talvex::uc
