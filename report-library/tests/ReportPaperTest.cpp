// Printer, paper and margins: the choice of printer by exact device name, orientation and paper
// put on it, paper and printable sizes read back in the report unit, effective margins against
// the printer's unprintable edges, and a system without printers.
#include "controls/ReportPaper.h"
#include "SyntheticHost.h"
#include "TestPrinters.h"
#include "controls/ReportMain.h"

#include "com/RuntimeError.h"
#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folhara;
using folhara::test::testPrinter;
using talvex::printing::Printers;

namespace {

QString currentName() { return Printers::current().deviceName(); }

}  // namespace

TEST(ReportPaper, ChoosesThePrinterByItsExactName)
{
    Printers::configure({testPrinter("Escritorio"), testPrinter("Balcao", 1), testPrinter("Balcao", 5)}, 0);
    paper::stopFollowingDefault();
    struct Case {
        QString name;
        QString current;
        int paper;  // of the printer chosen
    } cases[] = {
        {"Balcao", "Balcao", 1},                                    // the first of two with the same name
        {"", "Escritorio", 9},                                      // the system default again
        {"balcao", "Escritorio", 9},                                // other letter case: no match, the default serves
        {"Balcao", "Balcao", 1},     {"Ausente", "Escritorio", 9},  // not installed: the default, the name kept
    };
    for (const Case& c : cases) {
        ReportSettings s;
        s.NomeImpressora = c.name;
        paper::AplicaImpressora(s);
        EXPECT_EQ(currentName(), c.current) << c.name.toStdString();
        EXPECT_EQ(s.Pagina, c.paper) << c.name.toStdString();  // UsarPapelAtual copies the paper
        EXPECT_EQ(s.NomeImpressora, c.name);
    }
}

TEST(ReportPaper, OrientationAndPaperGoOnThePrinter)
{
    Printers::configure({testPrinter("Escritorio", 8), testPrinter("Balcao", 1)}, 0);
    ReportSettings s;
    paper::AplicaImpressora(s);
    EXPECT_EQ(s.Pagina, 8);  // A3 from the printer: any code the printer reports

    s.UsarPapelAtual = false;
    s.Pagina = pagA4;
    s.Orientacao = oriPaisagem;
    s.NomeImpressora = QStringLiteral("Balcao");
    paper::AplicaImpressora(s);
    EXPECT_EQ(Printers::current().paperSize(), pagA4);
    EXPECT_EQ(Printers::current().orientation(), oriPaisagem);

    // A paper the driver refuses: the printer keeps its own, Pagina the value set.
    Printers::configure({[] {
        auto p = testPrinter("Estreita", 9);
        p.papers = {9};
        return p;
    }()});
    s.NomeImpressora.clear();
    s.Pagina = pagOficio;
    paper::AplicaImpressora(s);
    EXPECT_EQ(Printers::current().paperSize(), pagA4);
    EXPECT_EQ(s.Pagina, pagOficio);
}

TEST(ReportPaper, SizesInTheReportUnit)
{
    Printers::configure({testPrinter("Escritorio", 9, 6)});
    ReportSettings s;
    s.UsarPapelAtual = false;
    s.Pagina = pagA4;
    paper::AplicaPapel(s);
    EXPECT_NEAR(paper::LarguraPapel(s, scmMilimetros), 210, 0.05);
    EXPECT_NEAR(paper::AlturaPapel(s, scmMilimetros), 297, 0.05);
    EXPECT_NEAR(paper::LarguraUtil(scmMilimetros), 198, 0.1);  // less 6 mm each side

    s.Pagina = pagUsuario;
    ASSERT_TRUE(paper::setLarguraPapel(s, 100, scmMilimetros));
    EXPECT_EQ(Printers::current().width(), 5669);           // whole twips
    EXPECT_EQ(paper::LarguraPapel(s, scmMilimetros), 100);  // the stored value

    // A driver without user sizes: nothing stored.
    Printers::configure({testPrinter("Fixa", 9, 6, false)});
    EXPECT_FALSE(paper::setAlturaPapel(s, 120, scmMilimetros));
    EXPECT_EQ(s.AlturaPapel, 0);
}

TEST(ReportPaper, EffectiveMarginsNeverInsideTheUnprintableEdge)
{
    Printers::configure({testPrinter("Escritorio", 9, 6)});
    ReportSettings s;
    s.Margem = {0, 10, 0, 2};
    for (int16_t side : {ladoEsquerdo, ladoSuperior, ladoInferior})
        EXPECT_NEAR(paper::MargemEfetiva(s, side, scmMilimetros), 6, 0.05) << side;
    EXPECT_EQ(paper::MargemEfetiva(s, ladoDireito, scmMilimetros), 10);
    EXPECT_EQ(paper::MargemEfetiva(s, 4, scmMilimetros), 0);
    s.PaginaReal = true;
    EXPECT_EQ(paper::MargemEfetiva(s, ladoEsquerdo, scmMilimetros), 0);
    EXPECT_EQ(paper::MargemEfetiva(s, ladoInferior, scmMilimetros), 2);
}

TEST(ReportPaper, MarginPropertiesOfTheControl)
{
    Printers::configure({testPrinter("Escritorio", 9, 6)});
    folhara::test::SyntheticForm form(false);
    auto r = form.add<ReportMain>(QStringLiteral("Relatorio"), 0, 0, 480, 480);
    r->setProperty(MainProp::MargemDireita, 10.0);
    EXPECT_NEAR(r->property(MainProp::MargemEsquerda).toDouble(), 6, 0.05);
    EXPECT_EQ(r->property(MainProp::MargemDireita).toDouble(), 10);
}

TEST(ReportPaper, WithoutPrinters)
{
    Printers::configure({});
    folhara::test::SyntheticForm form(false);
    auto r = form.add<ReportMain>(QStringLiteral("Relatorio"), 0, 0, 480, 480);
    EXPECT_EQ(r->property(MainProp::Pagina).toLong(), pagCarta);  // nothing copied from a printer
    for (MainProp p : {MainProp::LarguraPapel, MainProp::AlturaPapel, MainProp::LarguraUtil, MainProp::AlturaUtil})
        EXPECT_EQ(r->property(p).toDouble(), 0) << int(p);
    // No assignment fails; a user size is not stored.
    r->setProperty(MainProp::UsarPapelAtual, false);
    r->setProperty(MainProp::Pagina, pagUsuario);
    r->setProperty(MainProp::LarguraPapel, 100.0);
    r->setProperty(MainProp::Orientacao, oriPaisagem);
    r->setProperty(MainProp::NomeImpressora, QStringLiteral("Escritorio"));
    EXPECT_EQ(r->property(MainProp::LarguraPapel).toDouble(), 0);
    // A margin cannot be measured: the printer's error reaches the reader, unless set as is.
    EXPECT_EQ(talvex::test::errorOf([&] { r->property(MainProp::MargemEsquerda); }), talvex::com::err::PrinterError);
    r->setProperty(MainProp::PaginaReal, true);
    r->setProperty(MainProp::MargemEsquerda, 7.0);
    EXPECT_EQ(r->property(MainProp::MargemEsquerda).toDouble(), 7);
}
