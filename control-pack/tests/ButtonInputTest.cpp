// Both buttons driven by real mouse and key events on an offscreen form: which sequences raise
// Click, MouseEnter and MouseExit, with and without ActiveBorder, enabled and disabled.
#include "ButtonHost.h"

#include "win/SystemColors.h"
#include "win/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::ButtonHost;

namespace {

// The button is 80 × 24 pixels, so (40, 12) is its exact centre in button coordinates; on the form
// it maps to (60, 32).
const QPoint kInside(40, 12);
// The button covers form x 20–99 and y 20–43. This point also falls inside the line edit at (110,
// 50), sized 80 × 20.
const QPoint kOutside(150, 60);  // on the form, away from the button (form coordinates)

// Sends the event synchronously with sendEvent, so it reaches the widget directly and no focus
// routing decides the receiver. autoRepeat marks the events Qt produces while a key is held.
void sendKey(QWidget* w, QEvent::Type type, Qt::Key key, bool autoRepeat, Qt::KeyboardModifiers mods = {})
{
    // Only Space gets text (" "); every other key is sent with empty text.
    QKeyEvent e(type, key, mods, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

void focusButton(ButtonHost& h)
{
    // The focus change is posted as events, and processEvents delivers them so the button sees its
    // focus-in before any key arrives.
    h.w()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// Press inside, drag off the button in two movements, release over the form. Sent to the
// form's window, so the window system decides who receives each event (grab and capture).
void dragOutAndRelease(ButtonHost& h)
{
    // windowHandle exists only once the form is shown, which the host's constructor has already
    // done.
    QWindow* win = h.form.windowHandle();
    // kInside (40, 12) plus the button's position (20, 20) gives (60, 32) in form coordinates.
    const QPoint inside = h.w()->mapTo(&h.form, kInside);
    QTest::mouseMove(win, inside);
    QTest::mousePress(win, Qt::LeftButton, {}, inside);
    // Two moves: first to (130, 60), then to (150, 60). Both are off the button.
    QTest::mouseMove(win, kOutside - QPoint(20, 0));
    QTest::mouseMove(win, kOutside);
    QTest::mouseRelease(win, Qt::LeftButton, {}, kOutside);
}

// One row of the table: a name for failure messages, which button to host, its ActiveBorder,
// whether Enabled is turned off before driving, the driver, and the event names expected in order.
struct Sequence {
    const char* name;
    bool command, activeBorder, enabled;
    std::function<void(ButtonHost&)> drive;
    QStringList expected;
};

// Builds a fresh table on each call. Each driver takes the already-built host.
std::vector<Sequence> sequences()
{
    // mouseClick sends a press and a release at the same point, directly to the button widget.
    auto click = [](ButtonHost& h) { QTest::mouseClick(h.w(), Qt::LeftButton, {}, kInside); };
    auto shiftClick = [](ButtonHost& h) { QTest::mouseClick(h.w(), Qt::LeftButton, Qt::ShiftModifier, kInside); };
    auto rightClick = [](ButtonHost& h) { QTest::mouseClick(h.w(), Qt::RightButton, {}, kInside); };
    // One real press, three release/press pairs flagged as repeats, then the real release. A
    // command button expects a single Click, so the repeats add none.
    auto spaceHeld = [](ButtonHost& h) {
        focusButton(h);
        sendKey(h.w(), QEvent::KeyPress, Qt::Key_Space, false);
        for (int i = 0; i < 3; ++i) {
            sendKey(h.w(), QEvent::KeyRelease, Qt::Key_Space, true);
            sendKey(h.w(), QEvent::KeyPress, Qt::Key_Space, true);
        }
        sendKey(h.w(), QEvent::KeyRelease, Qt::Key_Space, false);
    };
    // Space goes down on the focused button; its form loses the activation (a message box), so
    // the watcher takes the focus look away; Space comes up with the keyboard focus still there.
    auto spaceUpOnceTheFormWasLeft = [](ButtonHost& h) {
        focusButton(h);
        sendKey(h.w(), QEvent::KeyPress, Qt::Key_Space, false);
        // Adding 1000 gives a handle other than the form's, so the seam reports some other window
        // as active while Space is down.
        win::seam::setActiveWindow(win::handleOf(&h.form) + 1000);
        // tick runs the watcher's check at once, without waiting for its timer.
        h.button->watcher().tick();
        sendKey(h.w(), QEvent::KeyRelease, Qt::Key_Space, false);
        // Clears the override so later hosts see the real active window again.
        win::seam::setActiveWindow(std::nullopt);
    };
    // Shift held on both press and release. The command row expects no Click.
    auto shiftSpace = [](ButtonHost& h) {
        focusButton(h);
        sendKey(h.w(), QEvent::KeyPress, Qt::Key_Space, false, Qt::ShiftModifier);
        sendKey(h.w(), QEvent::KeyRelease, Qt::Key_Space, false, Qt::ShiftModifier);
    };
    // Two moves inside, (40, 12) then (60, 12), then one onto the form. With ActiveBorder the rows
    // expect one MouseEnter, so the second inside move raises none.
    auto inAndOut = [](ButtonHost& h) {
        QTest::mouseMove(h.w(), kInside);
        QTest::mouseMove(h.w(), QPoint(60, 12));
        QTest::mouseMove(&h.form, kOutside);
    };
    // 'S' matches the "&S" of the host's default caption "&Salvar".
    auto accessKey = [](ButtonHost& h) { h.button->accessKeyPress('S'); };
    // Same start as dragOutAndRelease, but the pointer comes back to (63, 32) and (65, 32) in form
    // coordinates and is released over the button.
    auto dragOutAndBack = [](ButtonHost& h) {
        QWindow* win = h.form.windowHandle();
        const QPoint inside = h.w()->mapTo(&h.form, kInside);
        QTest::mouseMove(win, inside);
        QTest::mousePress(win, Qt::LeftButton, {}, inside);
        QTest::mouseMove(win, kOutside - QPoint(20, 0));
        QTest::mouseMove(win, kOutside);
        QTest::mouseMove(win, inside + QPoint(3, 0));
        QTest::mouseMove(win, inside + QPoint(5, 0));
        QTest::mouseRelease(win, Qt::LeftButton, {}, inside + QPoint(5, 0));
    };
    // A disabled button raises nothing in any row. The toolbar button ignores Space and the right
    // button.
    return {
        {"command click", true, false, true, click, {"Click"}},
        {"toolbar click", false, false, true, click, {"Click"}},
        {"command shift+click", true, false, true, shiftClick, {}},
        // The toolbar button releases with shift state 0 whatever the keys.
        {"toolbar shift+click", false, false, true, shiftClick, {"Click"}},
        {"command right button", true, false, true, rightClick, {}},
        {"toolbar right button", false, false, true, rightClick, {}},
        {"command space held with repeats", true, false, true, spaceHeld, {"Click"}},
        {"command shift+space", true, false, true, shiftSpace, {}},
        {"command space up after its focus look went", true, false, true, spaceUpOnceTheFormWasLeft, {}},
        {"toolbar ignores space", false, false, true, spaceHeld, {}},
        {"command hover in and out", true, true, true, inAndOut, {"MouseEnter", "MouseExit"}},
        {"toolbar hover in and out", false, true, true, inAndOut, {"MouseEnter", "MouseExit"}},
        {"command no hover events without ActiveBorder", true, false, true, inAndOut, {}},
        {"command drag out with ActiveBorder",
         true,
         true,
         true,
         dragOutAndRelease,
         {"MouseEnter", "MouseEnter", "MouseExit"}},
        {"toolbar drag out with ActiveBorder",
         false,
         true,
         true,
         dragOutAndRelease,
         {"MouseEnter", "MouseEnter", "MouseExit"}},
        {"toolbar drag out without ActiveBorder", false, false, true, dragOutAndRelease, {"Click"}},
        {"command drag out without ActiveBorder", true, false, true, dragOutAndRelease, {"Click"}},
        // Back over the button with the left button held: pressed and captured again.
        {"command drag out and back",
         true,
         true,
         true,
         dragOutAndBack,
         {"MouseEnter", "MouseEnter", "MouseExit", "MouseEnter", "Click"}},
        {"toolbar drag out and back",
         false,
         true,
         true,
         dragOutAndBack,
         {"MouseEnter", "MouseEnter", "MouseExit", "MouseEnter", "Click"}},
        {"command access key", true, false, true, accessKey, {"Click"}},
        {"toolbar access key", false, false, true, accessKey, {"Click"}},
        {"disabled command: click", true, true, false, click, {}},
        {"disabled command: hover", true, true, false, inAndOut, {}},
        {"disabled command: space", true, true, false, spaceHeld, {}},
        {"disabled command: access key", true, true, false, accessKey, {}},
        {"disabled toolbar: click", false, true, false, click, {}},
        {"disabled toolbar: access key", false, true, false, accessKey, {}},
    };
}

}  // namespace

// Each row gets its own host, so events and state never carry over. The host is destroyed at the
// end of each iteration, which calls terminate.
TEST(ButtonInput, EventSequences)
{
    for (const Sequence& s : sequences()) {
        ButtonHost h(s.command, s.activeBorder);
        // Enabled is turned off after the host's setup, so the caption, ActiveBorder and geometry
        // are already applied.
        if (!s.enabled) h.button->setProperty(ButtonProp::Enabled, false);
        s.drive(h);
        // Delivers anything the driver left queued before the events are compared.
        QApplication::processEvents();
        EXPECT_EQ(h.events, s.expected) << s.name;
        // Every row must end with the button unpressed, whatever sequence drove it.
        EXPECT_EQ(h.button->state().pressState, 0) << s.name;
    }
}

TEST(ButtonInput, AccessKeyComesFromTheCaption)
{
    ButtonHost h(true, false, QStringLiteral("&Salvar"));
    EXPECT_EQ(h.site.accessKeys, QStringLiteral("S"));
    // A doubled ampersand yields a literal "&" as the key.
    h.button->setProperty(ButtonProp::Caption, QStringLiteral("A&&B"));
    EXPECT_EQ(h.site.accessKeys, QStringLiteral("&"));
    // A caption without "&" keeps the earlier key.
    h.button->setProperty(ButtonProp::Caption, QStringLiteral("Sair"));
    EXPECT_EQ(h.site.accessKeys, QStringLiteral("&"));
    // A trailing "&" with nothing after it clears the key.
    h.button->setProperty(ButtonProp::Caption, QStringLiteral("Sair&"));
    EXPECT_EQ(h.site.accessKeys, QString());
}

TEST(ButtonInput, CommandButtonTakesTheFocusOnAPressAndKeepsIt)
{
    ButtonHost h(true, false);
    EXPECT_FALSE(h.button->state().hasFocus);
    QTest::mouseClick(h.w(), Qt::LeftButton, {}, kInside);
    EXPECT_TRUE(h.button->state().hasFocus);
    EXPECT_TRUE(h.w()->hasFocus());

    // A second host on its own form, created while the first is still alive.
    ButtonHost t(false, false);
    QTest::mouseClick(t.w(), Qt::LeftButton, {}, kInside);
    EXPECT_FALSE(t.w()->hasFocus());
    EXPECT_FALSE(t.button->state().hasFocus);
}

TEST(ButtonInput, ModalBoxOpenedFromClickStillTakesTheMouse)
{
    ButtonHost h(true, true);
    bool closedByClick = false, timedOut = false;
    QObject::connect(&h.form, &QObject::destroyed, [] {});
    h.site.onEvent([&](com::DispId id, std::span<com::Variant>) {
        if (id != buttonevent::Click) return;
        QMessageBox box(QMessageBox::Information, QStringLiteral("Mensagem"), QStringLiteral("Salvo"), QMessageBox::Ok,
                        &h.form);
        // After 50 ms, inside the box's nested loop, clicks OK. closedByClick records whether that
        // click hid the box.
        QTimer::singleShot(50, &box, [&] {
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            closedByClick = !box.isVisible();
        });
        // A fallback: rejects the box after 3 s so exec returns even if the click never landed.
        // timedOut then fails the test. Both timers use the box as context, so neither fires once
        // the box is gone.
        QTimer::singleShot(3000, &box, [&] {
            timedOut = true;
            box.reject();
        });
        // exec runs a nested event loop inside the Click handler, while the button's own click
        // delivery has not yet returned.
        box.exec();
    });
    QTest::mouseMove(h.w(), kInside);  // hovered: the button holds the capture
    QTest::mouseClick(h.w(), Qt::LeftButton, {}, kInside);
    EXPECT_TRUE(closedByClick);
    EXPECT_FALSE(timedOut);
}

TEST(ButtonInput, EnabledFalseWhileHoveredDropsHoverAndStopsTheWatcher)
{
    for (bool command : {true, false}) {
        ButtonHost h(command, true);
        QTest::mouseMove(h.w(), kInside);
        ASSERT_TRUE(h.button->state().isHovered);
        EXPECT_TRUE(h.button->watcher().running());
        // Disabling while hovered must also stop the watcher and drop the hover without a
        // MouseExit, as the checks below show.
        h.button->setProperty(ButtonProp::Enabled, false);
        // The command button paints before it drops the hover: grey, with the hovered frames one
        // pixel inward and no dark ring. The toolbar button drops it first: a flat face.
        EXPECT_EQ(h.button->pixel(0, 0), win::toQRgb(0x8000000F));
        // Pixel (1, 1) sits one pixel inside the corner, where the two buttons paint differently.
        EXPECT_EQ(h.button->pixel(1, 1), win::toQRgb(command ? 0x80000014 : 0x8000000F));
        EXPECT_FALSE(h.button->state().isHovered);
        EXPECT_FALSE(h.w()->isEnabled());
        EXPECT_FALSE(h.button->watcher().running());
        // Only the entry event: disabling raised no MouseExit.
        EXPECT_EQ(h.events, QStringList{"MouseEnter"});
        h.button->setProperty(ButtonProp::Enabled, true);
        // Enabling again restarts the watcher.
        EXPECT_TRUE(h.button->watcher().running());
    }
}

TEST(ButtonInput, WatcherTakesTheFocusLookAwayAndGivesItBack)
{
    ButtonHost h(true, false);
    // XFocus gives the button its focus look. processEvents delivers the resulting focus events
    // before the state is checked.
    h.button->XFocus();
    QApplication::processEvents();
    ASSERT_TRUE(h.button->state().hasFocus);
    // The form's handle, used below to make the seam report other windows as active.
    const win::HWND formWindow = win::handleOf(&h.form);

    win::seam::setActiveWindow(formWindow + 1000);  // a message box took the activation
    h.button->watcher().tick();
    // One tick with another window active is enough to remove the focus look.
    EXPECT_FALSE(h.button->state().hasFocus);
    EXPECT_NE(h.button->pixel(0, 0), win::toQRgb(0x80000015));  // no dark ring

    win::seam::setActiveWindow(formWindow);
    // With the form active again, the next tick restores the focus look.
    h.button->watcher().tick();
    EXPECT_TRUE(h.button->state().hasFocus);  // XFocus on the active control
    EXPECT_EQ(h.button->pixel(0, 0), win::toQRgb(0x80000015));
    // Clears the override so the real active window is seen by later tests.
    win::seam::setActiveWindow(std::nullopt);
}
