// The report run on a synthetic host form: pages of the program's report, groups, columns,
// the title alone, the refusals and failures reaching the host once as Erro, a run that the
// host re-enters or whose recordset it closes, repeat suppression, and direct printing.
#include "RunFixture.h"
#include "ScriptedUser.h"
#include "windows/frm_Visualizar.h"

#include "TestDatabase.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"
#include "printing/Printer.h"
#include "printing/Printers.h"

#include "SystemLocale.h"

#include <gtest/gtest.h>

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;
namespace err = talvex::com::err;
namespace forms = talvex::forms;

namespace {

// Counts trace entries equal to the whole event text, so "IniciarRelatorio(True)" and
// "IniciarRelatorio(False)" are counted apart, and an event with arguments must be given with
// them.
int count(const QStringList& trace, const QString& event) { return int(trace.count(event)); }

// Keeps, in trace order, every entry that starts with "Continua", with its page number, so a test
// can compare the exact sequence of announced pages.
QStringList continuas(const QStringList& trace)
{
    QStringList found;
    for (const QString& e : trace)
        if (e.startsWith(u"Continua")) found << e;
    return found;
}

}  // namespace

TEST(ReportRun, TheProgramsReportOnA4)
{
    // Each case gives a record count, the page count expected for it and the texts expected on the
    // last page.
    struct Case {
        int records;
        int pages;
        QStringList lastPage;
    } cases[] = {
        {100, 2, {"Cab", "60", "Tot", "Rod"}},  // page 2 begins with record 60
        {118, 3, {"Cab", "Tot", "Rod"}},        // the total no longer fits on page 2
    };
    // A fresh host per case, so pages, trace and errors never carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        RunHost host;
        host.programBands();
        host.label("Cab", host.form.extenderOf("Cabecalho"), 120, 240, "Cab");
        host.label("Tot", host.form.extenderOf("Total"), 120, 120, "Tot");
        host.label("Rod", host.form.extenderOf("Rodape"), 120, 0, "Rod");
        host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(c.records))));
        host.run();
        EXPECT_TRUE(host.errors.empty());
        ASSERT_EQ(int(host.pages.size()), c.pages);
        // The first page holds the header label, records 1 to 59 and the footer label: 1 + 59 + 1
        // = 61 texts.
        EXPECT_EQ(host.pages[0].texts.size(), 1 + 59 + 1) << "59 records fit under the header";
        EXPECT_EQ(host.pages[0].texts.front(), "Cab");
        EXPECT_EQ(host.pages[0].texts[1], "1");
        EXPECT_EQ(host.pages[0].texts.back(), "Rod");
        const QStringList& last = host.pages.back().texts;
        // With 100 records, page 2 holds records 60 to 100, so only its two first texts (Cab,
        // "60") and two last (Tot, Rod) are compared. With 118, page 2 is filled by records 60 to
        // 118 and page 3 holds only the bands.
        if (c.records == 100) {
            EXPECT_EQ(last.mid(0, 2), c.lastPage.mid(0, 2));
            EXPECT_EQ(last.mid(last.size() - 2), c.lastPage.mid(2));
        } else {
            EXPECT_EQ(last, c.lastPage);
        }
        EXPECT_EQ(continuas(host.trace), (QStringList{"Continua(1)", "Continua(2)"}));
        EXPECT_EQ(count(host.trace, "ValidarRegistro"), c.records);
        EXPECT_EQ(count(host.trace, "ImprimiuRegistro"), c.records);
        EXPECT_EQ(host.trace.front(), "IniciarRelatorio(False)");
        // Bands stand one under the other: the page footer at the body limit.
        const PageItemRecord& footer = host.pages[0].items.back();
        // 16838 is the A4 height in twips (297 mm × 1440 / 25.4 ≈ 16837.8), so the footer's top is
        // measured up from the page's bottom edge.
        EXPECT_EQ(footer.top, 16838 - 375);
    }
}

TEST(ReportRun, GroupsStartAndEndInTheirOrder)
{
    RunHost host;
    // The same Ordem of 1 on the header and on the footer pairs them as group 1.
    const ObjectRef header = host.band("CabGrupo", secCabecalhoGrupo, 300, {{"Ordem", Variant::byte(1)}});
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    const ObjectRef footer = host.band("RodGrupo", secRodapeGrupo, 300, {{"Ordem", Variant::byte(1)}});
    host.label("H", header, 0, 0, "H");
    host.field("Valor", detail, 0, 0, {{"Campo", QStringLiteral("g")}});
    host.label("F", footer, 0, 0, "F");
    auto records = recordsOf("g", {Variant("A"), Variant("A"), Variant("B")});
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    // The group value is "A" for records 1 and 2 (AbsolutePosition below 3), "B" from record 3,
    // and null once the recordset is at EOF. The change at record 3 is what starts the second
    // group.
    host.onFormulaGrupo = [&](int, Variant& valor) {
        valor = records->get(u"EOF").toBool()                    ? Variant::null()
                : records->get(u"AbsolutePosition").toLong() < 3 ? Variant("A")
                                                                 : Variant("B");
    };
    host.run();
    // At record 3 the formula is asked, the new value starts group 1 again, and the formula is
    // asked once more before the record prints. Nothing is traced after the last ImprimiuRegistro.
    EXPECT_EQ(host.trace, (QStringList{"IniciarRelatorio(False)", "Continua(1)", "ValidarRegistro", "IniciarGrupo(1)",
                                       "FormulaGrupo(1)", "ImprimiuRegistro", "ValidarRegistro", "FormulaGrupo(1)",
                                       "ImprimiuRegistro", "ValidarRegistro", "FormulaGrupo(1)", "IniciarGrupo(1)",
                                       "FormulaGrupo(1)", "ImprimiuRegistro"}));
    ASSERT_EQ(host.pages.size(), 1u);
    // Each group is framed by its own header and footer: H A A F for the first group, H B F for
    // the second.
    EXPECT_EQ(host.pages[0].texts, (QStringList{"H", "A", "A", "F", "H", "B", "F"}));
}

TEST(ReportRun, ColumnsAcrossAndDown)
{
    // The same bands are run once with columns across and once with columns down.
    for (const int32_t tipo : {int32_t(tpcHorizontal), int32_t(tpcvertical)}) {
        SCOPED_TRACE(tipo);
        RunHost host;
        const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
        const ObjectRef total = host.band("Total", secTotal, 300);
        detail->put(u"Align", Variant::integer(0));
        // A detail 6000 twips wide puts column 2 at 6000 + 120 = 6120 for a field whose left is
        // 120 in column 1.
        detail->put(u"Width", 6000);
        host.field("Numero", detail, 120, 15, {{"Campo", QStringLiteral("numero")}});
        host.label("Tot", total, 0, 0, "Tot");
        host.report->setProperty(MainProp::NumeroColunas, Variant::byte(2));
        host.report->setProperty(MainProp::TipoColunas, Variant(tipo));
        // Five records across fill three rows on one page. Seventy down overflow the 66 that fit
        // in column 1, so column 2 is used.
        const int records = tipo == tpcHorizontal ? 5 : 70;
        host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(records))));
        host.run();
        // Down, the total starts a new page rather than print over the first column.
        ASSERT_EQ(host.pages.size(), tipo == tpcHorizontal ? 1u : 2u);
        const auto& items = host.pages[0].items;
        // Across, page 1 holds the five fields and the total label. Down, it holds the seventy
        // fields, and the total is on page 2.
        ASSERT_EQ(int(items.size()), tipo == tpcHorizontal ? records + 1 : records);
        // Gives the left and top of the item printed for a record counted from 1.
        const auto at = [&](int record) {
            return std::pair(items[size_t(record - 1)].left, items[size_t(record - 1)].top);
        };
        if (tipo == tpcHorizontal) {
            // Rows of two; the total starts below the last row, partly filled as it is.
            EXPECT_EQ(at(1), std::pair(120, 15));
            EXPECT_EQ(at(2), std::pair(6120, 15));
            // Rows are 255 twips tall: record 3 opens row 2 at 255 + 15 = 270, and record 5 opens
            // row 3 at 2 × 255 + 15 = 525. The total then starts at 765.
            EXPECT_EQ(at(3), std::pair(120, 270));
            EXPECT_EQ(at(5), std::pair(120, 525));
            EXPECT_EQ(items.back().top, 3 * 255);
        } else {
            // Column 1 down to the body limit (66 records), then column 2 from the row top.
            EXPECT_EQ(at(66), std::pair(120, 65 * 255 + 15));
            EXPECT_EQ(at(67), std::pair(6120, 15));
            // Record 70 is the fourth in column 2: 3 × 255 + 15 = 780.
            EXPECT_EQ(at(70), std::pair(6120, 3 * 255 + 15));
        }
    }
}

TEST(ReportRun, TitleAloneOnTheFirstPage)
{
    RunHost host;
    // QuebraDepois on the title band ends the page right after it.
    const ObjectRef title = host.band("Titulo", secTitulo, 600, {{"QuebraDepois", true}});
    const ObjectRef header = host.band("Cabecalho", secCabecalho, 300);
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    const ObjectRef footer = host.band("Rodape", secRodape, 300);
    host.label("T", title, 0, 0, "T");
    host.label("C", header, 0, 0, "C");
    host.field("Numero", detail, 0, 0, {{"Campo", QStringLiteral("numero")}});
    host.label("R", footer, 0, 0, "R");
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(2))));
    host.run();
    ASSERT_EQ(host.pages.size(), 2u);
    // The title page carries neither the page header nor the page footer.
    EXPECT_EQ(host.pages[0].texts, QStringList{"T"});
    EXPECT_EQ(host.pages[1].texts, (QStringList{"C", "1", "2", "R"}));
    // Only the page that follows the title is announced.
    EXPECT_EQ(continuas(host.trace), QStringList{"Continua(2)"});
}

TEST(ReportRun, RefusalsReachTheHostOnceWhileRunning)
{
    // Each case gives a description, the user error code expected and the arrangement that
    // provokes it.
    struct Case {
        const char* what;
        int32_t code;
        std::function<void(RunHost&)> arrange;
    } cases[] = {
        {"no printer", 1001,
         [](RunHost& h) {
             h.programBands();
             // No printers at all, and a default index of -1.
             talvex::printing::Printers::configure({}, -1);
         }},
        {"no records", 1002,
         [](RunHost& h) {
             h.programBands();
             // An open recordset with no rows is refused.
             // WithoutDataTheBandsAroundTheDetailStillPrint shows that no recordset at all is not.
             h.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(0))));
         }},
        {"no detail band", 1003, [](RunHost& h) { h.band("Cabecalho", secCabecalho, 300); }},
        {"detail hidden", 1003,
         [](RunHost& h) {
             // A detail hidden with Mostrar false is refused like no detail band, with the same
             // 1003.
             h.band("Detalhe", secDetalhe, 255, {{"Mostrar", false}});
         }},
        {"groups unpaired", 1004,
         [](RunHost& h) {
             // Group header G1 gets Ordem 1 and G2 gets none, and there is a single group footer,
             // so the headers and footers do not pair up.
             h.band("G1", secCabecalhoGrupo, 200);
             h.form.extenderOf("G1")->put(u"Ordem", Variant::byte(1));
             h.band("G2", secCabecalhoGrupo, 200);
             h.band("Detalhe", secDetalhe, 255);
             h.band("R1", secRodapeGrupo, 200);
         }},
        {"no room for the detail", 1006, [](RunHost& h) { h.band("Detalhe", secDetalhe, 17000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunHost host;
        // Each case must end with one Erro only, raised while EmAndamento was still true. After
        // the run EmAndamento is false, no preview window is loaded and the unit is millimetres
        // again.
        c.arrange(host);
        host.run();
        EXPECT_EQ(host.errors, std::vector<int32_t>{err::user(c.code)});
        EXPECT_EQ(host.runningAtErro, std::vector<bool>{true});
        EXPECT_FALSE(host.report->property(MainProp::EmAndamento).toBool());
        EXPECT_FALSE(previewWindowLoaded());
        EXPECT_EQ(host.report->Escala(), scmMilimetros) << "the unit is switched back";
    }
}

TEST(ReportRun, AtivarDuringARunIsRefusedAndTheRunGoesOn)
{
    RunHost host;
    host.programBands();
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(10))));
    int printed = 0;
    // On the third printed record the handler re-enters the control while the run is in progress.
    host.onImprimiuRegistro = [&](bool&) {
        if (++printed != 3) return;
        // Refused with user error 1007, which the test expects once. The run still prints all ten
        // records.
        host.report->Ativar();
        host.report->MostraSecoes();  // rebuilds the control's tables, not the run's
        // The copy count is not taken while running, and the title is. The two messages below
        // check both.
        host.report->setProperty(MainProp::Copias, Variant::integer(4));
        host.report->setProperty(MainProp::Titulo, Variant(QStringLiteral("Outro")));
    };
    host.run();
    EXPECT_EQ(host.errors, std::vector<int32_t>{err::user(1007)});
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_EQ(count(host.trace, "ImprimiuRegistro"), 10);
    EXPECT_EQ(host.report->settings().Copias, 1) << "settings stay fixed during the run";
    EXPECT_EQ(host.report->settings().Titulo, "Outro") << "the title is always taken";
}

TEST(ReportRun, ARecordsetClosedMidRunEndsItWithErro)
{
    RunHost host;
    host.programBands();
    auto records = numberedRecords(10);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    int printed = 0;
    host.onImprimiuRegistro = [&](bool&) {
        // Closing at the fifth printed record makes the next record access fail.
        if (++printed == 5) records->call(u"Close");
    };
    host.run();
    // Expected as the plain code, not passed through err::user as the refusals are.
    EXPECT_EQ(host.errors, std::vector<int32_t>{3704});
    EXPECT_TRUE(host.pages.empty()) << "the run ended before the wait";
    EXPECT_FALSE(host.report->property(MainProp::EmAndamento).toBool());
    EXPECT_FALSE(previewWindowLoaded());
}

TEST(ReportRun, RepeatedValuesAreBlankUntilAGroupStarts)
{
    RunHost host;
    // The header and footer have no Ordem. Each group start still clears the repeat memory, as the
    // texts below show.
    host.band("CabGrupo", secCabecalhoGrupo, 200);
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    host.band("RodGrupo", secRodapeGrupo, 200);
    host.field("Valor", detail, 0, 0, {{"Campo", QStringLiteral("v")}, {"MostrarSeRepetir", false}});
    // Column "n" is null in every row, so its field prints empty whether or not it repeats.
    host.field("Nulo", detail, 2000, 0, {{"Campo", QStringLiteral("n")}, {"MostrarSeRepetir", false}});
    std::vector<std::vector<Variant>> rows;
    for (const char* v : {"A", "A", "B", "B", "B"}) rows.push_back({Variant(v), Variant::null()});
    auto records = std::make_shared<TableRecordset>(QStringList{"v", "n"}, rows);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    // The group value is 1 for records 1 to 3 and 2 for records 4 and 5. Nothing is assigned at
    // EOF.
    host.onFormulaGrupo = [&](int, Variant& valor) {
        if (!records->get(u"EOF").toBool()) valor = records->get(u"AbsolutePosition").toLong() < 4 ? 1 : 2;
    };
    host.run();
    ASSERT_EQ(host.pages.size(), 1u);
    // The texts come in pairs (v, n): A; blank (A repeats); B (changed); B again, because group 2
    // starts at record 4 and clears the memory; blank for record 5.
    EXPECT_EQ(host.pages[0].texts, (QStringList{"A", "", "", "", "B", "", "B", "", "", ""}));
}

TEST(ReportRun, CancelarInTheFirstIniciarRelatorioPrintsDirectly)
{
    RunHost host;
    host.programBands();
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(100))));
    int calls = 0;
    // Only the first IniciarRelatorio, the one with False that opens the preview pass, is
    // cancelled. The run then goes straight to the printer pass.
    host.onIniciarRelatorio = [&](bool, bool& cancelar) {
        if (++calls == 1) cancelar = true;
    };
    host.run();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(host.pages.empty()) << "no preview wait";
    // The trace opens with False and then True, and the test expects True twice in all.
    EXPECT_EQ(host.trace.mid(0, 2), (QStringList{"IniciarRelatorio(False)", "IniciarRelatorio(True)"}));
    EXPECT_EQ(count(host.trace, "IniciarRelatorio(True)"), 2);
    auto& printer = talvex::printing::Printers::current();
    // One printer document ended with two pages: 100 records at 59 per page.
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.printedPages().size(), 2u);

    // Cancelar again in the second: nothing is printed and no Erro.
    RunHost again;
    again.programBands();
    again.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(100))));
    // Cancelling the printer pass too leaves just the two calls, no printer document and no Erro.
    again.onIniciarRelatorio = [](bool, bool& cancelar) { cancelar = true; };
    again.run();
    EXPECT_TRUE(again.errors.empty());
    EXPECT_EQ(again.trace, (QStringList{"IniciarRelatorio(False)", "IniciarRelatorio(True)"}));
    EXPECT_EQ(talvex::printing::Printers::current().documentsEnded(), 0);
}

TEST(ReportRun, AFailedDirectRunAbandonsItsPrinterDocument)
{
    RunHost host;
    host.programBands();
    auto records = numberedRecords(100);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    // Only the preview pass is cancelled, so records are built directly for the printer.
    host.onIniciarRelatorio = [](bool impressora, bool& cancelar) { cancelar = !impressora; };
    int printed = 0;
    host.onImprimiuRegistro = [&](bool&) {
        // At record 70, page 1 (records 1 to 59) has already been handed to the printer.
        if (++printed == 70) records->call(u"Close");  // page 1 is on the printer by now
    };
    host.run();
    EXPECT_EQ(host.errors, std::vector<int32_t>{3704});
    auto& printer = talvex::printing::Printers::current();
    // The printer is no longer printing, yet no document was ended: the open document was
    // abandoned, not finished.
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_EQ(printer.documentsEnded(), 0);
}

TEST(ReportRun, AnotherPrinterBuildsThePagesAgain)
{
    RunHost host(false);  // two printers
    host.programBands();
    const ObjectRef detail = host.form.extenderOf("Detalhe");
    // A fixed caption with MostrarSeRepetir false repeats on every record, so it prints only on
    // the first record of a pass.
    auto field = host.field("Repete", detail, 3000, 0, {{"Caption", QStringLiteral("x")}, {"MostrarSeRepetir", false}});
    auto records = numberedRecords(3);
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    // The first wait answers OtherPrinter and the second answers Close, so the pages are built
    // twice.
    host.atWait = [&](FlxFile&) {
        host.answerAtWait = host.waits == 1 ? RunHost::Answer::OtherPrinter : RunHost::Answer::Close;
    };
    host.run();
    EXPECT_EQ(host.waits, 2);
    // MoveFirst is called once per pass, so the second pass reads all three records again.
    EXPECT_EQ(records->moveFirstCalls, 2);
    EXPECT_EQ(count(host.trace, "IniciarRelatorio(False)"), 2);
    EXPECT_EQ(count(host.trace, "ImprimiuRegistro"), 6);
    // The repeat memory was cleared: the caption prints once in each pass.
    ASSERT_EQ(host.pages.size(), 2u);
    // Each pass yields one page and both pages match, which shows the repeat memory was cleared
    // between them.
    EXPECT_EQ(host.pages[0].texts, host.pages[1].texts);
    EXPECT_EQ(host.pages[0].texts.count("x"), 1);
}

TEST(ReportRun, InvalidRecordsSummaryAndTheDetailsBreakBefore)
{
    RunHost host;
    const ObjectRef header = host.band("Cabecalho", secCabecalho, 300);
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    const ObjectRef summary = host.band("Sumario", secSumario, 300);
    host.label("C", header, 0, 0, "C");
    host.field("Numero", detail, 0, 0, {{"Campo", QStringLiteral("numero")}});
    host.label("S", summary, 0, 0, "S");
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(4))));
    int validated = 0;
    // Only the second validation marks its record invalid. The second flag is left untouched.
    host.onValidarRegistro = [&](bool& invalido, bool&) { invalido = ++validated == 2; };
    host.run();
    EXPECT_EQ(validated, 4);
    ASSERT_EQ(host.pages.size(), 2u);
    // The header label comes first and record 2 is missing.
    EXPECT_EQ(host.pages[0].texts, (QStringList{"C", "1", "3", "4"})) << "record 2 was invalid";
    EXPECT_EQ(host.pages[1].texts, QStringList{"S"}) << "the summary stands alone, without the header";

    // With a break before the detail every record, the first included, begins a page.
    RunHost breaking;
    breaking.band("Cabecalho", secCabecalho, 300);
    // QuebraAntes on the detail breaks the page before every record.
    const ObjectRef d = breaking.band("Detalhe", secDetalhe, 255, {{"QuebraAntes", true}});
    breaking.field("Numero", d, 0, 0, {{"Campo", QStringLiteral("numero")}});
    breaking.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(2))));
    breaking.run();
    // Page 1 holds only the header, which has no label here. Page 2 holds record 1, and page 3
    // holds record 2.
    ASSERT_EQ(breaking.pages.size(), 3u);
    EXPECT_EQ(breaking.pages[0].texts, QStringList{});
    EXPECT_EQ(breaking.pages[1].texts, QStringList{"1"});
    EXPECT_EQ(continuas(breaking.trace), QStringList{"Continua(1)"}) << "a page begun by a break is not announced";
}

TEST(ReportRun, AReportControlUnloadedByItsHostMidRunEndsCleanly)
{
    RunHost host;
    host.programBands();
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(80))));
    int printed = 0;
    host.onImprimiuRegistro = [&](bool&) {
        if (++printed == 10) {
            // The control is terminated from inside its own event, then called again.
            host.report->terminate();  // the host form closes
            host.report->MostraSecoes();
        }
    };
    host.run();
    EXPECT_EQ(count(host.trace, "ImprimiuRegistro"), 10) << "the control raises no event once unloaded";
    EXPECT_TRUE(host.pages.empty()) << "the building ends at the next record: nobody waits for the pages";
    EXPECT_TRUE(host.errors.empty());
    // The run state is read straight from the control, since it was unloaded.
    EXPECT_FALSE(host.report->run().EmAndamento);
    EXPECT_FALSE(previewWindowLoaded());
}

TEST(ReportRun, LanguageOfTheRunsWindowsFromTheTag)
{
    // The cases show that the key and the code ignore letter case, that the key is found after
    // other letters ("xlng"), and that "english" gives the same 1 as "eng".
    const std::pair<const char*, int16_t> cases[] = {
        {"Lng=ENG", 1}, {"xlng=fra", 3}, {"lng=esp", 2}, {"lng=por", 0}, {"lng=english", 1},
    };
    for (const auto& [tag, language] : cases) {
        RunHost host;
        // The tag is set on the hosted control named Relatorio, where LinguaDaTag reads it.
        host.form.hosted("Relatorio").tag = QString::fromLatin1(tag);
        EXPECT_EQ(host.report->LinguaDaTag(), language) << tag;
    }
    // Without a known code the user's locale decides: the tests run under Portuguese.
    RunHost host;
    // "de" is none of the known codes, so the language follows the locale.
    host.form.hosted("Relatorio").tag = QStringLiteral("lng=de");
    EXPECT_EQ(host.report->LinguaDaTag(), 0);
    {
        // A host that pins no locale, on an English desktop.
        talvex::test::SystemLocale english("", "", "en_US.UTF-8");
        EXPECT_EQ(host.report->LinguaDaTag(), 1);
    }
    EXPECT_EQ(host.report->LinguaDaTag(), 0);
}

TEST(ReportRun, AHostWithoutAPinnedLocaleGetsThePreviewInTheSystemsLanguage)
{
    // Each locale comes with the text expected for entry 6 of the zoom list and for the print
    // button's tooltip.
    for (const auto& [lang, fit, print] :
         {std::tuple{"en_US.UTF-8", "Fit", "Print"}, std::tuple{"pt_BR.UTF-8", "Pg.", "Imprimir"}}) {
        talvex::test::SystemLocale system("", "", lang);
        RunHost host;
        host.band("Detalhe", secDetalhe, 255);
        host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(3))));
        QString fitEntry, printTip;
        // Read while the run waits on the preview, with its window loaded.
        host.atWait = [&](FlxFile&) {
            auto& preview = forms::Forms::get<frm_Visualizar>();
            fitEntry = preview.control<forms::ComboBox>(u"cmb_Zoom").List(6);
            printTip = preview.control(u"cmd_Imprimir").ToolTipText();
        };
        host.run();
        EXPECT_EQ(fitEntry, QString::fromLatin1(fit)) << lang;
        EXPECT_EQ(printTip, QString::fromLatin1(print)) << lang;
    }
}

TEST(ReportRun, PrintingFromThePreviewReplaysTheStoredPages)
{
    RunHost host;
    host.programBands();
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(100))));
    // At the wait the host answers Print, so the stored pages go to the printer.
    host.answerAtWait = RunHost::Answer::Print;
    int validatedAtWait = 0;
    // Records the validation count at the wait, to show later that printing asked for no record
    // again.
    host.atWait = [&](FlxFile&) { validatedAtWait = count(host.trace, "ValidarRegistro"); };
    host.run();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(count(host.trace, "ValidarRegistro"), validatedAtWait) << "no second run for printing";
    // The printer pass is announced last, after the preview pass.
    EXPECT_EQ(host.trace.back(), "IniciarRelatorio(True)");
    auto& printer = talvex::printing::Printers::current();
    EXPECT_EQ(printer.documentsEnded(), 1);
    // The printer gets exactly as many pages as the preview stored.
    EXPECT_EQ(printer.printedPages().size(), host.pages.size());
}

TEST(ReportRun, TheRunPutsTheUserPaperOnThePrinterAndKeepsTheUnit)
{
    RunHost host;
    host.band("Detalhe", secDetalhe, 255);
    host.report->setProperty(MainProp::Pagina, Variant(int32_t(pagUsuario)));
    host.report->setProperty(MainProp::LarguraPapel, Variant(100.0));  // millimetres
    host.report->setProperty(MainProp::AlturaPapel, Variant(150.0));
    host.report->setProperty(MainProp::MargemEsquerda, Variant(12.5));
    double widthDuringRun = 0, heightDuringRun = 0;
    // The printer's size is read at the wait, while the run has the user paper on it.
    host.atWait = [&](FlxFile&) {
        widthDuringRun = talvex::printing::Printers::current().width();
        heightDuringRun = talvex::printing::Printers::current().height();
    };
    host.run();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_NEAR(widthDuringRun, 5669, 1);  // 100 mm in whole twips
    // 150 mm × 1440 / 25.4 ≈ 8503.9, so 8504 whole twips.
    EXPECT_NEAR(heightDuringRun, 8504, 1);
    EXPECT_EQ(host.report->Escala(), scmMilimetros);
    EXPECT_NEAR(host.report->settings().LarguraPapel, 100.0, 1e-4) << "to twips and back, in single precision";
    EXPECT_NEAR(host.report->settings().Margem[ladoEsquerdo], 12.5, 1e-4);
}

TEST(ReportRun, WithoutDataTheBandsAroundTheDetailStillPrint)
{
    RunHost host;
    host.programBands();
    host.label("Cab", host.form.extenderOf("Cabecalho"), 0, 0, "Cab");
    host.label("Tot", host.form.extenderOf("Total"), 0, 0, "Tot");
    // Neither a recordset nor NumeroRegistros is set: the run prints its bands once, with no
    // detail record.
    host.run();
    EXPECT_TRUE(host.errors.empty()) << "no recordset and no count is not an empty recordset";
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_EQ(host.pages[0].texts, (QStringList{"Cab", "Tot"}));
    EXPECT_EQ(count(host.trace, "ValidarRegistro"), 0);

    // A count of records with a recordset set: the recordset is not moved.
    RunHost counted;
    counted.programBands();
    auto records = numberedRecords(10);
    counted.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    // A count of 3 gives three detail records without moving the recordset.
    counted.report->setProperty(MainProp::NumeroRegistros, Variant(int32_t(3)));
    QStringList asked;
    // Each asked field is answered with how many fields have been asked so far.
    counted.onFormulaCampo = [&](const QString& campo, Variant& valor) {
        asked << campo;
        valor = Variant(int32_t(asked.size()));
    };
    counted.run();
    EXPECT_EQ(records->moveFirstCalls, 0);
    EXPECT_EQ(count(counted.trace, "ImprimiuRegistro"), 3);
    EXPECT_EQ(asked, (QStringList{"numero", "numero", "numero"})) << "a data field is asked from the host";
}

TEST(ReportRun, OverARecordsetOfTheDataLayer)
{
    talvex::data::testing::TestDatabase db;
    // Three bank rows that share the same number, so only their names tell them apart.
    for (const char* name : {"Banco do Sul", "Banco Norte", "Caixa Leste"})
        db.addRow(QStringLiteral("banks"), {{u"number", Variant(int32_t(1))}, {u"name", Variant(name)}});
    auto records = std::make_shared<talvex::data::Recordset>();
    records->Open(QStringLiteral("SELECT name FROM banks ORDER BY name"), db.connection());

    RunHost host;
    const ObjectRef detail = host.band("Detalhe", secDetalhe, 255);
    host.field("Nome", detail, 0, 0, {{"Campo", QStringLiteral("name")}});
    // The query has no column "nao_ha": that field prints empty, and no error is raised.
    host.field("Falta", detail, 3000, 0, {{"Campo", QStringLiteral("nao_ha")}});
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(records)));
    host.run();
    EXPECT_TRUE(host.errors.empty());
    ASSERT_EQ(host.pages.size(), 1u);
    // Names in the query's ORDER BY order, each followed by the empty missing field.
    EXPECT_EQ(host.pages[0].texts, (QStringList{"Banco do Sul", "", "Banco Norte", "", "Caixa Leste", ""}));
}

// The run reaches its output only through the factory it is handed: an output of the test's own
// gets the pages in the order RunOutput.h tells, and no window of the library is loaded.
TEST(ReportRun, TheRunHandsItsPagesToTheOutputItIsHanded)
{
    // Logs each output call by name. Polls are only counted, and progress requests are ignored.
    struct Recorder : RunOutput {
        QStringList& calls;
        int& polls;
        Recorder(QStringList& c, int& p) : calls(c), polls(p) {}
        void loadPreview() override { calls << "loadPreview"; }
        void startProgress() override { calls << "startProgress"; }
        void showPreview() override { calls << "showPreview"; }
        void pageCompleted() override { calls << "pageCompleted"; }
        void pollStop() override { ++polls; }
        void progress(int16_t, int32_t) override {}
        EndOfPages pagesFinished() override
        {
            calls << "pagesFinished";
            return EndOfPages::End;
        }
        void release(bool failed) override { calls << (failed ? "release(failed)" : "release"); }
    };
    // Static, so that the capture-free factory lambda below can reach them.
    static QStringList calls;
    static int polls = 0;
    // setRunOutputFactory returns the factory it replaces. That factory is put back after the run.
    const RunOutputFactory windows = setRunOutputFactory(
        {[](ReportRun&) -> std::unique_ptr<RunOutput> { return std::make_unique<Recorder>(calls, polls); },
         [] { return false; }});
    RunHost host;
    host.programBands();
    host.report->setProperty(MainProp::Recordset, Variant(ObjectRef(numberedRecords(100))));
    host.run();
    // Read before the library's factory is restored.
    const bool previewWasLoaded = previewLoaded();
    // Put back so that later tests get the library's windows.
    setRunOutputFactory(windows);

    EXPECT_TRUE(host.errors.empty());
    // 100 records make two pages, hence two pageCompleted before pagesFinished, with release last.
    EXPECT_EQ(calls, (QStringList{"loadPreview", "startProgress", "showPreview", "pageCompleted", "pageCompleted",
                                  "pagesFinished", "release"}));
    EXPECT_EQ(polls, 100) << "after every record advance";
    EXPECT_FALSE(previewWasLoaded);
    EXPECT_EQ(count(host.trace, "ImprimiuRegistro"), 100);
}

// A recordset still fetching counts more rows as the run goes: the progress's maximum follows
// each new count, once, and the position follows every record.
TEST(ReportRun, TheProgressMaximumFollowsAGrowingRecordCount)
{
    // Reports a RecordCount that grows with the position, like a recordset still fetching.
    struct Fetching : TableRecordset {
        using TableRecordset::TableRecordset;
        Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind, std::span<Variant> args) override
        {
            // Three rows ahead of the current one are known, up to the ten there are.
            if (id == typeInfo().idOf(u"RecordCount")) return Variant(int32_t(std::min(position + 3, 10)));
            // Every other member is answered by the plain TableRecordset.
            return TableRecordset::invoke(id, kind, args);
        }
    };
    struct Recorder : RunOutput {
        std::vector<std::pair<int16_t, int32_t>>& requests;
        explicit Recorder(std::vector<std::pair<int16_t, int32_t>>& r) : requests(r) {}
        void loadPreview() override {}
        void startProgress() override {}
        void showPreview() override {}
        void pageCompleted() override {}
        void pollStop() override {}
        void progress(int16_t request, int32_t value) override { requests.emplace_back(request, value); }
        EndOfPages pagesFinished() override { return EndOfPages::End; }
        void release(bool) override {}
    };
    // Static for the same reason: the factory lambda captures nothing.
    static std::vector<std::pair<int16_t, int32_t>> requests;
    const RunOutputFactory windows = setRunOutputFactory(
        {[](ReportRun&) -> std::unique_ptr<RunOutput> { return std::make_unique<Recorder>(requests); },
         [] { return false; }});
    std::vector<std::vector<Variant>> rows;
    // Ten rows holding the values 1 to 10.
    for (int32_t i = 1; i <= 10; ++i) rows.push_back({Variant(i)});
    RunHost host;
    host.programBands();
    host.report->setProperty(MainProp::Recordset,
                             Variant(ObjectRef(std::make_shared<Fetching>(QStringList{"valor"}, std::move(rows)))));
    host.run();
    setRunOutputFactory(windows);

    EXPECT_TRUE(host.errors.empty());
    std::vector<int32_t> maxima, positions;
    // Requests 3 and 4 are split into maxima and positions. Other request kinds are ignored.
    for (const auto& [request, value] : requests) {
        if (request == 3) maxima.push_back(value);
        if (request == 4) positions.push_back(value);
    }
    // At position 1 the count is 4, and it grows by one per record until it is capped at 10 at
    // position 7. That gives seven maxima, each sent once.
    EXPECT_EQ(maxima, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10}));
    // Positions start at 2, since one comes after each advance onto a record: nine advances over
    // ten records.
    EXPECT_EQ(positions, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10})) << "after each advance onto a record";
}
