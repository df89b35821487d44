/*
 * Holds the field's member rows once and derives from them the dispatch table, the interface type
 * information and the order of the saved keys. The class information joins that interface and an
 * empty event interface under the field's class id and prog-id. Each accessor builds its object as
 * a function-local static on its first call and returns it by reference.
 */
#include "ReportFieldIdentity.h"

#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::VarType;

namespace {

using V = com::TableValue;
using com::kGetPut;
using com::kGetPutRef;

// clang-format off
constexpr com::MemberRow kFieldRows[] = {
    {FieldProp::Linhas,           u"Linhas",           0x68030009,            kGetPut,    VarType::Byte,    u"Linhas",           V::byte(1)},
    {FieldProp::Font,             u"Font",             com::dispid::Font,     kGetPutRef, com::kFont,  u"Font"},
    {FieldProp::ForeColor,        u"ForeColor",        com::dispid::ForeColor, kGetPut,   com::kColour,    u"ForeColor",        V::longValue(0)},
    {FieldProp::Campo,            u"Campo",            0x68030008,            kGetPut,    VarType::String,  u"Campo",            V::text(u"")},
    {FieldProp::Formato,          u"Formato",          0x68030007,            kGetPut,    VarType::String,  u"Formato",          V::text(u"")},
    {FieldProp::TipoCampo,        u"TipoCampo",        0x68030006,            kGetPut,    VarType::Long,    u"TipoCampo",        V::longValue(0)},
    {FieldProp::Caption,          u"Caption",          com::dispid::Caption,  kGetPut,    VarType::String,  u"Caption"},
    {FieldProp::Alignment,        u"Alignment",        0x68030005,            kGetPut,    VarType::Long,    u"Alignment",        V::longValue(0)},
    {FieldProp::WordWrap,         u"WordWrap",         0x68030004,            kGetPut,    VarType::Boolean, u"WordWrap",         V::boolean(false)},
    {FieldProp::Formula,          u"Formula",          0x68030003,            kGetPut,    VarType::Boolean, u"Formula",          V::boolean(false)},
    {FieldProp::MostrarSeRepetir, u"MostrarSeRepetir", 0x68030002,            kGetPut,    VarType::Boolean, u"MostrarSeRepetir", V::boolean(true)},
    {FieldProp::UltimoValor,      u"UltimoValor",      0x68030001,            kGetPut,    VarType::Variant, nullptr,             V::null()},
    {FieldProp::Mostrar,          u"Mostrar",          0x68030000,            kGetPut,    VarType::Boolean, u"Mostrar",          V::boolean(true)},
};
// clang-format on

static_assert(com::idsAreUnique(kFieldRows));

}  // namespace

// Built from the same rows as the interface type information, so dispatch and the interface list
// the same members with the same ids.
const com::MemberTable<FieldProp>& fieldTable()
{
    static constexpr com::MemberTable<FieldProp> table{kFieldRows};
    return table;
}

// UltimoValor is the one row without a bag key, so it is never saved or loaded. The other twelve
// appear here, the text settings first and Font and ForeColor last.
const std::array<FieldProp, 12>& fieldBagOrder()
{
    using P = FieldProp;
    static const std::array<FieldProp, 12> order = {
        P::Linhas,    P::Campo,    P::Formato,          P::Caption, P::TipoCampo, P::Formula,
        P::Alignment, P::WordWrap, P::MostrarSeRepetir, P::Mostrar, P::Font,      P::ForeColor,
    };
    return order;
}

// The sections are read as positive, negative, zero and Null, so the empty fourth section prints
// nothing for Null.
QString booleanPattern() { return QStringLiteral("\"Sim\";\"Sim\";\"Não\";"); }

// Used when TipoCampo is assigned: the field takes the preset's pattern, alignment and word wrap.
// Only tipoMemo turns word wrap on.
std::optional<FieldPreset> fieldPreset(int32_t tipoCampo)
{
    switch (tipoCampo) {
    case tipoTexto: return FieldPreset{QString(), 0, false};
    case tipoMoeda: return FieldPreset{QStringLiteral("Standard"), 1, false};
    case tipoData: return FieldPreset{QStringLiteral("Short Date"), 2, false};
    case tipoHora: return FieldPreset{QStringLiteral("hh:nn"), 2, false};
    // The negative section repeats the pattern, so a negative value prints without its minus sign.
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
    static const com::TypeInfo info =
        com::typeInfoOf(QStringLiteral("_ReportField"), fieldid::kDispatchIid, kFieldRows);
    return info;
}

const com::TypeInfo& reportFieldEvents()
{
    // An empty member list: the interface exists for the class information but declares nothing.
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
