/*
 * Builds the toolbar bar's type information on first call and keeps it for later calls. A row
 * table of six properties gives each one's dispatch id, type, bag key and value at creation.
 * barProperties pairs those rows with the order used to save them in the bag. barClassInfo builds
 * the dispatch interface from those members and an events interface of four methods, then ties
 * both to the class id and prog-id. Each result is a function-local static, so every call returns
 * the same object, and the property table exists before the dispatch interface reads it.
 */
#include "TBBarIdentity.h"

#include <QUuid>

namespace talvex::pack {

namespace {

// Builds one event parameter from a Latin-1 name and a type, with both trailing ParamInfo flags
// false.
com::ParamInfo byValue(const char* name, com::VarType type) { return {QString::fromLatin1(name), type, false, false}; }

}  // namespace

namespace {

using V = com::TableValue;
using com::kGetPut;
using com::VarType;

// clang-format off
constexpr com::MemberRow kBarRows[] = {
    {BarProp::Light3DColor,     u"Light3DColor",     0x68030005, kGetPut, com::kColour,    u"Light3DColor",     V::colour(0x80000014)},
    {BarProp::Shadow3DColor,    u"Shadow3DColor",    0x68030004, kGetPut, com::kColour,    u"Shadow3DColor",    V::colour(0x80000010)},
    {BarProp::BackColor,        u"BackColor",        0x68030003, kGetPut, com::kColour,    u"BackColor",        V::colour(0x8000000F)},
    {BarProp::ShowLeftLines,    u"ShowLeftLines",    0x68030002, kGetPut, VarType::Boolean, u"ShowLeftLines",    V::boolean(true)},
    {BarProp::ShowTwoLeftLines, u"ShowTwoLeftLines", 0x68030001, kGetPut, VarType::Boolean, u"ShowTwoLeftLines", V::boolean(true)},
    {BarProp::AutoHeight,       u"AutoHeight",       0x68030000, kGetPut, VarType::Integer, u"AutoHeight",       V::integer(BarTo16x16)},
};
// clang-format on

}  // namespace

// The save order differs from the row order, so the table keeps both: the rows give ids and types,
// and the second list gives the order of the bag reads and writes.
const PropertyTable<BarProp>& barProperties()
{
    using P = BarProp;
    // "AutoHeight" is saved before "ShowTwoLeftLines": forms saved with the bar keep this order.
    static const PropertyTable<BarProp> table{
        kBarRows,
        {P::Light3DColor, P::Shadow3DColor, P::BackColor, P::ShowLeftLines, P::AutoHeight, P::ShowTwoLeftLines}};
    return table;
}

const com::ClassInfo& barClassInfo()
{
    using com::VarType;
    // The dispatch members come from barProperties, so a row added to kBarRows shows up in this
    // interface too.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanTBBar"),
                                        QUuid(QStringLiteral("{7546F559-AE1B-11D2-87F5-444553540000}")),
                                        barProperties().members());
    // Event ids are the barevent constants 1 to 4. LeftLinesMouseMove passes Button as an integer
    // and X, Y as singles, which is the order TovanTBBar packs its arguments in.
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
    // Both interface pointers stay valid for the life of the program because dispatch and events
    // are statics.
    static const com::ClassInfo info{QUuid(QStringLiteral("{7546F55A-AE1B-11D2-87F5-444553540000}")),
                                     QStringLiteral("TovanControlsLight.TovanTBBar"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
