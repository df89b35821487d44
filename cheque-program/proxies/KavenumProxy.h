// The money box `KavenumLib.Kavenum` as the program sees it: the members of its dispatch
// interface `_Kavenum` with the ids the library publishes, and a typed proxy over them:
//     KavenumProxy txtvalor(control(u"txtvalor"));
//     const Currency valor = txtvalor.Valor();
#pragma once

#include "LibraryProxy.h"

#include "com/Currency.h"
#include "com/StdFont.h"
#include "win/SystemColors.h"

#include <memory>

namespace cheques::proxies {

namespace kavenum {

// The proxy's own keys for the interface's members; kMembers maps each one to its dispatch id, so
// the order here has no tie to the ids.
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

// clang-format off
inline constexpr MemberContract kMembers[] = {
    row(Member::BackColor,     0x6803000B, u"BackColor",     kGetPut),
    row(Member::ForeColor,     0x6803000A, u"ForeColor",     kGetPut),
    row(Member::Enabled,       0x68030009, u"Enabled",       kGetPut),
    row(Member::Font,          -512,       u"Font",          kGetPutRef),
    row(Member::Valor,         0x68030008, u"Valor",         kGetPut),
    row(Member::Mascara,       0x68030007, u"Mascara",       kGetPut),
    row(Member::Inteiro_Sing,  0x68030006, u"Inteiro_Sing",  kGetPut),
    row(Member::Inteiro_Plur,  0x68030005, u"Inteiro_Plur",  kGetPut),
    row(Member::Decimais_Sing, 0x68030004, u"Decimais_Sing", kGetPut),
    row(Member::Decimais_Plur, 0x68030003, u"Decimais_Plur", kGetPut),
    row(Member::StrTran,       0x6003001C, u"StrTran",       kMethod),
    row(Member::AT,            0x6003001D, u"AT",            kMethod),
    row(Member::Sobre,         -552,       u"Sobre",         kMethod),
    row(Member::Extenso,       0x68030002, u"Extenso",       kGetPut),
    row(Member::ExtensoN,      0x6003001E, u"ExtensoN",      kMethod),
    row(Member::Appearance,    0x68030001, u"Appearance",    kGet),
    row(Member::CasasDec,      0x68030000, u"CasasDec",      kGetPut),
};
// clang-format on

inline constexpr ClassContract kClass{u"KavenumLib.Kavenum", u"{238A42D2-1BE6-47A6-9CFE-68699A39E3AC}", u"_Kavenum",
                                      u"{71A3AEED-B9A5-4AF7-B583-F2143DCC5CA6}", kMembers};

}  // namespace kavenum

// Appearance, StrTran and AT have table rows but no typed accessor; they are still reachable by id
// through the base and by name through name().
class KavenumProxy : public ProxyOf<kavenum::Member, kavenum::kClass> {
public:
    using Member = kavenum::Member;
    // Fails with the base's errors when the control has no object or its object is not a _Kavenum.
    explicit KavenumProxy(const talvex::forms::Control& control) : ProxyOf(control) {}
    explicit KavenumProxy(talvex::com::ObjectRef object) : ProxyOf(std::move(object)) {}

    talvex::com::Currency Valor() const { return get(Member::Valor).toCurrency(); }
    void setValor(talvex::com::Currency valor) const { put(Member::Valor, valor); }
    bool Enabled() const { return get(Member::Enabled).toBool(); }
    void setEnabled(bool enabled) const { put(Member::Enabled, enabled); }
    // The setter wraps the value with Variant::integer, as the other 16-bit members here do,
    // instead of passing the int16_t to put directly.
    int16_t CasasDec() const { return get(Member::CasasDec).toInteger(); }
    void setCasasDec(int16_t casas) const { put(Member::CasasDec, talvex::com::Variant::integer(casas)); }
    // Mascara and Extenso are marked get-and-put in the table, but only reading is offered.
    QString Mascara() const { return get(Member::Mascara).toString(); }
    QString Extenso() const { return get(Member::Extenso).toString(); }
    talvex::win::OleColor BackColor() const
    {
        // Colours travel as a long; the getter casts that long to OleColor and the setter casts
        // back to int32_t.
        return static_cast<talvex::win::OleColor>(get(Member::BackColor).toLong());
    }
    void setBackColor(talvex::win::OleColor c) const { put(Member::BackColor, static_cast<int32_t>(c)); }
    talvex::win::OleColor ForeColor() const
    {
        return static_cast<talvex::win::OleColor>(get(Member::ForeColor).toLong());
    }
    void setForeColor(talvex::win::OleColor c) const { put(Member::ForeColor, static_cast<int32_t>(c)); }
    // Font's row allows put-by-reference, so setFont hands the font object over with putRef and
    // not a value put.
    std::shared_ptr<talvex::com::StdFont> Font() const { return talvex::com::fontOf(get(Member::Font)); }
    void setFont(std::shared_ptr<talvex::com::StdFont> font) const
    {
        putRef(Member::Font, talvex::com::ObjectRef(std::move(font)));
    }

    // The amount in words with this box's currency words; Empty for zero and out of range.
    talvex::com::Variant ExtensoN(const talvex::com::Variant& valor) const
    {
        // call takes a mutable span, so the single argument is copied into a local array rather
        // than passed as the const reference.
        talvex::com::Variant args[] = {valor};
        return call(Member::ExtensoN, args);
    }
    // Uses call's default empty argument list; whatever the member returns is dropped.
    void Sobre() const { call(Member::Sobre); }
};

}  // namespace cheques::proxies
