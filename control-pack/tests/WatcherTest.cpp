// The focus watcher against a real form of the forms runtime, with the active window steered:
// lost activation once, XFocus once on the form's active control when the form is active
// again (a pack button has it, a text box has not), quiet failures, MDI children, the lost
// hover, and no timer at design time.
#include "FormsTesting.h"
#include "buttons/PictureButton.h"
#include "common/FocusWatcher.h"

#include "win/Window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "testsupport/TestLibraries.h"

using namespace talvex;
using namespace talvex::pack;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

// The active window as the watcher sees it.
void setActive(win::HWND hwnd) { win::seam::setActiveWindow(hwnd); }

// The watching control under test; the form it watches is real.
struct Watching : WatchingControl {
    // The form object the watcher compares with the active window.
    com::ObjectRef form;
    // The watcher reads these fields through the overrides below; tests change them to steer each
    // branch.
    bool enabled = true;
    bool focusBack = true;
    bool isHovered = false;
    bool pointerInside = true;
    // Counters of the lostActivation and clearLostHover calls.
    int lost = 0, hoverCleared = 0;

    com::ObjectRef watchedForm() override { return form; }
    bool watcherEnabled() const override { return enabled; }
    void lostActivation() override { ++lost; }
    bool givesFocusBack() const override { return focusBack; }
    bool hovered() const override { return isHovered; }
    bool mouseOver() const override { return pointerInside; }
    void clearLostHover() override
    {
        // Clearing the hover also counts the call, so a test can tell whether a tick cleared it.
        isHovered = false;
        ++hoverCleared;
    }
};

// Builds the form description: by default a text box with tab index 0 and a pack button with tab
// index 1; otherwise only a label, so the form has no control that takes focus.
QString design(const char* name, bool mdiChild, bool withControls = true)
{
    QJsonArray controls;
    if (withControls) {
        controls.append(QJsonObject{{"type", "TextBox"},
                                    {"name", "txtNome"},
                                    {"left", 120},
                                    {"top", 120},
                                    {"width", 2400},
                                    {"height", 315},
                                    {"tabIndex", 0}});
        controls.append(QJsonObject{{"type", "TovanControlsLight.TovanActiveCommand"},
                                    {"name", "cmdSalvar"},
                                    {"left", 120},
                                    {"top", 600},
                                    {"width", 1350},
                                    {"height", 420},
                                    {"tabIndex", 1}});
    } else {
        controls.append(QJsonObject{{"type", "Label"},
                                    {"name", "lblAviso"},
                                    {"caption", "Aviso"},
                                    {"left", 120},
                                    {"top", 120},
                                    {"width", 2400},
                                    {"height", 255}});
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"name", name},
                                                       {"caption", name},
                                                       {"clientWidth", 3000},
                                                       {"clientHeight", 1500},
                                                       {"mdiChild", mdiChild},
                                                       {"controls", controls}})
                                 .toJson());
}

// Each test starts with the form shown and active, the steered active window set to it, and focus
// on the pack button.
class FocusWatcherTest : public ::testing::Test {
public:
    void SetUp() override
    {
        test::registerLibrary(PACK_LIBRARY_PATH);
        showActive(form);
        // The button's own watcher stays out of the way: only the one under test ticks.
        salvar().watcher().setRunning(false);
        formWindow = win::handleOf(form.window()->window());
        setActive(formWindow);
        control.form = form.formObject();
        form.control(u"cmdSalvar").SetFocus();
    }
    void TearDown() override
    {
        // The steered active window is cleared before the form is unloaded, so later tests see no
        // stale handle.
        win::seam::setActiveWindow(std::nullopt);
        form.Unload();
        settle();
    }

    // The pack button behind cmdSalvar; the cast throws if the control is of another type.
    PictureButton& salvar() { return dynamic_cast<PictureButton&>(*form.control(u"cmdSalvar").object()); }
    // XFocus on the button shows it focused: whether the watcher called it since the last look.
    bool xfocusReachedTheButton()
    {
        // hasFocus is read first and then reset through lostActivation, so each call reports only
        // what happened since the previous one.
        const bool reached = salvar().state().hasFocus;
        salvar().lostActivation();
        return reached;
    }

    // The form is built when the fixture is constructed, before SetUp shows it.
    ScriptedForm form{design("FrmCheque", false)};
    win::HWND formWindow = 0;
    Watching control;
};

}  // namespace

TEST_F(FocusWatcherTest, DeactivationReactsOnceAndReactivationCallsXFocusOnce)
{
    FocusWatcher w(control);
    // Showing at run time starts the timer and saves the window that is active at that moment.
    w.shown(true);
    EXPECT_TRUE(w.running());
    EXPECT_EQ(w.savedWindow(), formWindow);

    w.tick();  // form active: nothing
    EXPECT_EQ(control.lost, 0);
    // Any handle other than the form's counts as another window being active.
    setActive(formWindow + 1000);  // a message box takes the activation
    // Clears the button's focus state so that the checks below see only the watcher's calls.
    xfocusReachedTheButton();
    w.tick();
    w.tick();
    // Two ticks while inactive report the lost activation only once.
    EXPECT_EQ(control.lost, 1);
    EXPECT_FALSE(xfocusReachedTheButton());
    setActive(formWindow);
    w.tick();
    // The first tick after reactivation calls XFocus, and the next tick does not call it again.
    EXPECT_TRUE(xfocusReachedTheButton());
    w.tick();
    EXPECT_FALSE(xfocusReachedTheButton());
    EXPECT_EQ(control.lost, 1);
}

TEST_F(FocusWatcherTest, QuietWhenNothingToDo)
{
    // A form whose only control is a label, used for the case with no active control.
    ScriptedForm empty{design("FrmAviso", false, false)};
    showActive(empty);
    const win::HWND emptyWindow = win::handleOf(empty.window()->window());
    struct Case {
        const char* name;
        std::function<void(FocusWatcherTest&)> setUp;
        int lost;
        bool xfocus;
    } cases[] = {
        {"a text box is active: it has no XFocus", [](FocusWatcherTest& t) { t.form.control(u"txtNome").SetFocus(); },
         1, false},
        {"the pack button is active", [](FocusWatcherTest& t) {}, 1, true},
        {"no active control", [&](FocusWatcherTest& t) { t.control.form = empty.formObject(); }, 0, false},
        {"disabled control", [](FocusWatcherTest& t) { t.control.enabled = false; }, 0, false},
        {"parent is not a form", [](FocusWatcherTest& t) { t.control.form = t.form.control(u"txtNome").face(); }, 0,
         false},
        {"toolbar button gives no focus back", [](FocusWatcherTest& t) { t.control.focusBack = false; }, 1, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh watching control aimed at the main form, with focus on the
        // button.
        control = Watching{};
        control.form = form.formObject();
        form.control(u"cmdSalvar").SetFocus();
        c.setUp(*this);
        // The case for the empty form watches the empty form's window; every other case watches
        // the main form.
        const win::HWND watched = control.form == empty.formObject() ? emptyWindow : formWindow;
        setActive(watched);
        FocusWatcher w(control);
        w.shown(true);
        setActive(watched + 1000);
        // Failures inside a tick must not throw.
        EXPECT_NO_THROW(w.tick()) << c.name;
        xfocusReachedTheButton();
        setActive(watched);
        EXPECT_NO_THROW(w.tick()) << c.name;
        EXPECT_EQ(control.lost, c.lost) << c.name;
        EXPECT_EQ(xfocusReachedTheButton(), c.xfocus) << c.name;
    }
    empty.Unload();
}

TEST_F(FocusWatcherTest, MdiChildComparesWithTheWindowActiveWhenShown)
{
    ScriptedForm frame{QStringLiteral(R"({"name": "FrmPrincipal", "mdiForm": true, "clientWidth": 9000,
                                          "clientHeight": 6000, "controls": []})")};
    showActive(frame);
    ScriptedForm child{design("FrmFilho", true)};
    child.Show();
    settle();
    child.control(u"cmdSalvar").SetFocus();
    // The child's button watcher is stopped for the same reason as in SetUp.
    dynamic_cast<PictureButton&>(*child.control(u"cmdSalvar").object()).watcher().setRunning(false);
    const win::HWND main = win::handleOf(frame.window()->window());
    ASSERT_TRUE(child.formObject()->get(u"MDIChild").toBool());
    control.form = child.formObject();
    // The frame is active when shown, so the watcher saves the frame's window and compares later
    // ticks with it instead of with the child's window.
    setActive(main);
    FocusWatcher w(control);
    w.shown(true);
    w.tick();
    EXPECT_EQ(control.lost, 0) << "the child's own window is never the active one";
    setActive(main + 1000);  // another application
    w.tick();
    EXPECT_EQ(control.lost, 1);
    setActive(main);
    w.tick();
    EXPECT_TRUE(dynamic_cast<PictureButton&>(*child.control(u"cmdSalvar").object()).state().hasFocus);
    child.Unload();
    frame.Unload();
}

TEST_F(FocusWatcherTest, LostHoverIsClearedWithoutTheFormChanging)
{
    FocusWatcher w(control);
    w.shown(true);
    control.isHovered = true;
    // While the pointer is inside, a hovered control stays hovered.
    w.tick();
    EXPECT_EQ(control.hoverCleared, 0);
    control.pointerInside = false;
    // Once the pointer leaves, the tick clears the hover once.
    w.tick();
    EXPECT_EQ(control.hoverCleared, 1);
    EXPECT_FALSE(control.isHovered);

    // A text box's missing XFocus ends the tick before the hover check; the next one clears it.
    form.control(u"txtNome").SetFocus();
    setActive(formWindow + 1000);
    w.tick();
    setActive(formWindow);
    control.isHovered = true;
    w.tick();
    // The tick that handles reactivation stops at the text box before the hover check.
    EXPECT_TRUE(control.isHovered);
    w.tick();
    EXPECT_FALSE(control.isHovered);
}

TEST_F(FocusWatcherTest, NoTimerAtDesignTime)
{
    FocusWatcher w(control);
    // At design time, showing starts no timer but still saves the active window; setRunning still
    // switches the timer on and off.
    w.shown(false);
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.savedWindow(), formWindow);
    w.setRunning(true);
    EXPECT_TRUE(w.running());
    w.setRunning(false);
    EXPECT_FALSE(w.running());
}
