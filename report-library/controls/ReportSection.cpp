// The band's properties, type rules and life.
#include "ReportSection.h"

#include "HostForm.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using talvex::com::ignoringErrors;

namespace {

constexpr int32_t kNewHeightTwips = 560;
constexpr int16_t kAlignTop = 1;

// Group bands and the unset type may occur any number of times on a form, so setTipo skips the
// uniqueness check for them and resets their Ordem to 1.
bool isGroupOrNone(int32_t tipo) { return tipo == secNone || tipo == secCabecalhoGrupo || tipo == secRodapeGrupo; }
// Types that cannot break before, or after, their band.
bool refusesBreakBefore(int32_t t) { return t == secTitulo || t == secCabecalho || t == secRodape || t == secSumario; }
// A band of one of these types keeps QuebraDepois false; setTipo clears it and setProperty ignores
// turning it on.
bool refusesBreakAfter(int32_t t) { return t == secCabecalho || t == secTotal || t == secRodape || t == secSumario; }

// The band's own controls: those of the host form whose container is this band.
class ContainedControls : public com::Object {
public:
    // The collection object is kept and refilled, so a reference taken from an earlier read sees
    // the latest list.
    void setItems(std::vector<ObjectRef> items) { items_ = std::move(items); }
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(QStringLiteral("Controls"), QUuid(),
                                        {{1, QStringLiteral("Count"), com::PropertyGet, {}, com::VarType::Long},
                                         {0,
                                          QStringLiteral("Item"),
                                          com::PropertyGet,
                                          {{QStringLiteral("Index"), com::VarType::Variant}},
                                          com::VarType::Object}});
        return info;
    }
    Variant invoke(DispId id, com::InvokeKind, std::span<Variant> args) override
    {
        // Count has dispatch id 1; Item has id 0, so it is the collection's default member.
        if (id == 1) return Variant(int32_t(items_.size()));
        if (id != 0) com::raise(com::err::NotSupported);
        if (args.size() != 1) com::raise(com::err::WrongArgumentCount);
        const int32_t i = args[0].toLong();
        // Indexes are zero-based: with three controls, 0 to 2 are valid and 3 raises
        // SubscriptOutOfRange.
        if (i < 0 || size_t(i) >= items_.size()) com::raise(com::err::SubscriptOutOfRange);
        return Variant(items_[size_t(i)]);
    }

private:
    std::vector<ObjectRef> items_;
};

}  // namespace

ReportSection::ReportSection() : talvex::uc::UserControl(&reportSectionEvents()) {}

ReportSection::~ReportSection() = default;

Variant ReportSection::property(SectionProp p) const
{
    switch (p) {
    case SectionProp::Tipo: return Variant(tipo_);
    case SectionProp::Mostrar: return Variant(mostrar_);
    case SectionProp::QuebraAntes: return Variant(quebraAntes_);
    case SectionProp::QuebraDepois: return Variant(quebraDepois_);
    case SectionProp::Ordem: return Variant::byte(ordem_);
    default: com::raise(com::err::NotSupported);
    }
}

void ReportSection::setProperty(SectionProp p, const Variant& v)
{
    switch (p) {
    case SectionProp::Tipo: setTipo(v.toLong()); return;
    case SectionProp::Mostrar:
        mostrar_ = v.toBool();
        Desenha();
        return;
    case SectionProp::QuebraAntes: {
        const bool on = v.toBool();
        // Turning the break off is always accepted; turning it on is silently ignored for a type
        // in refusesBreakBefore.
        if (!on || !refusesBreakBefore(tipo_)) quebraAntes_ = on;
        return;
    }
    case SectionProp::QuebraDepois: {
        const bool on = v.toBool();
        if (!on || !refusesBreakAfter(tipo_)) quebraDepois_ = on;
        return;
    }
    case SectionProp::Ordem: {
        const uint8_t ordem = v.toByte();
        // Ordem is kept only at design time and only on group bands; elsewhere the write is
        // dropped. A value of 0 is stored as 1.
        if (Ambient().UserMode() || (tipo_ != secCabecalhoGrupo && tipo_ != secRodapeGrupo)) return;
        ordem_ = ordem == 0 ? 1 : ordem;
        Desenha();
        return;
    }
    case SectionProp::RelMain: {
        const ObjectRef object = v.isObject() ? v.toObject() : nullptr;
        // Anything that is not a ReportMain object, a non-object value included, clears the
        // reference.
        relMain_ = typeNameOf(object) == QStringLiteral("ReportMain") ? object : nullptr;
        return;
    }
    case SectionProp::Controls: com::raise(com::err::NotSupported);
    }
}

Variant ReportSection::invoke(DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    if (id == sectionid::Refresh) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        RefreshBand();
        return {};
    }
    // The controls the band holds are gathered when asked for.
    if (id == sectionProperty(SectionProp::Controls).id && (kind == com::PropertyGet || kind == com::Method)) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        return Variant(containedControls());
    }
    return com::invokeProperty(sectionTable(), *this, id, kind, args);
}

// Whether a band of the host form, this one included, already has the type.
bool ReportSection::typeTaken(int32_t tipo) const
{
    // Asking for the band's own current type counts as taken, so reassigning the same unique type
    // changes nothing.
    if (tipo_ == tipo) return true;
    const auto controls = hostControlsOf(*this);
    const int count = controls->count();
    for (int i = 0; i < count; ++i) {
        const ObjectRef control = controls->item(i);
        // Only ReportSection controls are compared; the first one whose Tipo matches ends the
        // search.
        if (typeNameOf(control) == QStringLiteral("ReportSection") && control->get(u"Tipo").toLong() == tipo)
            return true;
    }
    return false;
}

void ReportSection::setTipo(int32_t tipo)
{
    // The check runs before anything changes, so a refused unique type leaves Tipo, Ordem and the
    // breaks as they were.
    if (!isGroupOrNone(tipo) && typeTaken(tipo)) return;
    if (isGroupOrNone(tipo)) {
        ordem_ = 1;
        PropertyChanged(QStringLiteral("Ordem"));
    }
    // tipo_ is set before the break rules run, and each cleared break is announced so the property
    // browser shows the new value.
    tipo_ = tipo;
    if (refusesBreakBefore(tipo)) {
        quebraAntes_ = false;
        PropertyChanged(QStringLiteral("QuebraAntes"));
    }
    if (refusesBreakAfter(tipo)) {
        quebraDepois_ = false;
        PropertyChanged(QStringLiteral("QuebraDepois"));
    }
    Desenha();
}

void ReportSection::LocalizaMain()
{
    // Cleared first, so a form without a ReportMain leaves the band without one and the design
    // view shows it as disabled.
    relMain_ = nullptr;
    const auto controls = hostControlsOf(*this);
    const int count = controls->count();
    for (int i = 0; i < count; ++i) {
        const ObjectRef control = controls->item(i);
        if (typeNameOf(control) == QStringLiteral("ReportMain")) {
            relMain_ = control;
            // The band draws in the report control's unit, taken from its Escala property; only
            // the first ReportMain found counts.
            setScaleMode(relMain_->get(u"Escala").toInteger());
            return;
        }
    }
}

void ReportSection::RefreshBand()
{
    // With no report control known the unit stays as it was; the view is redrawn either way.
    if (relMain_) setScaleMode(relMain_->get(u"Escala").toInteger());
    Desenha();
}

ObjectRef ReportSection::containedControls()
{
    std::vector<ObjectRef> items;
    // A band's children name the band's extender as their Container, so that object is what they
    // are compared with; with no extender the collection comes back empty.
    const ObjectRef self = Extender();
    if (self) {
        const auto controls = hostControlsOf(*this);
        const int count = controls->count();
        for (int i = 0; i < count; ++i) {
            const ObjectRef control = controls->item(i);
            ObjectRef container;
            // A control whose Container cannot be read keeps a null container and is left out.
            ignoringErrors([&] { container = control->get(u"Container").toObject(); });
            if (container == self) items.push_back(control);
        }
    }
    if (!controls_) controls_ = std::make_shared<ContainedControls>();
    static_cast<ContainedControls&>(*controls_).setItems(std::move(items));
    return controls_;
}

// ---- life ----------------------------------------------------------------------------------

void ReportSection::UserControl_InitProperties()
{
    ignoringErrors([&] {
        // New bands dock to the top of the form; a host that refuses Align leaves the band where
        // it is.
        if (const ObjectRef extender = Extender()) extender->put(u"Align", Variant::integer(kAlignTop));
    });
    tipo_ = kNewBandTipo;
    mostrar_ = true;
    quebraAntes_ = false;
    quebraDepois_ = false;
    ordem_ = 0;
    // Looking for the report control may fail on a form that is still being built; the band then
    // starts without one.
    ignoringErrors([&] { LocalizaMain(); });
    setHeight(kNewHeightTwips);
}

void ReportSection::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    for (SectionProp p : sectionBagOrder()) {
        const com::MemberRow& info = sectionProperty(p);
        // Each key is read on its own, so a key that fails to read leaves only that field at its
        // earlier value; a missing key reads as the table's initial value.
        ignoringErrors([&] {
            const Variant v = bag.read(info.key, info.initial.toVariant());
            switch (p) {
            case SectionProp::Tipo: tipo_ = v.toLong(); break;
            case SectionProp::Mostrar: mostrar_ = v.toBool(); break;
            case SectionProp::QuebraAntes: quebraAntes_ = v.toBool(); break;
            case SectionProp::QuebraDepois: quebraDepois_ = v.toBool(); break;
            case SectionProp::Ordem: ordem_ = v.toByte(); break;
            default: break;
            }
        });
    }
}

void ReportSection::UserControl_WriteProperties(com::PropertyBag& bag)
{
    for (SectionProp p : sectionBagOrder()) {
        const com::MemberRow& info = sectionProperty(p);
        ignoringErrors([&] { bag.write(QString::fromUtf16(info.key), property(p), info.initial.toVariant()); });
    }
}

// The design view depends on the band's size, so every resize redraws it.
void ReportSection::UserControl_Resize() { Desenha(); }

void ReportSection::UserControl_Terminate()
{
    // Both references are released so the band holds no report control or collection object after
    // it ends.
    relMain_ = nullptr;
    controls_ = nullptr;
}

}  // namespace folhara
