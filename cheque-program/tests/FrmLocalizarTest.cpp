// The customer search opened from the customer register, driven with keys and clicks: the
// full list in name order, the prefix search (case-blind, blanks around it ignored, an
// apostrophe only ever a value), no match, the two-click pick, Enter and Exit.
#include "testsupport/TestHelpers.h"

#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmCliFor.h"
#include "FrmLocalizar.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "forms/Forms.h"

#include <QTest>
#include <QTreeView>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;
using forms::SSTab;

class Localizar : public ChequeFormsTest {
protected:
    void SetUp() override
    {
        ChequeFormsTest::SetUp();
        fx->addCustomer(QStringLiteral("AUTOMACAO"), Currency(), false);  // code 1, a supplier
        bruno = fx->addCustomer(QStringLiteral("Bruno Souza"));
        ana = fx->addCustomer(QStringLiteral("ana paula"));
        obrien = fx->addCustomer(QStringLiteral("Antônio O'Brien"));
        carla = fx->addCustomer(QStringLiteral("CARLA"));
        fx->addCustomer(QStringLiteral("ANTONIO FORNECEDOR"), Currency(), false);
        const int32_t semNome = fx->addCustomer(QStringLiteral("x"));
        fx->execute(QStringLiteral("update cliente_fornecedor set nome=null where codigo=%1").arg(semNome));
        abrir();
        registro = &Forms::get<FrmCliFor>();
        forms::testing::showActive(*registro);
    }

    // Opens the search from the register's "Localizar"; `dentro` runs while it is up (and
    // leaves it open or closes it).
    void localizar(const std::function<void(FrmLocalizar&)>& dentro)
    {
        ModalDriver driver;
        driver.then([&](forms::Form& f) {
            auto& busca = static_cast<FrmLocalizar&>(f);
            settle();
            dentro(busca);
            if (busca.isLoaded()) busca.Unload();
        });
        // The clerk clicks into the register's window, which is the active one again once a
        // search before has closed (a button clicks only while its window is active).
        forms::testing::activate(registro->window());
        settle();
        QTest::mouseClick(registro->control(u"cmdLocalizar").widget(), Qt::LeftButton, {}, QPoint(10, 10));
        settle();
        ASSERT_EQ(driver.shownForms().size(), 1u);
    }
    static ListView& lista(FrmLocalizar& f) { return f.control<ListView>(u"LstEncontrado"); }
    static QStringList nomes(FrmLocalizar& f)
    {
        QStringList out;
        for (int i = 1; i <= lista(f).Count(); ++i) out << lista(f).ListItems(i)->Text();
        return out;
    }
    static void clicarLinha(FrmLocalizar& f, int row) { ChequeFormsTest::clicarLinha(lista(f), row); }
    QString mostrado() { return registro->control<TextBox>(u"txtNome").Text(); }

    FrmCliFor* registro = nullptr;
    int32_t bruno = 0, ana = 0, obrien = 0, carla = 0;
};

TEST_F(Localizar, OpensAtItsPlaceWithEveryCustomerInNameOrderEachWithTheOnePicture)
{
    localizar([&](FrmLocalizar& f) {
        EXPECT_EQ(f.Caption(), "Localizar");
        EXPECT_NEAR(f.Left(), 6200, 15);  // within a pixel
        EXPECT_NEAR(f.Top(), 1900, 15);
        EXPECT_EQ(f.ActiveControl()->Name(), "txtpesquisar");
        EXPECT_EQ(Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").PanelText(2),
                  "Quem você deseja pesquisar");
        EXPECT_EQ(lista(f).ColumnCount(), 1);
        EXPECT_EQ(nomes(f), (QStringList{"ana paula", "Antônio O'Brien", "Bruno Souza", "CARLA"}));
        EXPECT_EQ(lista(f).ListItems(1)->Key(), FrmLocalizar::CompletarZeros(QStringLiteral(" %1").arg(ana)));
        QTreeView* tree = lista(f).tree();
        const auto icone = [tree](int row) {
            return tree->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        };
        const QImage primeira = icone(0);
        ASSERT_FALSE(primeira.isNull());
        for (int i = 1; i < tree->model()->rowCount(); ++i) EXPECT_EQ(icone(i), primeira);
        talvex::test::saveImage(forms::testing::render(f), "cheques-customer-search.png");
    });
    // Closing the search leaves its hint on the status bar: nothing clears it.
    EXPECT_EQ(Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").PanelText(2),
              "Quem você deseja pesquisar");
}

TEST_F(Localizar, APrefixListsTheNamesThatBeginWithItWhateverTheCaseBlanksOrQuotes)
{
    localizar([&](FrmLocalizar& f) {
        struct Caso {
            const char* digitado;
            QStringList esperado;
        };
        const Caso casos[] = {
            {"AN", {"ana paula", "Antônio O'Brien"}},
            {"  ant", {"Antônio O'Brien"}},
            {"antônio o'", {"Antônio O'Brien"}},
            {"ANTÔNIO O'BRIEN  ", {"Antônio O'Brien"}},
            {"b", {"Bruno Souza"}},
        };
        MessageBoxRecorder boxes;
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.digitado);
            auto& busca = f.control<TextBox>(u"txtpesquisar");
            busca.setText(QString());
            busca.SetFocus();
            typeText(QString::fromUtf8(k.digitado));
            EXPECT_EQ(nomes(f), k.esperado);
        }
        EXPECT_EQ(boxes.count(), 0);
    });
}

TEST_F(Localizar, APrefixNoCustomerHasToldThenTheBoxEmptiesAndEveryCustomerComesBack)
{
    localizar([&](FrmLocalizar& f) {
        MessageBoxRecorder boxes;
        typeText("Z");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Não foi encontrado nenhum registro.");
        EXPECT_EQ(boxes.last().title, "Mensagem");
        EXPECT_EQ(boxes.last().buttons, forms::vb::Information);
        EXPECT_EQ(f.control<TextBox>(u"txtpesquisar").Text(), "");
        EXPECT_EQ(f.ActiveControl()->Name(), "txtpesquisar");
        EXPECT_EQ(nomes(f).size(), 4);
        // A quote that would close the value early is searched as text: nothing found.
        f.control<TextBox>(u"txtpesquisar").setText(QStringLiteral("x' or 'a'='a"));
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(nomes(f).size(), 4);
    });
    EXPECT_EQ(count("cliente_fornecedor"), 7);
}

TEST_F(Localizar, TwoClicksOnTheSameRowShowThatCustomerAndOneOnAnotherOnlyMarksIt)
{
    registro->control<SSTab>(u"tabCliFor").setTab(1);
    localizar([&](FrmLocalizar& f) {
        // Enter moves to the list and picks nothing.
        pressKey(Qt::Key_Return);
        EXPECT_EQ(f.ActiveControl()->Name(), "LstEncontrado");
        // A, B, A: nothing picked; the row marked last is A.
        clicarLinha(f, 1);
        clicarLinha(f, 2);
        clicarLinha(f, 1);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(mostrado(), "Bruno Souza");  // the register still shows its first customer
        clicarLinha(f, 3);
        clicarLinha(f, 3);
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(mostrado(), "Bruno Souza");
    EXPECT_EQ(registro->control<TextBox>(u"txtCódigo").Text(), QString::number(bruno));
    EXPECT_EQ(registro->control<SSTab>(u"tabCliFor").Tab(), 0);
    EXPECT_EQ(registro->ActiveControl()->Name(), "txtNome");

    localizar([&](FrmLocalizar& f) {
        clicarLinha(f, 4);
        clicarLinha(f, 4);
    });
    EXPECT_EQ(mostrado(), "CARLA");
    // Navigation goes on from the picked customer.
    QTest::mouseClick(registro->control(u"btnNavegacao", 1).widget(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(mostrado(), "Antônio O'Brien");
}

TEST_F(Localizar, EnterOnTheCurrentRowShowsThatCustomer)
{
    localizar([&](FrmLocalizar& f) {
        // Enter in the box moves to the list; the arrows choose a row and Enter picks it.
        pressKey(Qt::Key_Return);
        ASSERT_EQ(f.ActiveControl()->Name(), "LstEncontrado");
        clicarLinha(f, 1);
        pressKey(Qt::Key_Down);
        EXPECT_TRUE(f.isLoaded());
        pressKey(Qt::Key_Return);
        settle();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(mostrado(), "Antônio O'Brien");
    EXPECT_EQ(registro->control<TextBox>(u"txtCódigo").Text(), QString::number(obrien));
}

TEST_F(Localizar, ExitLeavesTheRegisterOnItsCustomerAndAPickTheSisterSystemAddedIsFound)
{
    localizar([&](FrmLocalizar& f) {
        QTest::mouseClick(f.control(u"CmdSair").widget(), Qt::LeftButton, {}, QPoint(10, 10));
        settle();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(mostrado(), "Bruno Souza");
    // A customer added by the other program after the register was read.
    fx->addCustomer(QStringLiteral("AAA NOVO"));
    localizar([&](FrmLocalizar& f) {
        EXPECT_EQ(nomes(f).first(), "AAA NOVO");
        clicarLinha(f, 1);
        clicarLinha(f, 1);
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(mostrado(), "AAA NOVO");
}

TEST(LocalizarChave, TheKeyIsTheCodeAfterABlankPaddedWithZerosToNine)
{
    const std::pair<const char*, const char*> casos[] = {
        {" 12", "000000 12"}, {" 1", "0000000 1"}, {" 12345678", " 12345678"}, {" 123456789", " 123456789"}};
    for (const auto& [codigo, chave] : casos) EXPECT_EQ(FrmLocalizar::CompletarZeros(codigo), chave) << codigo;
}
