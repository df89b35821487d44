// A host form shaped as the cheque program's report: four bands with their fields, a shape and
// three lines. The layout builder reports the bands in their table slots and every band's
// controls in print order; the band arranger restacks bands that stand out of order.
#include "PropertyBags.h"
#include "SyntheticHost.h"
#include "TestPrinters.h"
#include "controls/LayoutBuilder.h"
#include "controls/ReportField.h"
#include "controls/ReportMain.h"
#include "controls/ReportSection.h"

#include "com/PropertyBag.h"

#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::bagOf;
using folhara::test::SyntheticForm;
using talvex::com::PropertyBag;
using talvex::com::Variant;

namespace {

// The report form of the cheque program; positions in twips relative to each band.
struct ProgramReport {
    // Builds the whole report on the given form at construction. The form must outlive this
    // object, which keeps only a reference to it.
    explicit ProgramReport(SyntheticForm& f) : form(f)
    {
        const PropertyBag reportBag = bagOf({{"Pagina", 9}, {"Regua", true}});
        report = form.add<ReportMain>("Relatorio", 0, 0, 480, 480, &reportBag);
        const ObjectRef header = band("ReportSection1", secCabecalho, 1335);
        // A negative type makes band() pass an empty bag, so the detail band takes the stored
        // default and lands in the detail slot without a Tipo key.
        const ObjectRef detail = band("ReportSection2", -1, 255);  // stored as the default: no key
        const ObjectRef total = band("ReportSection4", secTotal, 495);
        const ObjectRef footer = band("ReportSection3", secRodape, 375);

        form.addPlain("Shape", "Shape1",
                      {{"Left", 120}, {"Top", 1080}, {"Width", 11295}, {"Height", 255}, {"Visible", true}}, header);
        line("Line1(0)", header, 120, 1320, 11430, 1320);
        struct Field {
            const char* name;
            ObjectRef band;
            int left, top, width;
            const char* caption;
            const char* campo;
        } fields[] = {
            {"Titulo", header, 120, 240, 9015, "", ""},
            {"ReportField3", header, 9240, 240, 975, "Página:", ""},
            {"ReportField5", header, 10440, 240, 975, "", "Pagina"},
            {"ReportField4", header, 9240, 480, 975, "Data:", ""},
            {"ReportField6", header, 10440, 480, 975, "", "Data"},
            {"ReportField9", header, 480, 840, 2055, "Referente ao período:", ""},
            {"ReportField11", header, 2760, 840, 1215, "", "DTInicial"},
            {"ReportField8", header, 4080, 840, 375, "à", ""},
            {"ReportField10", header, 4560, 840, 1215, "", "DTFinal"},
            {"repDocumento", header, 120, 1110, 855, "Cheque", ""},
            {"CampoCab(1)", header, 1080, 1110, 3975, "Nome", ""},
            {"CampoCab(2)", header, 5040, 1110, 1095, "Dt. Emissão", ""},
            {"CampoCab(9)", header, 6240, 1110, 1095, "Bom Para", ""},
            {"CampoCab(4)", header, 7440, 1110, 2655, "Banco", ""},
            {"CampoCab(3)", header, 10200, 1110, 1215, "Valor Cheque", ""},
            {"ReportField1", detail, 120, 15, 855, "", "numero"},
            {"CampoCab(0)", detail, 1080, 15, 3855, "", "Cliente_Fornecedor.nome"},
            {"CampoCab(5)", detail, 5040, 15, 1095, "", "data"},
            {"CampoCab(8)", detail, 6240, 15, 1095, "", "bompara"},
            {"CampoCab(7)", detail, 7440, 15, 2655, "", "bancos.nome"},
            {"CampoCab(6)", detail, 10200, 15, 1215, "", "valor"},
            {"ReportField2", total, 9120, 120, 975, "Total:", ""},
            {"ReportField7", total, 10200, 120, 1215, "", "Total"},
        };
        for (const Field& fd : fields) {
            const PropertyBag bag =
                bagOf({{"Campo", QString::fromUtf8(fd.campo)},
                       {"Caption", QString::fromUtf8(fd.caption)},
                       {"Formula", QByteArray(fd.campo) != "" && QByteArray(fd.campo).at(0) < 'a'}});
            form.add<ReportField>(QString::fromLatin1(fd.name), fd.left, fd.top, fd.width, 195, &bag, fd.band);
        }
        line("Line1(1)", total, 120, 0, 11430, 0);
        line("Line1(2)", footer, 120, 0, 11430, 0);
    }

    ObjectRef band(const char* name, int32_t tipo, int height)
    {
        // A band with no Tipo key goes through the empty-bag load path instead of being handed an
        // explicit type.
        const PropertyBag bag = tipo < 0 ? PropertyBag() : bagOf({{"Tipo", Variant(tipo)}});
        form.add<ReportSection>(QString::fromLatin1(name), 0, 0, 12000, height, &bag);
        ObjectRef extender = form.extenderOf(QString::fromLatin1(name));
        extender->put(u"Top", 30000);  // docks below the bands docked before it
        extender->put(u"Align", Variant::integer(1));
        return extender;
    }
    void line(const char* name, const ObjectRef& band, int x1, int y1, int x2, int y2)
    {
        form.addPlain("Line", QString::fromLatin1(name),
                      {{"X1", x1}, {"Y1", y1}, {"X2", x2}, {"Y2", y2}, {"Visible", true}}, band);
    }
    QStringList order(const SecaoInfo& entry) const
    {
        // Lists the names of a band's controls in the order the layout stored them, taking each
        // one from the form by its index.
        QStringList names;
        // Starts at index 1, so the first Controles entry is left out, as in the CacheImagem
        // check.
        for (size_t i = 1; i < entry.Controles.size(); ++i)
            names << form.item(entry.Controles[i].Indice)->get(u"Name").toString();
        return names;
    }
    QStringList stack() const
    {
        QStringList names;
        std::vector<std::pair<double, QString>> tops;
        for (int i = 0; i < form.count(); ++i) {
            const ObjectRef c = form.item(i);
            if (typeNameOf(c) == QStringLiteral("ReportSection"))
                tops.emplace_back(c->get(u"Top").toDouble(), c->get(u"Name").toString());
        }
        std::sort(tops.begin(), tops.end());
        for (const auto& [top, name] : tops) names << name;
        return names;
    }

    SyntheticForm& form;
    std::shared_ptr<ReportMain> report;
};

}  // namespace

TEST(ReportShape, TheChequeReportInPrintOrder)
{
    test::useOfficePrinters();
    SyntheticForm form(true);
    ProgramReport shape(form);
    // The scale is switched to twips before the structure is built, so control positions are read
    // in the units they were stored in.
    shape.report->TrocaEscala(scmTwips);  // as a run measures the form
    shape.report->MontaEstrutura(true);
    LayoutTables& t = shape.report->layout();

    // The expected band name for each type slot. Only the header, detail, total and footer slots
    // are filled.
    const QStringList bands[kBandTypes] = {
        {}, {}, {"ReportSection1"}, {}, {"ReportSection2"}, {}, {"ReportSection4"}, {"ReportSection3"}, {}};
    for (int tipo = 0; tipo < kBandTypes; ++tipo) {
        const SecaoInfo& entry = t.Secoes[size_t(tipo)];
        EXPECT_EQ(entry.hasBand(), !bands[tipo].isEmpty()) << tipo;
        if (entry.hasBand()) {
            EXPECT_EQ(entry.Secao->get(u"Name").toString(), bands[tipo].front());
        }
    }
    EXPECT_FALSE(t.CabecalhosGrupo[0].hasBand());
    EXPECT_FALSE(t.RodapesGrupo[0].hasBand());

    // Shape1 and Line1(0) come before every field. The fields keep the order they were added,
    // which here also runs top to bottom and left to right.
    EXPECT_EQ(shape.order(t.Secoes[secCabecalho]),
              (QStringList{"Shape1", "Line1(0)", "Titulo", "ReportField3", "ReportField5", "ReportField4",
                           "ReportField6", "ReportField9", "ReportField11", "ReportField8", "ReportField10",
                           "repDocumento", "CampoCab(1)", "CampoCab(2)", "CampoCab(9)", "CampoCab(4)", "CampoCab(3)"}));
    EXPECT_EQ(shape.order(t.Secoes[secDetalhe]),
              (QStringList{"ReportField1", "CampoCab(0)", "CampoCab(5)", "CampoCab(8)", "CampoCab(7)", "CampoCab(6)"}));
    // Line1(1) was added after the two total fields, yet it is listed first, so lines go ahead of
    // fields regardless of the order they were added.
    EXPECT_EQ(shape.order(t.Secoes[secTotal]), (QStringList{"Line1(1)", "ReportField2", "ReportField7"}));
    EXPECT_EQ(shape.order(t.Secoes[secRodape]), QStringList{"Line1(2)"});
    for (const SecaoInfo& entry : t.Secoes) {
        // Building the structure leaves every control's image cache empty.
        for (size_t i = 1; i < entry.Controles.size(); ++i) EXPECT_TRUE(entry.Controles[i].CacheImagem.isEmpty());
    }
}

TEST(ReportShape, BandsInOrderStayWhereTheyAre)
{
    test::useOfficePrinters();
    SyntheticForm form(false);
    ProgramReport shape(form);
    // The four bands of the report already stand in header, detail, total, footer order.
    EXPECT_EQ(shape.stack(), (QStringList{"ReportSection1", "ReportSection2", "ReportSection4", "ReportSection3"}));
    const double detailTop = form.extenderOf("ReportSection2")->get(u"Top").toDouble();
    shape.report->call(mainid::MostraSecoes);
    // Bands already in order are left in place: the detail band's Top is the same after
    // rearranging.
    EXPECT_EQ(form.extenderOf("ReportSection2")->get(u"Top").toDouble(), detailTop);
}

TEST(ReportShape, BandsOutOfOrderAreRestacked)
{
    test::useOfficePrinters();
    SyntheticForm form(false);
    ProgramReport shape(form);
    // A title band added below the footer, and the detail moved to the top.
    form.add<ReportSection>("SecaoTitulo", 0, 0, 12000, 300);
    // New bands start with no type, so each one is given its type through its extender after it is
    // added.
    form.extenderOf("SecaoTitulo")->put(u"Tipo", int32_t(secTitulo));
    form.add<ReportSection>("Grupo1", 0, 0, 12000, 300);
    form.extenderOf("Grupo1")->put(u"Tipo", int32_t(secCabecalhoGrupo));
    form.add<ReportSection>("Grupo2", 0, 0, 12000, 300);
    form.extenderOf("Grupo2")->put(u"Tipo", int32_t(secCabecalhoGrupo));
    // Grupo2 and Fim2 get group level 2. Grupo1 and Fim1 keep whatever level their type change
    // gave them.
    form.extenderOf("Grupo2")->put(u"Ordem", Variant::byte(2));
    form.add<ReportSection>("Fim2", 0, 0, 12000, 300);
    form.extenderOf("Fim2")->put(u"Tipo", int32_t(secRodapeGrupo));
    form.extenderOf("Fim2")->put(u"Ordem", Variant::byte(2));
    form.add<ReportSection>("Fim1", 0, 0, 12000, 300);
    form.extenderOf("Fim1")->put(u"Tipo", int32_t(secRodapeGrupo));
    // Moving the detail band to the top puts the stack out of order before the arranger runs.
    form.extenderOf("ReportSection2")->put(u"Top", 0);
    ASSERT_EQ(shape.stack().front(), QStringLiteral("ReportSection2"));

    shape.report->MostraSecoes();
    // The Titulo band goes first, then the header, the group headers with Grupo1 above Grupo2, and
    // the detail. The group footers follow in the mirrored order, Fim2 (Ordem 2) above Fim1, then
    // the total and the footer.
    EXPECT_EQ(shape.stack(), (QStringList{"SecaoTitulo", "ReportSection1", "Grupo1", "Grupo2", "ReportSection2", "Fim2",
                                          "Fim1", "ReportSection4", "ReportSection3"}));
}

TEST(ReportShape, DetailInColumnsKeepsItsAlignment)
{
    test::useOfficePrinters();
    SyntheticForm form(false);
    ProgramReport shape(form);
    // With two columns, the detail band is undocked and moved down to 3000.
    shape.report->setProperty(MainProp::NumeroColunas, 2);
    form.extenderOf("ReportSection2")->put(u"Align", Variant::integer(0));
    form.extenderOf("ReportSection2")->put(u"Top", 3000);
    shape.report->MostraSecoes();
    EXPECT_EQ(form.extenderOf("ReportSection2")->get(u"Align").toInteger(), 0);
    // The arranger moves the undocked detail band to the top but keeps its alignment at 0.
    EXPECT_EQ(form.extenderOf("ReportSection2")->get(u"Top").toDouble(), 0);
}
