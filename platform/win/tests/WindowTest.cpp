// Window handles, activation, focus, enabling, rectangles and the caret.
#include "win/Window.h"
#include "win/Caret.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace talvex::win;

namespace {

TEST(WinHandles, StableDistinctAndForgottenWithTheWidget)
{
    // Allocated on the heap so that it can be deleted halfway through and its handle checked
    // afterwards.
    auto* a = new QWidget;
    QWidget b;
    const HWND ha = handleOf(a);
    EXPECT_NE(ha, 0);
    EXPECT_EQ(handleOf(a), ha);
    EXPECT_NE(handleOf(&b), ha);
    EXPECT_EQ(widgetOf(ha), a);
    EXPECT_EQ(handleOf(nullptr), 0);
    delete a;
    EXPECT_EQ(widgetOf(ha), nullptr);
}

TEST(WinWindows, RectEnableAndFocus)
{
    QWidget top;
    top.setGeometry(100, 80, 300, 200);
    auto* child = new QWidget(&top);
    child->setGeometry(10, 20, 50, 30);
    child->setFocusPolicy(Qt::StrongFocus);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    RECT r;
    ASSERT_TRUE(GetWindowRect(handleOf(child), r));
    const QPoint origin = child->mapToGlobal(QPoint(0, 0));
    // The rectangle is in screen coordinates and is the child's 50 by 30 size.
    EXPECT_EQ(r, (RECT{origin.x(), origin.y(), origin.x() + 50, origin.y() + 30}));
    EXPECT_FALSE(GetWindowRect(0, r));

    // EnableWindow answers with the previous state: 0 when the window was enabled, 1 when it was
    // disabled.
    EXPECT_EQ(EnableWindow(handleOf(child), false), 0) << "it was enabled";
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(EnableWindow(handleOf(child), true), 1) << "it was disabled";

    // The top window must be active before focus can move to its child.
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    SetFocus(handleOf(child));
    EXPECT_EQ(GetFocus(), handleOf(child));
    EXPECT_EQ(GetActiveWindow(), handleOf(&top));
}

TEST(WinWindows, ActiveWindowSeam)
{
    QWidget form;
    seam::setActiveWindow(handleOf(&form));
    EXPECT_EQ(GetActiveWindow(), handleOf(&form));
    seam::setOtherApplicationActive(true);
    // While another application is active, no window of this one is reported.
    EXPECT_EQ(GetActiveWindow(), 0);
    seam::setOtherApplicationActive(false);
    // Turned off again, the answer is Qt's own active window, even though the pin has not yet been
    // cleared.
    EXPECT_EQ(GetActiveWindow(), handleOf(QApplication::activeWindow()));
    // Clearing the pin keeps it from reaching later tests.
    seam::setActiveWindow(std::nullopt);
}

TEST(WinCursor, SeamAndLastPointer)
{
    seam::setCursorPos(QPoint(321, 123));
    POINT p;
    GetCursorPos(p);
    EXPECT_EQ(p, (POINT{321, 123}));
    seam::setCursorPos(std::nullopt);
}

TEST(WinCaret, OneOwnerCountedHidingAndDestruction)
{
    QWidget a, b;
    const HWND ha = handleOf(&a), hb = handleOf(&b);
    // CreateCaret takes the width and height, 1 by 13, as the rectangle checked below shows.
    ASSERT_TRUE(CreateCaret(ha, 0, 1, 13));
    EXPECT_EQ(caretState().owner, ha);
    EXPECT_FALSE(caretState().visible()) << "a new caret starts hidden";
    EXPECT_TRUE(SetCaretPos(40, 3));
    EXPECT_TRUE(ShowCaret(ha));
    EXPECT_TRUE(caretState().visible());
    EXPECT_EQ(caretState().rect, QRect(40, 3, 1, 13));
    HideCaret(ha);
    HideCaret(ha);
    ShowCaret(ha);
    // Hides and shows are counted, so one show after two hides leaves the caret hidden.
    EXPECT_FALSE(caretState().visible()) << "two hides need two shows";
    ShowCaret(ha);
    EXPECT_TRUE(caretState().visible());
    EXPECT_FALSE(ShowCaret(hb)) << "only the owner shows it";

    ASSERT_TRUE(CreateCaret(hb, 0, 2, 10));
    EXPECT_EQ(caretState().owner, hb) << "a new caret takes the place of the old";
    // Destroying the caret clears its owner, and with no caret SetCaretPos fails.
    EXPECT_TRUE(DestroyCaret());
    EXPECT_EQ(caretState().owner, 0);
    EXPECT_FALSE(SetCaretPos(1, 1));
}

}  // namespace
