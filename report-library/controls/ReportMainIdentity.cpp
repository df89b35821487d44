#include "ReportMainIdentity.h"

#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using com::VarType;

namespace {

constexpr uint16_t kReadWrite = com::PropertyGet | com::PropertyPut;
constexpr uint16_t kReadOnly = com::PropertyGet;
constexpr uint16_t kObjectRef = com::PropertyGet | com::PropertyPutRef;

com::ParamInfo byValue(const char* name, VarType type) { return {QString::fromLatin1(name), type, false, false}; }
com::ParamInfo byRef(const char* name, VarType type) { return {QString::fromLatin1(name), type, true, false}; }

com::MemberInfo method(DispId id, const char* name) { return {id, QString::fromLatin1(name), com::Method, {}, {}}; }

com::MemberInfo event(DispId id, const char* name, std::vector<com::ParamInfo> params)
{
    return {id, QString::fromLatin1(name), com::Method, std::move(params), VarType::Empty};
}

}  // namespace

const std::array<MainPropInfo, mainPropCount>& mainProperties()
{
    using P = MainProp;
    static const std::array<MainPropInfo, mainPropCount> table = {{
        {P::Pagina, u"Pagina", 0x68030017, VarType::Long, kReadWrite, u"Pagina", Variant(1)},
        {P::Divisao, u"Divisao", 0x68030016, VarType::Single, kReadWrite, u"Divisao", Variant::single(20)},
        {P::Regua, u"Regua", 0x68030015, VarType::Boolean, kReadWrite, u"Regua", Variant(false)},
        {P::Escala, u"Escala", 0x68030014, VarType::Integer, kReadWrite, u"Escala", Variant::integer(6)},
        {P::Orientacao, u"Orientacao", 0x68030013, VarType::Long, kReadWrite, u"Orientacao", Variant(1)},
        {P::MargemEsquerda, u"MargemEsquerda", 0x68030012, VarType::Double, kReadWrite, u"MargemEsquerda",
         Variant(0.0)},
        {P::MargemDireita, u"MargemDireita", 0x68030011, VarType::Double, kReadWrite, u"MargemDireita", Variant(0.0)},
        {P::MargemSuperior, u"MargemSuperior", 0x68030010, VarType::Double, kReadWrite, u"MargemSuperior",
         Variant(0.0)},
        {P::MargemInferior, u"MargemInferior", 0x6803000F, VarType::Double, kReadWrite, u"MargemInferior",
         Variant(0.0)},
        {P::Titulo, u"Titulo", 0x6803000E, VarType::String, kReadWrite, u"Titulo", Variant(QString())},
        {P::Copias, u"Copias", 0x6803000D, VarType::Integer, kReadWrite, u"Copias", Variant::integer(1)},
        // The key has kept its old spelling.
        {P::UsarPapelAtual, u"UsarPapelAtual", 0x6803000C, VarType::Boolean, kReadWrite, u"UserPapelAtual",
         Variant(true)},
        {P::LarguraPapel, u"LarguraPapel", 0x6803000B, VarType::Double, kReadWrite, u"LarguraPapel", Variant(0.0)},
        {P::AlturaPapel, u"AlturaPapel", 0x6803000A, VarType::Double, kReadWrite, u"AlturaPapel", Variant(0.0)},
        {P::Recordset, u"Recordset", 0x68030009, VarType::Object, kObjectRef, nullptr, Variant()},
        {P::LarguraUtil, u"LarguraUtil", 0x68030008, VarType::Double, kReadOnly, nullptr, Variant()},
        {P::AlturaUtil, u"AlturaUtil", 0x68030007, VarType::Double, kReadOnly, nullptr, Variant()},
        {P::PaginaAtual, u"PaginaAtual", 0x68030006, VarType::Long, kReadOnly, nullptr, Variant()},
        {P::EmAndamento, u"EmAndamento", 0x68030005, VarType::Boolean, kReadOnly, nullptr, Variant()},
        {P::PaginaReal, u"PaginaReal", 0x68030004, VarType::Boolean, kReadWrite, u"PaginaReal", Variant(false)},
        {P::NomeImpressora, u"NomeImpressora", 0x68030003, VarType::String, kReadWrite, u"NomeImpressora",
         Variant(QString())},
        {P::NumeroColunas, u"NumeroColunas", 0x68030002, VarType::Byte, kReadWrite, u"NumeroColunas", Variant::byte(0)},
        {P::TipoColunas, u"TipoColunas", 0x68030001, VarType::Long, kReadWrite, u"TipoColunas", Variant(0)},
        {P::NumeroRegistros, u"NumeroRegistros", 0x68030000, VarType::Long, kReadWrite, u"NumeroRegistros", Variant(0)},
    }};
    return table;
}

const MainPropInfo& mainProperty(MainProp p) { return mainProperties()[size_t(p)]; }

const MainPropInfo* mainPropertyById(DispId id)
{
    for (const MainPropInfo& info : mainProperties())
        if (info.id == id) return &info;
    return nullptr;
}

const std::array<MainProp, 19>& mainBagOrder()
{
    using P = MainProp;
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
    static const com::TypeInfo info = [] {
        std::vector<com::MemberInfo> members;
        for (const MainPropInfo& p : mainProperties()) {
            if (p.prop == MainProp::PaginaReal) {
                members.push_back(method(mainid::Ativar, "Ativar"));
                members.push_back(method(mainid::MostraSecoes, "MostraSecoes"));
            }
            members.push_back({p.id, QString::fromUtf16(p.name), p.kinds, {}, p.type});
        }
        return com::TypeInfo(QStringLiteral("_ReportMain"), QUuid(QString::fromUtf16(mainid::kDispatchIid)),
                             std::move(members));
    }();
    return info;
}

const com::TypeInfo& reportMainEvents()
{
    using namespace mainevent;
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
    static const com::ClassInfo info{QUuid(QString::fromUtf16(mainid::kClsid)), QString::fromUtf16(mainid::kProgId),
                                     &reportMainInterface(), &reportMainEvents()};
    return info;
}

}  // namespace folhara
