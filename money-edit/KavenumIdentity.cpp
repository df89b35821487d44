#include "KavenumIdentity.h"

#include "com/Currency.h"

namespace kavenum {

using namespace talvex::com;

namespace {

std::vector<ParamInfo> paramsOf(const ParamSpec* first, size_t count)
{
    std::vector<ParamInfo> params;
    for (size_t i = 0; i < count && first[i].name; ++i)
        params.push_back(ParamInfo{QString::fromUtf16(first[i].name), first[i].type, true, false});
    return params;
}

}  // namespace

QString memberName(Member m) { return QString::fromUtf16(spec(m).name); }

const TypeInfo& kavenumInterface()
{
    static const TypeInfo info = [] {
        std::vector<MemberInfo> members;
        members.reserve(kMembers.size());
        for (const MemberSpec& s : kMembers)
            members.push_back(
                {s.id, QString::fromUtf16(s.name), s.kinds, paramsOf(s.params.data(), s.params.size()), s.type});
        return TypeInfo(QStringLiteral("_Kavenum"), QUuid(QString::fromUtf16(id::kDispatchIid)), std::move(members));
    }();
    return info;
}

const TypeInfo& kavenumEvents()
{
    static const TypeInfo info = [] {
        std::vector<MemberInfo> events;
        events.reserve(kEvents.size());
        for (const EventSpec& e : kEvents)
            events.push_back(
                {e.id, QString::fromUtf16(e.name), Method, paramsOf(e.params.data(), e.params.size()), VarType::Empty});
        return TypeInfo(QStringLiteral("__Kavenum"), QUuid(QString::fromUtf16(id::kEventsIid)), std::move(events));
    }();
    return info;
}

const ClassInfo& kavenumClass()
{
    static const ClassInfo info{QUuid(QString::fromUtf16(id::kClsid)), QString::fromUtf16(id::kProgId),
                                &kavenumInterface(), &kavenumEvents()};
    return info;
}

QStringList bagKeys()
{
    QStringList keys;
    for (const MemberSpec& s : kMembers)
        if (s.saved != Saved::No) keys << QString::fromUtf16(s.name);
    return keys;
}

Variant bagDefault(const MemberSpec& s)
{
    if (s.saved != Saved::Yes) return {};
    switch (s.type) {
    case VarType::Long: return Variant(static_cast<int32_t>(s.defaultNumber));
    case VarType::Integer: return Variant::integer(static_cast<int16_t>(s.defaultNumber));
    case VarType::Boolean: return Variant(s.defaultNumber != 0);
    case VarType::Currency: return Variant(Currency::fromRaw(s.defaultNumber));
    case VarType::String: return Variant(QString::fromUtf16(s.defaultText));
    default: return {};
    }
}

}  // namespace kavenum
