// Form lifecycle: default instances, hidden load through a public member, unload and reload
// from the design, modal forms nesting, the MDI frame with its children, menus and toolbar.
#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

QString smallDesign(const char* name, bool mdiChild = false)
{
    return QStringLiteral(R"({"name": "%1", "caption": "%1", "clientWidth": 3000, "clientHeight": 1500, "mdiChild": %2,
        "controls": [{"type": "TextBox", "name": "txtA", "text": "design", "left": 120, "top": 120, "width": 1500, "height": 315}]})")
        .arg(QLatin1String(name), mdiChild ? QStringLiteral("true") : QStringLiteral("false"));
}

class FrmCliente : public Form {
public:
    FrmCliente() : Form(smallDesign("FrmCliente"))
    {
        on("Form", "Load", &FrmCliente::Form_Load);
        on("Form", "QueryUnload", &FrmCliente::Form_QueryUnload);
        on("Form", "Unload", &FrmCliente::Form_Unload);
    }
    // A public procedure other forms call.
    void MostrarDados(const QString& text) { control<TextBox>(u"txtA").setText(text); }

    int loads = 0, unloads = 0, lastMode = -1;
    bool refuse = false;

private:
    void Form_Load() { ++loads; }
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
    {
        lastMode = UnloadMode;
        Cancel = refuse ? 1 : 0;
    }
    void Form_Unload(int16_t& Cancel) { ++unloads; }
};

class FrmOuter : public Form {
public:
    FrmOuter() : Form(smallDesign("FrmOuter")) {}
};
class FrmInner : public Form {
public:
    FrmInner() : Form(smallDesign("FrmInner")) {}
};

TEST(FormsLifecycle, HiddenLoadThroughAPublicMemberRunsTheLoadHandlerOnce)
{
    auto& f = Forms::instance<FrmCliente>();
    EXPECT_FALSE(f.isLoaded());
    f.MostrarDados("um");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.Visible());
    f.MostrarDados("dois");
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(Forms::find(u"frmcliente"), &f);
    EXPECT_EQ(&Forms::get<FrmCliente>(), &f);  // one program-wide instance
    EXPECT_EQ(f.control<TextBox>(u"txtA").Text(), "dois");

    // Unload, then the next touch starts again from the design.
    EXPECT_TRUE(Forms::unload<FrmCliente>());
    EXPECT_EQ(f.unloads, 1);
    EXPECT_FALSE(Forms::isLoaded<FrmCliente>());
    EXPECT_EQ(Forms::find(u"FrmCliente"), nullptr);
    EXPECT_EQ(Forms::get<FrmCliente>().control<TextBox>(u"txtA").Text(), "design");
    EXPECT_EQ(f.loads, 2);

    // A handler may refuse the unload.
    f.refuse = true;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.lastMode, unloadmode::FormCode);
    // The close box asks the same handlers, with its own mode.
    f.Show();
    f.window()->close();
    EXPECT_EQ(f.lastMode, unloadmode::FormControlMenu);
    EXPECT_TRUE(f.isLoaded());
    f.refuse = false;
    f.window()->close();
    EXPECT_FALSE(f.isLoaded());
    Forms::collectGarbage();
}

TEST(FormsLifecycle, AModalFormOpenedFromAModalFormReturnsToIt)
{
    QStringList log;
    ModalDriver driver;
    driver.then([&](Form& outer) {
        log << "outer up";
        Forms::get<FrmInner>().Show(vb::Modal);
        log << "back in outer";
        EXPECT_TRUE(outer.isModal());
        EXPECT_FALSE(Forms::isLoaded<FrmInner>());
        outer.Unload();
    });
    driver.then([&](Form& inner) {
        log << "inner up";
        EXPECT_TRUE(Forms::instance<FrmOuter>().isModal());
        EXPECT_TRUE(inner.window()->isModal());
        inner.Unload();
    });
    Forms::get<FrmOuter>().Show(vb::Modal);
    log << "caller goes on";
    EXPECT_EQ(log, (QStringList{"outer up", "inner up", "back in outer", "caller goes on"}));
    EXPECT_FALSE(Forms::isLoaded<FrmOuter>());
    EXPECT_EQ(driver.shownForms(), (std::vector<QString>{"FrmOuter", "FrmInner"}));

    // Hiding a modal form also lets its caller go on; the form stays loaded.
    driver.then([](Form& f) { f.Hide(); });
    Forms::get<FrmOuter>().Show(vb::Modal);
    EXPECT_TRUE(Forms::isLoaded<FrmOuter>());
    EXPECT_FALSE(Forms::instance<FrmOuter>().Visible());
    Forms::unload<FrmOuter>();
    Forms::collectGarbage();
}

class FrmMain : public ScriptedForm {
public:
    FrmMain() : ScriptedForm(QStringLiteral(":/forms-test/FrmMain.json")) {}
};
class FrmFiltro : public Form {
public:
    FrmFiltro() : Form(smallDesign("FrmFiltro", true)) {}
};

TEST(FormsLifecycle, MdiFrameHoldsItsChildrenMenusToolbarAndStatusBar)
{
    auto& main = Forms::instance<FrmMain>();
    QStringList log;
    main.handle("mnucli", "Click", [&](std::span<com::Variant>) { log << "mnucli"; });
    main.handle("Toolbar1", "ButtonClick", [&](std::span<com::Variant> args) {
        auto* button = dynamic_cast<ToolbarButton*>(args[0].toObject().get());
        log << "button " + button->Key();
    });
    main.Show();
    EXPECT_EQ(main.kind(), FormKind::MdiFrame);
    ASSERT_NE(main.mdiArea(), nullptr);

    // Menus: entries in design order with their access keys and a separator.
    QMenuBar* bar = main.menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "&Arquivos");
    QMenu* arquivos = bar->actions()[0]->menu();
    ASSERT_EQ(arquivos->actions().size(), 3);
    EXPECT_TRUE(arquivos->actions()[1]->isSeparator());
    arquivos->actions()[0]->trigger();

    // Toolbar: keyed buttons with tooltips; separators raise nothing.
    auto& toolbar = main.control<Toolbar>(u"Toolbar1");
    EXPECT_EQ(toolbar.ButtonCount(), 3);
    EXPECT_EQ(toolbar.Buttons(QStringLiteral("sair"))->ToolTipText(), "Sair do Sistema");
    toolbar.clickButton(2);
    toolbar.clickButton(3);
    EXPECT_EQ(log, (QStringList{"mnucli", "button sair"}));

    // Status bar: three panels, the last one the date the bar keeps itself.
    auto& status = main.control<StatusBar>(u"StatusBar1");
    status.setPanelText(2, "Informe o nome");
    EXPECT_EQ(status.PanelText(2), "Informe o nome");
    EXPECT_EQ(status.shownText(3), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(status.widget()->geometry().bottom(), main.clientArea()->height() - 1);

    // An MDI child opens inside the frame and shows in the window list.
    Forms::get<FrmFiltro>().Show();
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
    QMenu* ajuda = bar->actions()[1]->menu();
    emit ajuda->aboutToShow();
    const auto actions = ajuda->actions();
    EXPECT_TRUE(
        std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->text().contains("FrmFiltro"); }));
    talvex::test::saveImage(render(main), "forms_mdi_frame.png");

    // Unloading the frame unloads its children first.
    EXPECT_TRUE(main.Unload());
    EXPECT_FALSE(Forms::isLoaded<FrmFiltro>());
    Forms::collectGarbage();
}

}  // namespace

namespace {

TEST(FormsLifecycle, AHandlerMayUnloadItsOwnFormWhileItsControlIsBusy)
{
    ScriptedForm form{smallDesign("FrmSelf")};
    QPointer<QWidget> window;
    form.handle("txtA", "Change", [&](std::span<com::Variant>) {
        window = form.window();
        form.Unload();
        EXPECT_FALSE(form.isLoaded());
    });
    form.Show();
    form.control<TextBox>(u"txtA").setText("fim");  // the box goes on after its handler
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(window.isNull());  // released once no handler runs
    settle();
    EXPECT_TRUE(window.isNull());
}

// A handler's control and event names match the control's and the event's in any case, accented
// letters too.
TEST(FormsLifecycle, HandlersMatchTheirControlAndEventWithoutRegardToCase)
{
    ScriptedForm form{
        QStringLiteral(R"({"name": "FrmCaso", "caption": "Caso", "clientWidth": 3000, "clientHeight": 1500,
        "controls": [{"type": "TextBox", "name": "txtDescrição", "left": 120, "top": 120, "width": 1500, "height": 315},
                     {"type": "TextBox", "name": "TxtNome", "left": 120, "top": 600, "width": 1500, "height": 315}]})")};
    int descricao = 0, nome = 0;
    form.handle(QStringLiteral("TXTDESCRIÇÃO"), "CHANGE", [&](std::span<com::Variant>) { ++descricao; });
    form.handle("txtnome", "change", [&](std::span<com::Variant>) { ++nome; });
    form.Show();
    form.control<TextBox>(QStringLiteral("txtDescrição")).setText("peças");
    form.control<TextBox>(u"TxtNome").setText("Élcio");
    EXPECT_EQ(descricao, 1);
    EXPECT_EQ(nome, 1);
    EXPECT_TRUE(form.hasHandler(QStringLiteral("TxtDescriçãO"), QStringLiteral("Change")));
    form.Unload();
}

// Handlers that return between two turns of the event loop share one queued idle call. When
// that call comes while a handler still runs (it lets the loop turn before it unloads its
// form), nothing is released then, and the handler's own return queues the next call.
TEST(FormsLifecycle, AFormUnloadedAfterAnEventLoopTurnInItsHandlerIsReleasedOnceTheHandlerReturns)
{
    ScriptedForm other{smallDesign("FrmOther")};
    other.handle("txtA", "Change", [](std::span<com::Variant>) {});
    ScriptedForm form{smallDesign("FrmTurning")};
    QPointer<QWidget> window;
    form.handle("txtA", "Change", [&](std::span<com::Variant>) {
        window = form.window();
        QCoreApplication::processEvents();  // the idle call queued by the other form's handler
        form.Unload();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isNull());  // the handler still runs
    });
    other.Show();
    form.Show();
    other.control<TextBox>(u"txtA").setText("primeiro");
    form.control<TextBox>(u"txtA").setText("fim");
    EXPECT_FALSE(form.isLoaded());
    settle();
    EXPECT_TRUE(window.isNull());
    other.Unload();
}

}  // namespace

namespace {

// A handler bound to a control the design lacks (renamed or deleted) would never run; with the
// check on, loading the form says so and leaves nothing loaded.
TEST(FormsLifecycle, AHandlerForAControlTheDesignLacksFailsTheLoadWhenChecked)
{
    ScriptedForm form{smallDesign("FrmStale")};
    form.handle("Form", "Load", [](std::span<com::Variant>) {});
    form.handle("txtA", "Change", [](std::span<com::Variant>) {});
    form.handle("txtVelho", "Change", [](std::span<com::Variant>) {});
    form.handle("TXTVELHO", "KeyPress", [](std::span<com::Variant>) {});  // names compare without case

    const bool wasChecking = Form::checksHandlerNames();
    Form::setCheckHandlerNames(true);
    try {
        form.Load();
        ADD_FAILURE() << "the load went through";
    } catch (const com::RuntimeError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("txtVelho"))) << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QStringLiteral("txtA")));
    }
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.existingWindow(), nullptr);

    Form::setCheckHandlerNames(false);
    form.Load();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.handlersWithoutControl(), QStringList{QStringLiteral("txtVelho")});
    Form::setCheckHandlerNames(wasChecking);
    form.Unload();
}

}  // namespace
