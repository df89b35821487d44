// Constituents of a control: the inner text box, the timer and the pop-up menu.
#include "usercontrol/Menu.h"
#include "usercontrol/TextBox.h"
#include "usercontrol/Timer.h"

#include "com/RuntimeError.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvex;
using namespace talvex::uc;

namespace {

// Shared fixture: a shown, active host window with one TextBox, whose Change handler records each
// change together with the text it left.
struct Box {
    QWidget host;
    TextBox text1{&host};
    QStringList events;
    Box()
    {
        host.resize(200, 40);
        // Move takes twips: 2400 by 330 becomes the 160 by 22 pixel geometry checked in
        // SelectionAlignmentAndLimits, a factor of 15.
        text1.Move(0, 0, 2400, 330);
        // Each Change appends "Change:" plus the current text, so the events list shows both the
        // order and the content of changes.
        text1.Change = [this] { events << QStringLiteral("Change:") + text1.Text(); };
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The host must be exposed and active before SetFocus, so the text box really holds the
        // focus when a test starts.
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        text1.SetFocus();
    }
};

TEST(UcTextBoxKeys, KeyPressComesFirstAndByReference)
{
    Box b;
    QList<int16_t> seen;
    // KeyPress sees each key before the text box does and gets it by reference: writing another
    // code replaces the character, and writing 0 drops it.
    b.text1.KeyPress = [&](int16_t& k) {
        seen << k;
        if (k == ',') k = '.';     // replaced
        else if (k == 'x') k = 0;  // swallowed
    };
    // Trace: '1' passes, 'x' becomes 0 and is dropped, ',' becomes '.', and '5' passes, giving
    // 1.5, while seen keeps the codes as they arrived.
    QTest::keyClicks(b.text1.widget(), QStringLiteral("1x,5"));
    EXPECT_EQ(b.text1.Text(), QStringLiteral("1.5"));
    EXPECT_EQ(seen, (QList<int16_t>{'1', 'x', ',', '5'}));
    // Backspace also reaches KeyPress, as code 8, and still deletes the last character.
    QTest::keyClick(b.text1.widget(), Qt::Key_Backspace);
    EXPECT_EQ(b.text1.Text(), QStringLiteral("1."));
    EXPECT_EQ(seen.back(), 8);
}

TEST(UcTextBoxKeys, ControlKeysArriveAsTheirCodes)
{
    Box b;
    QList<int16_t> seen;
    b.text1.KeyPress = [&](int16_t& k) {
        seen << k;
        if (k == 22) k = 0;  // the host handles paste itself
    };
    b.text1.setText(QStringLiteral("123"));
    // Select all three characters so that Ctrl+C has something to copy.
    b.text1.setSelStart(0);
    b.text1.setSelLength(3);
    // Preload the clipboard with other text so that a successful copy is visible.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QTest::keyClick(b.text1.widget(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(b.text1.widget(), Qt::Key_V, Qt::ControlModifier);
    // Ctrl+C arrives as 3 and Ctrl+V as 22; the handler leaves 3 alone, so the copy happens, and
    // zeroes 22, so the paste is cancelled.
    EXPECT_EQ(seen, (QList<int16_t>{3, 22}));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("123")) << "Ctrl+C left alone copies";
    EXPECT_EQ(b.text1.Text(), QStringLiteral("123")) << "the swallowed Ctrl+V pasted nothing";
}

TEST(UcTextBoxChange, RaisedForTypedAndAssignedText)
{
    Box b;
    // Assigning text from code raises Change just as typing does.
    b.text1.setText(QStringLiteral("12"));
    QTest::keyClick(b.text1.widget(), Qt::Key_3);
    EXPECT_EQ(b.events, (QStringList{"Change:12", "Change:123"}));
    // A handler may rewrite the text from inside Change.
    b.text1.Change = [&] {
        // Trace: typing 4 gives 1234, which is kept; 5 gives 12345, which the handler cuts back to
        // 1234; 6 is cut the same way, so the setText made inside Change must hold.
        if (b.text1.Text().size() > 4) b.text1.setText(b.text1.Text().left(4));
    };
    QTest::keyClicks(b.text1.widget(), QStringLiteral("456"));
    EXPECT_EQ(b.text1.Text(), QStringLiteral("1234"));
}

TEST(UcTextBoxProperties, SelectionAlignmentAndLimits)
{
    Box b;
    b.text1.setText(QStringLiteral("1234,50"));
    b.text1.setSelStart(0);
    b.text1.setSelLength(b.text1.Text().size());
    EXPECT_EQ(b.text1.SelLength(), 7);
    EXPECT_EQ(b.text1.SelText(), QStringLiteral("1234,50"));
    // Moving SelStart collapses the selection to an empty one at the new position.
    b.text1.setSelStart(2);
    EXPECT_EQ(b.text1.SelLength(), 0);
    EXPECT_EQ(b.text1.SelStart(), 2);
    // With an empty selection, SelText inserts at the caret: "12" + "x" + "34,50".
    b.text1.setSelText(QStringLiteral("x"));
    EXPECT_EQ(b.text1.Text(), QStringLiteral("12x34,50"));
    // Alignment 1 is right-aligned; 3 is outside the accepted values and throws com::RuntimeError
    // below.
    b.text1.setAlignment(1);
    EXPECT_TRUE(b.text1.widget()->alignment() & Qt::AlignRight);
    b.text1.setMaxLength(30);
    EXPECT_EQ(b.text1.widget()->maxLength(), 30);
    EXPECT_THROW(b.text1.setAlignment(3), com::RuntimeError);
    b.text1.setEnabled(false);
    EXPECT_FALSE(b.text1.widget()->isEnabled());
    EXPECT_EQ(b.text1.widget()->geometry(), QRect(0, 0, 160, 22));
}

TEST(UcTextBoxFocus, GotAndLostFocus)
{
    Box b;
    QLineEdit other(&b.host);
    other.show();
    QStringList focus;
    b.text1.GotFocus = [&] { focus << QStringLiteral("got"); };
    b.text1.LostFocus = [&] { focus << QStringLiteral("lost"); };
    // The text box has held the focus since the fixture, so moving it to the other edit raises
    // LostFocus, and SetFocus then raises GotFocus.
    other.setFocus(Qt::TabFocusReason);
    b.text1.SetFocus();
    EXPECT_EQ(focus, (QStringList{"lost", "got"}));
}

TEST(UcTimerConstituent, IntervalEnabledAndTick)
{
    Timer t;
    int ticks = 0;
    t.Timer_ = [&] { ++ticks; };
    // A new timer is enabled, but it stays still until its interval is above 0.
    EXPECT_TRUE(t.Enabled());
    EXPECT_FALSE(t.isRunning()) << "interval 0 keeps it still";
    t.setInterval(175);
    EXPECT_TRUE(t.isRunning());
    t.setEnabled(false);
    EXPECT_FALSE(t.isRunning());
    // fire runs the handler directly, even while the timer is disabled, so ticks can be tested
    // without waiting.
    t.fire();
    EXPECT_EQ(ticks, 1);
    // A negative interval is rejected with com::RuntimeError.
    EXPECT_THROW(t.setInterval(-1), com::RuntimeError);
    t.Timer_ = [] { throw com::RuntimeError(com::err::InvalidCall); };
    EXPECT_NO_THROW(t.fire()) << "a failing tick is reported, not thrown";
}

TEST(UcPopupMenu, ChosenItemRunsClickWithItsIndex)
{
    Menu menu(QStringLiteral("MenuEditar"));
    // Five items, the fourth being the separator "-"; the presenter is offered all five.
    for (const char* caption : {"&Recortar", "&Copiar", "Co&lar", "-", "&Selecionar Tudo"})
        menu.add(QString::fromUtf8(caption));
    // Item 0 is disabled, so a presenter that picks it is refused.
    menu.item(0).enabled = false;
    QList<int16_t> clicked;
    menu.Click = [&](int16_t index) { clicked << index; };
    int offered = 0;
    // setPresenter replaces how the menu is shown: it gets the menu and a point and returns the
    // chosen index, or -1 for none.
    Menu::setPresenter([&](const Menu& m, QPoint) {
        offered = m.count();
        return 2;
    });
    // exec returns the accepted index and runs Click with it.
    EXPECT_EQ(menu.exec(QPoint(10, 10)), 2);
    EXPECT_EQ(offered, 5);
    Menu::setPresenter([](const Menu&, QPoint) { return 0; });
    EXPECT_EQ(menu.exec(QPoint()), -1) << "a disabled item cannot be chosen";
    Menu::setPresenter([](const Menu&, QPoint) { return -1; });
    EXPECT_EQ(menu.exec(QPoint()), -1);
    // Clear the static presenter so that it does not outlive this test.
    Menu::setPresenter({});
    // Only the first exec raised Click; the refused choice and the cancelled one raised nothing.
    EXPECT_EQ(clicked, (QList<int16_t>{2}));
    // An index past the last item throws.
    EXPECT_THROW(menu.item(9), com::RuntimeError);
}

}  // namespace
