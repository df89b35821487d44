#include "NumberEditIdentity.h"

#include <QUuid>

namespace talvex::pack {

using com::Variant;
using com::VarType;

namespace {

constexpr uint16_t kReadWrite = com::PropertyGet | com::PropertyPut;

Variant colour(uint32_t c) { return Variant(static_cast<int32_t>(c)); }

com::ParamInfo byValue(const char* name, VarType type) { return {QString::fromLatin1(name), type, false, false}; }

}  // namespace

const std::array<NumberPropInfo, numberPropCount>& numberProperties()
{
    using P = NumberProp;
    static const std::array<NumberPropInfo, numberPropCount> table = {{
        {P::Border3D, u"Border3D", 0x68030013, VarType::Boolean, kReadWrite, Variant(true)},
        {P::Shadow, u"Shadow", 0x68030012, VarType::Boolean, kReadWrite, Variant(false)},
        {P::ShadowColor, u"ShadowColor", 0x68030011, VarType::Long, kReadWrite, colour(0)},
        {P::BackColor, u"BackColor", 0x68030010, VarType::Long, kReadWrite, colour(0x80000005)},
        {P::ForeColor, u"ForeColor", 0x6803000F, VarType::Long, kReadWrite, colour(0x80000008)},
        {P::NegativeColor, u"NegativeColor", 0x6803000E, VarType::Long, kReadWrite, colour(255)},
        {P::Text, u"Text", 0x6803000D, VarType::Variant, kReadWrite, Variant(QString())},
        {P::Value, u"Value", 0x6803000C, VarType::Single, kReadWrite, Variant()},
        {P::IntMaxLength, u"IntMaxLength", 0x6803000B, VarType::Integer, kReadWrite, Variant::integer(5)},
        {P::DecMaxLength, u"DecMaxLength", 0x6803000A, VarType::Integer, kReadWrite, Variant::integer(0)},
        {P::Font, u"Font", 0x68030009, VarType::Object, com::PropertyGet | com::PropertyPutRef, Variant()},
        {P::Enabled, u"Enabled", 0x68030008, VarType::Boolean, kReadWrite, Variant(true)},
        {P::Selection3D, u"Selection3D", 0x68030007, VarType::Boolean, kReadWrite, Variant(false)},
        {P::AutoSelect, u"AutoSelect", 0x68030006, VarType::Boolean, kReadWrite, Variant(true)},
        {P::AllowNegative, u"AllowNegative", 0x68030005, VarType::Boolean, kReadWrite, Variant(true)},
        {P::ThSeparator, u"ThSeparator", 0x68030004, VarType::Boolean, kReadWrite, Variant(true)},
        {P::NumberFormat, u"NumberFormat", 0x68030003, VarType::Integer, kReadWrite, Variant::integer(0)},
        {P::hDC, u"hDC", 0x68030002, VarType::Long, com::PropertyGet, Variant()},
        {P::hwnd, u"hwnd", 0x68030001, VarType::Long, com::PropertyGet, Variant()},
        {P::dcDataValue, u"dcDataValue", 0x68030000, VarType::Variant, kReadWrite, Variant()},
    }};
    return table;
}

const NumberPropInfo& numberProperty(NumberProp p) { return numberProperties()[static_cast<size_t>(p)]; }

const NumberPropInfo* numberPropertyById(com::DispId id)
{
    for (const NumberPropInfo& info : numberProperties())
        if (info.id == id) return &info;
    return nullptr;
}

const std::array<NumberProp, 17>& numberSaveOrder()
{
    using P = NumberProp;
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
    static const std::array<NumberProp, 16> order = {
        P::Font,          P::Border3D,      P::Shadow,      P::ShadowColor,  P::BackColor,  P::ForeColor,
        P::NegativeColor, P::Text,          P::Enabled,     P::Selection3D,  P::AutoSelect, P::DecMaxLength,
        P::IntMaxLength,  P::AllowNegative, P::ThSeparator, P::NumberFormat,
    };
    return order;
}

const com::TypeInfo& numberEditInterface()
{
    static const com::TypeInfo info = [] {
        std::vector<com::MemberInfo> members;
        for (const NumberPropInfo& p : numberProperties()) {
            // The methods stand where the interface lists them: SelectAll before dcDataValue.
            if (p.prop == NumberProp::dcDataValue)
                members.push_back({numberid::SelectAll, QStringLiteral("SelectAll"), com::Method, {}, VarType::Empty});
            members.push_back({p.id, QString::fromUtf16(p.name), p.kinds, {}, p.type});
        }
        members.push_back({numberid::XFocus, QStringLiteral("XFocus"), com::Method, {}, VarType::Empty});
        return com::TypeInfo(QStringLiteral("_TovanNumberEdit"), QUuid(QString::fromUtf16(numberid::kDispatchIid)),
                             std::move(members));
    }();
    return info;
}

const com::TypeInfo& numberEditEvents()
{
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
    static const com::ClassInfo info{QUuid(QString::fromUtf16(numberid::kClsid)), QString::fromUtf16(numberid::kProgId),
                                     &numberEditInterface(), &numberEditEvents()};
    return info;
}

const std::array<const char16_t*, 6>& numberMenuCaptions()
{
    static const std::array<const char16_t*, 6> captions = {u"&Recortar", u"&Copiar", u"Co&lar",
                                                            u"&Excluir",  u"-",       u"&Selecionar Tudo"};
    return captions;
}

}  // namespace talvex::pack
