// The main window: every menu caption and access key, the toolbar's keys, tooltips and
// pictures, the status bar, what each entry does, and both exit paths closing the five data
// objects once, in order.
#include "ProgramFixture.h"

#include "DataEnvironment.h"
#include "FrmAbout.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "DataFixture.h"
#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

using namespace talvex;
using namespace cheques;
using cheques::testing::ProgramTest;
using talvex::forms::Forms;
using talvex::forms::MenuItem;
using talvex::forms::StatusBar;
using talvex::forms::Toolbar;
using talvex::forms::testing::MessageBoxRecorder;
using talvex::forms::testing::ModalDriver;

namespace {

const QStringList kCloseOrder{"-rsCheques", "-rsCliente", "-rsBancos", "-rsSemFundos", "-Automacao"};

struct MenuEntry {
    const char* name;
    const char* caption;
};
// The menus in display order; each top-level entry is followed by its sub-entries.
const std::vector<std::pair<MenuEntry, std::vector<MenuEntry>>> kMenus = {
    {{"mnuar", "&Arquivos"}, {{"mnucli", "&Clientes"}, {"mnubancos", "&Bancos"}, {"sep1", "-"}, {"mnusair", "&Sair"}}},
    {{"mnumov", "&Movimentos"},
     {{"mnuentrada", "&Entrada de Cheques"},
      {"mnubaixa", "&Baixa de Cheques"},
      {"mnurenegociar", "&Renegociar cheques"},
      {"sep", "-"},
      {"mnusfundos", "&Cadastrar Cheques sem Fundos"},
      {"mnuconscheques", "Con&sultar CPF"}}},
    {{"mnurelat", "&Relatórios"}, {{"mnurrec", "&Cheques recebidos"}, {"mnursfundos", "Cheques sem &fundos"}}},
    {{"mnuutil", "&Utilitários"}, {{"mnuapagar", "&Apagar Cheques "}, {"mnucaminho", "&Diretório de dados"}}},
    {{"mnusobre", "A&juda"}, {{"mnuabout", "&Sobre o Sistema"}}},
};

struct ButtonEntry {
    const char* key;  // "" for a separator
    const char* toolTip;
    const char* image;
};
const ButtonEntry kButtons[] = {
    {"clientes", "Cadastro de Clientes", "cliente"},
    {"bancos", "Cadastro de Bancos", "banco"},
    {"", "", ""},
    {"cheques", "Entrada de Cheques", "entrada"},
    {"baixar", "Baixar Cheques", "baixa"},
    {"negociar", "Renegociar Cheques", "renegociar"},
    {"lancarsf", "Lançar Cheques sem Fundos", "voadores"},
    {"consulta", "Consulta CPF", "consultar"},
    {"", "", ""},
    {"relatcheque", "Relatorio de Cheques", "relcheque"},
    {"relatsemfundo", "Relatório de cheques sem fundo", "relsemfundo"},
    {"", "", ""},
    {"sair", "Sair do Sistema", "Sair"},
};

}  // namespace

class MainWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        fx = std::make_unique<cheques::fixture::DataFixture>(true);
        // Set before abrir so the connection opens against the fixture's data folder rather than
        // whatever folder an earlier test left.
        CaminhoDados = fx->folder();
        dbconectar().abrir();
        // Opening the connection records "+" events; clearing them here leaves each test seeing
        // only the events it causes.
        dataEvents.clear();
        mdi = &Forms::get<MDICheques>();
        mdi->Show();
    }
    // ProgramTest::TearDown runs first so forms unload and the connection is released while the
    // fixture's folder still exists; fx.reset then removes that folder.
    void TearDown() override
    {
        ProgramTest::TearDown();
        fx.reset();
    }
    MenuItem& menu(const char* name) { return mdi->control<MenuItem>(QString::fromLatin1(name)); }
    Toolbar& toolbar() { return mdi->control<Toolbar>(u"Toolbar1"); }
    // Finds a button by its Key and clicks it by that button's index, so tests name buttons the
    // way kButtons does instead of by position.
    void clickKey(const char* key) { toolbar().clickButton(toolbar().Buttons(QString::fromUtf8(key))->Index()); }

    std::unique_ptr<cheques::fixture::DataFixture> fx;
    MDICheques* mdi = nullptr;
};

TEST_F(MainWindow, MenusShowEveryEntryWithItsCaptionInOrder)
{
    EXPECT_EQ(mdi->Caption(), "Talvex");
    const QList<QAction*> tops = mdi->menuBar()->actions();
    // Asserted rather than expected so the indexing of tops below cannot run past the menu bar's
    // actions.
    ASSERT_EQ(tops.size(), int(kMenus.size()));
    for (size_t i = 0; i < kMenus.size(); ++i) {
        const auto& [top, entries] = kMenus[i];
        SCOPED_TRACE(top.name);
        EXPECT_EQ(menu(top.name).Caption(), QString::fromUtf8(top.caption));
        // Checks the control's own caption and also the text the menu bar actually shows for the
        // same entry.
        EXPECT_EQ(tops[int(i)]->text(), QString::fromUtf8(top.caption));
        const QList<QAction*> shown = tops[int(i)]->menu()->actions();
        ASSERT_EQ(shown.size(), int(entries.size()));
        for (size_t j = 0; j < entries.size(); ++j) {
            const QString caption = QString::fromUtf8(entries[j].caption);
            EXPECT_EQ(menu(entries[j].name).Caption(), caption);
            // A separator action has no text, so it is checked with isSeparator instead of by
            // caption.
            if (caption == "-") EXPECT_TRUE(shown[int(j)]->isSeparator());
            else EXPECT_EQ(shown[int(j)]->text(), caption);
            // No entry has a keyboard shortcut; only the "&" access keys in the captions select
            // entries.
            EXPECT_TRUE(shown[int(j)]->shortcut().isEmpty());
        }
    }
    // The help menu, not the first menu, is the one that lists open child windows.
    EXPECT_TRUE(menu("mnusobre").isWindowList());
}

TEST_F(MainWindow, ToolbarHasThirteenKeyedButtonsWithTooltipsAndPictures)
{
    // Thirteen buttons counting the three separators; toolbar indices start at 1, so button i is
    // checked against kButtons[i - 1].
    ASSERT_EQ(toolbar().ButtonCount(), 13);
    for (int i = 1; i <= 13; ++i) {
        const ButtonEntry& e = kButtons[i - 1];
        auto* b = toolbar().Buttons(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(b->Key(), QString::fromUtf8(e.key));
        EXPECT_EQ(b->ToolTipText(), QString::fromUtf8(e.toolTip));
        EXPECT_TRUE(b->Caption().isEmpty());
        EXPECT_EQ(b->Style() == 3, *e.key == 0);
    }
    auto& images = mdi->control<forms::ImageList>(u"ImageList1");
    // The names are in the image list's own order, which differs from the toolbar's; image i + 1
    // must be the same picture that keys[i] finds, and every picture is 32 by 32.
    const char* keys[] = {"banco",    "cliente",     "entrada",   "baixa",     "renegociar",
                          "voadores", "relsemfundo", "consultar", "relcheque", "Sair"};
    ASSERT_EQ(images.Count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(images.find(QString::fromLatin1(keys[i])).isNull()) << keys[i];
        EXPECT_EQ(images.find(QString::fromLatin1(keys[i])).toImage(), images.find(i + 1).toImage());
        EXPECT_EQ(images.find(i + 1).size(), QSize(32, 32));
    }
}

TEST_F(MainWindow, StatusBarHasTheFixedTextTheHintPanelAndTheDate)
{
    auto& bar = mdi->control<StatusBar>(u"StatusBar1");
    ASSERT_EQ(bar.PanelCount(), 3);
    // Panel 1 holds fixed text, panel 2 the hint that MostrarStatus sets, and panel 3 today's date
    // as dd/MM/yyyy.
    EXPECT_EQ(bar.shownText(1), "Mensagem");
    EXPECT_EQ(bar.shownText(2), "");
    EXPECT_EQ(bar.shownText(3), QDate::currentDate().toString("dd/MM/yyyy"));
    MostrarStatus("Informe o número do cheque");
    EXPECT_EQ(bar.shownText(2), "Informe o número do cheque");
    // Empty text clears the hint panel rather than leaving the last message.
    MostrarStatus("");
    EXPECT_EQ(bar.shownText(2), "");
    talvex::test::saveImage(forms::testing::render(*mdi), "cheques-main-window.png");
}

// A form's hint reaches the panel whether the main window was loaded before or after it was
// given; once the window is gone a hint goes nowhere.
TEST_F(MainWindow, AHintGivenBeforeTheWindowLoadsShowsWhenItLoads)
{
    // MostrarStatus while the window is unloaded must not load it (checked next), yet the text is
    // kept and shows in panel 2 once the window loads again.
    Forms::unload<MDICheques>();
    MostrarStatus("Nome do banco.");
    EXPECT_FALSE(Forms::isLoaded<MDICheques>());
    mdi = &Forms::get<MDICheques>();
    EXPECT_EQ(mdi->control<StatusBar>(u"StatusBar1").PanelText(2), "Nome do banco.");
    Forms::unload<MDICheques>();
    // Clearing while unloaded carries over too, so a fresh window does not show the earlier hint.
    MostrarStatus("");
    EXPECT_FALSE(Forms::isLoaded<MDICheques>());
    mdi = &Forms::get<MDICheques>();
    EXPECT_EQ(mdi->control<StatusBar>(u"StatusBar1").PanelText(2), "");
}

TEST_F(MainWindow, AboutOpensModallyWithTheProductPicture)
{
    // The driver runs the callback on each modal form shown; the callback unloads the form so the
    // modal call made by trigger returns.
    ModalDriver driver;
    QImage shot;
    driver.then([&](forms::Form& f) {
        EXPECT_EQ(f.Name(), "frmAbout");
        EXPECT_EQ(f.Caption(), "Talvex");
        EXPECT_EQ(f.ScaleWidth(), 4290);
        EXPECT_EQ(f.ScaleHeight(), 2460);
        shot = forms::testing::render(f);
        f.Unload();
    });
    menu("mnuabout").trigger();
    // Exactly one modal form was shown by the About entry.
    ASSERT_EQ(driver.shownForms().size(), 1u);
    ASSERT_FALSE(shot.isNull());
    talvex::test::saveImage(shot, "cheques-about.png");
    // The artwork's dark blue corner shows at the top left.
    const QColor corner = shot.pixelColor(4, 4);
    // The pixel at (4, 4) must have red below 60 and blue above 80.
    EXPECT_LT(corner.red(), 60);
    EXPECT_GT(corner.blue(), 80);
}

TEST_F(MainWindow, ExitByMenuOrToolbarClosesTheFiveObjectsOnceInOrderThenEnds)
{
    for (const char* path : {"menu", "toolbar"}) {
        SCOPED_TRACE(path);
        // The previous path closed the objects, so the connection is reopened when it is gone or
        // Automacao is not open, giving this path five objects to close.
        if (!dbconectarExists() || dbconectar().Automacao.State() != data::adStateOpen) dbconectar().abrir();
        dataEvents.clear();
        // ends counts calls to the end handler that ProgramTest::SetUp installs in place of the
        // program really ending.
        ends = 0;
        if (QByteArray(path) == "menu") menu("mnusair").trigger();
        else clickKey("sair");
        EXPECT_EQ(dataEvents, kCloseOrder);
        EXPECT_EQ(ends, 1);
        // Had the program not ended, the main window's unload must not close anything again.
        if (QByteArray(path) == "toolbar") {
            // The counting end handler leaves the window loaded; unloading it now must add no
            // further close events.
            mdi->Unload();
            EXPECT_EQ(dataEvents, kCloseOrder);
        }
    }
}

TEST_F(MainWindow, ClosingTheMainWindowClosesTheFiveObjectsOnceInOrderWithoutEnding)
{
    int loopEnds = 0;
    // Counts each time the program leaves its event loop instead of actually leaving it.
    setFimDoLaco([&] { ++loopEnds; });
    mdi->window()->close();
    EXPECT_FALSE(Forms::isLoaded<MDICheques>());
    EXPECT_EQ(dataEvents, kCloseOrder);
    EXPECT_EQ(ends, 0);
    // With its last window gone the program leaves its event loop.
    QTest::qWait(0);
    forms::testing::settle();
    EXPECT_EQ(loopEnds, 1);
    // Reset so no later code calls a callback that captures loopEnds, a local that is gone once
    // this test ends.
    setFimDoLaco({});
}

TEST_F(MainWindow, ExitFromInsideAModalFormEndsTheProgramAtOnce)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            setEndHandler({});
            ModalDriver driver;
            driver.then([&](forms::Form& f) {
                clickKey("sair");
                f.Unload();  // only reached when the exit did not end the program
            });
            menu("mnuabout").trigger();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}
