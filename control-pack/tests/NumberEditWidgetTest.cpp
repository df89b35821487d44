// The number box driven as a user drives it: real key and mouse events, the focus moving
// away, the context menu through the menu presenter, the real clipboard and counted beeps,
// the focus watcher, and the faults the box no longer has, shown with real events.
#include "NumberBoxHost.h"

#include "usercontrol/Menu.h"
#include "win/Caret.h"
#include "win/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::NumberBoxHost;
using com::Variant;

namespace {

// The context menu as it was offered, and the item to choose (-1: dismissed).
struct MenuSpy {
    // Stands in for the popup: each time a menu is shown it adds one to shown, records each item's
    // enabled flag, and returns choose as the picked item.
    explicit MenuSpy(int choose = -1)
    {
        // The presenter captures this, so the spy must outlive every menu it sees. The destructor
        // clears the presenter so that no later menu calls a destroyed spy.
        uc::Menu::setPresenter([this, choose](const uc::Menu& m, QPoint) {
            ++shown;
            // Cleared on each show, so enabled describes only the most recent menu.
            enabled.clear();
            for (int i = 0; i < m.count(); ++i) enabled << m.item(i).enabled;
            return choose;
        });
    }
    ~MenuSpy() { uc::Menu::setPresenter({}); }
    int shown = 0;
    QList<bool> enabled;  // by item index: cut, copy, paste, delete, line, select all
};

// A right click at pixel (30, 10), inside the box.
void rightClick(QWidget* w) { QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(30, 10)); }

}  // namespace

TEST(NumberEditWidget, TypingLeavingAndTheEventsOnTheWay)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    // An empty Text shows as «0,00» once DecMaxLength is 2.
    h.set(NumberProp::Text, QString());  // «0,00»
    h.focusBox();
    EXPECT_TRUE(h.box->core().selected());  // AutoSelect
    h.events.clear();
    // The digit typed first replaces the number that AutoSelect selected. The events carry key
    // codes: 49 for '1', 50 for '2', 44 for ',' and 53 for '5'. Each digit is followed by Changed,
    // but the comma is not.
    QTest::keyClicks(h.w(), QStringLiteral("12,5"));
    EXPECT_EQ(h.raw(), QStringLiteral("12,5"));
    EXPECT_EQ(h.events, (QStringList{"KeyPress 49", "Changed", "KeyPress 50", "Changed", "KeyPress 44", "KeyPress 53",
                                     "Changed"}));
    // A letter is refused with a beep, which is the first beep counted in this test.
    QTest::keyClick(h.w(), Qt::Key_A);
    EXPECT_EQ(win::beepCount(), 1);
    QTest::keyClick(h.w(), Qt::Key_Backspace);
    EXPECT_EQ(h.raw(), QStringLiteral("12,"));
    // Moving the focus to the field completes "12," to "12,00", gives Value 12 and hides the
    // caret.
    h.focusField();
    EXPECT_EQ(h.raw(), QStringLiteral("12,00"));
    EXPECT_FLOAT_EQ(h.box->property(NumberProp::Value).toSingle(), 12.0f);
    EXPECT_FALSE(win::caretState().visible());
}

TEST(NumberEditWidget, EscRestoresAndDeleteEmptiesASelection)
{
    NumberBoxHost h;
    h.set(NumberProp::Text, QStringLiteral("345"));
    // With AutoSelect off, nothing is selected on focus, so typing appends: "345" becomes "34567".
    h.set(NumberProp::AutoSelect, false);
    h.focusBox();
    QTest::keyClicks(h.w(), QStringLiteral("67"));
    EXPECT_EQ(h.raw(), QStringLiteral("34567"));
    // Esc restores the text the box held when it got the focus, and selects it.
    QTest::keyClick(h.w(), Qt::Key_Escape);
    EXPECT_EQ(h.raw(), QStringLiteral("345"));
    EXPECT_TRUE(h.box->core().selected());
    h.events.clear();
    // Delete on a selection empties the number and fires Changed exactly once.
    QTest::keyClick(h.w(), Qt::Key_Delete);
    EXPECT_EQ(h.raw(), QString());
    EXPECT_EQ(h.events, QStringList{"Changed"});
}

TEST(NumberEditWidget, EscInABoxThatWasEmptyShowsItEmptyAgain)
{
    // A foreground colour used nowhere else, so that counting its pixels measures how much of the
    // number is drawn.
    constexpr uint32_t kBlue = win::rgb(0, 0, 200);
    NumberBoxHost h;
    h.set(NumberProp::ForeColor, int32_t(kBlue));
    // Pixels of the number's colour on the screen, inside the edges.
    const auto numberPixels = [&] {
        const QImage shown = h.w()->grab().toImage();
        int n = 0;
        // Rows 2 to 21 and columns 2 to 117 skip the box edges. The alpha byte is forced to opaque
        // before comparing with the target colour.
        for (int y = 2; y < 22; ++y)
            for (int x = 2; x < 118; ++x)
                if ((shown.pixel(x, y) | 0xFF000000u) == win::toQRgb(kBlue)) ++n;
        return n;
    };
    // Emptied while focused, then the focus given again (as the focus watcher gives it back
    // when the form is activated again): the box is empty when it gets the focus.
    h.focusBox();
    // AutoSelect, which is on by default, selected the number, so Delete empties it. XFocus then
    // gives the focus again, so the text held at focus time is empty.
    QTest::keyClick(h.w(), Qt::Key_Delete);
    h.box->call(u"XFocus");
    ASSERT_EQ(h.raw(), QString());
    QTest::keyClicks(h.w(), QStringLiteral("123"));
    // More than ten pixels of the colour prove that the typed "123" is actually painted.
    ASSERT_GT(numberPixels(), 10);
    QTest::keyClick(h.w(), Qt::Key_Escape);
    EXPECT_EQ(h.raw(), QString());
    EXPECT_EQ(h.box->property(NumberProp::Text).toString(), QString());
    // After Esc the box is empty in its raw text, in its Text property and on screen: no digit,
    // not even a zero, is drawn in the number colour.
    EXPECT_EQ(numberPixels(), 0);
}

TEST(NumberEditWidget, ContextMenuOffersWhatFitsFocusedAndUnfocused)
{
    NumberBoxHost h;
    h.set(NumberProp::Text, QStringLiteral("12"));
    // A non-blank clipboard, so that Paste can be offered.
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    {
        // Focused, the number not selected: paste, delete and select all.
        h.set(NumberProp::AutoSelect, false);
        h.focusBox();
        MenuSpy spy;
        rightClick(h.w());
        EXPECT_EQ(spy.shown, 1);
        // Item order is cut, copy, paste, delete, line, select all. Nothing is selected, so cut
        // and copy are off.
        EXPECT_EQ(spy.enabled, (QList<bool>{false, false, true, true, true, true}));
    }
    {
        // Unfocused with AutoSelect: the right click gives the focus, which selects the number.
        h.set(NumberProp::AutoSelect, true);
        // The focus moves away first, so the right click itself gives the focus and AutoSelect
        // selects "12". Select all is then off because everything is already selected.
        h.focusField();
        MenuSpy spy(MenuCopy);
        rightClick(h.w());
        EXPECT_TRUE(h.w()->hasFocus());
        EXPECT_EQ(spy.enabled, (QList<bool>{true, true, true, true, true, false}));
        // MenuCopy was the item picked, so the selected "12" is on the clipboard.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    }
    {
        // An empty clipboard offers no paste; an empty box no delete.
        QGuiApplication::clipboard()->setText(QStringLiteral("   "));
        h.set(NumberProp::Text, QStringLiteral(""));
        // Delete goes straight to the core, with no key event.
        h.box->core().keyDown(uc::key::vbKeyDelete, 0);
        MenuSpy spy;
        rightClick(h.w());
        EXPECT_EQ(spy.enabled, (QList<bool>{false, false, false, false, true, true}));
    }
}

TEST(NumberEditWidget, CopyAndPasteThroughTheClipboard)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(1));
    h.set(NumberProp::Text, QStringLiteral("1234,5"));
    h.focusBox();  // selects the number
    {
        MenuSpy spy(MenuCopy);
        rightClick(h.w());
    }
    // Copy writes "." where the box shows ",": "1234,5" becomes "1234.5" on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1234.5"));
    {
        MenuSpy spy(MenuCut);
        rightClick(h.w());
    }
    EXPECT_EQ(h.raw(), QString());
    {
        h.events.clear();
        MenuSpy spy(MenuPaste);
        rightClick(h.w());
    }
    // Pasting "1234.5" gives five Changed events, one per digit and none for the separator, just
    // as typing does.
    EXPECT_EQ(h.raw(), QStringLiteral("1234,5"));
    EXPECT_EQ(h.events.count(QStringLiteral("Changed")), 5);

    // Each pasted character is fed in like a key press. The 'a' (code 97) is refused with one beep
    // and no Changed, so "12a3" leaves "123".
    QGuiApplication::clipboard()->setText(QStringLiteral("12a3"));
    win::resetBeepCount();
    h.events.clear();
    {
        MenuSpy spy(MenuPaste);
        rightClick(h.w());
    }
    EXPECT_EQ(h.raw(), QStringLiteral("123"));
    EXPECT_EQ(win::beepCount(), 1);
    EXPECT_EQ(h.events, (QStringList{"KeyPress 49", "Changed", "KeyPress 50", "Changed", "KeyPress 97", "KeyPress 51",
                                     "Changed"}));

    // Ctrl+Insert copies too.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(h.w(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
}

TEST(NumberEditWidget, MouseClickDoubleClickAndMove)
{
    NumberBoxHost h;
    h.set(NumberProp::Text, QStringLiteral("42"));
    h.set(NumberProp::AutoSelect, false);
    h.focusBox();
    h.events.clear();
    // A single click is reported as exactly one Click.
    QTest::mouseClick(h.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(h.events.filter(QStringLiteral("Click")), QStringList{"Click"});
    // The first double click selects the number; a second double click clears the selection again.
    QTest::mouseDClick(h.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(h.box->core().selected());
    EXPECT_TRUE(h.events.contains(QStringLiteral("DblClick")));
    QTest::mouseDClick(h.w(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(h.box->core().selected());

    h.events.clear();
    // A Shift move at pixel (4, 2) is reported as "MouseMove 0 1 60 30": no button, Shift 1, and
    // coordinates at 15 twips per pixel (4 × 15 = 60, 2 × 15 = 30).
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 2), QPointF(4, 2), Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(h.w(), &move);
    EXPECT_EQ(h.events, QStringList{"MouseMove 0 1 60 30"});
}

TEST(NumberEditWidget, CaretStandsAtTheRightEndWhileFocused)
{
    NumberBoxHost h;
    h.set(NumberProp::Text, QStringLiteral("7"));
    h.focusBox();
    const win::CaretState c = win::caretState();
    EXPECT_EQ(c.owner, h.box->hWnd());
    EXPECT_TRUE(c.visible());
    // The caret sits at pixel (116, 3) and is one pixel wide. Its height is the twips height of
    // "M" divided by 15 and rounded.
    EXPECT_EQ(c.rect.topLeft(), QPoint(116, 3));
    EXPECT_EQ(c.rect.width(), 1);
    EXPECT_EQ(c.rect.height(), qRound(h.box->TextHeight(QStringLiteral("M")) / 15));

    h.set(NumberProp::Shadow, true);
    // Turning Shadow on moves the caret five pixels left, to x 111.
    EXPECT_EQ(win::caretState().rect.topLeft(), QPoint(111, 3));
    h.focusField();
    EXPECT_FALSE(win::caretState().visible());
}

TEST(NumberEditWidget, FocusWatcherLeavesAndComesBack)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    h.focusBox();
    QTest::keyClicks(h.w(), QStringLiteral("3"));
    // In user mode, focusing and typing leave the focus watcher running.
    EXPECT_TRUE(h.box->watcher().running());

    // With another application active, one tick runs the lost-focus handling: "3" is completed to
    // "3,00" and the caret is hidden.
    win::seam::setOtherApplicationActive(true);
    h.box->watcher().tick();
    EXPECT_EQ(h.raw(), QStringLiteral("3,00"));  // the lost-focus handling
    EXPECT_FALSE(win::caretState().visible());

    // Once the form is the active window again, a tick gives the focus back, which selects the
    // number and shows the caret.
    win::seam::setActiveWindow(win::handleOf(&h.form));
    h.box->watcher().tick();  // XFocus on the form's active control: the box itself
    win::seam::setActiveWindow(std::nullopt);
    EXPECT_TRUE(h.box->core().selected());
    EXPECT_TRUE(win::caretState().visible());
}

TEST(NumberEditWidget, DesignerShowsTheSampleAndRunsNoWatcher)
{
    // With false the host is in design mode. The look shows the sample "-99.999", gains ",99" at
    // DecMaxLength 2, the raw text stays empty and no watcher runs.
    NumberBoxHost h(false);
    EXPECT_EQ(h.box->look().text, QStringLiteral("-99.999"));
    EXPECT_FALSE(h.box->watcher().running());
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    EXPECT_EQ(h.box->look().text, QStringLiteral("-99.999,99"));
    EXPECT_EQ(h.raw(), QString());
}

// ---- faults the box no longer has, with real events --------------------------------------------

// A KeyPress handler that lets pending events run (as a host's DoEvents does) used to type
// the queued digits before the one being handled.
TEST(NumberEditWidget, FastTypingNeverReversesDigits)
{
    NumberBoxHost h;
    // IntMaxLength 9 leaves room for all four digits.
    h.set(NumberProp::IntMaxLength, Variant::integer(9));
    h.focusBox();
    // The KeyPress handler pumps events, so key events still queued are handled from inside the
    // handler for an earlier key; the digits must still land in typing order.
    h.onKeyPress = [](std::span<Variant>) { uc::UserControl::DoEvents(); };
    for (const char* digit : {"1", "2", "3", "4"}) {
        const Qt::Key key = static_cast<Qt::Key>(Qt::Key_0 + (digit[0] - '0'));
        // All press and release pairs are posted before any of them are processed, so they are all
        // pending when the first handler pumps.
        QCoreApplication::postEvent(h.w(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, digit));
        QCoreApplication::postEvent(h.w(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, digit));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(h.raw(), QStringLiteral("1234"));
}

TEST(NumberEditWidget, ReadingValueWhileTypingKeepsTheTyping)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    h.focusBox();
    QTest::keyClicks(h.w(), QStringLiteral("1"));
    // Reading Value mid-typing returns 1.0 and leaves the raw "1" alone, so the "5,7" typed next
    // gives "15,7" without a beep.
    EXPECT_FLOAT_EQ(h.box->get(u"Value").toSingle(), 1.0f);
    QTest::keyClicks(h.w(), QStringLiteral("5,7"));
    EXPECT_EQ(h.raw(), QStringLiteral("15,7"));
    EXPECT_EQ(win::beepCount(), 0);
}

TEST(NumberEditWidget, RepaintsWhileTypingAddNoDecimals)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    h.focusBox();
    QTest::keyClicks(h.w(), QStringLiteral("1"));
    // Refresh, a resize and a forced repaint while the box is focused leave the raw text at "1".
    // It is padded to "12,00" only when the focus leaves.
    h.box->Refresh();
    h.w()->resize(130, 24);
    h.w()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.raw(), QStringLiteral("1"));
    QTest::keyClicks(h.w(), QStringLiteral("2"));
    EXPECT_EQ(h.raw(), QStringLiteral("12"));
    h.focusField();
    EXPECT_EQ(h.raw(), QStringLiteral("12,00"));
}

TEST(NumberEditWidget, ChangingTheFormatKeepsTheTypedDecimals)
{
    NumberBoxHost h;
    h.set(NumberProp::DecMaxLength, Variant::integer(2));
    h.focusBox();
    QTest::keyClicks(h.w(), QStringLiteral("7,25"));
    // Switching to USFormat mid-typing shows the typed "7,25" as "7.25", and Value reads 7.25.
    h.box->put(u"NumberFormat", Variant::integer(USFormat));
    EXPECT_EQ(h.box->look().text, QStringLiteral("7.25"));
    EXPECT_FLOAT_EQ(h.box->get(u"Value").toSingle(), 7.25f);
}
