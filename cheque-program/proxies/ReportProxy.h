// The report controls `Folhara.ReportMain` and `Folhara.ReportField` as the program sees them:
// the members of their dispatch interfaces `_ReportMain` and `_ReportField` that the report
// form uses, with the ids the report library publishes, and their typed proxies:
//     ReportMainProxy relatorio(control(u"Relatorio"));
//     relatorio.setTitulo(titulo);
//     relatorio.Ativar();
#pragma once

#include "LibraryProxy.h"

namespace cheques::proxies {

namespace reportmain {

enum class Member : int { Titulo, Recordset, PaginaAtual, EmAndamento, Ativar };

// clang-format off
inline constexpr MemberContract kMembers[] = {
    row(Member::Titulo,      0x6803000E, u"Titulo",      kGetPut),
    row(Member::Recordset,   0x68030009, u"Recordset",   kGetPutRef),
    row(Member::PaginaAtual, 0x68030006, u"PaginaAtual", kGet),
    row(Member::EmAndamento, 0x68030005, u"EmAndamento", kGet),
    row(Member::Ativar,      0x60030020, u"Ativar",      kMethod),
};
// clang-format on

// The events the report form answers, by their ids in `__ReportMain` (the form binds them by
// name; the ids serve whoever listens to the control beside it).
struct EventContract {
    DispId id;
    const char16_t* name;
};
inline constexpr EventContract kImprimiuRegistro{3, u"ImprimiuRegistro"};
inline constexpr EventContract kFormulaCampo{5, u"FormulaCampo"};
inline constexpr EventContract kErro{8, u"Erro"};
inline constexpr EventContract kEvents[] = {kImprimiuRegistro, kFormulaCampo, kErro};

inline constexpr ClassContract kClass{u"Folhara.ReportMain", u"{5B0C7E21-3F4A-4D8B-9E61-2A7D4C1F0B31}", u"_ReportMain",
                                      u"{5B0C7E22-3F4A-4D8B-9E61-2A7D4C1F0B31}", kMembers};

}  // namespace reportmain

class ReportMainProxy : public ProxyOf<reportmain::Member, reportmain::kClass> {
public:
    using Member = reportmain::Member;
    explicit ReportMainProxy(const talvex::forms::Control& control) : ProxyOf(control) {}
    explicit ReportMainProxy(talvex::com::ObjectRef object) : ProxyOf(std::move(object)) {}

    QString Titulo() const { return get(Member::Titulo).toString(); }
    void setTitulo(const QString& titulo) const { put(Member::Titulo, titulo); }
    talvex::com::ObjectRef Recordset() const
    {
        const talvex::com::Variant v = get(Member::Recordset);
        return v.isObject() ? v.toObject() : nullptr;
    }
    void setRecordset(talvex::com::ObjectRef recordset) const { putRef(Member::Recordset, std::move(recordset)); }
    int32_t PaginaAtual() const { return get(Member::PaginaAtual).toLong(); }
    bool EmAndamento() const { return get(Member::EmAndamento).toBool(); }
    // Runs the report; returns when it was printed, saved or closed, or ended through Erro.
    void Ativar() const { call(Member::Ativar); }
};

namespace reportfield {

enum class Member : int { Caption, Campo };

// clang-format off
inline constexpr MemberContract kMembers[] = {
    row(Member::Caption, -518,       u"Caption", kGetPut),
    row(Member::Campo,   0x68030008, u"Campo",   kGetPut),
};
// clang-format on

inline constexpr ClassContract kClass{u"Folhara.ReportField", u"{5B0C7E41-3F4A-4D8B-9E61-2A7D4C1F0B31}",
                                      u"_ReportField", u"{5B0C7E42-3F4A-4D8B-9E61-2A7D4C1F0B31}", kMembers};

}  // namespace reportfield

class ReportFieldProxy : public ProxyOf<reportfield::Member, reportfield::kClass> {
public:
    using Member = reportfield::Member;
    explicit ReportFieldProxy(const talvex::forms::Control& control) : ProxyOf(control) {}
    explicit ReportFieldProxy(talvex::com::ObjectRef object) : ProxyOf(std::move(object)) {}

    QString Caption() const { return get(Member::Caption).toString(); }
    void setCaption(const QString& caption) const { put(Member::Caption, caption); }
    QString Campo() const { return get(Member::Campo).toString(); }
};

}  // namespace cheques::proxies
