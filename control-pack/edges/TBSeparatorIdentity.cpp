/*
 * Builds the separator's type information once, on first call. It holds four property rows with
 * dispatch ids, types, bag keys and values at creation, a save order equal to the row order, and a
 * class whose events interface has no methods. Function-local statics keep each result, so every
 * later call gets the same object.
 */
#include "TBSeparatorIdentity.h"

#include <QUuid>

namespace talvex::pack {

namespace {

using V = com::TableValue;
using com::kGetPut;
using com::VarType;

// clang-format off
constexpr com::MemberRow kSeparatorRows[] = {
    {SeparatorProp::Light3DColor,  u"Light3DColor",  0x68030003, kGetPut, com::kColour,    u"Light3DColor",  V::colour(0x80000014)},
    {SeparatorProp::Shadow3DColor, u"Shadow3DColor", 0x68030002, kGetPut, com::kColour,    u"Shadow3DColor", V::colour(0x80000010)},
    {SeparatorProp::BackColor,     u"BackColor",     0x68030001, kGetPut, com::kColour,    u"BackColor",     V::colour(0x8000000F)},
    {SeparatorProp::AutoHeight,    u"AutoHeight",    0x68030000, kGetPut, VarType::Integer, u"AutoHeight",    V::integer(BarTo16x16)},
};
// clang-format on

}  // namespace

const PropertyTable<SeparatorProp>& separatorProperties()
{
    using P = SeparatorProp;
    // The bag order here is the row order, unlike the bar, which saves AutoHeight before one of
    // its other properties.
    static const PropertyTable<SeparatorProp> table{kSeparatorRows,
                                                    {P::Light3DColor, P::Shadow3DColor, P::BackColor, P::AutoHeight}};
    return table;
}

const com::ClassInfo& separatorClassInfo()
{
    // The class and interface ids are this library's own, made for the separator.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanTBSeparator"),
                                        QUuid(QStringLiteral("{F0277B02-BFD8-4E78-B092-6C181835083C}")),
                                        separatorProperties().members());
    // The class info still points at an events interface, so one with no members is built.
    static const com::TypeInfo events(QStringLiteral("__TovanTBSeparator"),
                                      QUuid(QStringLiteral("{E8699377-1B36-4BFE-A42D-881ECE06005D}")), {});
    static const com::ClassInfo info{QUuid(QStringLiteral("{579FEDB1-DB93-4345-83E6-714B17B0FDAB}")),
                                     QStringLiteral("TovanControlsLight.TovanTBSeparator"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
