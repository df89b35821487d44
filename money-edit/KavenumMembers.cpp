// The money box's members as its member table declares them: the get, put and call side of
// each, the dispatch map bound from the table, and the saved properties written and read in
// the table's order with its defaults.
#include "Kavenum.h"
#include "KavenumIdentity.h"
#include "TextTools.h"
#include "frmAbout.h"

#include "com/RuntimeError.h"

#include <QWidget>

namespace kavenum {

using namespace talvex::com;
using talvex::win::OleColor;

// ---- members ---------------------------------------------------------------------------------

OleColor Kavenum::BackColor() const { return text1_->BackColor(); }

void Kavenum::setBackColor(OleColor color)
{
    text1_->setBackColor(color);
    PropertyChanged(memberName(Member::BackColor));
}

OleColor Kavenum::ForeColor() const { return text1_->ForeColor(); }

void Kavenum::setForeColor(OleColor color)
{
    text1_->setForeColor(color);
    PropertyChanged(memberName(Member::ForeColor));
}

bool Kavenum::Enabled() const { return text1_->Enabled(); }

void Kavenum::setEnabled(bool enabled)
{
    text1_->setEnabled(enabled);
    PropertyChanged(memberName(Member::Enabled));
}

std::shared_ptr<StdFont> Kavenum::Font() const { return text1_->Font(); }

void Kavenum::setFont(std::shared_ptr<StdFont> font)
{
    // A null font raises the invalid-value error before the inner box changes or any notice goes
    // out.
    if (!font) raise(err::InvalidPropertyValue);
    text1_->setFont(std::move(font));
    PropertyChanged(memberName(Member::Font));
}

int16_t Kavenum::Appearance() const { return text1_->Appearance(); }

Variant Kavenum::Sobre()
{
    // The dialog's parent is the top window of the control's widget when there is one, otherwise
    // none. exec() blocks until the dialog closes.
    frmAbout about(widget() ? widget()->window() : nullptr);
    about.exec();
    return {};
}

// Spells out the given value with the current currency words, not the stored amount.
Variant Kavenum::ExtensoN(const Variant& nValor) const { return extensoN(nValor, core_.words()); }

namespace {

// Maps the four word members to the core's Word. Any other member falls to InteiroSing, so only
// those four may be passed.
KavenumCore::Word wordOf(Member m)
{
    switch (m) {
    case Member::Inteiro_Plur: return KavenumCore::Word::InteiroPlur;
    case Member::Decimais_Sing: return KavenumCore::Word::DecimaisSing;
    case Member::Decimais_Plur: return KavenumCore::Word::DecimaisPlur;
    default: return KavenumCore::Word::InteiroSing;
    }
}

}  // namespace

// Reads can change state: core_.word() recomputes Extenso before answering. Method rows break out
// of the switch and end in the not-supported error.
Variant Kavenum::property(Member m)
{
    switch (m) {
    case Member::BackColor: return Variant(static_cast<int32_t>(BackColor()));
    case Member::ForeColor: return Variant(static_cast<int32_t>(ForeColor()));
    case Member::Enabled: return Variant(Enabled());
    case Member::Font: return Variant(ObjectRef(Font()));
    case Member::Valor: return Variant(Valor());
    case Member::Mascara: return Variant(core_.mascara());
    case Member::Inteiro_Sing:
    case Member::Inteiro_Plur:
    case Member::Decimais_Sing:
    case Member::Decimais_Plur: return Variant(core_.word(wordOf(m)));
    case Member::Extenso: return Variant(core_.extenso());
    case Member::Appearance: return Variant::integer(Appearance());
    case Member::CasasDec: return Variant::integer(core_.casasDec());
    case Member::StrTran:
    case Member::AT:
    case Member::Sobre:
    case Member::ExtensoN: break;
    }
    raiseNotSupported();
}

// Each Variant is converted before its setter runs. Appearance is read-only and, like the methods,
// ends in the not-supported error.
void Kavenum::setProperty(Member m, const Variant& v)
{
    switch (m) {
    case Member::BackColor: setBackColor(static_cast<OleColor>(v.toLong())); return;
    case Member::ForeColor: setForeColor(static_cast<OleColor>(v.toLong())); return;
    case Member::Enabled: setEnabled(v.toBool()); return;
    case Member::Font: setFont(fontOf(v)); return;
    case Member::Valor: setValor(v.toCurrency()); return;
    case Member::Mascara: core_.setMascara(v.toString()); return;
    case Member::Inteiro_Sing:
    case Member::Inteiro_Plur:
    case Member::Decimais_Sing:
    case Member::Decimais_Plur: core_.setWord(wordOf(m), v.toString()); return;
    case Member::Extenso: core_.setExtenso(v.toString()); return;
    // A negative count makes the core raise error 5, so nothing is stored.
    case Member::CasasDec: core_.setCasasDec(v.toInteger()); return;
    case Member::Appearance:
    case Member::StrTran:
    case Member::AT:
    case Member::Sobre:
    case Member::ExtensoN: break;
    }
    raiseNotSupported();
}

// The dispatch map has already checked the argument count against the row, so a[0] to a[2] stay in
// range for each method here.
Variant Kavenum::callMethod(Member m, std::span<Variant> a)
{
    switch (m) {
    case Member::StrTran: return Variant(strTran(a[0].toString(), a[1].toString(), a[2].toString()));
    case Member::AT: return Variant::integer(at(a[0].toString(), a[1].toString()));
    case Member::Sobre: return Sobre();
    case Member::ExtensoN: return ExtensoN(a[0]);
    default: raiseNotSupported();
    }
}

// ---- dispatch --------------------------------------------------------------------------------

const TypeInfo& Kavenum::typeInfo() const { return kavenumInterface(); }

Variant Kavenum::invoke(DispId member, InvokeKind kind, std::span<Variant> args)
{
    // Each row of the member table binds its id to the side its kinds declare; a method takes
    // exactly the arguments the row lists.
    static const DispatchMap<Kavenum> map = [] {
        DispatchMap<Kavenum> m;
        // The map is built once, on the first invoke. A method row binds a call handler. Every
        // other row binds a getter, plus a put only when it has PropertyPut. A PropertyPutRef row
        // such as Font also gets a by-reference put through the same setProperty.
        for (const MemberRow& s : kMembers) {
            const auto which = static_cast<Member>(s.member);
            if (s.kinds & Method) {
                const size_t count = static_cast<size_t>(s.paramCount());
                m.method(s.id, [which, count](Kavenum& k, std::span<Variant> a) {
                    // A count that differs from the row's parameter list raises the
                    // wrong-argument-count error before callMethod indexes the arguments.
                    if (a.size() != count) raiseWrongArgumentCount();
                    return k.callMethod(which, a);
                });
                continue;
            }
            // Left empty for get-only rows such as Appearance, so the map binds no put side for
            // them.
            std::function<void(Kavenum&, const Variant&)> put;
            if (s.kinds & PropertyPut) put = [which](Kavenum& k, const Variant& v) { k.setProperty(which, v); };
            m.property(
                s.id, [which](Kavenum& k) { return k.property(which); }, put);
            if (s.kinds & PropertyPutRef)
                m.propertyRef(s.id, [which](Kavenum& k, const Variant& v) { k.setProperty(which, v); });
        }
        return m;
    }();
    return map.invoke(*this, member, kind, args);
}

// ---- saved properties ------------------------------------------------------------------------

Variant Kavenum::savedValue(Member m)
{
    switch (m) {
    // Saving reads raw state: Valor takes the stored amount directly, and the words come from
    // words() rather than word(), so writing the bag does not recompute Extenso.
    case Member::Valor: return Variant(core_.amount());
    case Member::Inteiro_Sing: return Variant(core_.words().inteiroSing);
    case Member::Inteiro_Plur: return Variant(core_.words().inteiroPlur);
    case Member::Decimais_Sing: return Variant(core_.words().decimaisSing);
    case Member::Decimais_Plur: return Variant(core_.words().decimaisPlur);
    default: return property(m);  // no other saved member refreshes anything when read
    }
}

// Every other row's default comes from the table's initial value, the same value that decides
// whether a write is stored.
Variant Kavenum::savedDefault(const MemberRow& s) const
{
    // The font's default is the container's.
    return static_cast<Member>(s.member) == Member::Font ? Variant(ObjectRef(Ambient().Font())) : s.initial.toVariant();
}

void Kavenum::UserControl_ReadProperties(const PropertyBag& bag)
{
    std::array<Variant, kMemberCount> saved;
    // Each keyed row is read with its default, so a missing key yields that default. Unkeyed slots
    // stay empty and are never read below.
    for (const MemberRow& s : kMembers)
        if (s.key) saved[static_cast<size_t>(s.member)] = bag.read(QStringView(s.key), savedDefault(s));
    const auto read = [&saved](Member m) -> const Variant& { return saved[static_cast<size_t>(m)]; };

    // Straight into the state: no notices and no refresh, except the font through its write.
    text1_->setBackColor(static_cast<OleColor>(read(Member::BackColor).toLong()));
    text1_->setForeColor(static_cast<OleColor>(read(Member::ForeColor).toLong()));
    text1_->setEnabled(read(Member::Enabled).toBool());
    // Only the font goes through its write, which raises a notice. A saved value that gives no
    // font is skipped, and the current font stays.
    if (auto font = fontOf(read(Member::Font))) setFont(font);
    CurrencyWords words;
    words.inteiroSing = read(Member::Inteiro_Sing).toString();
    words.inteiroPlur = read(Member::Inteiro_Plur).toString();
    words.decimaisSing = read(Member::Decimais_Sing).toString();
    words.decimaisPlur = read(Member::Decimais_Plur).toString();
    int16_t casasDec = read(Member::CasasDec).toInteger();
    // A negative count could never have been assigned; a bag holding one gets the default.
    if (casasDec < 0) casasDec = kTable.initial(Member::CasasDec).toInteger();
    // By this point casasDec is never negative. A bag holding -1, for example, arrives here as the
    // table's 2.
    core_.restore(read(Member::Valor).toCurrency(), casasDec, read(Member::Mascara).toString(),
                  read(Member::Extenso).toString(), words);
}

// Writes every keyed row in table order, the same order ReadProperties reads and bagKeys lists.
// Each value goes with its default, so a value equal to it is left out.
void Kavenum::UserControl_WriteProperties(PropertyBag& bag)
{
    for (const MemberRow& s : kMembers)
        if (s.key) bag.write(s.keyText(), savedValue(static_cast<Member>(s.member)), savedDefault(s));
}

}  // namespace kavenum
