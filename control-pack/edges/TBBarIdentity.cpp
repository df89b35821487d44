#include "TBBarIdentity.h"

#include <QUuid>

namespace talvex::pack {

namespace {

com::Variant colour(uint32_t value) { return com::Variant(static_cast<int32_t>(value)); }

com::ParamInfo byValue(const char* name, com::VarType type) { return {QString::fromLatin1(name), type, false, false}; }

}  // namespace

const PropertyTable<BarProp>& barProperties()
{
    using P = BarProp;
    using com::VarType;
    static const PropertyTable<BarProp> table{
        {
            {P::Light3DColor, "Light3DColor", 0x68030005, VarType::Long, colour(0x80000014)},
            {P::Shadow3DColor, "Shadow3DColor", 0x68030004, VarType::Long, colour(0x80000010)},
            {P::BackColor, "BackColor", 0x68030003, VarType::Long, colour(0x8000000F)},
            {P::ShowLeftLines, "ShowLeftLines", 0x68030002, VarType::Boolean, true},
            {P::ShowTwoLeftLines, "ShowTwoLeftLines", 0x68030001, VarType::Boolean, true},
            {P::AutoHeight, "AutoHeight", 0x68030000, VarType::Integer, com::Variant::integer(BarTo16x16)},
        },
        // "AutoHeight" is saved before "ShowTwoLeftLines": forms saved with the bar keep this order.
        {P::Light3DColor, P::Shadow3DColor, P::BackColor, P::ShowLeftLines, P::AutoHeight, P::ShowTwoLeftLines},
    };
    return table;
}

const com::ClassInfo& barClassInfo()
{
    using com::VarType;
    static const com::TypeInfo dispatch(QStringLiteral("_TovanTBBar"),
                                        QUuid(QStringLiteral("{7546F559-AE1B-11D2-87F5-444553540000}")),
                                        barProperties().members());
    static const com::TypeInfo events(
        QStringLiteral("__TovanTBBar"), QUuid(QStringLiteral("{7546F55C-AE1B-11D2-87F5-444553540000}")),
        {
            {barevent::LeftLinesClick,
             QStringLiteral("LeftLinesClick"),
             com::Method,
             {byValue("Button", VarType::Integer)},
             {}},
            {barevent::LeftLinesMouseMove,
             QStringLiteral("LeftLinesMouseMove"),
             com::Method,
             {byValue("Button", VarType::Integer), byValue("X", VarType::Single), byValue("Y", VarType::Single)},
             {}},
            {barevent::Click, QStringLiteral("Click"), com::Method, {byValue("Button", VarType::Integer)}, {}},
            {barevent::DblClick, QStringLiteral("DblClick"), com::Method, {}, {}},
        });
    static const com::ClassInfo info{QUuid(QStringLiteral("{7546F55A-AE1B-11D2-87F5-444553540000}")),
                                     QStringLiteral("TovanControlsLight.TovanTBBar"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
