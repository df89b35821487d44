// Who the money box is to the component model: its class id and prog-id, its dispatch
// interface `_Kavenum`, its event interface `__Kavenum`, and the keys and defaults of its saved
// properties. One table of members and one of events hold all of it; the type information, the
// dispatch map, the property-bag keys and the names given with property-changed notices are all
// read from them. The ids are fixed once and never change.
#pragma once

#include "com/TypeInfo.h"
#include "com/Variant.h"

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

// Whether and how a member is kept in the host's property bag. A saved value equal to its
// default is not stored.
enum class Saved : uint8_t {
    No,
    Yes,          // with the row's default
    AmbientFont,  // with the container's ambient font as the default
};

// An argument of a method or an event; all of them pass by reference.
struct ParamSpec {
    const char16_t* name = nullptr;
    VarType type = VarType::Variant;
};
constexpr ParamSpec arg(const char16_t* name, VarType type) { return {name, type}; }

struct MemberSpec {
    Member member;
    DispId id;
    const char16_t* name;  // also the property-bag key and the property-changed name
    uint16_t kinds;        // InvokeKind flags
    VarType type;          // of a property, or of a method's result
    Saved saved = Saved::No;
    int64_t defaultNumber = 0;          // Long, Integer, Boolean; Currency in ten-thousandths
    const char16_t* defaultText = u"";  // String
    std::array<ParamSpec, 3> params = {};
};

inline constexpr uint16_t kGet = talvex::com::PropertyGet;
inline constexpr uint16_t kGetPut = talvex::com::PropertyGet | talvex::com::PropertyPut;
inline constexpr uint16_t kGetPutRef = talvex::com::PropertyGet | talvex::com::PropertyPutRef;
inline constexpr uint16_t kMethod = talvex::com::Method;

// clang-format off
// Font and Sobre take the standard ids of a font (-512) and of an About box (-552).
inline constexpr std::array<MemberSpec, kMemberCount> kMembers = {{
    // member              id          name              kinds       type               saved       default
    {Member::BackColor,     0x6803000B, u"BackColor",     kGetPut,    VarType::Long,     Saved::Yes, 0x80000005},
    {Member::ForeColor,     0x6803000A, u"ForeColor",     kGetPut,    VarType::Long,     Saved::Yes, 0x80000008},
    {Member::Enabled,       0x68030009, u"Enabled",       kGetPut,    VarType::Boolean,  Saved::Yes, true},
    {Member::Font,          -512,       u"Font",          kGetPutRef, VarType::Object,   Saved::AmbientFont},
    {Member::Valor,         0x68030008, u"Valor",         kGetPut,    VarType::Currency, Saved::Yes, 0},
    {Member::Mascara,       0x68030007, u"Mascara",       kGetPut,    VarType::String,   Saved::Yes, 0, u""},
    {Member::Inteiro_Sing,  0x68030006, u"Inteiro_Sing",  kGetPut,    VarType::String,   Saved::Yes, 0, u"real"},
    {Member::Inteiro_Plur,  0x68030005, u"Inteiro_Plur",  kGetPut,    VarType::String,   Saved::Yes, 0, u"reais"},
    {Member::Decimais_Sing, 0x68030004, u"Decimais_Sing", kGetPut,    VarType::String,   Saved::Yes, 0, u"centavo"},
    {Member::Decimais_Plur, 0x68030003, u"Decimais_Plur", kGetPut,    VarType::String,   Saved::Yes, 0, u"centavos"},
    {Member::StrTran,       0x6003001C, u"StrTran",       kMethod,    VarType::String,   Saved::No,  0, u"",
        {arg(u"XVAR1", VarType::Variant), arg(u"XVAR2", VarType::Variant), arg(u"XVAR3", VarType::String)}},
    {Member::AT,            0x6003001D, u"AT",            kMethod,    VarType::Integer,  Saved::No,  0, u"",
        {arg(u"XVAR1", VarType::Variant), arg(u"XVAR2", VarType::String)}},
    {Member::Sobre,         -552,       u"Sobre",         kMethod,    VarType::Variant,  Saved::No},
    {Member::Extenso,       0x68030002, u"Extenso",       kGetPut,    VarType::String,   Saved::Yes, 0, u"0"},
    {Member::ExtensoN,      0x6003001E, u"ExtensoN",      kMethod,    VarType::Variant,  Saved::No,  0, u"",
        {arg(u"nValor", VarType::Variant)}},
    {Member::Appearance,    0x68030001, u"Appearance",    kGet,       VarType::Integer,  Saved::No},
    {Member::CasasDec,      0x68030000, u"CasasDec",      kGetPut,    VarType::Integer,  Saved::Yes, 2},
}};
// clang-format on

constexpr const MemberSpec& spec(Member m) { return kMembers[static_cast<int>(m)]; }
constexpr DispId dispIdOf(Member m) { return spec(m).id; }
constexpr int paramCount(const MemberSpec& s)
{
    int n = 0;
    while (n < static_cast<int>(s.params.size()) && s.params[n].name) ++n;
    return n;
}
QString memberName(Member m);

// The rows stand in the order of the enumeration, so spec() finds each by its index.
inline constexpr bool kRowsInOrder = [] {
    for (int i = 0; i < kMemberCount; ++i)
        if (static_cast<int>(kMembers[i].member) != i) return false;
    return true;
}();
static_assert(kRowsInOrder);

// Events of `__Kavenum`, ids 1 to 8 in this order, each raised from Text1's event of the same name.
struct EventSpec {
    DispId id;
    const char16_t* name;
    std::array<ParamSpec, 4> params = {};
};

// clang-format off
inline constexpr std::array<EventSpec, 8> kEvents = {{
    {1, u"Click"},
    {2, u"DblClick"},
    {3, u"KeyDown",   {arg(u"KeyCode", VarType::Integer), arg(u"Shift", VarType::Integer)}},
    {4, u"KeyPress",  {arg(u"KeyAscii", VarType::Integer)}},
    {5, u"KeyUp",     {arg(u"KeyCode", VarType::Integer), arg(u"Shift", VarType::Integer)}},
    {6, u"MouseDown", {arg(u"Button", VarType::Integer), arg(u"Shift", VarType::Integer),
                       arg(u"X", VarType::Single), arg(u"Y", VarType::Single)}},
    {7, u"MouseMove", {arg(u"Button", VarType::Integer), arg(u"Shift", VarType::Integer),
                       arg(u"X", VarType::Single), arg(u"Y", VarType::Single)}},
    {8, u"MouseUp",   {arg(u"Button", VarType::Integer), arg(u"Shift", VarType::Integer),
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
// The default of a row saved with its own default; Empty for the others (the font's default is
// the container's, which only the control knows).
talvex::com::Variant bagDefault(const MemberSpec& s);

// Design size of a new box, in twips.
inline constexpr int32_t kDesignWidthTwips = 2400;
inline constexpr int32_t kDesignHeightTwips = 330;
// The inner text box takes at most this many characters.
inline constexpr int32_t kMaxLength = 30;

}  // namespace kavenum
