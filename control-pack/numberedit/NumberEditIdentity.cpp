/*
 * Builds, on first use, the fixed descriptions the component model needs for the number box: a
 * member table from kRows, the bag keys in save and load order, the interface and event
 * descriptions, the class description that joins them, and the menu captions. The interface
 * description and the member table both read kRows, so a row added there appears in both with the
 * same id and place. Each accessor returns a function-local static, so every call hands back the
 * same object.
 */
#include "NumberEditIdentity.h"

#include <QUuid>

namespace talvex::pack {

using com::VarType;

namespace {

using P = NumberProp;
using V = com::TableValue;
using com::kGet;
using com::kGetPut;
using com::kGetPutRef;

// Every event parameter is built here, so all of them carry the same two false flags; the name is
// read as Latin-1, which the ASCII names below need.
com::ParamInfo byValue(const char* name, VarType type) { return {QString::fromLatin1(name), type, false, false}; }

// clang-format off
constexpr com::MemberRow kRows[] = {
    {P::Border3D,      u"Border3D",      0x68030013, kGetPut,    VarType::Boolean, u"Border3D",      V::boolean(true)},
    {P::Shadow,        u"Shadow",        0x68030012, kGetPut,    VarType::Boolean, u"Shadow",        V::boolean(false)},
    {P::ShadowColor,   u"ShadowColor",   0x68030011, kGetPut,    com::kColour,    u"ShadowColor",   V::colour(0)},
    {P::BackColor,     u"BackColor",     0x68030010, kGetPut,    com::kColour,    u"BackColor",     V::colour(0x80000005)},
    {P::ForeColor,     u"ForeColor",     0x6803000F, kGetPut,    com::kColour,    u"ForeColor",     V::colour(0x80000008)},
    {P::NegativeColor, u"NegativeColor", 0x6803000E, kGetPut,    com::kColour,    u"NegativeColor", V::colour(255)},
    {P::Text,          u"Text",          0x6803000D, kGetPut,    VarType::Variant, u"Text",          V::text(u"")},
    {P::Value,         u"Value",         0x6803000C, kGetPut,    VarType::Single},
    {P::IntMaxLength,  u"IntMaxLength",  0x6803000B, kGetPut,    VarType::Integer, u"IntMaxLength",  V::integer(5)},
    {P::DecMaxLength,  u"DecMaxLength",  0x6803000A, kGetPut,    VarType::Integer, u"DecMaxLength",  V::integer(0)},
    {P::Font,          u"Font",          0x68030009, kGetPutRef, com::kFont,  u"Font"},
    {P::Enabled,       u"Enabled",       0x68030008, kGetPut,    VarType::Boolean, u"Enabled",       V::boolean(true)},
    {P::Selection3D,   u"Selection3D",   0x68030007, kGetPut,    VarType::Boolean, u"Selection3D",   V::boolean(false)},
    {P::AutoSelect,    u"AutoSelect",    0x68030006, kGetPut,    VarType::Boolean, u"AutoSelect",    V::boolean(true)},
    {P::AllowNegative, u"AllowNegative", 0x68030005, kGetPut,    VarType::Boolean, u"AllowNegative", V::boolean(true)},
    {P::ThSeparator,   u"ThSeparator",   0x68030004, kGetPut,    VarType::Boolean, u"ThSeparator",   V::boolean(true)},
    {P::NumberFormat,  u"NumberFormat",  0x68030003, kGetPut,    VarType::Integer, u"NumberFormat",  V::integer(0)},
    {P::hDC,           u"hDC",           0x68030002, kGet,       VarType::Long},
    {P::hwnd,          u"hwnd",          0x68030001, kGet,       VarType::Long},
    // The methods stand where the interface lists them: SelectAll before dcDataValue.
    {u"SelectAll",     numberid::SelectAll},
    {P::dcDataValue,   u"dcDataValue",   0x68030000, kGetPut,    VarType::Variant, u"dcDataValue"},
    {u"XFocus",        numberid::XFocus},
};
// clang-format on

static_assert(com::idsAreUnique(kRows));

}  // namespace

// Rows are reached by NumberProp through row(). The two method rows sit where the interface lists
// them, and the static_assert above rejects two rows sharing an id at compile time.
const com::MemberTable<NumberProp>& numberTable()
{
    // Built at compile time, so no start-up order can reach it half made.
    static constexpr com::MemberTable<NumberProp> table{kRows};
    return table;
}

const std::array<NumberProp, 17>& numberSaveOrder()
{
    using P = NumberProp;
    // dcDataValue is written first and Font after Enabled. Value, hDC and hwnd are computed, so
    // they are never written.
    static const std::array<NumberProp, 17> order = {
        P::dcDataValue,   P::Border3D,     P::Shadow,        P::ShadowColor, P::BackColor,    P::ForeColor,
        P::NegativeColor, P::Text,         P::Enabled,       P::Font,        P::Selection3D,  P::AutoSelect,
        P::DecMaxLength,  P::IntMaxLength, P::AllowNegative, P::ThSeparator, P::NumberFormat,
    };
    return order;
}

const std::array<NumberProp, 16>& numberLoadOrder()
{
    using P = NumberProp;
    // Font is read first, unlike its place when saving, and dcDataValue is not read back.
    // NumberFormat stays last, after Text and the limits, as in the save order.
    static const std::array<NumberProp, 16> order = {
        P::Font,          P::Border3D,      P::Shadow,      P::ShadowColor,  P::BackColor,  P::ForeColor,
        P::NegativeColor, P::Text,          P::Enabled,     P::Selection3D,  P::AutoSelect, P::DecMaxLength,
        P::IntMaxLength,  P::AllowNegative, P::ThSeparator, P::NumberFormat,
    };
    return order;
}

const com::TypeInfo& numberEditInterface()
{
    // Shares kRows with numberTable, so dispatch ids, types and member order agree with what the
    // control answers.
    static const com::TypeInfo info =
        com::typeInfoOf(QStringLiteral("_TovanNumberEdit"), numberid::kDispatchIid, kRows);
    return info;
}

const com::TypeInfo& numberEditEvents()
{
    // Five events, each a method with no result; only KeyPress (KeyAscii) and MouseMove (Button,
    // Shift, X, Y) take arguments.
    static const com::TypeInfo info(
        QStringLiteral("__TovanNumberEdit"), QUuid(QString::fromUtf16(numberid::kEventsIid)),
        {
            {numberevent::Click, QStringLiteral("Click"), com::Method, {}, VarType::Empty},
            {numberevent::DblClick, QStringLiteral("DblClick"), com::Method, {}, VarType::Empty},
            {numberevent::Changed, QStringLiteral("Changed"), com::Method, {}, VarType::Empty},
            {numberevent::KeyPress,
             QStringLiteral("KeyPress"),
             com::Method,
             {byValue("KeyAscii", VarType::Integer)},
             VarType::Empty},
            {numberevent::MouseMove,
             QStringLiteral("MouseMove"),
             com::Method,
             {byValue("Button", VarType::Integer), byValue("Shift", VarType::Integer), byValue("X", VarType::Single),
              byValue("Y", VarType::Single)},
             VarType::Empty},
        });
    return info;
}

const com::ClassInfo& numberEditClass()
{
    // Taking the two other statics' addresses builds them on first call; they live until the
    // program ends, so the pointers stay valid.
    static const com::ClassInfo info{QUuid(QString::fromUtf16(numberid::kClsid)), QString::fromUtf16(numberid::kProgId),
                                     &numberEditInterface(), &numberEditEvents()};
    return info;
}

const std::array<const char16_t*, 6>& numberMenuCaptions()
{
    // Indexed by NumberMenuItem; the "-" entry sits at MenuLine, and "&" marks each caption's
    // access key.
    static const std::array<const char16_t*, 6> captions = {u"&Recortar", u"&Copiar", u"Co&lar",
                                                            u"&Excluir",  u"-",       u"&Selecionar Tudo"};
    return captions;
}

}  // namespace talvex::pack
