/*
 * Builds the identity of the rule TovanLine3D: four get-and-set properties (two colours and two
 * 16-bit enumerations), a dispatch interface made from their members, an event interface with no
 * events, and the class information, each built once on first call.
 */
#include "Line3DIdentity.h"

#include <QUuid>

namespace talvex::pack {

namespace {

using V = com::TableValue;
using com::kGetPut;
using com::VarType;

// clang-format off
constexpr com::MemberRow kLine3DRows[] = {
    {Line3DProp::Light3DColor,    u"Light3DColor",    0x68030003, kGetPut, com::kColour,    u"Light3DColor",    V::colour(0x80000014)},
    {Line3DProp::Shadow3DColor,   u"Shadow3DColor",   0x68030002, kGetPut, com::kColour,    u"Shadow3DColor",   V::colour(0x80000010)},
    {Line3DProp::LineStyle,       u"LineStyle",       0x68030001, kGetPut, VarType::Integer, u"LineStyle",       V::integer(LnRaised)},
    {Line3DProp::LineOrientation, u"LineOrientation", 0x68030000, kGetPut, VarType::Integer, u"LineOrientation", V::integer(LnHorizontal)},
};
// clang-format on

}  // namespace

const PropertyTable<Line3DProp>& line3DProperties()
{
    using P = Line3DProp;
    // Every property is saved and read, the two colours first, then LineStyle and LineOrientation;
    // each bag key is the property's own name.
    static const PropertyTable<Line3DProp> table{kLine3DRows,
                                                 {P::Light3DColor, P::Shadow3DColor, P::LineStyle, P::LineOrientation}};
    return table;
}

const com::ClassInfo& line3DClassInfo()
{
    // The class and interface ids are this library's own, made for the rule.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanLine3D"),
                                        QUuid(QStringLiteral("{DDAD6153-E028-4888-A0D2-DD214699D6E2}")),
                                        line3DProperties().members());
    // The event interface has no members, so the rule raises no events.
    static const com::TypeInfo events(QStringLiteral("__TovanLine3D"),
                                      QUuid(QStringLiteral("{9C789F90-20C5-42A4-843A-167BDA06F828}")), {});
    static const com::ClassInfo info{QUuid(QStringLiteral("{C6232692-2FEC-4DF4-A364-3DE9EC8876B2}")),
                                     QStringLiteral("TovanControlsLight.TovanLine3D"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
