#include "ReportSectionIdentity.h"

#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using com::VarType;

namespace {
constexpr uint16_t kReadWrite = com::PropertyGet | com::PropertyPut;
}

const std::array<SectionPropInfo, sectionPropCount>& sectionProperties()
{
    using P = SectionProp;
    static const std::array<SectionPropInfo, sectionPropCount> table = {{
        // A band placed anew is of no type yet; one stored without the key loads as the detail.
        {P::Tipo, u"Tipo", 0x68030006, VarType::Long, kReadWrite, u"Tipo", Variant(0), Variant(4)},
        {P::Mostrar, u"Mostrar", 0x68030005, VarType::Boolean, kReadWrite, u"Mostrar", Variant(true), Variant(true)},
        {P::QuebraAntes, u"QuebraAntes", 0x68030004, VarType::Boolean, kReadWrite, u"QuebraAntes", Variant(false),
         Variant(false)},
        {P::QuebraDepois, u"QuebraDepois", 0x68030003, VarType::Boolean, kReadWrite, u"QuebraDepois", Variant(false),
         Variant(false)},
        {P::Ordem, u"Ordem", 0x68030002, VarType::Byte, kReadWrite, u"Ordem", Variant::byte(0), Variant::byte(0)},
        {P::RelMain, u"RelMain", 0x68030001, VarType::Object, com::PropertyPutRef, nullptr, Variant(), Variant()},
        {P::Controls, u"Controls", 0x68030000, VarType::Object, com::PropertyGet, nullptr, Variant(), Variant()},
    }};
    return table;
}

const SectionPropInfo& sectionProperty(SectionProp p) { return sectionProperties()[size_t(p)]; }

const SectionPropInfo* sectionPropertyById(DispId id)
{
    for (const SectionPropInfo& info : sectionProperties())
        if (info.id == id) return &info;
    return nullptr;
}

const std::array<SectionProp, 5>& sectionBagOrder()
{
    using P = SectionProp;
    static const std::array<SectionProp, 5> order = {P::Tipo, P::Mostrar, P::QuebraAntes, P::QuebraDepois, P::Ordem};
    return order;
}

const com::TypeInfo& reportSectionInterface()
{
    static const com::TypeInfo info = [] {
        std::vector<com::MemberInfo> members;
        for (const SectionPropInfo& p : sectionProperties()) {
            if (p.prop == SectionProp::RelMain)
                members.push_back({sectionid::Refresh, QStringLiteral("Refresh"), com::Method, {}, VarType::Empty});
            members.push_back({p.id, QString::fromUtf16(p.name), p.kinds, {}, p.type});
        }
        return com::TypeInfo(QStringLiteral("_ReportSection"), QUuid(QString::fromUtf16(sectionid::kDispatchIid)),
                             std::move(members));
    }();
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
