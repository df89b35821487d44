// The report filter opened from the main window as the clerk opens it: its caption and order
// list by report kind, today's period, the customers and banks in name order, Enter and the
// hints in its five fields, the kind it keeps while another report entry only brings it to the
// front, and the choice it hands to the report when "Imprimir" is pressed.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmFiltroRelat.h"
#include "IconeDoPrograma.h"
#include "MDICheques.h"
#include "Tramex.h"
#include "proxies/ActiveCommandProxy.h"

#include "TestOutput.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QDate>
#include <QMdiSubWindow>
#include <QTest>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;
using forms::MenuItem;

class FiltroRelat : public FormTest<FrmFiltroRelat> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        itau = fx->addBank(341, "ITAU");
        brasil = fx->addBank(1, "BANCO DO BRASIL");
        fx->addCustomer("CARLA");
        ana = fx->addCustomer("ANA");
        fx->addCustomer("FORNECEDOR", Currency::fromUnits(1000), false);  // a supplier: never listed
        dOuro = fx->addCustomer("D'OURO");
        abrir();
        mdi = &Forms::get<MDICheques>();
        mdi->Show();
    }
    void TearDown() override
    {
        Forms::unload<FrmFiltroRelat>();
        FormTest::TearDown();
    }
    // Opens the filter through the main window's menu entry.
    FrmFiltroRelat& pelaEntrada(const char* entrada)
    {
        mdi->control<MenuItem>(QString::fromLatin1(entrada)).trigger();
        settle();
        return form();
    }
    static QStringList itens(ComboBox& combo)
    {
        QStringList out;
        for (int i = 0; i < combo.ListCount(); ++i) out << combo.List(i);
        return out;
    }

    MDICheques* mdi = nullptr;
    int32_t itau = 0, brasil = 0, ana = 0, dOuro = 0;
};

TEST_F(FiltroRelat, EachReportEntryOpensItsKindAsAChildOfTheMainWindowWithTodayAndTheListsByName)
{
    struct Caso {
        const char* entrada;
        const char* botao;  // the toolbar button of the same report
        const char* modo;
        const char* titulo;
        QStringList ordens;
    };
    const Caso casos[] = {
        {"mnurrec",
         "relatcheque",
         "relch",
         "Relatório de Cheques Recebidos",
         {"Banco", "Número", "Cliente", "Emissão", "Vencimento"}},
        {"mnursfundos",
         "relatsemfundo",
         "relsf",
         "Relatório de Cheques sem fundos",
         {"Banco", "Número", "Cliente", "Data"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entrada);
        MessageBoxRecorder boxes;
        Modo = "antes";
        auto& f = pelaEntrada(caso.entrada);
        ASSERT_TRUE(f.isLoaded());
        EXPECT_EQ(Modo, caso.modo);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(f.Relatorio(), caso.modo);
        EXPECT_EQ(f.Caption(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(f.kind(), forms::FormKind::MdiChild);
        EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(f.window()->parentWidget()));
        EXPECT_NEAR(f.Top(), 200, 15);  // to the pixel
        // Wholly inside the main window's client area, however narrow against the screen.
        EXPECT_GE(f.Left(), 0);
        EXPECT_LE(f.Left() + f.Width(), mdi->ScaleWidth());
        EXPECT_EQ(itens(c<ComboBox>(u"cmbordem")), caso.ordens);
        EXPECT_EQ(c<ComboBox>(u"cmbordem").ListIndex(), -1);
        EXPECT_EQ(c<DTPicker>(u"txtdtinicial").date(), QDate::currentDate());
        EXPECT_EQ(c<DTPicker>(u"txtdtfinal").date(), QDate::currentDate());
        EXPECT_EQ(itens(c<ComboBox>(u"txtcliente")), QStringList({"ANA", "CARLA", "D'OURO"}));
        EXPECT_EQ(itens(c<ComboBox>(u"txtbanco")), QStringList({"BANCO DO BRASIL", "ITAU"}));
        EXPECT_EQ(c<ComboBox>(u"txtcliente").ListIndex(), -1);
        EXPECT_EQ(c<ComboBox>(u"txtbanco").ListIndex(), -1);
        talvex::test::saveImage(forms::testing::render(f),
                                QStringLiteral("cheques-report-filter-%1.png").arg(caso.modo));
        f.Unload();

        // The toolbar button opens the same.
        Modo = "antes";
        auto& barra = mdi->control<forms::Toolbar>(u"Toolbar1");
        barra.clickButton(barra.Buttons(QString::fromLatin1(caso.botao))->Index());
        settle();
        ASSERT_TRUE(Forms::isLoaded<FrmFiltroRelat>());
        EXPECT_EQ(form().Relatorio(), caso.modo);
        EXPECT_EQ(form().Caption(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(boxes.count(), 0);
        form().Unload();
    }
}

TEST_F(FiltroRelat, ItsTitleBarInsideTheMainWindowShowsTheProgramsIcon)
{
    AplicarIconeDoPrograma();  // as the program's start does
    auto& f = pelaEntrada("mnurrec");
    QWidget* w = f.window();
    while (w && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowIcon().pixmap(16, 16).toImage(), IconeDoPrograma().pixmap(16, 16).toImage());
}

TEST_F(FiltroRelat, EnterWalksTheFiveFieldsWithTheirHintsTypingCompletesAndClosingClearsTheHint)
{
    auto& f = pelaEntrada("mnurrec");
    forms::testing::showActive(*mdi);
    focar(u"txtcliente");
    EXPECT_EQ(dica(), "Informe nome do cliente a listar");
    typeText("an");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "ANA");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").ListIndex(), 0);
    const struct {
        const char* proximo;
        const char* dica;  // nullptr: the hint stays
    } passos[] = {
        {"txtbanco", "Informe nome do banco"},
        {"txtdtinicial", "Informe data inicial"},
        {"txtdtfinal", "Informe data final"},
        {"cmbordem", nullptr},
        {"CmdImprimir", nullptr},
    };
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.proximo);
        pressKey(Qt::Key_Return);
        settle();
        ASSERT_TRUE(f.ActiveControl());
        EXPECT_EQ(f.ActiveControl()->Name(), passo.proximo);
        if (passo.dica) {
            EXPECT_EQ(dica(), passo.dica);
        }
    }
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "ANA");
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "");
    f.Unload();
    EXPECT_EQ(dica(), "");
}

// Enter completes what was typed so far, also after a Backspace took the completed part away,
// so the report is filtered by the customer and ordered as the clerk chose.
TEST_F(FiltroRelat, EnterCompletesThePrefixLeftAfterABackspaceInEveryBox)
{
    auto& f = pelaEntrada("mnurrec");
    forms::testing::showActive(*mdi);
    const struct {
        const char16_t* combo;
        const char* digitado;
        const char* escolhido;
    } casos[] = {
        {u"txtcliente", "d'", "D'OURO"},
        {u"txtbanco", "it", "ITAU"},
        {u"cmbordem", "ve", "Vencimento"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        focar(k.combo);
        typeText(k.digitado);
        pressKey(Qt::Key_Backspace);
        EXPECT_EQ(c<ComboBox>(k.combo).Text().size(), 2);
        pressKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(c<ComboBox>(k.combo).Text(), k.escolhido);
        EXPECT_NE(c<ComboBox>(k.combo).ListIndex(), -1);
        EXPECT_NE(f.ActiveControl()->Name(), QString::fromUtf16(k.combo));
    }
    auto& cliente = c<ComboBox>(u"txtcliente");
    EXPECT_EQ(cliente.ItemData(cliente.ListIndex()), dOuro);
}

TEST_F(FiltroRelat, AnotherReportEntryBringsTheOpenFilterToTheFrontAndItPrintsTheKindItWasOpenedFor)
{
    auto& f = pelaEntrada("mnurrec");
    c<ComboBox>(u"cmbordem").setListIndex(4);
    auto& mesma = pelaEntrada("mnursfundos");
    EXPECT_EQ(&mesma, &f);
    EXPECT_EQ(Modo, "relsf");
    EXPECT_EQ(f.Caption(), "Relatório de Cheques Recebidos");
    EXPECT_EQ(c<ComboBox>(u"cmbordem").ListCount(), 5);
    EXPECT_EQ(c<ComboBox>(u"cmbordem").ListIndex(), 4);
    // Whatever other forms leave in Modo, the filter's report stays its own.
    for (const char* outro : {"relsf", "Baixar", ""}) {
        Modo = QString::fromLatin1(outro);
        EXPECT_EQ(f.Escolha().modo, "relch") << outro;
    }
    f.Unload();
    // Opened afresh, it takes the kind of the entry that opens it.
    EXPECT_EQ(pelaEntrada("mnursfundos").Escolha().modo, "relsf");
}

TEST_F(FiltroRelat, PrintHandsOverTheChoiceAsItStandsByKeyAndTheFilterStaysOpen)
{
    auto& f = pelaEntrada("mnursfundos");
    {
        // Nothing chosen: every customer and bank, today's period, no order.
        const FiltroRelatorio escolha = f.Escolha();
        EXPECT_EQ(escolha.modo, "relsf");
        EXPECT_FALSE(escolha.cliente);
        EXPECT_FALSE(escolha.banco);
        EXPECT_EQ(escolha.inicio.date(), QDate::currentDate());
        EXPECT_EQ(escolha.fim.date(), QDate::currentDate());
        EXPECT_EQ(escolha.ordem, -1);
    }
    c<ComboBox>(u"txtcliente").setListIndex(2);
    c<ComboBox>(u"txtbanco").setText("itau");  // typed whole, in another case
    c<DTPicker>(u"txtdtinicial").setDate(QDate(2026, 2, 1));
    c<DTPicker>(u"txtdtfinal").setDate(QDate(2026, 1, 1));  // after the first day: passed on as it is
    c<ComboBox>(u"cmbordem").setListIndex(3);
    FiltroRelatorio escolha = f.Escolha();
    EXPECT_EQ(escolha.cliente, dOuro);
    EXPECT_EQ(escolha.banco, itau);
    EXPECT_EQ(escolha.inicio.date(), QDate(2026, 2, 1));
    EXPECT_EQ(escolha.fim.date(), QDate(2026, 1, 1));
    EXPECT_EQ(escolha.ordem, 3);

    // A name no customer has filters nothing.
    c<ComboBox>(u"txtcliente").setListIndex(-1);
    c<ComboBox>(u"txtcliente").setText("ZEZINHO");
    EXPECT_FALSE(f.Escolha().cliente);

    // Printed: the report of this choice has no lines here; the filter stays with its choice.
    MessageBoxRecorder boxes;
    forms::testing::showActive(*mdi);
    // The button holds the focus before the click, as it does by the time the clerk's hand
    // gets there.
    focar(u"CmdImprimir");
    cheques::proxies::ActiveCommandProxy(c(u"CmdImprimir")).XFocus();
    esperarFoco(c(u"CmdImprimir"));
    clicar(u"CmdImprimir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Não há registros a imprimir.");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(c<ComboBox>(u"cmbordem").ListIndex(), 3);
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "itau");
}

// "Sai&r" and the main menu's "&Relatórios" share the letter R in one top-level window: the
// filter the clerk is typing in takes Alt+R every time, and the menu stays closed.
TEST_F(FiltroRelat, AltWithALetterTheMenuAlsoUsesGoesToTheFiltersOwnButton)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto& f = pelaEntrada("mnurrec");
        ASSERT_TRUE(f.isLoaded());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_R, Qt::AltModifier);
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Relatórios menu opened";
        EXPECT_FALSE(Forms::isLoaded<FrmFiltroRelat>()) << "Sair was not pressed";
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
}
