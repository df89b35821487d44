/*
 * Builds the component-model descriptions from the member and event tables. Each accessor builds
 * its info once, on its first call, and the class info points at both interface infos.
 */
#include "KavenumIdentity.h"

namespace kavenum {

using namespace talvex::com;

QString memberName(Member m) { return spec(m).nameText(); }

const TypeInfo& kavenumInterface()
{
    static const TypeInfo info = typeInfoOf(QStringLiteral("_Kavenum"), id::kDispatchIid, kMembers);
    return info;
}

const TypeInfo& kavenumEvents()
{
    static const TypeInfo info = typeInfoOf(QStringLiteral("__Kavenum"), id::kEventsIid, kEvents);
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
    // Only rows with a bag key are listed, in table order, so methods and Appearance never appear.
    for (const MemberRow& s : kMembers)
        if (s.key) keys << s.keyText();
    return keys;
}

}  // namespace kavenum
