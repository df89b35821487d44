#include "TypeInfo.h"

namespace talvex::com {

TypeInfo::TypeInfo(QString name, QUuid iid, std::vector<MemberInfo> members)
    : name_(std::move(name))
    , iid_(iid)
    , members_(std::move(members))
{}

const MemberInfo* TypeInfo::find(DispId id) const
{
    for (const MemberInfo& m : members_)
        if (m.id == id) return &m;
    return nullptr;
}

namespace {

// Whether two names can be equal ignoring case, by their lengths and first letters: case
// folding keeps every character's length, and names of one length mostly differ in their first
// letter. A letter outside ASCII may fold onto an ASCII one (the Kelvin sign onto "k"): such
// names are left to the full comparison.
bool mayBeSameName(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    if (a.isEmpty()) return true;
    const char16_t x = a.front().unicode(), y = b.front().unicode();
    return x >= 0x80 || y >= 0x80 || (x | 0x20) == (y | 0x20);
}

}  // namespace

const MemberInfo* TypeInfo::find(QStringView name) const
{
    // Late-bound reads by name come several times per record of a report: most members are
    // passed over without the full comparison.
    for (const MemberInfo& m : members_)
        if (mayBeSameName(m.name, name) && QStringView(m.name).compare(name, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

DispId TypeInfo::idOf(QStringView name) const
{
    const MemberInfo* m = find(name);
    return m ? m->id : dispid::Unknown;
}

}  // namespace talvex::com
