// The band: its identity, the rules of its type, breaks and group level, saving and loading,
// and its design view rendered on a design-mode host: background by type, grid, separator,
// the paper's right edge and right margin at the right pixel columns.
#include "controls/ReportSection.h"
#include "PixelProbe.h"
#include "PropertyBags.h"
#include "SyntheticHost.h"
#include "TestPrinters.h"
#include "controls/ReportMain.h"

#include "com/PropertyBag.h"
#include "testsupport/TestHelpers.h"
#include "testsupport/TestOutput.h"

#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::colourAt;
using folhara::test::bagOf;
using folhara::test::SyntheticForm;
using talvex::com::PropertyBag;
using talvex::com::Variant;
using talvex::win::rgb;

namespace {

class ReportSectionTest : public ::testing::Test {
protected:
    // Every test in this fixture starts from the shared office printer set, and BandViewTest
    // replaces that set in its own SetUp.
    void SetUp() override { test::useOfficePrinters(); }

    // Builds a band whose load bag holds only Tipo, at the form's origin and 12000 twips wide. At
    // 15 twips a pixel that is 800 pixels, which is the width the row counts in the view tests
    // rely on.
    std::shared_ptr<ReportSection> band(SyntheticForm& form, const QString& name, int32_t tipo, int heightTwips = 560)
    {
        const PropertyBag bag = bagOf({{"Tipo", Variant(tipo)}});
        return form.add<ReportSection>(name, 0, 0, 12000, heightTwips, &bag);
    }
};

}  // namespace

TEST_F(ReportSectionTest, IdentityTable)
{
    // The names are compared in declared order, so inserting or reordering an interface member
    // breaks this table even if the set of names is unchanged.
    QStringList names;
    for (const auto& m : reportSectionInterface().members()) names << m.name;
    EXPECT_EQ(names, (QStringList{"Tipo", "Mostrar", "QuebraAntes", "QuebraDepois", "Ordem", "Refresh", "RelMain",
                                  "Controls"}));
    // RelMain accepts only a by-reference put, and Controls is read-only.
    EXPECT_EQ(reportSectionInterface().find(u"RelMain")->kinds, talvex::com::PropertyPutRef);
    EXPECT_EQ(reportSectionInterface().find(u"Controls")->kinds, talvex::com::PropertyGet);
    EXPECT_EQ(reportSectionClass().progId, QStringLiteral("Folhara.ReportSection"));
    // The band raises no events at all.
    EXPECT_TRUE(reportSectionEvents().members().empty());
}

TEST_F(ReportSectionTest, EachSingleTypeOnceOnAForm)
{
    SyntheticForm form(false);
    // The detail band must exist first so that the later change of Outra to detail has a conflict
    // to refuse.
    auto detail = band(form, "Detalhe", secDetalhe);
    auto other = band(form, "Outra", secTitulo);
    other->setProperty(SectionProp::Tipo, secDetalhe);  // a second detail band is refused
    EXPECT_EQ(other->Tipo(), secTitulo);
    other->setProperty(SectionProp::Tipo, secTitulo);  // its own type again: nothing happens
    // Neither the refused change nor setting its own type again records any change notice on the
    // host.
    EXPECT_EQ(form.hosted("Outra").changed, QStringList{});
    // Group bands and bands of no type may repeat.
    other->setProperty(SectionProp::Tipo, secCabecalhoGrupo);
    // This is created as a Titulo only after Outra has left that type. Its change to a group
    // header then makes two group headers on the same form.
    band(form, "Grupo2", secTitulo)->setProperty(SectionProp::Tipo, secCabecalhoGrupo);
    EXPECT_EQ(other->Tipo(), secCabecalhoGrupo);
    // This reads the type through the hosted control's property interface rather than through the
    // C++ accessor, so both paths are checked.
    EXPECT_EQ(form.hosted("Grupo2").control().get(u"Tipo").toLong(), secCabecalhoGrupo);
    EXPECT_EQ(detail->Tipo(), secDetalhe);
}

TEST_F(ReportSectionTest, TypeSetsOrderAndClearsTheBreaksItCannotHave)
{
    SyntheticForm form(false);
    // Each case loads a band of type from with both breaks True and Ordem 7, then sets type to.
    // breaksAfter and ordem are the values it must end with, and notices are the side-effect
    // change notices the host must receive.
    struct Case {
        int32_t from;
        int32_t to;
        bool breaksAfter[2];  // QuebraAntes, QuebraDepois after both were set True
        uint8_t ordem;
        QStringList notices;
    } cases[] = {
        {secDetalhe, secCabecalho, {false, false}, 7, {"QuebraAntes", "QuebraDepois"}},
        {secCabecalhoGrupo, secDetalhe, {true, true}, 7, {}},
        {secDetalhe, secCabecalhoGrupo, {true, true}, 1, {"Ordem"}},
        {secDetalhe, secNone, {true, true}, 1, {"Ordem"}},
        {secDetalhe, secTitulo, {false, true}, 7, {"QuebraAntes"}},
        {secDetalhe, secTotal, {true, false}, 7, {"QuebraDepois"}},
        {secDetalhe, secSumario, {false, false}, 7, {"QuebraAntes", "QuebraDepois"}},
    };
    // n is incremented while the name is built, so the case number streamed into failure messages
    // is one-based.
    int n = 0;
    for (const Case& c : cases) {
        // Names b0, b1, ... keep every case on its own band of the same form.
        const QString name = QStringLiteral("b%1").arg(n++);
        const PropertyBag bag = bagOf(
            {{"Tipo", Variant(c.from)}, {"QuebraAntes", true}, {"QuebraDepois", true}, {"Ordem", Variant::byte(7)}});
        auto b = form.add<ReportSection>(name, 0, 0, 3000, 560, &bag);
        b->setProperty(SectionProp::Tipo, c.to);
        EXPECT_EQ(b->Tipo(), c.to) << n;
        EXPECT_EQ(b->QuebraAntes(), c.breaksAfter[0]) << n;
        EXPECT_EQ(b->QuebraDepois(), c.breaksAfter[1]) << n;
        EXPECT_EQ(b->Ordem(), c.ordem) << n;
        EXPECT_EQ(form.hosted(name).changed, c.notices) << n;
        // Every case but one loads a detail band, so the previous case's band must stop being a
        // detail or single-type band before the next one is added.
        b->setProperty(SectionProp::Tipo, secNone);  // free the single types for the next case
    }
}

TEST_F(ReportSectionTest, BreaksAndGroupLevel)
{
    SyntheticForm form(false);
    auto title = band(form, "Titulo", secTitulo);
    title->setProperty(SectionProp::QuebraAntes, true);
    title->setProperty(SectionProp::QuebraDepois, true);
    // A Titulo band refuses QuebraAntes but keeps QuebraDepois.
    EXPECT_FALSE(title->QuebraAntes());
    EXPECT_TRUE(title->QuebraDepois());
    auto detail = band(form, "Detalhe", secDetalhe);
    detail->setProperty(SectionProp::QuebraDepois, true);
    detail->setProperty(SectionProp::Ordem, Variant::byte(3));  // not a group band
    EXPECT_TRUE(detail->QuebraDepois());
    // A detail band keeps Ordem at 0 whatever is set, because only group bands carry a group
    // level.
    EXPECT_EQ(detail->Ordem(), 0);
    auto footer = band(form, "Rodape", secRodapeGrupo);
    footer->setProperty(SectionProp::Ordem, Variant::byte(0));
    // A group level of 0 is raised to 1, the lowest that is kept.
    EXPECT_EQ(footer->Ordem(), 1);
    footer->setProperty(SectionProp::Ordem, Variant::byte(4));
    EXPECT_EQ(footer->Ordem(), 4);
    // From here the form behaves as at run time, and Ordem becomes read-only.
    form.userMode = true;
    footer->setProperty(SectionProp::Ordem, Variant::byte(2));  // ignored at run time
    EXPECT_EQ(footer->Ordem(), 4);
}

TEST_F(ReportSectionTest, SavingAndLoading)
{
    SyntheticForm form(false);
    // No bag is passed, so the band takes the defaults of a new band rather than those of a loaded
    // one.
    auto fresh = form.add<ReportSection>("Nova", 0, 0, 3000, 1000);
    EXPECT_EQ(fresh->Tipo(), secNone);
    // The requested 1000 twips becomes 560 twips, which snaps to 37 whole pixels of 15 twips each,
    // 37 × 15 = 555.
    EXPECT_EQ(fresh->Height(), 555);          // 560 twips in whole pixels
    EXPECT_EQ(form.hosted("Nova").align, 1);  // docked to the top
    PropertyBag freshBag;
    fresh->save(freshBag);
    // Only values that differ from their stored defaults are written.
    EXPECT_EQ(freshBag.keys(), QStringList{"Tipo"});  // 0 differs from the stored default 4
    EXPECT_EQ(freshBag.read(u"Tipo").toLong(), 0);

    PropertyBag noKeys;
    // An empty bag, unlike no bag, takes the stored defaults: a detail band that is shown.
    auto loaded = form.add<ReportSection>("Antiga", 0, 0, 3000, 560, &noKeys);
    EXPECT_EQ(loaded->Tipo(), secDetalhe);
    EXPECT_TRUE(loaded->Mostrar());

    const PropertyBag full = bagOf({{"Tipo", Variant(int32_t(secRodapeGrupo))},
                                    {"Mostrar", false},
                                    {"QuebraAntes", true},
                                    {"QuebraDepois", true},
                                    {"Ordem", Variant::byte(2)}});
    auto footer = form.add<ReportSection>("Rodape", 0, 0, 3000, 560, &full);
    PropertyBag again;
    footer->save(again);
    // Every non-default key is written back, in the interface's member order.
    EXPECT_EQ(again.keys(), (QStringList{"Tipo", "Mostrar", "QuebraAntes", "QuebraDepois", "Ordem"}));
    // A load followed by a save must round-trip each value unchanged.
    for (const QString& key : full.keys()) EXPECT_TRUE(talvex::com::equals(again.read(key), full.read(key)));
}

TEST_F(ReportSectionTest, ControlsHandsOutTheBandsOwnControls)
{
    SyntheticForm form(false);
    auto detail = band(form, "Detalhe", secDetalhe);
    // A second band on the same form must not lend its controls to the detail band.
    form.add<ReportSection>("Outra", 0, 0, 3000, 560);
    const talvex::com::ObjectRef inside = form.extenderOf("Detalhe");
    // Only lblDentro is parented to the detail band's extender. lblFora sits on the form itself
    // and must be left out.
    form.addPlain("Label", "lblDentro", {{"Top", 0}, {"Left", 0}}, inside);
    form.addPlain("Label", "lblFora", {{"Top", 0}, {"Left", 0}});
    const Variant controls = detail->get(reportSectionInterface().idOf(u"Controls"));
    ASSERT_TRUE(controls.isObject());
    EXPECT_EQ(controls.toObject()->get(u"Count").toLong(), 1);
    Variant first(0);
    EXPECT_EQ(controls.toObject()
                  ->invoke(u"Item", talvex::com::PropertyGet, std::span<Variant>(&first, 1))
                  .toObject()
                  ->get(u"Name")
                  .toString(),
              QStringLiteral("lblDentro"));
    // Reading by name and reading by dispatch id return the same collection object, not a new one
    // per call.
    EXPECT_EQ(detail->get(u"Controls").toObject(), controls.toObject());  // one collection object
}

TEST_F(ReportSectionTest, RelMainTakesOnlyAReportControl)
{
    SyntheticForm form(false);
    auto report = form.add<ReportMain>("Relatorio", 0, 0, 480, 480);
    auto detail = band(form, "Detalhe", secDetalhe);
    // With nothing assigned, RelMain resolves to the report control present on the form.
    EXPECT_EQ(detail->RelMain(), form.extenderOf("Relatorio"));  // found on the form
    detail->putRef(reportSectionInterface().idOf(u"RelMain"), Variant(form.formObject()));
    // An object that is not a report control is refused, and RelMain is cleared to null.
    EXPECT_EQ(detail->RelMain(), nullptr);
    detail->putRef(reportSectionInterface().idOf(u"RelMain"), Variant(talvex::com::ObjectRef(report)));
    EXPECT_EQ(detail->RelMain(), report);
}

// The design view of a detail band 800 pixels wide on A4 portrait in millimetres, margins of
// 10 left and 15 right: the paper's edge falls at 200 mm of the band and the margin at 185.
class BandViewTest : public ReportSectionTest {
protected:
    void SetUp() override
    {
        talvex::printing::Printers::configure({test::testPrinter("Escritorio", 9, 3)});
        report = form.add<ReportMain>("Relatorio", 0, 0, 480, 480);
        report->setProperty(MainProp::MargemEsquerda, 10.0);
        report->setProperty(MainProp::MargemDireita, 15.0);
        detail = band(form, "Detalhe", secDetalhe, 1500);  // 100 pixels high
    }
    SyntheticForm form{false, 900, 600};
    std::shared_ptr<ReportMain> report;
    std::shared_ptr<ReportSection> detail;

    // Converts millimetres to the band's pixel column at 1440 twips per inch and 15 twips per
    // pixel. For example, 200 mm → 11338.6 twips → 755.9 → 756.
    static int column(double millimetres) { return int(std::lrint(millimetres * 1440 / 25.4 / 15)); }
};

TEST_F(BandViewTest, PaperEdgeAndRightMarginAtTheirColumns)
{
    // The column arithmetic assumes the band inherits millimetres as its scale mode.
    ASSERT_EQ(detail->ScaleMode(), scmMilimetros);
    // A4 is 210 mm wide and the left margin is 10 mm, so the paper's right edge lies 200 mm into
    // the band. The 15 mm right margin puts the margin line at 185 mm.
    const int edge = column(200), margin = column(185);
    EXPECT_EQ(edge, 756);
    EXPECT_EQ(margin, 699);
    EXPECT_EQ(colourAt(*detail, edge, 40), rgb(0, 0, 255));
    EXPECT_EQ(colourAt(*detail, margin, 40), rgb(255, 0, 0));
    // The blue edge line must run down the band, checked every 5 pixels from row 0 to 75.
    for (int y = 0; y < 80; y += 5) EXPECT_EQ(colourAt(*detail, edge, y), rgb(0, 0, 255)) << y;
    EXPECT_EQ(colourAt(*detail, edge - 3, 40), rgb(224, 255, 224));  // the detail's background
    // The separator along the last row; no grid without rulers.
    EXPECT_EQ(colourAt(*detail, 300, 99), rgb(192, 192, 192));
    // Column 38, the band's left end at the paper margin, is plain background because no grid is
    // drawn while the rulers are off.
    EXPECT_EQ(colourAt(*detail, column(10), 40), rgb(224, 255, 224));

    // Landscape: the edge moves to 297 mm of paper, past the band's end here.
    report->setProperty(MainProp::Orientacao, oriPaisagem);
    // The landscape edge falls at 297 − 10 = 287 mm, which is column 1085, beyond the 800-pixel
    // band. Column 756 then keeps no blue at all.
    EXPECT_EQ(test::countInColumn(*detail, edge, rgb(0, 0, 255)), 0);
}

TEST_F(BandViewTest, GridAndRulersFromTheLeftEdgeOfThePaper)
{
    // With a division of 20 mm measured from the paper's left edge, and the band starting at the
    // 10 mm margin, the first line falls 10 mm into the band.
    report->setProperty(MainProp::Regua, true);  // Divisao 20 mm
    // Vertical lines at 20 mm of paper: 10 mm of the band, then every 20 mm.
    for (double mm : {10.0, 30.0, 50.0}) EXPECT_EQ(colourAt(*detail, column(mm), 60), rgb(192, 192, 192)) << mm;
    // Band 20 mm (column 76) is paper 30 mm, between two divisions, so it must stay background.
    EXPECT_EQ(colourAt(*detail, column(20), 60), rgb(224, 255, 224));
    // The first horizontal line is 20 mm below the band's top, at row 76. This is the same
    // conversion as column(20).
    const int row = int(std::lrint(20 * 1440 / 25.4 / 15));  // the first horizontal line
    for (int x = 100; x < 700; x += 7) EXPECT_EQ(colourAt(*detail, x, row), rgb(192, 192, 192)) << x;
    // The line is one pixel thick: the row just above it is background.
    EXPECT_EQ(colourAt(*detail, 300, row - 1), rgb(224, 255, 224));
    talvex::test::saveImage(detail->image(), QStringLiteral("folhara-band-rulers.png"));
}

TEST_F(BandViewTest, HiddenBandIsGreyAndMissingReportShowsDisabled)
{
    detail->setProperty(SectionProp::Mostrar, false);
    // A band with Mostrar False turns its background grey in place of the detail's green.
    EXPECT_EQ(colourAt(*detail, 400, 40), rgb(224, 224, 224));
    EXPECT_EQ(colourAt(*detail, 756, 40), rgb(0, 0, 255));  // the rest as before

    SyntheticForm bare(false);
    auto lone = bare.add<ReportSection>("Sozinha", 0, 0, 12000, 1500);
    EXPECT_EQ(lone->RelMain(), nullptr);
    // A band on a form without a report control finds no paper, so no edge line is drawn.
    EXPECT_EQ(test::countInColumn(*lone, 756, rgb(0, 0, 255)), 0);
    const int background = test::countInRow(*lone, 50, rgb(224, 224, 224));
    // Grey covers less than the full 800 pixels of the middle row because text is drawn over it.
    EXPECT_LT(background, 800);  // "Desabilitado" across the middle
    // Row 5 lies above the text, so it is grey along all 800 pixels.
    EXPECT_EQ(test::countInRow(*lone, 5, rgb(224, 224, 224)), 800);
}

TEST_F(BandViewTest, AFailureShowsTheErrorNumber)
{
    // With no printers configured, the margins cannot be measured.
    talvex::printing::Printers::configure({});  // margins cannot be measured any more
    // The band is refreshed explicitly so it redraws with the empty printer set.
    detail->RefreshBand();
    EXPECT_EQ(test::countInColumn(*detail, 756, rgb(0, 0, 255)), 0);
    // No edge is drawn, and red text appears in the middle row in its place.
    EXPECT_GT(test::countInRow(*detail, 50, rgb(255, 0, 0)), 0);  // "ERRO:482" across the middle
}
