// The report control's settings as a host sees them: its identity, a new control, saving and
// loading in key order with their defaults, the guards of the assignments (while a run is in
// progress, design time only, run time only), the unit change and the control's fixed size.
#include "controls/ReportMain.h"
#include "SyntheticHost.h"
#include "TestPrinters.h"

#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "testsupport/TestHelpers.h"
#include "usercontrol/testing/StandaloneSite.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::SyntheticForm;
using talvex::com::PropertyBag;
using talvex::com::Variant;

namespace {

// Resets the test printers before each test, since several tests change the current printer or its
// paper.
class ReportMainTest : public ::testing::Test {
protected:
    // The expectations below take the current printer to be "Escritorio" with A4 paper.
    void SetUp() override { test::useOfficePrinters(); }

    // A report control on a form, new or loaded from a bag.
    std::shared_ptr<ReportMain> place(SyntheticForm& form, const PropertyBag* bag = nullptr)
    {
        // Named "Relatorio" at 480 × 480; that name is the display name a loaded control takes as
        // its title, and the key for form.hosted and extenderOf. A null bag places a new control;
        // a bag loads its keys.
        return form.add<ReportMain>(QStringLiteral("Relatorio"), 0, 0, 480, 480, bag);
    }
    Variant get(ReportMain& r, MainProp p) { return r.property(p); }
};

// Member names in their declared order, so the comparisons below also check the order.
QStringList interfaceNames(const talvex::com::TypeInfo& info)
{
    QStringList names;
    for (const auto& m : info.members()) names << m.name;
    return names;
}

}  // namespace

TEST_F(ReportMainTest, IdentityTable)
{
    const talvex::com::TypeInfo& i = reportMainInterface();
    EXPECT_EQ(interfaceNames(i),
              (QStringList{"Pagina",         "Divisao",        "Regua",          "Escala",         "Orientacao",
                           "MargemEsquerda", "MargemDireita",  "MargemSuperior", "MargemInferior", "Titulo",
                           "Copias",         "UsarPapelAtual", "LarguraPapel",   "AlturaPapel",    "Recordset",
                           "LarguraUtil",    "AlturaUtil",     "PaginaAtual",    "EmAndamento",    "Ativar",
                           "MostraSecoes",   "PaginaReal",     "NomeImpressora", "NumeroColunas",  "TipoColunas",
                           "NumeroRegistros"}));
    // Equal sizes mean no two members share a DispId.
    QSet<DispId> ids;
    for (const auto& m : i.members()) ids.insert(m.id);
    EXPECT_EQ(ids.size(), qsizetype(i.members().size()));
    EXPECT_EQ(i.idOf(u"Ativar"), 0x60030020);
    // Exactly PropertyGet: EmAndamento has no put, and a put on it fails with NotSupported in
    // ValueRulesAndNotices.
    EXPECT_EQ(i.find(u"EmAndamento")->kinds, talvex::com::PropertyGet);
    // Recordset takes an object-reference assignment, used through putRef in
    // DesignTimeAndRunTimeOnlySettings.
    EXPECT_EQ(i.find(u"Recordset")->kinds & talvex::com::PropertyPutRef, talvex::com::PropertyPutRef);

    const talvex::com::TypeInfo& e = reportMainEvents();
    EXPECT_EQ(interfaceNames(e),
              (QStringList{"IniciarRelatorio", "Continua", "ImprimiuRegistro", "FormulaGrupo", "FormulaCampo",
                           "IniciarGrupo", "ValidarRegistro", "Erro", "FormatarControle"}));
    // For each event, whether each parameter is passed by reference; comparing whole vectors also
    // fixes the parameter count.
    struct Passing {
        const char16_t* event;
        std::vector<bool> byRef;
    } passing[] = {{u"IniciarRelatorio", {false, true}}, {u"Continua", {true}},
                   {u"ImprimiuRegistro", {true}},        {u"FormulaGrupo", {false, true}},
                   {u"FormulaCampo", {false, true}},     {u"IniciarGrupo", {false}},
                   {u"ValidarRegistro", {true, true}},   {u"Erro", {false}},
                   {u"FormatarControle", {true, false}}};
    for (const Passing& p : passing) {
        const auto* m = e.find(p.event);
        ASSERT_NE(m, nullptr);
        std::vector<bool> byRef;
        for (const auto& param : m->params) byRef.push_back(param.byRef);
        EXPECT_EQ(byRef, p.byRef) << QString::fromUtf16(p.event).toStdString();
    }

    const talvex::com::ClassInfo& c = reportMainClass();
    EXPECT_EQ(c.progId, QStringLiteral("Folhara.ReportMain"));
    // The class id differs from the dispatch interface id, and that from the events interface id.
    EXPECT_NE(c.clsid, c.dispatch->iid());
    EXPECT_NE(c.dispatch->iid(), c.events->iid());
}

TEST_F(ReportMainTest, NewControlTakesTheDefaultPrinterPaper)
{
    SyntheticForm form(false);
    // Not the report's unit, so the check below shows that placing the control sets the form's
    // unit.
    form.scaleMode = 1;
    auto r = place(form);
    EXPECT_EQ(r->Escala(), scmMilimetros);
    EXPECT_EQ(form.scaleMode, scmMilimetros);              // the host form measures in the report unit
    EXPECT_EQ(get(*r, MainProp::Pagina).toLong(), pagA4);  // the printer's paper, as UsarPapelAtual is on
    EXPECT_TRUE(get(*r, MainProp::UsarPapelAtual).toBool());
    // A new control starts with an empty title, unlike one loaded from an empty bag, which takes
    // the display name.
    EXPECT_EQ(get(*r, MainProp::Titulo).toString(), QString());
    // The default division in millimetres; it reads 2 after a switch to centimetres.
    EXPECT_FLOAT_EQ(get(*r, MainProp::Divisao).toSingle(), 20.0f);
    EXPECT_EQ(get(*r, MainProp::Copias).toInteger(), 1);
    EXPECT_EQ(get(*r, MainProp::Orientacao).toLong(), oriRetrato);
    EXPECT_EQ(get(*r, MainProp::PaginaAtual).toLong(), 0);
    EXPECT_FALSE(get(*r, MainProp::EmAndamento).toBool());
}

TEST_F(ReportMainTest, SavesEveryKeyInOrderAndLoadsThemBack)
{
    SyntheticForm design(false);
    auto r = place(design);
    struct Setting {
        MainProp prop;
        Variant value;
    } settings[] = {
        {MainProp::UsarPapelAtual, false},
        {MainProp::Pagina, pagUsuario},
        {MainProp::LarguraPapel, 100.0},
        {MainProp::AlturaPapel, 150.0},
        {MainProp::Divisao, 2.5},
        {MainProp::Regua, true},
        {MainProp::Orientacao, oriPaisagem},
        {MainProp::MargemEsquerda, 10.0},
        {MainProp::MargemDireita, 11.0},
        {MainProp::MargemSuperior, 12.0},
        {MainProp::MargemInferior, 13.0},
        {MainProp::Titulo, QStringLiteral("Cheques")},
        {MainProp::Copias, 2},
        {MainProp::NomeImpressora, QStringLiteral("Balcao")},
        {MainProp::NumeroColunas, 2},
        {MainProp::TipoColunas, tpcvertical},
        {MainProp::NumeroRegistros, 5},
        {MainProp::PaginaReal, true},
        {MainProp::Escala, scmCentimetros},
    };
    // Applied in order: UsarPapelAtual goes off first so Pagina may take the user paper, and
    // Escala comes last, converting every length set before it from millimetres to centimetres.
    for (const Setting& s : settings) r->setProperty(s.prop, s.value);
    PropertyBag bag;
    r->save(bag);
    // Key order is fixed and differs from the assignment order; UsarPapelAtual is saved under the
    // key UserPapelAtual, and Recordset, LarguraUtil, AlturaUtil and the run state are not saved.
    EXPECT_EQ(bag.keys(), (QStringList{"Pagina", "Divisao", "Regua", "Escala", "Orientacao", "MargemEsquerda",
                                       "MargemDireita", "MargemSuperior", "MargemInferior", "Titulo", "Copias",
                                       "UserPapelAtual", "LarguraPapel", "AlturaPapel", "NomeImpressora",
                                       "NumeroColunas", "TipoColunas", "NumeroRegistros", "PaginaReal"}));
    EXPECT_FALSE(bag.read(u"UserPapelAtual").toBool());
    // The lengths are kept in the unit they were converted to.
    EXPECT_FLOAT_EQ(float(bag.read(u"MargemEsquerda").toDouble()), 1.0f);
    EXPECT_FLOAT_EQ(float(bag.read(u"LarguraPapel").toDouble()), 10.0f);

    // A run-time form: loading there must give back every value, the unit included.
    SyntheticForm running(true);
    auto loaded = place(running, &bag);
    PropertyBag again;
    loaded->save(again);
    EXPECT_EQ(again.keys(), bag.keys());
    for (const QString& key : bag.keys())
        EXPECT_TRUE(talvex::com::equals(again.read(key), bag.read(key))) << key.toStdString();
    EXPECT_EQ(running.scaleMode, scmCentimetros);
    // Loading NomeImpressora makes that printer current, a change SetUp undoes before the next
    // test.
    EXPECT_EQ(talvex::printing::Printers::current().deviceName(), QStringLiteral("Balcao"));
}

TEST_F(ReportMainTest, DefaultsAreNotStoredAndMissingKeysReadAsThem)
{
    SyntheticForm design(false);
    auto r = place(design);
    r->setProperty(MainProp::Titulo, QStringLiteral("Relatorio"));  // the display name: the default
    PropertyBag bag;
    r->save(bag);
    EXPECT_EQ(bag.keys(), QStringList{"Pagina"});  // the printer's A4 differs from the default Letter

    // An empty bag: the defaults, the display name as title, and the printer's paper.
    PropertyBag empty;
    auto loaded = place(design, &empty);
    EXPECT_EQ(get(*loaded, MainProp::Titulo).toString(), QStringLiteral("Relatorio"));
    EXPECT_EQ(get(*loaded, MainProp::Pagina).toLong(), pagA4);
    EXPECT_EQ(loaded->Escala(), scmMilimetros);

    // A form saved with UsarPapelAtual and Legal loads with the printer's current paper.
    PropertyBag legal;
    // Only Pagina is present; with no UserPapelAtual key the printer's paper is used, so the saved
    // Legal is overridden.
    legal.write(QStringLiteral("Pagina"), Variant(int32_t(pagOficio)));
    EXPECT_EQ(get(*place(design, &legal), MainProp::Pagina).toLong(), pagA4);
}

TEST_F(ReportMainTest, AKeyThatFailsIsSkipped)
{
    SyntheticForm design(false);
    PropertyBag bag;
    // A string that holds no number for a length.
    bag.write(QStringLiteral("Divisao"), QStringLiteral("not a number"));
    bag.write(QStringLiteral("Escala"), Variant::integer(99));  // no unit of a report
    // Read after the two bad keys: a failed key does not stop the ones after it.
    bag.write(QStringLiteral("Copias"), Variant(3));
    auto r = place(design, &bag);
    // Both failures leave their defaults: 20 and millimetres.
    EXPECT_FLOAT_EQ(get(*r, MainProp::Divisao).toSingle(), 20.0f);
    EXPECT_EQ(r->Escala(), scmMilimetros);
    EXPECT_EQ(get(*r, MainProp::Copias).toInteger(), 3);
}

TEST_F(ReportMainTest, AssignmentsWhileARunIsInProgressAreIgnored)
{
    SyntheticForm form(true);
    auto r = place(form);
    // Turned off before the snapshot, so Pagina is refused only because of the run.
    r->setProperty(MainProp::UsarPapelAtual, false);
    // State saved before the run, to show the refused assignments change nothing.
    const PropertyBag before = [&] {
        PropertyBag b;
        r->save(b);
        return b;
    }();
    // Marks a run as in progress directly in the run state, with page 3 current.
    r->run().EmAndamento = true;
    r->run().PaginaAtual = 3;
    struct Assignment {
        MainProp prop;
        Variant value;
    } refused[] = {
        {MainProp::Pagina, pagOficio},
        {MainProp::Escala, scmCentimetros},
        {MainProp::Orientacao, oriPaisagem},
        {MainProp::MargemEsquerda, 30.0},
        {MainProp::MargemDireita, 30.0},
        {MainProp::MargemSuperior, 30.0},
        {MainProp::MargemInferior, 30.0},
        {MainProp::Copias, 4},
        {MainProp::UsarPapelAtual, true},
        {MainProp::PaginaReal, true},
        {MainProp::NomeImpressora, "Balcao"},
        {MainProp::NumeroColunas, 3},
        {MainProp::TipoColunas, tpcvertical},
        {MainProp::NumeroRegistros, 9},
        {MainProp::Recordset, Variant(talvex::com::ObjectRef(form.formObject()))},
    };
    // Each is ignored during the run without throwing.
    for (const Assignment& a : refused) r->setProperty(a.prop, a.value);
    // The title is the one setting still accepted.
    r->setProperty(MainProp::Titulo, QStringLiteral("Durante"));
    PropertyBag after;
    r->save(after);
    for (const QString& key : before.keys()) {
        if (key == QStringLiteral("Titulo")) continue;
        EXPECT_TRUE(talvex::com::equals(after.read(key), before.read(key))) << key.toStdString();
    }
    EXPECT_EQ(get(*r, MainProp::Titulo).toString(), QStringLiteral("Durante"));
    // The refused Recordset reads as no object or a null one.
    EXPECT_FALSE(get(*r, MainProp::Recordset).isObject() && get(*r, MainProp::Recordset).toObject());
    EXPECT_EQ(get(*r, MainProp::PaginaAtual).toLong(), 3);
    EXPECT_TRUE(get(*r, MainProp::EmAndamento).toBool());
    // NomeImpressora was refused, so the current printer stays as it was.
    EXPECT_EQ(talvex::printing::Printers::current().deviceName(), QStringLiteral("Escritorio"));

    form.userMode = false;  // the same state read at design time
    EXPECT_EQ(get(*r, MainProp::PaginaAtual).toLong(), 0);
    EXPECT_FALSE(get(*r, MainProp::EmAndamento).toBool());
}

TEST_F(ReportMainTest, DesignTimeAndRunTimeOnlySettings)
{
    SyntheticForm form(true);
    auto r = place(form);
    // At run time Divisao and Regua are not taken, so these assignments are ignored.
    r->setProperty(MainProp::Divisao, 5.0);
    r->setProperty(MainProp::Regua, true);
    EXPECT_FLOAT_EQ(get(*r, MainProp::Divisao).toSingle(), 20.0f);
    EXPECT_FALSE(get(*r, MainProp::Regua).toBool());
    const auto recordset = form.formObject();
    // At run time Recordset is set by reference and cleared by a null reference.
    r->putRef(mainProperty(MainProp::Recordset).id, Variant(recordset));
    EXPECT_EQ(get(*r, MainProp::Recordset).toObject(), recordset);
    r->putRef(mainProperty(MainProp::Recordset).id, Variant(talvex::com::ObjectRef()));
    EXPECT_EQ(get(*r, MainProp::Recordset).toObject(), nullptr);

    form.userMode = false;
    // At design time a negative division is raised to 0.
    r->setProperty(MainProp::Divisao, -2.0);
    r->setProperty(MainProp::Regua, true);
    EXPECT_FLOAT_EQ(get(*r, MainProp::Divisao).toSingle(), 0.0f);
    EXPECT_TRUE(get(*r, MainProp::Regua).toBool());
    // A plain assignment at design time leaves Recordset empty.
    r->setProperty(MainProp::Recordset, Variant(recordset));
    EXPECT_EQ(get(*r, MainProp::Recordset).toObject(), nullptr);
}

TEST_F(ReportMainTest, ValueRulesAndNotices)
{
    SyntheticForm form(false);
    auto r = place(form);
    auto& site = form.hosted(QStringLiteral("Relatorio"));
    struct Case {
        MainProp prop;
        Variant value, reads;
    } cases[] = {
        {MainProp::Copias, 0, Variant::integer(1)}, {MainProp::Copias, -5, Variant::integer(1)},
        {MainProp::NumeroRegistros, 4, 4},          {MainProp::NumeroRegistros, -1, 4},  // keeps the value before
        {MainProp::Pagina, pagOficio, pagA4},  // refused while the printer's paper is used
    };
    // Each value is assigned and the property must read back as reads: fewer than one copy becomes
    // 1, a negative record count keeps the earlier 4, and Pagina is refused while UsarPapelAtual
    // is on.
    for (const Case& c : cases) {
        r->setProperty(c.prop, c.value);
        EXPECT_TRUE(talvex::com::equals(get(*r, c.prop), c.reads)) << int(c.prop);
    }
    r->setProperty(MainProp::UsarPapelAtual, false);
    // With UsarPapelAtual off the paper is taken and passed on to the current printer.
    r->setProperty(MainProp::Pagina, pagOficio);
    EXPECT_EQ(get(*r, MainProp::Pagina).toLong(), pagOficio);
    EXPECT_EQ(talvex::printing::Printers::current().paperSize(), pagOficio);
    EXPECT_TRUE(site.changed.isEmpty());  // none of these tells the host

    r->setProperty(MainProp::PaginaReal, true);
    r->setProperty(MainProp::NomeImpressora, QStringLiteral("Balcao"));
    // Of all these assignments, only the last two send change notices: the four margins, then
    // NomeImpressora.
    EXPECT_EQ(site.changed,
              (QStringList{"MargemEsquerda", "MargemDireita", "MargemSuperior", "MargemInferior", "NomeImpressora"}));
    // A put on the get-only EmAndamento fails with NotSupported.
    EXPECT_EQ(talvex::test::errorOf([&] { r->put(mainProperty(MainProp::EmAndamento).id, true); }),
              talvex::com::err::NotSupported);
}

TEST_F(ReportMainTest, UnitChangeConvertsTheKeptLengths)
{
    SyntheticForm form(false);
    auto r = place(form);
    auto& site = form.hosted(QStringLiteral("Relatorio"));
    r->setProperty(MainProp::PaginaReal, true);  // margins read as set
    // 25.4 mm, so that the top margin is exactly one inch after the switch to inches below.
    r->setProperty(MainProp::MargemEsquerda, 25.0);
    r->setProperty(MainProp::MargemSuperior, 25.4);
    r->setProperty(MainProp::UsarPapelAtual, false);
    r->setProperty(MainProp::Pagina, pagA4);
    r->setProperty(MainProp::LarguraPapel, 100.0);                       // not the user paper: not stored
    EXPECT_NEAR(get(*r, MainProp::LarguraPapel).toDouble(), 210, 0.05);  // the printer's sheet
    // Clears the earlier notices so only the unit change's are compared.
    site.changed.clear();

    // Set by name through put, as a host would.
    r->put(u"Escala", Variant::integer(scmCentimetros));
    EXPECT_EQ(r->Escala(), scmCentimetros);
    EXPECT_EQ(form.scaleMode, scmCentimetros);
    // 25 mm becomes 2.5 cm, and the 20 mm division 2 cm.
    EXPECT_DOUBLE_EQ(get(*r, MainProp::MargemEsquerda).toDouble(), 2.5);
    EXPECT_FLOAT_EQ(get(*r, MainProp::Divisao).toSingle(), 2.0f);
    // The converted lengths are announced first and Escala last.
    EXPECT_EQ(site.changed, (QStringList{"Divisao", "MargemEsquerda", "MargemDireita", "MargemSuperior",
                                         "MargemInferior", "Escala"}));

    r->setProperty(MainProp::Escala, scmPolegadas);
    // 25.4 mm, 2.54 cm after the first switch, is 1 inch.
    EXPECT_FLOAT_EQ(float(get(*r, MainProp::MargemSuperior).toDouble()), 1.0f);

    // Not accepted as units: each assignment is ignored without an error and inches stay.
    for (int16_t ignored : {0, 8, 99}) {
        r->setProperty(MainProp::Escala, Variant::integer(ignored));
        EXPECT_EQ(r->Escala(), scmPolegadas) << ignored;
    }
    // A host form that refuses the unit: nothing is converted.
    form.refuseScaleMode = true;
    // The refusal reaches the caller as an error, and neither the unit nor the margins change.
    EXPECT_NE(talvex::test::errorOf([&] { r->setProperty(MainProp::Escala, scmMilimetros); }), 0);
    EXPECT_EQ(r->Escala(), scmPolegadas);
    EXPECT_FLOAT_EQ(float(get(*r, MainProp::MargemSuperior).toDouble()), 1.0f);
}

TEST_F(ReportMainTest, UserPaperSizeFollowsTheUnitOnlyWithTheUserPaper)
{
    SyntheticForm form(false);
    auto r = place(form);
    r->setProperty(MainProp::UsarPapelAtual, false);
    r->setProperty(MainProp::Pagina, pagUsuario);
    r->setProperty(MainProp::LarguraPapel, 100.0);
    r->setProperty(MainProp::AlturaPapel, 200.0);
    // With the user paper selected its size follows the unit: 100 and 200 mm become 10 and 20 cm.
    r->setProperty(MainProp::Escala, scmCentimetros);
    EXPECT_DOUBLE_EQ(get(*r, MainProp::LarguraPapel).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(get(*r, MainProp::AlturaPapel).toDouble(), 20.0);

    // With another paper the stored user size stays as it was.
    r->setProperty(MainProp::Pagina, pagA4);
    r->setProperty(MainProp::Escala, scmMilimetros);
    PropertyBag bag;
    r->save(bag);
    // Still 10 though the unit is millimetres again, since it was not converted back.
    EXPECT_DOUBLE_EQ(bag.read(u"LarguraPapel").toDouble(), 10.0);
}

TEST_F(ReportMainTest, RunUnitSwitchConvertsSilently)
{
    SyntheticForm form(true);
    auto r = place(form);
    r->setProperty(MainProp::PaginaReal, true);
    r->setProperty(MainProp::MargemEsquerda, 10.0);
    auto& site = form.hosted(QStringLiteral("Relatorio"));
    site.changed.clear();
    // TrocaEscala changes the form's unit and converts the lengths without change notices.
    r->TrocaEscala(scmTwips);
    EXPECT_EQ(form.scaleMode, scmTwips);
    // 10 mm is 10 / 25.4 inch, and at 1440 twips to the inch about 566.93 twips.
    EXPECT_FLOAT_EQ(float(get(*r, MainProp::MargemEsquerda).toDouble()), float(10 * 1440 / 25.4));
    r->TrocaEscala(scmMilimetros);
    // Back to millimetres within rounding.
    EXPECT_NEAR(get(*r, MainProp::MargemEsquerda).toDouble(), 10.0, 1e-5);
    EXPECT_TRUE(site.changed.isEmpty());
}

TEST_F(ReportMainTest, AtivarAtDesignTimeOrDuringARun)
{
    SyntheticForm form(false);
    auto r = place(form);
    std::vector<int32_t> errors;
    // Keeps the first argument of each Erro event, the error code.
    r->events().advise([&](DispId id, std::span<Variant> args) {
        if (id == mainevent::Erro) errors.push_back(args[0].toLong());
    });
    // At design time Ativar raises no Erro and leaves the unit in millimetres.
    r->call(mainid::Ativar);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(r->Escala(), scmMilimetros);

    form.userMode = true;
    r->run().EmAndamento = true;
    r->call(u"Ativar");
    // A start while a run is in progress is reported through Erro with this code, not thrown.
    EXPECT_EQ(errors, std::vector<int32_t>{int32_t(0x800403EF)});
    EXPECT_TRUE(r->run().EmAndamento);  // the running report is left alone
}

TEST_F(ReportMainTest, AtivarReportsEveryFailureThroughErro)
{
    SyntheticForm form(true);
    auto r = place(form);
    std::vector<int32_t> errors;
    r->events().advise([&](DispId id, std::span<Variant> args) {
        if (id == mainevent::Erro) errors.push_back(args[0].toLong());
    });
    form.refuseScaleMode = true;  // the host form cannot take twips
    // Ativar returns no error to the caller; the failure comes only through Erro.
    EXPECT_EQ(talvex::test::errorOf([&] { r->Ativar(); }), 0);
    EXPECT_EQ(errors, std::vector<int32_t>{talvex::com::err::InvalidPropertyValue});
    // No run is left in progress, and the unit stays in millimetres.
    EXPECT_FALSE(r->run().EmAndamento);
    EXPECT_EQ(r->Escala(), scmMilimetros);
}

TEST_F(ReportMainTest, AHostWithoutAControlsCollectionHoldsNoBands)
{
    QWidget window;
    // A plain widget host, not a form with a controls collection.
    talvex::uc::StandaloneSite site(&window);
    auto r = std::make_shared<ReportMain>();
    // Hosted before initNew, and terminated at the end.
    site.host(*r);
    r->initNew();
    // Showing the sections does not fail, but no section gets a band.
    EXPECT_EQ(talvex::test::errorOf([&] { r->MostraSecoes(); }), 0);
    for (const SecaoInfo& s : r->layout().Secoes) EXPECT_FALSE(s.hasBand());
    r->setProperty(MainProp::Escala, scmCentimetros);  // a form without a unit of its own
    EXPECT_EQ(r->Escala(), scmCentimetros);
    r->terminate();
}

TEST_F(ReportMainTest, AlwaysSquareAt480Twips)
{
    SyntheticForm form(false);
    auto r = place(form);
    // The host asks for 2000 by 90; the control keeps 480 both ways.
    form.extenderOf(QStringLiteral("Relatorio"))->put(u"Width", 2000);
    form.extenderOf(QStringLiteral("Relatorio"))->put(u"Height", 90);
    EXPECT_EQ(r->Width(), 480);
    EXPECT_EQ(r->Height(), 480);
    // The raised frame: light top-left edge, shadow at the bottom right.
    EXPECT_EQ(r->pixel(0, 10), talvex::win::toQRgb(talvex::win::syscolor::Highlight3D));
    // Column 31 is the right edge: 480 twips are 32 pixels at 15 twips per pixel.
    EXPECT_EQ(r->pixel(31, 10), talvex::win::toQRgb(talvex::win::syscolor::ButtonShadow));
}
