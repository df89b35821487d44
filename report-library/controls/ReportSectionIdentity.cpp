/*
 * Describes the band to the component model from one constant member table: each row gives a
 * property's enum, name, dispatch id, access, variant type, bag key and initial value, with
 * Refresh as a plain method row. The dispatch table, the interface type info and the bag order are
 * all built from or matched to these rows, so adding a member means adding a row. The class info
 * ties the class id and prog-id to the interface and to an event interface with no members.
 */
#include "ReportSectionIdentity.h"

#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::VarType;

namespace {

using V = com::TableValue;
using com::kGetPut;

// clang-format off
constexpr com::MemberRow kSectionRows[] = {
    {SectionProp::Tipo,         u"Tipo",         0x68030006, kGetPut,             VarType::Long,    u"Tipo",         V::longValue(4)},
    {SectionProp::Mostrar,      u"Mostrar",      0x68030005, kGetPut,             VarType::Boolean, u"Mostrar",      V::boolean(true)},
    {SectionProp::QuebraAntes,  u"QuebraAntes",  0x68030004, kGetPut,             VarType::Boolean, u"QuebraAntes",  V::boolean(false)},
    {SectionProp::QuebraDepois, u"QuebraDepois", 0x68030003, kGetPut,             VarType::Boolean, u"QuebraDepois", V::boolean(false)},
    {SectionProp::Ordem,        u"Ordem",        0x68030002, kGetPut,             VarType::Byte,    u"Ordem",        V::byte(0)},
    {u"Refresh",                sectionid::Refresh},
    {SectionProp::RelMain,      u"RelMain",      0x68030001, com::PropertyPutRef, VarType::Object},
    {SectionProp::Controls,     u"Controls",     0x68030000, com::PropertyGet,    VarType::Object},
};
// clang-format on

static_assert(com::idsAreUnique(kSectionRows));

}  // namespace

const com::MemberTable<SectionProp>& sectionTable()
{
    // The static_assert above fails the build if two rows share a dispatch id, so the table can
    // map ids back to members without ambiguity.
    static constexpr com::MemberTable<SectionProp> table{kSectionRows};
    return table;
}

const std::array<SectionProp, 5>& sectionBagOrder()
{
    using P = SectionProp;
    // Only the five stored properties appear; RelMain and Controls are found at run time and are
    // never saved.
    static const std::array<SectionProp, 5> order = {P::Tipo, P::Mostrar, P::QuebraAntes, P::QuebraDepois, P::Ordem};
    return order;
}

const com::TypeInfo& reportSectionInterface()
{
    static const com::TypeInfo info =
        com::typeInfoOf(QStringLiteral("_ReportSection"), sectionid::kDispatchIid, kSectionRows);
    return info;
}

const com::TypeInfo& reportSectionEvents()
{
    static const com::TypeInfo info(QStringLiteral("__ReportSection"), QUuid(QString::fromUtf16(sectionid::kEventsIid)),
                                    {});
    return info;
}

const com::ClassInfo& reportSectionClass()
{
    static const com::ClassInfo info{QUuid(QString::fromUtf16(sectionid::kClsid)),
                                     QString::fromUtf16(sectionid::kProgId), &reportSectionInterface(),
                                     &reportSectionEvents()};
    return info;
}

}  // namespace folhara
