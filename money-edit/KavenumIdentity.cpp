#include "KavenumIdentity.h"

#include "com/Currency.h"

namespace kavenum {

using namespace talvex::com;

namespace {
ParamInfo byRef(const char* name, VarType type) { return ParamInfo{QString::fromLatin1(name), type, true, false}; }
}  // namespace

const TypeInfo& kavenumInterface()
{
    constexpr uint16_t rw = PropertyGet | PropertyPut;
    static const TypeInfo info(
        QStringLiteral("_Kavenum"), QUuid(QString::fromUtf16(id::kDispatchIid)),
        {
            {id::BackColor, QStringLiteral("BackColor"), rw, {}, VarType::Long},
            {id::ForeColor, QStringLiteral("ForeColor"), rw, {}, VarType::Long},
            {id::Enabled, QStringLiteral("Enabled"), rw, {}, VarType::Boolean},
            {id::Font, QStringLiteral("Font"), PropertyGet | PropertyPutRef, {}, VarType::Object},
            {id::Valor, QStringLiteral("Valor"), rw, {}, VarType::Currency},
            {id::Mascara, QStringLiteral("Mascara"), rw, {}, VarType::String},
            {id::Inteiro_Sing, QStringLiteral("Inteiro_Sing"), rw, {}, VarType::String},
            {id::Inteiro_Plur, QStringLiteral("Inteiro_Plur"), rw, {}, VarType::String},
            {id::Decimais_Sing, QStringLiteral("Decimais_Sing"), rw, {}, VarType::String},
            {id::Decimais_Plur, QStringLiteral("Decimais_Plur"), rw, {}, VarType::String},
            {id::StrTran,
             QStringLiteral("StrTran"),
             Method,
             {byRef("XVAR1", VarType::Variant), byRef("XVAR2", VarType::Variant), byRef("XVAR3", VarType::String)},
             VarType::String},
            {id::AT,
             QStringLiteral("AT"),
             Method,
             {byRef("XVAR1", VarType::Variant), byRef("XVAR2", VarType::String)},
             VarType::Integer},
            {id::Sobre, QStringLiteral("Sobre"), Method, {}, VarType::Variant},
            {id::Extenso, QStringLiteral("Extenso"), rw, {}, VarType::String},
            {id::ExtensoN, QStringLiteral("ExtensoN"), Method, {byRef("nValor", VarType::Variant)}, VarType::Variant},
            {id::Appearance, QStringLiteral("Appearance"), PropertyGet, {}, VarType::Integer},
            {id::CasasDec, QStringLiteral("CasasDec"), rw, {}, VarType::Integer},
        });
    return info;
}

const TypeInfo& kavenumEvents()
{
    const auto key = [](const char* name) { return byRef(name, VarType::Integer); };
    const auto pos = [](const char* name) { return byRef(name, VarType::Single); };
    static const TypeInfo info(
        QStringLiteral("__Kavenum"), QUuid(QString::fromUtf16(id::kEventsIid)),
        {
            {id::Click, QStringLiteral("Click"), Method, {}, VarType::Empty},
            {id::DblClick, QStringLiteral("DblClick"), Method, {}, VarType::Empty},
            {id::KeyDown, QStringLiteral("KeyDown"), Method, {key("KeyCode"), key("Shift")}, VarType::Empty},
            {id::KeyPress, QStringLiteral("KeyPress"), Method, {key("KeyAscii")}, VarType::Empty},
            {id::KeyUp, QStringLiteral("KeyUp"), Method, {key("KeyCode"), key("Shift")}, VarType::Empty},
            {id::MouseDown,
             QStringLiteral("MouseDown"),
             Method,
             {key("Button"), key("Shift"), pos("X"), pos("Y")},
             VarType::Empty},
            {id::MouseMove,
             QStringLiteral("MouseMove"),
             Method,
             {key("Button"), key("Shift"), pos("X"), pos("Y")},
             VarType::Empty},
            {id::MouseUp,
             QStringLiteral("MouseUp"),
             Method,
             {key("Button"), key("Shift"), pos("X"), pos("Y")},
             VarType::Empty},
        });
    return info;
}

const ClassInfo& kavenumClass()
{
    static const ClassInfo info{QUuid(QString::fromUtf16(id::kClsid)), QString::fromUtf16(id::kProgId),
                                &kavenumInterface(), &kavenumEvents()};
    return info;
}

const std::array<BagKey, 12>& bagKeys()
{
    static const std::array<BagKey, 12> keys = {{
        {u"BackColor", Variant(static_cast<int32_t>(0x80000005u))},
        {u"ForeColor", Variant(static_cast<int32_t>(0x80000008u))},
        {u"Enabled", Variant(true)},
        {u"Font", Variant()},
        {u"Valor", Variant(Currency())},
        {u"Mascara", Variant(QString())},
        {u"Inteiro_Sing", Variant(u"real")},
        {u"Inteiro_Plur", Variant(u"reais")},
        {u"Decimais_Sing", Variant(u"centavo")},
        {u"Decimais_Plur", Variant(u"centavos")},
        {u"Extenso", Variant(u"0")},
        {u"CasasDec", Variant::integer(2)},
    }};
    return keys;
}

}  // namespace kavenum
