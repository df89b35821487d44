/*
 * Builds the report control's identity for the component model from one constant row table. Each
 * property row carries its enum value, name, dispatch id, access, type, bag key and initial value,
 * while the two method rows carry only a name and an id. `mainTable` wraps the rows for lookup by
 * property, and `reportMainInterface` derives the dispatch interface from the same rows, so a new
 * property is added by adding one row. The event interface is listed by hand, and
 * `reportMainClass` joins the class id, prog-id and both interfaces. A static_assert rejects a
 * repeated dispatch id at compile time.
 */
#include "ReportMainIdentity.h"

#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::VarType;

namespace {

using V = com::TableValue;
using com::kGet;
using com::kGetPut;
using com::kGetPutRef;

// `byValue` and `byRef` differ only in the third field of the parameter info, which marks the
// argument as passed by reference; the fourth field is false for both.
com::ParamInfo byValue(const char* name, VarType type) { return {QString::fromLatin1(name), type, false, false}; }
com::ParamInfo byRef(const char* name, VarType type) { return {QString::fromLatin1(name), type, true, false}; }

// Every event is described as a method whose result type is Empty, so a handler returns nothing
// and answers only through its by-reference arguments.
com::MemberInfo event(DispId id, const char* name, std::vector<com::ParamInfo> params)
{
    return {id, QString::fromLatin1(name), com::Method, std::move(params), VarType::Empty};
}

// clang-format off
constexpr com::MemberRow kMainRows[] = {
    {MainProp::Pagina,          u"Pagina",          0x68030017, kGetPut,    VarType::Long,    u"Pagina",          V::longValue(1)},
    {MainProp::Divisao,         u"Divisao",         0x68030016, kGetPut,    VarType::Single,  u"Divisao",         V::single(20)},
    {MainProp::Regua,           u"Regua",           0x68030015, kGetPut,    VarType::Boolean, u"Regua",           V::boolean(false)},
    {MainProp::Escala,          u"Escala",          0x68030014, kGetPut,    VarType::Integer, u"Escala",          V::integer(6)},
    {MainProp::Orientacao,      u"Orientacao",      0x68030013, kGetPut,    VarType::Long,    u"Orientacao",      V::longValue(1)},
    {MainProp::MargemEsquerda,  u"MargemEsquerda",  0x68030012, kGetPut,    VarType::Double,  u"MargemEsquerda",  V::dbl(0)},
    {MainProp::MargemDireita,   u"MargemDireita",   0x68030011, kGetPut,    VarType::Double,  u"MargemDireita",   V::dbl(0)},
    {MainProp::MargemSuperior,  u"MargemSuperior",  0x68030010, kGetPut,    VarType::Double,  u"MargemSuperior",  V::dbl(0)},
    {MainProp::MargemInferior,  u"MargemInferior",  0x6803000F, kGetPut,    VarType::Double,  u"MargemInferior",  V::dbl(0)},
    {MainProp::Titulo,          u"Titulo",          0x6803000E, kGetPut,    VarType::String,  u"Titulo",          V::text(u"")},
    {MainProp::Copias,          u"Copias",          0x6803000D, kGetPut,    VarType::Integer, u"Copias",          V::integer(1)},
    // The key has kept its old spelling.
    {MainProp::UsarPapelAtual,  u"UsarPapelAtual",  0x6803000C, kGetPut,    VarType::Boolean, u"UserPapelAtual",  V::boolean(true)},
    {MainProp::LarguraPapel,    u"LarguraPapel",    0x6803000B, kGetPut,    VarType::Double,  u"LarguraPapel",    V::dbl(0)},
    {MainProp::AlturaPapel,     u"AlturaPapel",     0x6803000A, kGetPut,    VarType::Double,  u"AlturaPapel",     V::dbl(0)},
    {MainProp::Recordset,       u"Recordset",       0x68030009, kGetPutRef, VarType::Object},
    {MainProp::LarguraUtil,     u"LarguraUtil",     0x68030008, kGet,       VarType::Double},
    {MainProp::AlturaUtil,      u"AlturaUtil",      0x68030007, kGet,       VarType::Double},
    {MainProp::PaginaAtual,     u"PaginaAtual",     0x68030006, kGet,       VarType::Long},
    {MainProp::EmAndamento,     u"EmAndamento",     0x68030005, kGet,       VarType::Boolean},
    {u"Ativar",                 mainid::Ativar},
    {u"MostraSecoes",           mainid::MostraSecoes},
    {MainProp::PaginaReal,      u"PaginaReal",      0x68030004, kGetPut,    VarType::Boolean, u"PaginaReal",      V::boolean(false)},
    {MainProp::NomeImpressora,  u"NomeImpressora",  0x68030003, kGetPut,    VarType::String,  u"NomeImpressora",  V::text(u"")},
    {MainProp::NumeroColunas,   u"NumeroColunas",   0x68030002, kGetPut,    VarType::Byte,    u"NumeroColunas",   V::byte(0)},
    {MainProp::TipoColunas,     u"TipoColunas",     0x68030001, kGetPut,    VarType::Long,    u"TipoColunas",     V::longValue(0)},
    {MainProp::NumeroRegistros, u"NumeroRegistros", 0x68030000, kGetPut,    VarType::Long,    u"NumeroRegistros", V::longValue(0)},
};
// clang-format on

static_assert(com::idsAreUnique(kMainRows));

}  // namespace

const com::MemberTable<MainProp>& mainTable()
{
    // Built at compile time from the rows; `mainProperty` looks rows up by `MainProp`, so the enum
    // must stay in the same order as the rows.
    static constexpr com::MemberTable<MainProp> table{kMainRows};
    return table;
}

const std::array<MainProp, 19>& mainBagOrder()
{
    using P = MainProp;
    // This is not interface order. Recordset and the four read-only members (LarguraUtil,
    // AlturaUtil, PaginaAtual, EmAndamento) are left out, which takes 24 properties down to 19,
    // and PaginaReal moves from before NomeImpressora to the end. Loading and saving both walk
    // this list, so changing it changes the order in which settings are written and read.
    static const std::array<MainProp, 19> order = {
        P::Pagina,         P::Divisao,        P::Regua,           P::Escala,         P::Orientacao,
        P::MargemEsquerda, P::MargemDireita,  P::MargemSuperior,  P::MargemInferior, P::Titulo,
        P::Copias,         P::UsarPapelAtual, P::LarguraPapel,    P::AlturaPapel,    P::NomeImpressora,
        P::NumeroColunas,  P::TipoColunas,    P::NumeroRegistros, P::PaginaReal,
    };
    return order;
}

const com::TypeInfo& reportMainInterface()
{
    // A function-local static, built on the first call and then shared; C++ makes that first
    // construction happen once even when several threads call at the same time.
    static const com::TypeInfo info = com::typeInfoOf(QStringLiteral("_ReportMain"), mainid::kDispatchIid, kMainRows);
    return info;
}

const com::TypeInfo& reportMainEvents()
{
    using namespace mainevent;
    // The events are listed in the order of their `mainevent` ids, 1 to 9. Hosts bind their
    // handlers by these ids and argument lists, so changing one changes the event contract.
    static const com::TypeInfo info(
        QStringLiteral("__ReportMain"), QUuid(QString::fromUtf16(mainid::kEventsIid)),
        {
            event(IniciarRelatorio, "IniciarRelatorio",
                  {byValue("Impressora", VarType::Boolean), byRef("Cancelar", VarType::Boolean)}),
            event(Continua, "Continua", {byRef("Cancelar", VarType::Boolean)}),
            event(ImprimiuRegistro, "ImprimiuRegistro", {byRef("Cancelar", VarType::Boolean)}),
            event(FormulaGrupo, "FormulaGrupo", {byValue("Ordem", VarType::Byte), byRef("Valor", VarType::Variant)}),
            event(FormulaCampo, "FormulaCampo", {byValue("Campo", VarType::String), byRef("Valor", VarType::Variant)}),
            event(IniciarGrupo, "IniciarGrupo", {byValue("Ordem", VarType::Byte)}),
            event(ValidarRegistro, "ValidarRegistro",
                  {byRef("Invalido", VarType::Boolean), byRef("Cancelar", VarType::Boolean)}),
            event(Erro, "Erro", {byValue("Numero", VarType::Long)}),
            event(FormatarControle, "FormatarControle",
                  {byRef("Controle", VarType::Object), byValue("Valor", VarType::String)}),
        });
    return info;
}

const com::ClassInfo& reportMainClass()
{
    // Holds pointers to the two interface statics, which live until the program ends, so the
    // pointers stay valid as long as this object does.
    static const com::ClassInfo info{QUuid(QString::fromUtf16(mainid::kClsid)), QString::fromUtf16(mainid::kProgId),
                                     &reportMainInterface(), &reportMainEvents()};
    return info;
}

}  // namespace folhara
