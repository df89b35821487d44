// Who the money box is to the component model: its class id and prog-id, its dispatch
// interface `_Kavenum`, its event interface `__Kavenum`, and the keys and defaults of its saved
// properties. One table of members and one of events hold all of it; the type information, the
// dispatch map, the property-bag keys and the names given with property-changed notices are all
// read from them. The ids are fixed once and never change.
#pragma once

#include "com/MemberTable.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <array>
#include <cstdint>

namespace kavenum {

using talvex::com::DispId;
using talvex::com::VarType;

namespace id {
inline constexpr auto kProgId = u"KavenumLib.Kavenum";
inline constexpr auto kClsid = u"{238A42D2-1BE6-47A6-9CFE-68699A39E3AC}";
inline constexpr auto kDispatchIid = u"{71A3AEED-B9A5-4AF7-B583-F2143DCC5CA6}";
inline constexpr auto kEventsIid = u"{B46C39C9-75E5-44F4-9B01-957056A19681}";
}  // namespace id

// Members of `_Kavenum`, in the order of the interface.
enum class Member : int {
    BackColor,
    ForeColor,
    Enabled,
    Font,
    Valor,
    Mascara,
    Inteiro_Sing,
    Inteiro_Plur,
    Decimais_Sing,
    Decimais_Plur,
    StrTran,
    AT,
    Sobre,
    Extenso,
    ExtensoN,
    Appearance,
    CasasDec,
};
inline constexpr int kMemberCount = 17;

using talvex::com::MemberRow;
using talvex::com::TableValue;
using talvex::com::kGet;
using talvex::com::kGetPut;
using talvex::com::kGetPutRef;
using talvex::com::kMethod;
constexpr talvex::com::ParamRow arg(const char16_t* name, VarType type) { return talvex::com::byRef(name, type); }

// clang-format off
// A row with a bag key is saved; a saved value equal to its default is not stored. The font is
// saved with the container's ambient font as its default, which only the control knows.
// Font and Sobre take the standard ids of a font (-512) and of an About box (-552).
inline constexpr std::array<MemberRow, kMemberCount> kMembers = {{
    // member              name              id          kinds       type               bag key           default
    {Member::BackColor,     u"BackColor",     0x6803000B, kGetPut,    talvex::com::kColour,     u"BackColor",     TableValue::colour(0x80000005)},
    {Member::ForeColor,     u"ForeColor",     0x6803000A, kGetPut,    talvex::com::kColour,     u"ForeColor",     TableValue::colour(0x80000008)},
    {Member::Enabled,       u"Enabled",       0x68030009, kGetPut,    VarType::Boolean,  u"Enabled",       TableValue::boolean(true)},
    {Member::Font,          u"Font",          -512,       kGetPutRef, talvex::com::kFont,   u"Font"},
    {Member::Valor,         u"Valor",         0x68030008, kGetPut,    VarType::Currency, u"Valor",         TableValue::currency(0)},
    {Member::Mascara,       u"Mascara",       0x68030007, kGetPut,    VarType::String,   u"Mascara",       TableValue::text(u"")},
    {Member::Inteiro_Sing,  u"Inteiro_Sing",  0x68030006, kGetPut,    VarType::String,   u"Inteiro_Sing",  TableValue::text(u"real")},
    {Member::Inteiro_Plur,  u"Inteiro_Plur",  0x68030005, kGetPut,    VarType::String,   u"Inteiro_Plur",  TableValue::text(u"reais")},
    {Member::Decimais_Sing, u"Decimais_Sing", 0x68030004, kGetPut,    VarType::String,   u"Decimais_Sing", TableValue::text(u"centavo")},
    {Member::Decimais_Plur, u"Decimais_Plur", 0x68030003, kGetPut,    VarType::String,   u"Decimais_Plur", TableValue::text(u"centavos")},
    {Member::StrTran,       u"StrTran",       0x6003001C, kMethod,    VarType::String,   nullptr, {}, nullptr,
        {arg(u"XVAR1", VarType::Variant), arg(u"XVAR2", VarType::Variant), arg(u"XVAR3", VarType::String)}},
    {Member::AT,            u"AT",            0x6003001D, kMethod,    VarType::Integer,  nullptr, {}, nullptr,
        {arg(u"XVAR1", VarType::Variant), arg(u"XVAR2", VarType::String)}},
    {Member::Sobre,         u"Sobre",         -552,       kMethod,    VarType::Variant},
    {Member::Extenso,       u"Extenso",       0x68030002, kGetPut,    VarType::String,   u"Extenso",       TableValue::text(u"0")},
    {Member::ExtensoN,      u"ExtensoN",      0x6003001E, kMethod,    VarType::Variant,  nullptr, {}, nullptr,
        {arg(u"nValor", VarType::Variant)}},
    {Member::Appearance,    u"Appearance",    0x68030001, kGet,       VarType::Integer},
    {Member::CasasDec,      u"CasasDec",      0x68030000, kGetPut,    VarType::Integer,  u"CasasDec",      TableValue::integer(2)},
}};
// clang-format on

inline constexpr talvex::com::MemberTable<Member> kTable{kMembers};
constexpr const MemberRow& spec(Member m) { return kMembers[static_cast<int>(m)]; }
constexpr DispId dispIdOf(Member m) { return spec(m).id; }
QString memberName(Member m);

// The rows stand in the order of the enumeration, so spec() finds each by its index.
inline constexpr bool kRowsInOrder = [] {
    for (int i = 0; i < kMemberCount; ++i)
        if (kMembers[i].member != i) return false;
    return true;
}();
static_assert(kRowsInOrder);
static_assert(talvex::com::idsAreUnique(kMembers));

// Events of `__Kavenum`, ids 1 to 8 in this order, each raised from Text1's event of the same name.
// clang-format off
inline constexpr std::array<MemberRow, 8> kEvents = {{
    {u"Click",     1},
    {u"DblClick",  2},
    {u"KeyDown",   3, kMethod, VarType::Empty, {arg(u"KeyCode", VarType::Integer), arg(u"Shift", VarType::Integer)}},
    {u"KeyPress",  4, kMethod, VarType::Empty, {arg(u"KeyAscii", VarType::Integer)}},
    {u"KeyUp",     5, kMethod, VarType::Empty, {arg(u"KeyCode", VarType::Integer), arg(u"Shift", VarType::Integer)}},
    {u"MouseDown", 6, kMethod, VarType::Empty, {arg(u"Button", VarType::Integer), arg(u"Shift", VarType::Integer),
                                                arg(u"X", VarType::Single), arg(u"Y", VarType::Single)}},
    {u"MouseMove", 7, kMethod, VarType::Empty, {arg(u"Button", VarType::Integer), arg(u"Shift", VarType::Integer),
                                                arg(u"X", VarType::Single), arg(u"Y", VarType::Single)}},
    {u"MouseUp",   8, kMethod, VarType::Empty, {arg(u"Button", VarType::Integer), arg(u"Shift", VarType::Integer),
                                                arg(u"X", VarType::Single), arg(u"Y", VarType::Single)}},
}};
// clang-format on

// The ids by name, for the control's code and its tests; every value comes from the tables.
namespace id {
inline constexpr DispId BackColor = dispIdOf(Member::BackColor);
inline constexpr DispId ForeColor = dispIdOf(Member::ForeColor);
inline constexpr DispId Enabled = dispIdOf(Member::Enabled);
inline constexpr DispId Font = dispIdOf(Member::Font);
inline constexpr DispId Valor = dispIdOf(Member::Valor);
inline constexpr DispId Mascara = dispIdOf(Member::Mascara);
inline constexpr DispId Inteiro_Sing = dispIdOf(Member::Inteiro_Sing);
inline constexpr DispId Inteiro_Plur = dispIdOf(Member::Inteiro_Plur);
inline constexpr DispId Decimais_Sing = dispIdOf(Member::Decimais_Sing);
inline constexpr DispId Decimais_Plur = dispIdOf(Member::Decimais_Plur);
inline constexpr DispId StrTran = dispIdOf(Member::StrTran);
inline constexpr DispId AT = dispIdOf(Member::AT);
inline constexpr DispId Sobre = dispIdOf(Member::Sobre);
inline constexpr DispId Extenso = dispIdOf(Member::Extenso);
inline constexpr DispId ExtensoN = dispIdOf(Member::ExtensoN);
inline constexpr DispId Appearance = dispIdOf(Member::Appearance);
inline constexpr DispId CasasDec = dispIdOf(Member::CasasDec);

inline constexpr DispId Click = kEvents[0].id;
inline constexpr DispId DblClick = kEvents[1].id;
inline constexpr DispId KeyDown = kEvents[2].id;
inline constexpr DispId KeyPress = kEvents[3].id;
inline constexpr DispId KeyUp = kEvents[4].id;
inline constexpr DispId MouseDown = kEvents[5].id;
inline constexpr DispId MouseMove = kEvents[6].id;
inline constexpr DispId MouseUp = kEvents[7].id;
}  // namespace id

const talvex::com::TypeInfo& kavenumInterface();
const talvex::com::TypeInfo& kavenumEvents();
const talvex::com::ClassInfo& kavenumClass();

// The saved keys, in the order they are written and read.
QStringList bagKeys();

// Design size of a new box, in twips.
inline constexpr int32_t kDesignWidthTwips = 2400;
inline constexpr int32_t kDesignHeightTwips = 330;
// The inner text box takes at most this many characters.
inline constexpr int32_t kMaxLength = 30;

}  // namespace kavenum
