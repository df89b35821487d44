/*
 * Carries out the run-time half of member tables: a table default becomes a Variant, a row is
 * found by name, and rows become MemberInfo lists and a TypeInfo, in table order.
 */
#include "MemberTable.h"

#include "Currency.h"

#include <QUuid>

namespace talvex::com {

Variant TableValue::toVariant() const
{
    // Integer types read whole_, Single and Double read real_, String reads text_; Empty and any
    // other type give an empty Variant.
    switch (type_) {
    case VarType::Boolean: return Variant(whole_ != 0);
    case VarType::Long: return Variant(static_cast<int32_t>(whole_));
    case VarType::Integer: return Variant::integer(static_cast<int16_t>(whole_));
    case VarType::Byte: return Variant::byte(static_cast<uint8_t>(whole_));
    case VarType::Currency: return Variant(Currency::fromRaw(whole_));
    case VarType::Single: return Variant::single(static_cast<float>(real_));
    case VarType::Double: return Variant(real_);
    case VarType::String: return Variant(QString::fromUtf16(text_));
    case VarType::Null: return Variant::null();
    default: return {};
    }
}

const MemberRow* findRow(MemberRows rows, QStringView name)
{
    // A linear scan that returns the first case-insensitive match, so a later row with the same
    // name is never found.
    for (const MemberRow& r : rows)
        if (QStringView(r.name).compare(name, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

std::vector<MemberInfo> memberInfos(MemberRows rows)
{
    std::vector<MemberInfo> members;
    members.reserve(rows.size());
    for (const MemberRow& r : rows) {
        MemberInfo m;
        m.id = r.id;
        m.name = r.nameText();
        m.kinds = r.kinds;
        m.result = r.type;
        // paramCount stops at the first argument without a name, so any arguments after such a gap
        // are left out.
        for (int i = 0; i < r.paramCount(); ++i) {
            const ParamRow& p = r.params[static_cast<size_t>(i)];
            m.params.push_back(ParamInfo{QString::fromUtf16(p.name), p.type, p.byRef, false});
        }
        if (r.description) m.description = QString::fromUtf16(r.description);
        m.standard = r.standard;
        members.push_back(std::move(m));
    }
    return members;
}

TypeInfo typeInfoOf(const QString& interfaceName, const char16_t* iid, MemberRows rows)
{
    // The iid text is parsed by QUuid, which gives a null id for text that is not a valid uuid.
    return TypeInfo(interfaceName, QUuid(QString::fromUtf16(iid)), memberInfos(rows));
}

}  // namespace talvex::com
