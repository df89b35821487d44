#include "TBSeparatorIdentity.h"

#include <QUuid>

namespace talvex::pack {

const PropertyTable<SeparatorProp>& separatorProperties()
{
    using P = SeparatorProp;
    using com::VarType;
    auto colour = [](uint32_t value) { return com::Variant(static_cast<int32_t>(value)); };
    static const PropertyTable<SeparatorProp> table{
        {
            {P::Light3DColor, "Light3DColor", 0x68030003, VarType::Long, colour(0x80000014)},
            {P::Shadow3DColor, "Shadow3DColor", 0x68030002, VarType::Long, colour(0x80000010)},
            {P::BackColor, "BackColor", 0x68030001, VarType::Long, colour(0x8000000F)},
            {P::AutoHeight, "AutoHeight", 0x68030000, VarType::Integer, com::Variant::integer(BarTo16x16)},
        },
        {P::Light3DColor, P::Shadow3DColor, P::BackColor, P::AutoHeight},
    };
    return table;
}

const com::ClassInfo& separatorClassInfo()
{
    // The class and interface ids are this library's own, made for the separator.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanTBSeparator"),
                                        QUuid(QStringLiteral("{F0277B02-BFD8-4E78-B092-6C181835083C}")),
                                        separatorProperties().members());
    static const com::TypeInfo events(QStringLiteral("__TovanTBSeparator"),
                                      QUuid(QStringLiteral("{E8699377-1B36-4BFE-A42D-881ECE06005D}")), {});
    static const com::ClassInfo info{QUuid(QStringLiteral("{579FEDB1-DB93-4345-83E6-714B17B0FDAB}")),
                                     QStringLiteral("TovanControlsLight.TovanTBSeparator"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
