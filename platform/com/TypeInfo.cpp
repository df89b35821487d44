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

bool sameNameIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    // Names are ASCII nearly always: their letters are folded here, character by character, and
    // only a name with a character outside ASCII where the two differ takes the Unicode tables.
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z') x = char16_t(x + (u'a' - u'A'));
        if (y >= u'A' && y <= u'Z') y = char16_t(y + (u'a' - u'A'));
        if (x != y) return false;
    }
    return true;
}

const MemberInfo* TypeInfo::find(QStringView name) const
{
    // Late-bound reads by name come several times per record of a report: a member of another
    // length, or differing in an ASCII letter, is passed over without the Unicode case tables.
    for (const MemberInfo& m : members_)
        if (sameNameIgnoringCase(m.name, name)) return &m;
    return nullptr;
}

DispId TypeInfo::idOf(QStringView name) const
{
    const MemberInfo* m = find(name);
    return m ? m->id : dispid::Unknown;
}

}  // namespace talvex::com
