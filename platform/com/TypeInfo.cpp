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
    // Late-bound reads by name come several times per record of a report: most members are
    // passed over without the full comparison, and the rest are compared without the Unicode
    // case tables.
    for (const MemberInfo& m : members_)
        if (mayBeSameName(m.name, name) && sameNameIgnoringCase(m.name, name)) return &m;
    return nullptr;
}

DispId TypeInfo::idOf(QStringView name) const
{
    const MemberInfo* m = find(name);
    return m ? m->id : dispid::Unknown;
}

}  // namespace talvex::com
