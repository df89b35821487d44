// The report control's properties: reads, guarded assignments, the unit change and the band
// arranger. Its life (creation, loading, saving, look) is in ReportMainLife.cpp, the run's
// entry in ReportRun.cpp.
#include "ReportMain.h"

#include "BandArranger.h"
#include "HostForm.h"
#include "LayoutBuilder.h"
#include "ReportPaper.h"
#include "Units.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using units::Axis;

namespace {
// The four margin properties, walked in this order when PaginaReal changes; sideOf gives each
// one's index into Margem.
const MainProp kMargins[4] = {MainProp::MargemEsquerda, MainProp::MargemDireita, MainProp::MargemSuperior,
                              MainProp::MargemInferior};

// Meaningful only for the four margin properties: the result indexes Margem and MargemEfetiva, so
// any other property would give an index outside them.
int16_t sideOf(MainProp p) { return int16_t(int(p) - int(MainProp::MargemEsquerda)); }
QString nameOf(MainProp p) { return QString::fromUtf16(mainProperty(p).name); }
}  // namespace

ReportMain::ReportMain()
    : talvex::uc::UserControl(&reportMainEvents())
    , picTmp_(std::make_unique<talvex::uc::DrawingSurface>())
{
    // The report's default unit until the host's settings say otherwise.
    setScaleMode(scmMilimetros);
    // The scratch surface is white, is measured in pixels and keeps what is drawn on it.
    picTmp_->setBackColor(0xFFFFFF);
    picTmp_->setScaleMode(talvex::uc::vbPixels);
    picTmp_->setAutoRedraw(true);
}

ReportMain::~ReportMain() = default;

double ReportMain::MargemEfetiva(int16_t lado) const { return paper::MargemEfetiva(settings_, lado, Escala()); }

Variant ReportMain::property(MainProp p) const
{
    const ReportSettings& s = settings_;
    switch (p) {
    case MainProp::Pagina: return Variant(s.Pagina);
    case MainProp::Divisao: return Variant::single(s.Divisao);
    case MainProp::Regua: return Variant(s.Regua);
    case MainProp::Escala: return Variant::integer(Escala());
    case MainProp::Orientacao: return Variant(s.Orientacao);
    case MainProp::MargemEsquerda:
    case MainProp::MargemDireita:
    case MainProp::MargemSuperior:
    case MainProp::MargemInferior: return Variant(MargemEfetiva(sideOf(p)));
    case MainProp::Titulo: return Variant(s.Titulo);
    case MainProp::Copias: return Variant::integer(s.Copias);
    case MainProp::UsarPapelAtual: return Variant(s.UsarPapelAtual);
    case MainProp::LarguraPapel: return Variant(paper::LarguraPapel(s, Escala()));
    case MainProp::AlturaPapel: return Variant(paper::AlturaPapel(s, Escala()));
    case MainProp::Recordset: return Variant(recordset_);
    case MainProp::LarguraUtil: return Variant(paper::LarguraUtil(Escala()));
    case MainProp::AlturaUtil: return Variant(paper::AlturaUtil(Escala()));
    // At design time, or outside a run, the page reads 0 and the run flag reads false.
    case MainProp::PaginaAtual: return Variant(userMode() && run_.EmAndamento ? run_.PaginaAtual : 0);
    case MainProp::EmAndamento: return Variant(userMode() && run_.EmAndamento);
    case MainProp::PaginaReal: return Variant(s.PaginaReal);
    case MainProp::NomeImpressora: return Variant(s.NomeImpressora);
    case MainProp::NumeroColunas: return Variant::byte(s.NumeroColunas);
    case MainProp::TipoColunas: return Variant(s.TipoColunas);
    case MainProp::NumeroRegistros: return Variant(s.NumeroRegistros);
    }
    return {};
}

void ReportMain::setProperty(MainProp p, const Variant& v)
{
    ReportSettings& s = settings_;
    // Taken once. The settings in the first switch decide for themselves; every other assignment
    // is dropped while a run is in progress.
    const bool running = run_.EmAndamento;
    switch (p) {
    case MainProp::Titulo: s.Titulo = v.toString(); return;
    case MainProp::Divisao:
    case MainProp::Regua: {
        // Ruler and division are design-time settings, so at run time the assignment is ignored. A
        // negative division is kept as 0.
        if (userMode()) return;
        if (p == MainProp::Regua) s.Regua = v.toBool();
        else s.Divisao = std::max(0.0f, v.toSingle());
        AtualizaSecoes();
        return;
    }
    case MainProp::Recordset:
        // Only a running program may set the recordset, and not during a run; any value that is
        // not an object clears it.
        if (!userMode() || running) return;
        recordset_ = v.isObject() ? v.toObject() : nullptr;
        return;
    case MainProp::LarguraUtil:
    case MainProp::AlturaUtil:
    case MainProp::PaginaAtual:
    // Read-only properties: assigning any of them raises, even during a run.
    case MainProp::EmAndamento: com::raise(com::err::NotSupported);
    default: break;
    }
    if (running) return;
    switch (p) {
    case MainProp::Pagina: {
        // While the printer's current paper is in use, the paper code is ignored.
        if (s.UsarPapelAtual) return;
        s.Pagina = v.toLong();
        paper::AplicaPapel(s);
        break;
    }
    // Escala takes the unit path, which converts every length and redraws by itself.
    case MainProp::Escala: changeUnit(v.toInteger()); return;
    case MainProp::Orientacao:
        s.Orientacao = v.toLong();
        paper::putOrientation(s.Orientacao);
        break;
    case MainProp::MargemEsquerda:
    case MainProp::MargemDireita:
    case MainProp::MargemSuperior:
    case MainProp::MargemInferior: s.Margem[size_t(sideOf(p))] = v.toDouble(); break;
    // At least one copy. Nothing on the page changes, so nothing is redrawn.
    case MainProp::Copias: s.Copias = std::max<int16_t>(1, v.toInteger()); return;
    case MainProp::UsarPapelAtual:
        s.UsarPapelAtual = v.toBool();
        paper::AplicaImpressora(s);
        break;
    case MainProp::LarguraPapel:
    case MainProp::AlturaPapel: {
        // A width or height is stored only for the user paper, and only when the paper module
        // accepts it; otherwise nothing is redrawn.
        if (s.Pagina != pagUsuario) return;
        const double value = v.toDouble();
        const bool stored = p == MainProp::LarguraPapel ? paper::setLarguraPapel(s, value, Escala())
                                                        : paper::setAlturaPapel(s, value, Escala());
        if (!stored) return;
        break;
    }
    case MainProp::PaginaReal:
        s.PaginaReal = v.toBool();
        // The effective margins depend on it.
        for (MainProp m : kMargins) PropertyChanged(nameOf(m));
        return;
    case MainProp::NomeImpressora:
        s.NomeImpressora = v.toString();
        paper::AplicaImpressora(s);
        // Changing the printer reapplies its paper. The bands are redrawn and the change announced
        // here, because this case returns before the shared redraw.
        AtualizaSecoes();
        PropertyChanged(nameOf(p));
        return;
    case MainProp::NumeroColunas: s.NumeroColunas = v.toByte(); return;
    case MainProp::TipoColunas: s.TipoColunas = v.toLong(); return;
    case MainProp::NumeroRegistros: {
        const int32_t n = v.toLong();
        // Negative counts are ignored.
        if (n >= 0) s.NumeroRegistros = n;
        return;
    }
    default: return;
    }
    // Reached by the cases that break: paper, orientation, margins, current-paper use and paper
    // size.
    AtualizaSecoes();
}

Variant ReportMain::invoke(DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    // Both methods take no arguments; every other id is a property dispatched through the member
    // table.
    if (id == mainid::Ativar || id == mainid::MostraSecoes) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        if (id == mainid::Ativar) Ativar();
        else MostraSecoes();
        return {};
    }
    return com::invokeProperty(mainTable(), *this, id, kind, args);
}

// ---- units ---------------------------------------------------------------------------------

void ReportMain::setHostScaleMode(int16_t unit)
{
    // A host whose form keeps no unit has nothing to follow; a form that refuses it fails the change.
    const ObjectRef form = parentFormOf(*this);
    if (form && form->typeInfo().find(u"ScaleMode")) form->put(u"ScaleMode", Variant::integer(unit));
}

void ReportMain::convertLengths(int16_t from, int16_t to, bool notify)
{
    ReportSettings& s = settings_;
    // Converts one length in place along its axis and, when asked, announces the property.
    auto convert = [&](double& length, Axis axis, MainProp p) {
        length = units::convert(length, from, to, axis);
        if (notify) PropertyChanged(nameOf(p));
    };
    // Divisao is single precision: it goes through a double and is stored back narrowed.
    double divisao = s.Divisao;
    convert(divisao, Axis::X, MainProp::Divisao);
    s.Divisao = float(divisao);
    convert(s.Margem[ladoEsquerdo], Axis::X, MainProp::MargemEsquerda);
    convert(s.Margem[ladoDireito], Axis::X, MainProp::MargemDireita);
    convert(s.Margem[ladoSuperior], Axis::Y, MainProp::MargemSuperior);
    convert(s.Margem[ladoInferior], Axis::Y, MainProp::MargemInferior);
    // A stored user size serves only the user paper; with any other paper it stays as it was.
    if (s.Pagina == pagUsuario) {
        convert(s.LarguraPapel, Axis::X, MainProp::LarguraPapel);
        convert(s.AlturaPapel, Axis::Y, MainProp::AlturaPapel);
    }
}

void ReportMain::changeUnit(int16_t newUnit)
{
    // An invalid unit, or a report that is running, leaves everything unchanged and raises no
    // error.
    if (!units::isReportUnit(newUnit) || run_.EmAndamento) return;
    const int16_t old = Escala();
    // The host form takes the unit first: if it refuses, no length has been converted yet.
    setHostScaleMode(newUnit);
    convertLengths(old, newUnit, true);
    // The control takes the new unit after the lengths are converted; then the change is announced
    // and the bands are redrawn.
    setScaleMode(newUnit);
    PropertyChanged(nameOf(MainProp::Escala));
    AtualizaSecoes();
}

void ReportMain::TrocaEscala(int16_t novaEscala)
{
    // Unlike changeUnit, an invalid unit raises here and a run does not stop the change. No
    // property change is announced, and the lengths are converted before the host form takes the
    // unit.
    if (!units::isReportUnit(novaEscala)) com::raise(com::err::InvalidCall);
    convertLengths(Escala(), novaEscala, false);
    setHostScaleMode(novaEscala);
    setScaleMode(novaEscala);
}

// ---- bands ---------------------------------------------------------------------------------

void ReportMain::AtualizaSecoes()
{
    // Bands are redrawn only at design time.
    if (userMode()) return;
    // A redraw that fails leaves the bands as they were; the setting is kept either way.
    com::ignoringErrors([&] {
        const auto controls = hostControlsOf(*this);
        const int count = controls->count();
        for (int i = 0; i < count; ++i) {
            const ObjectRef control = controls->item(i);
            // Each control whose type name is ReportSection is asked to refresh; every other
            // control is skipped.
            if (typeNameOf(control) == QStringLiteral("ReportSection")) callMember(control, u"Refresh");
        }
    });
}

void ReportMain::MontaEstrutura(bool comControles)
{
    // The tables are replaced whole; a failing build leaves them partly built.
    layout_ = std::make_shared<LayoutTables>();
    // The builder gets this control's twips per pixel; when comControles is false, the tables are
    // built without controls.
    folhara::MontaEstrutura(*layout_, *hostControlsOf(*this), comControles, TwipsPerPixelX(), TwipsPerPixelY());
}

void ReportMain::MostraSecoes()
{
    MontaEstrutura(false);
    // restackBands runs only when bandsInReportOrder reports false, and it is given the number of
    // columns; every band is redrawn afterwards.
    if (!bandsInReportOrder(*layout_)) restackBands(*layout_, settings_.NumeroColunas);
    AtualizaSecoes();
}

void ReportMain::raiseErro(int32_t numero)
{
    // The error number is the event's only argument.
    Variant arg(numero);
    raiseEvent(mainevent::Erro, std::span<Variant>(&arg, 1));
}

}  // namespace folhara
