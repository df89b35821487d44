// The masked text box driven by real key, mouse and focus events on an offscreen form: typing
// with KeyPress and Changed, the clipboard keys, keyboard and mouse selection, double click,
// the context menu, leaving the box, and the focus watcher's reactions.
#include "TextEditHost.h"

#include "usercontrol/Menu.h"
#include "win/Caret.h"
#include "win/Window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::TextEditHost;

namespace {

// The x (pixels of the box) that the box takes for caret `caret`: the middle of the character
// after it, as the box measures the pointer from its left edge.
int pixelFor(TextEditHost& h, int caret)
{
    const QString text = h.stored();
    const double twips = (h.box->TextWidth(text.left(caret)) + h.box->TextWidth(text.left(caret + 1))) / 2;
    return static_cast<int>(twips / 15);
}

// A movement with the left button held.
void dragTo(QWidget* w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

}  // namespace

TEST(TextEditTyping, KeysGoThroughTheMaskAndRaiseKeyPressAfterwards)
{
    TextEditHost h(QStringLiteral("##/##/####"));
    h.box->put(u"MaxLength", int32_t{10});
    h.focus();
    EXPECT_EQ(h.box->core().cursorPos(), 0);
    h.type(QStringLiteral("12a345678"));
    EXPECT_EQ(h.stored().left(10), QStringLiteral("12/34/5678"));
    EXPECT_EQ(h.beeps(), 1);
    EXPECT_EQ(h.events.count(QStringLiteral("Changed")), 8);
    EXPECT_EQ(h.events.filter(QStringLiteral("KeyPress")).size(), 9);
    EXPECT_EQ(h.events[0], QStringLiteral("Changed"));  // KeyPress comes after the insertion
    EXPECT_EQ(h.events[1], QStringLiteral("KeyPress 49"));
    EXPECT_EQ(h.box->get(u"Text").toString(), QStringLiteral("12/34/5678"));
    h.box->put(u"IncludeLiterals", false);
    EXPECT_EQ(h.box->get(u"Text").toString(), QStringLiteral("12345678"));
    EXPECT_EQ(h.box->get(u"TextWithoutMask").toString(), QStringLiteral("12345678"));

    // Enter, Tab and Escape raise no KeyPress.
    h.events.clear();
    h.key(Qt::Key_Return);
    h.key(Qt::Key_Escape);
    EXPECT_TRUE(h.events.filter(QStringLiteral("KeyPress")).isEmpty());
}

TEST(TextEditTyping, WrittenAndTypedTextsShowUnderTheirMasks)
{
    struct Case {
        const char* mask;
        int maxLength;
        const char* written;  // written to Text, or null
        const char* typed;    // typed into the focused box, or null
        const char* shown;
    } cases[] = {
        {"(0##)", 5, "05", nullptr, "(005)"},  // a "0" at a placeholder's position is a digit
        {"(0##)", 5, "(005)", nullptr, "(005)"},
        {"(0##)", 5, "10", nullptr, "(010)"},
        {"(0##)", 5, "(010)", nullptr, "(010)"},
        {"(0##)", 5, nullptr, "05", "(005)"},  // the literal's own digit typed first
        {"(0##)", 5, nullptr, "10", "(010)"},
        {"(0##)", 5, nullptr, "5", "(05 )"},
        {"#0#", 3, nullptr, "10", "100"},                        // a typed digit equal to the literal it follows
        {"##/##/####", 10, "1234/5678", nullptr, "12/34/5678"},  // a literal missing
        {"##/##/####", 10, "3112/2026", nullptr, "31/12/2026"},
        {"(##)####-####", 13, "11)3333-4444", nullptr, "(11)3333-4444"},
        {"##/##/####", 10, "31/12/20261", nullptr, "31/12/2026"},  // one character too long
        {"##/##/####", 10, "31122026123", nullptr, "31/12/2026"},  // too long, without literals
        {"##/##/####", 10, nullptr, "31122026", "31/12/2026"},
        // An early literal missing: a later one is still a literal, not a typed character.
        {"+55 (##) #####-####", 19, "5551999998888", nullptr, "+55 (51) 99999-8888"},
        {"+55 (##) #####-####", 19, "55 (51) 99999-8888", nullptr, "+55 (51) 99999-8888"},
        {"0800-###-####", 13, "800-123-4567", nullptr, "0800-123-4567"},
        {"(0##)", 5, "012", nullptr, "(012)"},
        {"(0##)", 5, "012)", nullptr, "(012)"},
        {"(XX)XX-XX", 9, "ab)cd-ef", nullptr, "(ab)cd-ef"},
        {"(XX)XX-XX", 9, "(abcd-ef", nullptr, "(ab)cd-ef"},
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("%1 %2 «%3»")
                                 .arg(QString::fromLatin1(c.mask), c.written ? "written" : "typed",
                                      QString::fromLatin1(c.written ? c.written : c.typed));
        TextEditHost h(QString::fromLatin1(c.mask));
        h.box->put(u"MaxLength", int32_t{c.maxLength});
        if (c.written) h.box->put(u"Text", QString::fromLatin1(c.written));
        if (c.typed) {
            h.focus();
            h.type(QString::fromLatin1(c.typed));
            h.leave();
        }
        EXPECT_EQ(h.box->get(u"dcDataValue").toString().trimmed(), QString::fromLatin1(c.shown)) << what.toStdString();
        // The picture is the one of a box without a mask that holds the expected text.
        TextEditHost plain;
        plain.box->put(u"Text", QString::fromLatin1(c.shown));
        EXPECT_TRUE(h.w()->grab().toImage() == plain.w()->grab().toImage()) << what.toStdString();
    }
}

TEST(TextEditTyping, ClipboardKeys)
{
    TextEditHost h;
    h.focus();
    h.type(QStringLiteral("abcd"));
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    h.key(Qt::Key_Home);
    h.key(Qt::Key_Shift, Qt::ShiftModifier);
    h.key(Qt::Key_Right, Qt::ShiftModifier);
    h.key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(h.box->core().selLength(), 2);
    // Ctrl+C, Ctrl+X and Ctrl+V do nothing.
    h.key(Qt::Key_C, Qt::ControlModifier);
    h.key(Qt::Key_X, Qt::ControlModifier);
    h.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("xy"));
    EXPECT_EQ(h.stored(), QStringLiteral("abcd"));
    h.key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
    h.events.clear();
    h.key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(h.stored(), QStringLiteral("cd"));
    EXPECT_EQ(h.events, QStringList{"Changed"});
    h.key(Qt::Key_End);
    h.key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(h.stored(), QStringLiteral("cdab"));
}

TEST(TextEditSelection, TheMouseDragsAndADoubleClickSelectsTheWholeText)
{
    TextEditHost h(QStringLiteral("###-###"));
    h.box->put(u"AutoSelect", false);
    h.focus();
    h.type(QStringLiteral("123456"));
    const QPoint from(pixelFor(h, 1), 10), to(pixelFor(h, 6), 10);
    QTest::mousePress(h.w(), Qt::LeftButton, {}, from);
    dragTo(h.w(), from);  // the first movement anchors the selection where the pointer is
    dragTo(h.w(), to);
    QTest::mouseRelease(h.w(), Qt::LeftButton, {}, to);
    EXPECT_EQ(h.box->core().selStart(), 1);
    EXPECT_EQ(h.box->core().selLength(), 5);
    EXPECT_EQ(h.box->core().selectedText(), QStringLiteral("2345"));
    EXPECT_FALSE(h.events.contains(QStringLiteral("MouseMove")));  // a drag raises none
    // A click without Shift clears the selection.
    QTest::mouseClick(h.w(), Qt::LeftButton, {}, QPoint(pixelFor(h, 0), 10));
    EXPECT_EQ(h.box->core().selLength(), 0);
    EXPECT_TRUE(h.events.contains(QStringLiteral("Click")));

    h.events.clear();
    QTest::mouseDClick(h.w(), Qt::LeftButton, {}, QPoint(pixelFor(h, 1), 10));
    EXPECT_EQ(h.box->core().selStart(), 0);
    EXPECT_EQ(h.box->core().selLength(), 7);
    EXPECT_TRUE(h.events.contains(QStringLiteral("DblClick")));
    // The release after a whole selection keeps it and puts the caret at the end.
    QTest::mouseRelease(h.w(), Qt::LeftButton, {}, QPoint(pixelFor(h, 1), 10));
    EXPECT_EQ(h.box->core().selLength(), 7);
    EXPECT_EQ(h.box->core().cursorPos(), 7);
    EXPECT_FALSE(h.box->core().wholeText());

    // On a box that shows only literals a double click does nothing.
    TextEditHost blank(QStringLiteral("(##)"));
    blank.focus();
    QTest::mouseDClick(blank.w(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(blank.events.contains(QStringLiteral("DblClick")));
    EXPECT_EQ(blank.box->core().selLength(), 0);
}

TEST(TextEditSelection, AutoSelectOnFocusAndTheCaretPlace)
{
    TextEditHost h(QStringLiteral("(##)"));
    h.box->put(u"Text", QStringLiteral("(42)"));
    h.focus();
    EXPECT_EQ(h.box->core().selStart(), 1);
    EXPECT_EQ(h.box->core().selLength(), 3);
    EXPECT_EQ(h.box->core().cursorPos(), 4);
    const win::CaretState caret = win::caretState();
    EXPECT_EQ(caret.owner, h.box->hWnd());
    EXPECT_TRUE(caret.visible());
    const int expectedX = static_cast<int>(std::lrint(h.box->TextWidth(QStringLiteral("(42)")) / 15.0 + 3));
    EXPECT_EQ(caret.rect.x(), expectedX);
    EXPECT_EQ(caret.rect.width(), 1);
    // Typing replaces the whole selection.
    h.type(QStringLiteral("7"));
    EXPECT_EQ(h.stored().left(4), QStringLiteral("(7 )"));
}

TEST(TextEditFocus, LeavingAppliesTheFillAndTheDefaultValue)
{
    TextEditHost h;
    h.box->put(u"MaxLength", int32_t{6});
    h.box->put(u"FillChar", QStringLiteral("0"));
    h.box->put(u"TextStyle", int32_t{3});  // PadLeft: the empty box fills with zeros
    EXPECT_EQ(h.stored(), QStringLiteral("000000"));
    h.box->put(u"Text", QString());
    h.focus();
    h.type(QStringLiteral("42"));
    h.leave();
    EXPECT_EQ(h.stored(), QStringLiteral("000042"));
    EXPECT_EQ(h.box->get(u"Text").toString(), QStringLiteral("000042"));
    EXPECT_FALSE(win::caretState().visible() && win::caretState().owner == h.box->hWnd());

    TextEditHost dated(QStringLiteral("##/##"));
    dated.box->put(u"DefaultValue", QStringLiteral("0"));
    dated.focus();
    dated.leave();
    EXPECT_EQ(dated.stored(), QStringLiteral("0 /  "));
    dated.focus();
    dated.key(Qt::Key_Home);
    dated.key(Qt::Key_Delete);
    dated.type(QStringLiteral("7"));
    dated.leave();
    EXPECT_EQ(dated.stored().left(5), QStringLiteral("7 /  "));
}

TEST(TextEditMenu, ItemsFollowTheSelectionAndTheClipboard)
{
    TextEditHost h;
    h.focus();
    h.type(QStringLiteral("abc"));
    QGuiApplication::clipboard()->clear();
    std::vector<bool> enabled;
    int choice = -1;
    uc::Menu::setPresenter([&](const uc::Menu& m, QPoint) {
        enabled.clear();
        for (int i = 0; i < m.count(); ++i) enabled.push_back(m.item(i).enabled);
        return choice;
    });
    QTest::mouseClick(h.w(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(h.box->contextMenu().item(5).caption, QStringLiteral("&Selecionar Tudo"));

    QGuiApplication::clipboard()->setText(QStringLiteral("z"));
    choice = 5;  // Select All, as a double click
    QTest::mouseClick(h.w(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, true, true}));
    EXPECT_TRUE(h.events.contains(QStringLiteral("DblClick")));
    EXPECT_EQ(h.box->core().selLength(), 3);

    choice = 0;  // Cut
    h.events.clear();
    QTest::mouseClick(h.w(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    EXPECT_EQ(h.events.count(QStringLiteral("Changed")), 1);
    uc::Menu::setPresenter({});
}

TEST(TextEditFocus, TheWatcherLeavesTheBoxAndGivesTheFocusBack)
{
    TextEditHost h(QStringLiteral("##"));
    h.box->put(u"DefaultValue", QStringLiteral("00"));
    h.focus();
    h.site.setActiveControl(h.site.extender());
    const int32_t formWindow = h.site.formObject()->get(u"hwnd").toLong();
    win::seam::setActiveWindow(formWindow);
    h.box->watcher().tick();
    EXPECT_TRUE(h.box->hasFocusFlag());
    win::seam::setActiveWindow(0);  // a message box took the activation
    h.box->watcher().tick();
    EXPECT_FALSE(h.box->hasFocusFlag());
    EXPECT_EQ(h.stored(), QStringLiteral("00"));
    win::seam::setActiveWindow(formWindow);
    h.box->watcher().tick();  // XFocus on the form's active control
    EXPECT_TRUE(h.box->hasFocusFlag());
    win::seam::setActiveWindow(std::nullopt);

    // A disabled box does nothing at its ticks.
    h.box->put(u"Enabled", false);
    win::seam::setActiveWindow(0);
    h.box->watcher().tick();
    EXPECT_TRUE(h.box->watcher().windowActive());
    win::seam::setActiveWindow(std::nullopt);
}

TEST(TextEditMendedFaults, AFailingKeyPressHandlerDuringPasteLeavesTheTextDrawn)
{
    TextEditHost h;
    h.focus();
    int reported = 0;
    uc::UserControl::setFailureReporter([&](const std::exception&) { ++reported; });
    h.site.onEvent([](com::DispId id, std::span<com::Variant> args) {
        if (id == textedit::KeyPress && args[0].toLong() == 'b') throw std::runtime_error("handler failed");
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    h.key(Qt::Key_Insert, Qt::ShiftModifier);
    uc::UserControl::setFailureReporter({});
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(h.box->core().printOff());
    EXPECT_EQ(h.stored(), QStringLiteral("ab"));
    // The text shows: some pixel of the text area is not the face.
    const QImage shot = h.box->image();
    bool inked = false;
    for (int x = 3; x < 30 && !inked; ++x)
        for (int y = 3; y < 16 && !inked; ++y) inked = shot.pixel(x, y) != win::toQRgb(0x80000005);
    EXPECT_TRUE(inked);
}
