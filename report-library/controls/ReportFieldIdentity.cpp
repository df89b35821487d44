#include "ReportFieldIdentity.h"

#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using com::VarType;

namespace {
constexpr uint16_t kReadWrite = com::PropertyGet | com::PropertyPut;
}

const std::array<FieldPropInfo, fieldPropCount>& fieldProperties()
{
    using P = FieldProp;
    static const std::array<FieldPropInfo, fieldPropCount> table = {{
        {P::Linhas, u"Linhas", 0x68030009, VarType::Byte, kReadWrite, u"Linhas", Variant::byte(1)},
        {P::Font, u"Font", com::dispid::Font, VarType::Object, com::PropertyGet | com::PropertyPutRef, u"Font",
         Variant()},
        {P::ForeColor, u"ForeColor", com::dispid::ForeColor, VarType::Long, kReadWrite, u"ForeColor", Variant(0)},
        {P::Campo, u"Campo", 0x68030008, VarType::String, kReadWrite, u"Campo", Variant(QString())},
        {P::Formato, u"Formato", 0x68030007, VarType::String, kReadWrite, u"Formato", Variant(QString())},
        {P::TipoCampo, u"TipoCampo", 0x68030006, VarType::Long, kReadWrite, u"TipoCampo", Variant(0)},
        {P::Caption, u"Caption", com::dispid::Caption, VarType::String, kReadWrite, u"Caption", Variant()},
        {P::Alignment, u"Alignment", 0x68030005, VarType::Long, kReadWrite, u"Alignment", Variant(0)},
        {P::WordWrap, u"WordWrap", 0x68030004, VarType::Boolean, kReadWrite, u"WordWrap", Variant(false)},
        {P::Formula, u"Formula", 0x68030003, VarType::Boolean, kReadWrite, u"Formula", Variant(false)},
        {P::MostrarSeRepetir, u"MostrarSeRepetir", 0x68030002, VarType::Boolean, kReadWrite, u"MostrarSeRepetir",
         Variant(true)},
        {P::UltimoValor, u"UltimoValor", 0x68030001, VarType::Variant, kReadWrite, nullptr, Variant::null()},
        {P::Mostrar, u"Mostrar", 0x68030000, VarType::Boolean, kReadWrite, u"Mostrar", Variant(true)},
    }};
    return table;
}

const FieldPropInfo& fieldProperty(FieldProp p) { return fieldProperties()[size_t(p)]; }

const FieldPropInfo* fieldPropertyById(DispId id)
{
    for (const FieldPropInfo& info : fieldProperties())
        if (info.id == id) return &info;
    return nullptr;
}

const std::array<FieldProp, 12>& fieldBagOrder()
{
    using P = FieldProp;
    static const std::array<FieldProp, 12> order = {
        P::Linhas,    P::Campo,    P::Formato,          P::Caption, P::TipoCampo, P::Formula,
        P::Alignment, P::WordWrap, P::MostrarSeRepetir, P::Mostrar, P::Font,      P::ForeColor,
    };
    return order;
}

QString booleanPattern() { return QStringLiteral("\"Sim\";\"Sim\";\"Não\";"); }

std::optional<FieldPreset> fieldPreset(int32_t tipoCampo)
{
    switch (tipoCampo) {
    case tipoTexto: return FieldPreset{QString(), 0, false};
    case tipoMoeda: return FieldPreset{QStringLiteral("Standard"), 1, false};
    case tipoData: return FieldPreset{QStringLiteral("Short Date"), 2, false};
    case tipoHora: return FieldPreset{QStringLiteral("hh:nn"), 2, false};
    case tipoNatural: return FieldPreset{QStringLiteral("0;0"), 1, false};
    case tipoInteiro: return FieldPreset{QStringLiteral("0"), 1, false};
    case tipoDecimal: return FieldPreset{QStringLiteral("Fixed"), 1, false};
    case tipoMemo: return FieldPreset{QString(), 0, true};
    case tipoBooleano: return FieldPreset{booleanPattern(), 2, false};
    default: return std::nullopt;
    }
}

const com::TypeInfo& reportFieldInterface()
{
    static const com::TypeInfo info = [] {
        std::vector<com::MemberInfo> members;
        for (const FieldPropInfo& p : fieldProperties())
            members.push_back({p.id, QString::fromUtf16(p.name), p.kinds, {}, p.type});
        return com::TypeInfo(QStringLiteral("_ReportField"), QUuid(QString::fromUtf16(fieldid::kDispatchIid)),
                             std::move(members));
    }();
    return info;
}

const com::TypeInfo& reportFieldEvents()
{
    static const com::TypeInfo info(QStringLiteral("__ReportField"), QUuid(QString::fromUtf16(fieldid::kEventsIid)),
                                    {});
    return info;
}

const com::ClassInfo& reportFieldClass()
{
    static const com::ClassInfo info{QUuid(QString::fromUtf16(fieldid::kClsid)), QString::fromUtf16(fieldid::kProgId),
                                     &reportFieldInterface(), &reportFieldEvents()};
    return info;
}

}  // namespace folhara
