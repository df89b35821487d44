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

const MemberInfo* TypeInfo::find(QStringView name) const
{
    // Case folding keeps every character's length, so names of another length never match: the
    // length is compared first (late-bound reads by name come several times per record).
    for (const MemberInfo& m : members_)
        if (m.name.size() == name.size() && QStringView(m.name).compare(name, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

DispId TypeInfo::idOf(QStringView name) const
{
    const MemberInfo* m = find(name);
    return m ? m->id : dispid::Unknown;
}

}  // namespace talvex::com
