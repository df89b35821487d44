// The run's layout rules as page contents: a table of small reports, each with the pages and
// the band positions its rules predict. Every band holds one label at its top-left corner (the
// detail a field of the record's number), so an item's top is its band's y on the page.
#include "RunFixture.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;

namespace {

// A page as "text@top", or "text@left,top" away from the left margin; an empty text is "''".
QStringList layoutOf(const StoredPage& page)
{
    // Text items are matched to page.texts by a running count, so texts must be in the same order
    // as the Text items, which is how run() fills them.
    QStringList out;
    size_t text = 0;
    for (const PageItemRecord& item : page.items) {
        if (item.kind != ItemKind::Text) continue;
        QString shown = page.texts[qsizetype(text++)];
        if (shown.isEmpty()) shown = QStringLiteral("''");
        // An item at left 0, top 255, reading "2" becomes "2@255"; one at left 6000, top 300,
        // reading "5" becomes "5@6000,300".
        out << (item.left == 0 ? QStringLiteral("%1@%2").arg(shown).arg(item.top)
                               : QStringLiteral("%1@%2,%3").arg(shown).arg(item.left).arg(item.top));
    }
    return out;
}

// A band with one label reading its own name at its top-left corner.
ObjectRef labelled(RunHost& host, const QString& name, int32_t tipo, int height,
                   std::initializer_list<std::pair<const char*, Variant>> keys = {})
{
    // The label sits at 0,0, so its stored top is the band's y on the page.
    ObjectRef band = host.band(name, tipo, height, keys);
    host.label(QStringLiteral("lbl") + name, band, 0, 0, name);
    return band;
}

// The detail: the record's number at the band's corner.
ObjectRef detail(RunHost& host, int height = 255, std::initializer_list<std::pair<const char*, Variant>> keys = {})
{
    // The field sits at 0,0 and reads "numero", so each detail line shows the record's number at
    // the band's y.
    ObjectRef band = host.band(QStringLiteral("Detalhe"), secDetalhe, height, keys);
    host.field(QStringLiteral("Numero"), band, 0, 0, {{"Campo", QStringLiteral("numero")}});
    return band;
}

// Records numbered from 1, and group values per group level (Ordem 1, 2 ...) for each record.
void records(RunHost& host, const std::vector<std::vector<const char*>>& groupValues)
{
    // One record per inner vector; {{}, {}} makes two records with no group values, which only
    // works when no group asks for a value.
    auto rs = numberedRecords(int(groupValues.size()));
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(rs)));
    host.onFormulaGrupo = [rs, groupValues](int ordem, Variant& valor) {
        // At EOF the value is left as the run passed it.
        if (rs->position >= int(groupValues.size())) return;
        // Reads the shared recordset's position, so the value is the one for the record the run is
        // currently on; Ordem 1 reads index 0.
        valor = Variant(QString::fromLatin1(groupValues[size_t(rs->position)][size_t(ordem - 1)]));
    };
}

// One case: its description for SCOPED_TRACE, how it builds the report, and each page's expected
// layout.
struct Rule {
    const char* what;
    std::function<void(RunHost&)> arrange;
    std::vector<QStringList> pages;
};

}  // namespace

TEST(RunRules, PagesAndBandPositions)
{
    const std::vector<Rule> rules = {
        {"the summary stands alone one stored top margin (10 mm) below the top margin",
         [](RunHost& h) {
             // 10 mm is 10 / 25.4 * 1440 ≈ 567 twips, which is where the summary's expected top of
             // 567 comes from.
             h.report->setProperty(MainProp::MargemSuperior, 10.0);
             detail(h);
             labelled(h, QStringLiteral("Sumario"), secSumario, 300);
             records(h, {{}, {}});
         },
         {{"1@0", "2@255"}, {"Sumario@567"}}},
        {"an outer footer that breaks before follows an inner one that broke after on its new page",
         [](RunHost& h) {
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(1)}});
             labelled(h, QStringLiteral("G2"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(2)}});
             detail(h);
             labelled(h, QStringLiteral("F2"), secRodapeGrupo, 300,
                      {{"Ordem", Variant::byte(2)}, {"QuebraDepois", true}});
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300,
                      {{"Ordem", Variant::byte(1)}, {"QuebraAntes", true}});
             // G1 at 0, G2 at 300, the detail at 600, F2 at 600 + 255 = 855; F1 breaks before, so
             // it opens page 2 at 0.
             records(h, {{"A", "x"}});
         },
         {{"G1@0", "G2@300", "1@600", "F2@855"}, {"F1@0"}}},
        {"the detail's break after leaves no empty page at the end of the data",
         [](RunHost& h) {
             detail(h, 255, {{"QuebraDepois", true}});
             records(h, {{}, {}});
         },
         {{"1@0"}, {"2@0"}}},
        {"... unless the total follows without a break of its own",
         [](RunHost& h) {
             detail(h, 255, {{"QuebraDepois", true}});
             labelled(h, QStringLiteral("Total"), secTotal, 300);
             records(h, {{}, {}});
         },
         {{"1@0"}, {"2@0"}, {"Total@0"}}},
        {"an outer group's change ends the inner group though its value stays",
         [](RunHost& h) {
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(1)}});
             labelled(h, QStringLiteral("G2"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(2)}});
             detail(h);
             labelled(h, QStringLiteral("F2"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(2)}});
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
             // The inner value stays "x", but G1 changes from A to B, so F2 and then F1 close at
             // 855 and 1155, and both headers print again from 1455.
             records(h, {{"A", "x"}, {"B", "x"}});
         },
         {{"G1@0", "G2@300", "1@600", "F2@855", "F1@1155", "G1@1455", "G2@1755", "2@2055", "F2@2310", "F1@2610"}}},
        {"records all invalid print nothing of their own: no group header, no detail line",
         [](RunHost& h) {
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(1)}});
             detail(h);
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
             labelled(h, QStringLiteral("Total"), secTotal, 300);
             records(h, {{"A"}, {"A"}, {"B"}});
             // Every record is invalid, so only the total is left to print.
             h.onValidarRegistro = [](bool& invalido, bool&) { invalido = true; };
         },
         {{"Total@0"}}},
        {"the last record invalid: its group still ends after the record before it",
         [](RunHost& h) {
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(1)}});
             detail(h);
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
             records(h, {{"A"}, {"A"}});
             int seen = 0;
             // Each lambda keeps its own count, so only the second record is marked invalid.
             h.onValidarRegistro = [seen](bool& invalido, bool&) mutable { invalido = ++seen == 2; };
         },
         {{"G1@0", "1@300", "F1@555"}}},
        {"columns down: the total starts a new page rather than over the first column",
         [](RunHost& h) {
             const ObjectRef band = detail(h);
             band->put(u"Align", Variant::integer(0));
             band->put(u"Width", 6000);
             labelled(h, QStringLiteral("Total"), secTotal, 300);
             h.report->setProperty(MainProp::NumeroColunas, Variant::byte(2));
             h.report->setProperty(MainProp::TipoColunas, Variant(int32_t(tpcvertical)));
             // 67 records in two columns; the first page is left unchecked, and the total must
             // open page 2.
             records(h, std::vector<std::vector<const char*>>(67));
         },
         {{}, {"Total@0"}}},
        {"a record that reaches the body limit exactly still fits on the page",
         [](RunHost& h) {
             h.report->setProperty(MainProp::Escala, Variant::integer(scmTwips));
             // The body is 4 × 4005 = 16020, so the fourth record ends exactly on the limit and
             // the fifth moves to page 2.
             h.report->setProperty(MainProp::MargemInferior, 818.0);  // the body: 16838 - 818 = 4 records
             detail(h, 4005);
             records(h, std::vector<std::vector<const char*>>(5));
         },
         {{"1@0", "2@4005", "3@8010", "4@12015"}, {"5@0"}}},
        {"columns down: the next column starts where the page header left the row, not at the top",
         [](RunHost& h) {
             labelled(h, QStringLiteral("Cabecalho"), secCabecalho, 300);
             const ObjectRef band = detail(h, 4005);
             band->put(u"Align", Variant::integer(0));
             band->put(u"Width", 6000);
             h.report->setProperty(MainProp::NumeroColunas, Variant::byte(2));
             h.report->setProperty(MainProp::TipoColunas, Variant(int32_t(tpcvertical)));
             // 300 + 4 × 4005 = 16320 fills column 1; record 5 starts column 2 at left 6000 and
             // top 300, under the header.
             records(h, std::vector<std::vector<const char*>>(5));
         },
         {{"Cabecalho@0", "1@300", "2@4305", "3@8310", "4@12315", "5@6000,300"}}},
        {"a group header that no longer fits the rest of the page begins the next one",
         [](RunHost& h) {
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 3000, {{"Ordem", Variant::byte(1)}});
             detail(h, 4005);
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
             // The fourth record changes the group; F1 ends at 15015 + 300 = 15315, where a 3000
             // header no longer fits, so group B starts on page 2.
             records(h, {{"A"}, {"A"}, {"A"}, {"B"}});
         },
         {{"G1@0", "1@3000", "2@7005", "3@11010", "F1@15015"}, {"G1@0", "4@3000", "F1@7005"}}},
        {"a band taller than any body prints at the top of an empty body instead of leaving the page empty",
         [](RunHost& h) {
             labelled(h, QStringLiteral("Cabecalho"), secCabecalho, 300);
             // G1 is taller than the 16388 body, so it prints at 300 on page 1; the records follow
             // on page 2.
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 18000, {{"Ordem", Variant::byte(1)}});
             detail(h);
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
             labelled(h, QStringLiteral("Rodape"), secRodape, 150);  // the body: 16838 - 300 - 150
             records(h, {{"A"}, {"A"}});
         },
         {{"Cabecalho@0", "G1@300", "Rodape@16688"}, {"Cabecalho@0", "1@300", "2@555", "F1@810", "Rodape@16688"}}},
        {"... but under the first page's title the break still gains the title's height",
         [](RunHost& h) {
             labelled(h, QStringLiteral("Titulo"), secTitulo, 3000);
             labelled(h, QStringLiteral("Cabecalho"), secCabecalho, 300);
             // On page 2 the title's 3000 is free, so 300 + 15000 fits and G1 prints there, at
             // 300.
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 15000, {{"Ordem", Variant::byte(1)}});
             detail(h);
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
             records(h, {{"A"}});
         },
         {{"Titulo@0", "Cabecalho@3000"}, {"Cabecalho@0", "G1@300", "1@15300", "F1@15555"}}},
        {"columns down: a hidden group footer in column 2 begins a new page for the next group, not at the data's end",
         [](RunHost& h) {
             labelled(h, QStringLiteral("Cabecalho"), secCabecalho, 300);
             labelled(h, QStringLiteral("G1"), secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(1)}});
             const ObjectRef band = detail(h, 4005);
             band->put(u"Align", Variant::integer(0));
             band->put(u"Width", 6000);
             // F1 is hidden; the first group fills column 1 with four records and column 2 with
             // one, and group B still starts a new page.
             labelled(h, QStringLiteral("F1"), secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}, {"Mostrar", false}});
             h.report->setProperty(MainProp::NumeroColunas, Variant::byte(2));
             h.report->setProperty(MainProp::TipoColunas, Variant(int32_t(tpcvertical)));
             records(h, {{"A"}, {"A"}, {"A"}, {"A"}, {"A"}, {"B"}, {"B"}, {"B"}, {"B"}, {"B"}});
         },
         {{"Cabecalho@0", "G1@300", "1@600", "2@4605", "3@8610", "4@12615", "5@6000,600"},
          {"Cabecalho@0", "G1@300", "6@600", "7@4605", "8@8610", "9@12615", "10@6000,600"}}},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.what);
        // Each case gets a fresh RunHost, so the printer and form are set up again.
        RunHost host;
        rule.arrange(host);
        host.run();
        EXPECT_TRUE(host.errors.empty());
        // ASSERT_EQ returns from the whole test, so a wrong page count also skips the cases after
        // it.
        ASSERT_EQ(host.pages.size(), rule.pages.size());
        for (size_t p = 0; p < rule.pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            if (rule.pages[p].isEmpty()) continue;  // a page the case does not look into
            EXPECT_EQ(layoutOf(host.pages[p]), rule.pages[p]);
        }
    }
}
