#include "Line3DIdentity.h"

#include <QUuid>

namespace talvex::pack {

const PropertyTable<Line3DProp>& line3DProperties()
{
    using P = Line3DProp;
    using com::VarType;
    auto colour = [](uint32_t value) { return com::Variant(static_cast<int32_t>(value)); };
    static const PropertyTable<Line3DProp> table{
        {
            {P::Light3DColor, "Light3DColor", 0x68030003, VarType::Long, colour(0x80000014)},
            {P::Shadow3DColor, "Shadow3DColor", 0x68030002, VarType::Long, colour(0x80000010)},
            {P::LineStyle, "LineStyle", 0x68030001, VarType::Integer, com::Variant::integer(LnRaised)},
            {P::LineOrientation, "LineOrientation", 0x68030000, VarType::Integer, com::Variant::integer(LnHorizontal)},
        },
        {P::Light3DColor, P::Shadow3DColor, P::LineStyle, P::LineOrientation},
    };
    return table;
}

const com::ClassInfo& line3DClassInfo()
{
    // The class and interface ids are this library's own, made for the rule.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanLine3D"),
                                        QUuid(QStringLiteral("{DDAD6153-E028-4888-A0D2-DD214699D6E2}")),
                                        line3DProperties().members());
    static const com::TypeInfo events(QStringLiteral("__TovanLine3D"),
                                      QUuid(QStringLiteral("{9C789F90-20C5-42A4-843A-167BDA06F828}")), {});
    static const com::ClassInfo info{QUuid(QStringLiteral("{C6232692-2FEC-4DF4-A364-3DE9EC8876B2}")),
                                     QStringLiteral("TovanControlsLight.TovanLine3D"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
