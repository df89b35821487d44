// The focus watcher with a fake active window and manual ticks: lost activation once,
// XFocus once on the form's active control when the form is active again, quiet failures,
// MDI children, the lost hover, and no timer at design time.
#include "FakeObjects.h"
#include "common/FocusWatcher.h"

#include "win/Window.h"

#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::FakeObject;

namespace {

// The active window as the watcher sees it.
void setActive(int32_t hwnd) { win::seam::setActiveWindow(hwnd); }

struct Control : WatchingControl {
    com::ObjectRef form;
    bool enabled = true;
    bool focusBack = true;
    bool isHovered = false;
    bool pointerInside = true;
    int lost = 0, hoverCleared = 0;

    com::ObjectRef watchedForm() override { return form; }
    bool watcherEnabled() const override { return enabled; }
    void lostActivation() override { ++lost; }
    bool givesFocusBack() const override { return focusBack; }
    bool hovered() const override { return isHovered; }
    bool mouseOver() const override { return pointerInside; }
    void clearLostHover() override
    {
        isHovered = false;
        ++hoverCleared;
    }
};

struct Form {
    int32_t hwnd = 100;
    bool mdiChild = false;
    com::ObjectRef activeControl;
    com::ObjectRef object = std::make_shared<FakeObject>(std::vector<std::pair<QString, FakeObject::Member>>{
        {QStringLiteral("ActiveControl"),
         [this](auto) { return activeControl ? com::Variant(activeControl) : com::Variant(); }},
        {QStringLiteral("MDIChild"), [this](auto) { return com::Variant(mdiChild); }},
        {QStringLiteral("hwnd"), [this](auto) { return com::Variant(hwnd); }},
    });
};

class FocusWatcherTest : public ::testing::Test {
public:
    void SetUp() override
    {
        setActive(100);
        control.form = form.object;
        form.activeControl = withXFocus;
    }
    void TearDown() override { win::seam::setActiveWindow(std::nullopt); }

    int xfocusCalls = 0;
    com::ObjectRef withXFocus = std::make_shared<FakeObject>(
        std::vector<std::pair<QString, FakeObject::Member>>{{QStringLiteral("XFocus"), [this](auto) {
                                                                 ++xfocusCalls;
                                                                 return com::Variant();
                                                             }}});
    com::ObjectRef plainTextBox = std::make_shared<FakeObject>(std::vector<std::pair<QString, FakeObject::Member>>{
        {QStringLiteral("Text"), [](auto) { return com::Variant(QStringLiteral("x")); }}});
    Form form;
    Control control;
};

}  // namespace

TEST_F(FocusWatcherTest, DeactivationReactsOnceAndReactivationCallsXFocusOnce)
{
    FocusWatcher w(control);
    w.shown(true);
    EXPECT_TRUE(w.running());
    EXPECT_EQ(w.savedWindow(), 100);

    w.tick();  // form active: nothing
    EXPECT_EQ(control.lost, 0);
    setActive(7);  // a message box takes the activation
    w.tick();
    w.tick();
    EXPECT_EQ(control.lost, 1);
    EXPECT_EQ(xfocusCalls, 0);
    setActive(100);
    w.tick();
    w.tick();
    EXPECT_EQ(xfocusCalls, 1);
    EXPECT_EQ(control.lost, 1);
}

TEST_F(FocusWatcherTest, QuietWhenNothingToDo)
{
    struct Case {
        const char* name;
        std::function<void(FocusWatcherTest&)> setUp;
        int lost, xfocus;
    } cases[] = {
        {"active control without XFocus", [](FocusWatcherTest& t) { t.form.activeControl = t.plainTextBox; }, 1, 0},
        {"no active control", [](FocusWatcherTest& t) { t.form.activeControl.reset(); }, 0, 0},
        {"disabled control", [](FocusWatcherTest& t) { t.control.enabled = false; }, 0, 0},
        {"parent is not a form", [](FocusWatcherTest& t) { t.control.form = t.plainTextBox; }, 0, 0},
        {"toolbar button gives no focus back", [](FocusWatcherTest& t) { t.control.focusBack = false; }, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        control = Control{};
        control.form = form.object;
        xfocusCalls = 0;
        c.setUp(*this);
        FocusWatcher w(control);
        w.shown(true);
        setActive(7);
        EXPECT_NO_THROW(w.tick()) << c.name;
        setActive(100);
        EXPECT_NO_THROW(w.tick()) << c.name;
        EXPECT_EQ(control.lost, c.lost) << c.name;
        EXPECT_EQ(xfocusCalls, c.xfocus) << c.name;
    }
}

TEST_F(FocusWatcherTest, MdiChildComparesWithTheWindowActiveWhenShown)
{
    form.mdiChild = true;
    form.hwnd = 200;  // the child's own window is never the active one
    setActive(50);    // the main window
    FocusWatcher w(control);
    w.shown(true);
    w.tick();
    EXPECT_EQ(control.lost, 0);
    setActive(9);  // another application
    w.tick();
    EXPECT_EQ(control.lost, 1);
    setActive(50);
    w.tick();
    EXPECT_EQ(xfocusCalls, 1);
}

TEST_F(FocusWatcherTest, LostHoverIsClearedWithoutTheFormChanging)
{
    FocusWatcher w(control);
    w.shown(true);
    control.isHovered = true;
    w.tick();
    EXPECT_EQ(control.hoverCleared, 0);
    control.pointerInside = false;
    w.tick();
    EXPECT_EQ(control.hoverCleared, 1);
    EXPECT_FALSE(control.isHovered);

    // A failing XFocus ends the tick before the hover check.
    form.activeControl = plainTextBox;
    setActive(7);
    w.tick();
    setActive(100);
    control.isHovered = true;
    w.tick();
    EXPECT_TRUE(control.isHovered);
}

TEST_F(FocusWatcherTest, NoTimerAtDesignTime)
{
    FocusWatcher w(control);
    w.shown(false);
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.savedWindow(), 100);
    w.setRunning(true);
    EXPECT_TRUE(w.running());
    w.setRunning(false);
    EXPECT_FALSE(w.running());
}
