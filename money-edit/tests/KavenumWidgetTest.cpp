// The money box on a stand-in form, driven with real keys: what it shows idle and while
// typing, the key rules, paste, the host's events by reference, and its looks.
#include "Kavenum.h"
#include "KavenumIdentity.h"

#include "TestOutput.h"
#include "com/RuntimeError.h"
#include "usercontrol/testing/StandaloneSite.h"

#include "Printers.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace talvex::com;
using kavenum::Kavenum;
namespace id = kavenum::id;

namespace {

// Wraps Currency::fromDouble so each expected amount is compared as a Currency, for example
// money(1234.5) against what get(id::Valor) returns.
Currency money(double v) { return Currency::fromDouble(v); }

// Puts the box on a small form between two line edits, so that Tab moves the focus into and out of
// the box as it would on a real form. Each test gets a fresh form, box and site.
class KavenumWidget : public ::testing::Test {
protected:
    QWidget form;
    QLineEdit* before = nullptr;  // the field before the box, in tab order
    QLineEdit* after = nullptr;   // the field after it
    // The box is declared before the site, so C++ destroys the site first. The site therefore
    // terminates the box while the box still exists. The form is declared first, so it goes last
    // and deletes the two line edits it parents.
    std::shared_ptr<Kavenum> box = std::make_shared<Kavenum>();
    talvex::uc::StandaloneSite site{&form};  // terminates the box before the box goes
    // Records the key codes that a host handler saw, in order. The tests that set a handler
    // compare it against the keys they sent.
    std::vector<int16_t> keysSeen;

    // The box is hosted and placed between the two fields before the tab order is set. The focus
    // ends on `before`, so the first Tab lands on the box.
    void SetUp() override
    {
        form.resize(240, 120);
        before = new QLineEdit(&form);
        before->setGeometry(10, 10, 160, 22);
        site.host(*box);
        box->widget()->move(10, 40);
        box->initNew();
        after = new QLineEdit(&form);
        after->setGeometry(10, 70, 160, 22);
        // As a form orders its controls: by the control's own window.
        QWidget::setTabOrder(before, box->widget());
        QWidget::setTabOrder(box->widget(), after);
        form.show();
        QApplication::setActiveWindow(&form);
        // Key clicks and focus checks need an active window. If the form never becomes active,
        // this assertion stops the test here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        before->setFocus(Qt::OtherFocusReason);
    }

    // Text1's line edit is the widget that takes keys and focus. Its text differs from Valor: it
    // holds the idle display form or the plain typing form.
    QLineEdit* edit() { return box->Text1().widget(); }
    QString shown() { return edit()->text(); }
    // Focuses `before` first, so the Tab always comes from the field just ahead of the box, even
    // when the previous step left the focus somewhere else.
    void enterBox()
    {
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    }
    // Tabbing from the inner edit moves the focus to `after`. The box then converts the typed text
    // into Valor and shows the display form again.
    void leaveBox() { QTest::keyClick(edit(), Qt::Key_Tab); }
    void type(const QString& keys) { QTest::keyClicks(edit(), keys); }
    void ctrlV() { QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier); }
    Currency valor() { return box->get(id::Valor).toCurrency(); }
};

}  // namespace

// While idle, the box shows grouping dots and a decimal comma with two decimals. On focus it shows
// the bare number with a dot, fully selected. For example, 1234.5 shows "1.234,50" idle and
// "1234.5" focused.
TEST_F(KavenumWidget, ShowsTheDisplayFormIdleAndThePlainFormSelectedOnFocus)
{
    box->put(id::Valor, Variant(money(1234.5)));
    EXPECT_EQ(shown(), QStringLiteral("1.234,50"));
    EXPECT_EQ(box->get(id::Mascara).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(edit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(edit()->maxLength(), 30);
    // The inner edit fills the whole box widget from its origin.
    EXPECT_EQ(edit()->geometry(), QRect(QPoint(0, 0), box->widget()->size()));

    enterBox();
    ASSERT_TRUE(edit()->hasFocus());
    EXPECT_EQ(shown(), QStringLiteral("1234.5"));
    EXPECT_EQ(edit()->selectedText(), QStringLiteral("1234.5"));
    leaveBox();
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(valor(), money(1234.5));
    EXPECT_EQ(shown(), QStringLiteral("1.234,50"));

    // The plain form drops a leading zero: 0.75 shows as ".75" once the box has the focus.
    box->put(id::Valor, Variant(money(0.75)));
    enterBox();
    EXPECT_EQ(shown(), QStringLiteral(".75"));
}

// Each case sets CasasDec, resets Valor to 3 and tabs in, so the first key typed replaces the
// selected "3". Example: with 2 decimals, "9.876" stops at "9.87", because the "6" would be a
// third decimal, and leaving stores 9.87.
TEST_F(KavenumWidget, TypedKeysFollowTheRules)
{
    struct Case {
        int16_t casas;
        const char16_t* keys;
        const char16_t* text;
        double stored;
    };
    const Case cases[] = {
        {2, u".75", u".75", 0.75},    {2, u"1,5", u"1.5", 1.5},  // "," becomes "."
        {2, u"1.2.3", u"1.23", 1.23},                            // a second "." is refused
        {0, u"12,5.", u"125", 125},                              // no decimal mark without decimals
        {2, u"9.876", u"9.87", 9.87},                            // decimals beyond the count are refused
        {2, u"7a b\r", u"7", 7},                                 // letters, blanks and Enter never arrive
        {2, u"-5", u"-5", -5},        {2, u".", u".", 0},        // "." over the selected text, stored as 0
    };
    for (const Case& c : cases) {
        box->put(id::CasasDec, Variant::integer(c.casas));
        box->put(id::Valor, Variant(money(3)));
        enterBox();
        type(QString::fromUtf16(c.keys));
        // The key sequence is streamed into the failure message, so a failing case can be told
        // apart from the others.
        EXPECT_EQ(shown(), QString::fromUtf16(c.text)) << QString::fromUtf16(c.keys).toStdString();
        leaveBox();
        EXPECT_EQ(valor(), money(c.stored)) << QString::fromUtf16(c.keys).toStdString();
        // Returns the focus to the field before the box, so every case starts from the same place.
        before->setFocus(Qt::OtherFocusReason);
    }
}

// In "12.34", position 4 lies between the 3 and the 4. Typing 5 gives "12.354", and the digit past
// the second decimal is cut, leaving "12.35" with the caret after the 5 at position 5.
TEST_F(KavenumWidget, CaretInsideTheDecimalsCutsTheExtraDigit)
{
    box->put(id::Valor, Variant(money(12.34)));
    enterBox();
    edit()->setCursorPosition(4);
    type(QStringLiteral("5"));
    EXPECT_EQ(shown(), QStringLiteral("12.35"));
    EXPECT_EQ(edit()->cursorPosition(), 5);
    EXPECT_FALSE(edit()->hasSelectedText());
}

// A pasted amount must be written in the locale: dots group thousands, a comma marks decimals, and
// a currency sign may lead. An accepted paste is shown without grouping and with the comma kept,
// for example "R$ -1.234,56" becomes "-1234,56" and is stored as -1234.56. A refused paste leaves
// "3".
TEST_F(KavenumWidget, PasteTakesNumbersInTheLocaleOnly)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        const char16_t* clip;
        const char16_t* text;
        double stored;
    };
    const Case cases[] = {
        {u"1.234,56", u"1234,56", 1234.56},
        {u"1.234", u"1234", 1234},
        {u"abc", u"3", 3},                         // no number: nothing changes
        {u"2,34567", u"3", 3},                     // more decimals than the box keeps: refused, not cut
        {u"R$ -1.234,56", u"-1234,56", -1234.56},  // the currency sign dropped, the minus kept
        // Blanks group digits as "." does, before exactly three of them; anything else is no number.
        {u"1 234,56", u"1234,56", 1234.56},
        {u"1\u00a0234,56", u"1234,56", 1234.56},        // a blank that does not break
        {u"1\u202f234\u202f567", u"1234567", 1234567},  // a narrow one, as spreadsheets copy
        {u"\t1 234\r\n", u"1234", 1234},                // one cell, its ends trimmed
        {u"10\t20", u"3", 3},                           // two cells of a row
        {u"7\n8", u"3", 3},                             // two cells of a column
        {u"7\r\n8\r\n", u"3", 3},
        {u"1 2", u"3", 3},
        {u"12 34,56", u"3", 3},
        {u"1 2345", u"3", 3},
    };
    for (const Case& c : cases) {
        box->put(id::Valor, Variant(money(3)));
        enterBox();
        clipboard->setText(QString::fromUtf16(c.clip));
        ctrlV();
        EXPECT_EQ(shown(), QString::fromUtf16(c.text)) << QString::fromUtf16(c.clip).toStdString();
        // Whether the paste is accepted or refused, the whole text ends up selected.
        EXPECT_EQ(edit()->selectedText(), shown());
        leaveBox();
        EXPECT_EQ(valor(), money(c.stored)) << QString::fromUtf16(c.clip).toStdString();
        before->setFocus(Qt::OtherFocusReason);
    }
}

// A click that gives the box the focus selects the whole amount wherever it lands, as Tab does;
// a click into the box that has the focus places the caret under the pointer.
TEST_F(KavenumWidget, AClickThatBringsTheFocusSelectsTheWholeAmount)
{
    struct Case {
        int firstX;   // pixels from the left (negative: from the right)
        int secondX;  // 0: no second click
    };
    const Case cases[] = {{4, 0}, {-4, 0}, {40, 0}, {4, -4}, {-4, 4}};
    // Turns a case's offset into a point at the edit's vertical middle: a positive x counts from
    // the left edge, a negative x from the right edge.
    const auto at = [this](int x) { return QPoint(x > 0 ? x : edit()->width() + x, edit()->height() / 2); };
    for (const Case& c : cases) {
        // Labels each failure with the case's two offsets, for example "4 -4".
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.firstX).arg(c.secondX).toStdString());
        box->put(id::Valor, Variant(money(1234.5)));
        before->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(edit(), Qt::LeftButton, {}, at(c.firstX));
        ASSERT_TRUE(edit()->hasFocus());
        EXPECT_EQ(edit()->selectedText(), QStringLiteral("1234.5"));
        QString expected = QStringLiteral("2");  // the digit typed replaces the whole amount
        if (c.secondX != 0) {
            QTest::mouseClick(edit(), Qt::LeftButton, {}, at(c.secondX));
            EXPECT_FALSE(edit()->hasSelectedText());
            // The expected caret is where the line edit places it for that pixel. If that is the
            // end of "1234.5", the typed 2 makes "1234.52", which is stored as 1234.52.
            const int caret = edit()->cursorPositionAt(at(c.secondX));
            EXPECT_EQ(edit()->cursorPosition(), caret);
            expected = QStringLiteral("1234.5").insert(caret, u'2');
        }
        type(QStringLiteral("2"));
        EXPECT_EQ(shown(), expected);
        leaveBox();
        // The expected text is read back as a double. With a single click it is just "2", so the
        // stored amount is 2.
        EXPECT_EQ(valor(), money(expected.toDouble()));
    }
}

// Shift+Insert goes through the same paste check as Ctrl+V: "abc" leaves "3", while "1.234,56"
// becomes "1234,56".
TEST_F(KavenumWidget, TheBoxOwnPastePathsGoThroughTheSameRules)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    box->put(id::Valor, Variant(money(3)));
    enterBox();
    clipboard->setText(QStringLiteral("abc"));
    QTest::keyClick(edit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(shown(), QStringLiteral("3"));
    clipboard->setText(QStringLiteral("1.234,56"));
    QTest::keyClick(edit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(shown(), QStringLiteral("1234,56"));
    // A host that puts another key in place of the paste gets that key typed.
    bool replacePaste = true;
    site.onEvent([&](DispId event, std::span<Variant> args) {
        // Shift+Insert reaches the host as KeyPress code 22. Here the handler swaps that code for
        // '7', so the whole selection is replaced by a typed "7".
        if (replacePaste && event == id::KeyPress && args[0].toInteger() == 22) args[0] = Variant::integer(u'7');
    });
    QTest::keyClick(edit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(shown(), QStringLiteral("7"));
    replacePaste = false;
    clipboard->setText(QStringLiteral("1.234,56"));
    // With the handler now inert, this paste puts "1234,56" back, and the copy check below relies
    // on that text.
    QTest::keyClick(edit(), Qt::Key_Insert, Qt::ShiftModifier);
    // The box turns off the context menu and drops, so no other paste route reaches the line edit.
    EXPECT_EQ(edit()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(edit()->acceptDrops());

    // Ctrl+C copies the whole text, whatever is selected; Ctrl+X and Ctrl+Z do nothing.
    edit()->setSelection(1, 2);
    // The selection covers one character, but the clipboard receives the full text.
    QTest::keyClick(edit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("1234,56"));
    QTest::keyClick(edit(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("1234,56"));
}

// The handler records each code before it changes anything, so keysSeen holds the original keys.
// Setting a key to 0 swallows it, and a different code gets typed instead. Trace: "1" stays, "5"
// is swallowed, "x" becomes "8", and Enter (13) is swallowed, leaving "18".
TEST_F(KavenumWidget, TheHostSeesKeysByReferenceBeforeTheBox)
{
    site.onEvent([this](DispId event, std::span<Variant> args) {
        if (event != id::KeyPress) return;
        keysSeen.push_back(args[0].toInteger());
        if (args[0].toInteger() == 13 || args[0].toInteger() == u'5')
            args[0] = Variant::integer(0);  // as EnterComoTab does
        else if (args[0].toInteger() == u'x') args[0] = Variant::integer(u'8');
    });
    box->put(id::Valor, Variant(money(0)));
    enterBox();
    QTest::keyClicks(edit(), QStringLiteral("15x"));
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(keysSeen, (std::vector<int16_t>{u'1', u'5', u'x', 13}));
    EXPECT_EQ(shown(), QStringLiteral("18"));
}

// Every KeyPress raises inside the host handler, and each raise goes to the failure reporter. The
// box still applies its own rules to the key it got: "a" and "b" are refused and "7" is kept,
// giving three failures and the text "7".
TEST_F(KavenumWidget, AFailingKeyPressHandlerLetsNoRefusedKeyIn)
{
    QStringList failures;
    talvex::uc::UserControl::setFailureReporter(
        [&](const std::exception& e) { failures << QString::fromUtf8(e.what()); });
    site.onEvent([](DispId event, std::span<Variant>) {
        if (event == id::KeyPress) talvex::com::raise(err::InvalidCall);
    });
    box->put(id::Valor, Variant(money(0)));
    enterBox();
    QTest::keyClicks(edit(), QStringLiteral("a7b"));
    // The reporter captures a local list by reference, so it is cleared before the list goes out
    // of scope.
    talvex::uc::UserControl::setFailureReporter({});
    EXPECT_EQ(shown(), QStringLiteral("7"));
    EXPECT_EQ(failures.size(), 3);
}

// The handler keeps every event it receives, together with a copy of the KeyDown arguments.
TEST_F(KavenumWidget, OtherEventsReachTheHostWithTheirArguments)
{
    std::vector<DispId> events;
    Variant keyDownArgs[2];
    site.onEvent([&](DispId event, std::span<Variant> args) {
        events.push_back(event);
        // The copy is taken before the next line zeroes the key, so it keeps what the box sent:
        // code 46, and 0 as the second argument for a Delete pressed with no modifier.
        if (event == id::KeyDown) std::copy(args.begin(), args.end(), keyDownArgs);
        // Zeroing the KeyDown code keeps the box from deleting, so "42" stays intact with the
        // caret at 0.
        if (event == id::KeyDown && args[0].toInteger() == 46) args[0] = Variant::integer(0);  // host takes Delete
    });
    box->put(id::Valor, Variant(money(42)));
    enterBox();
    edit()->setCursorPosition(0);
    QTest::keyClick(edit(), Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringLiteral("42"));
    EXPECT_EQ(keyDownArgs[0].toInteger(), 46);
    EXPECT_EQ(keyDownArgs[1].toInteger(), 0);
    // The click produces the mouse events and Click. KeyUp comes from releasing Delete.
    QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    for (DispId e : {id::KeyDown, id::KeyUp, id::MouseDown, id::MouseUp, id::Click})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

// When Text1 loses the focus, a focusChanged slot reads Valor. It already sees 250.5, so the typed
// text has been converted by the time the focus change is signalled.
TEST_F(KavenumWidget, AHostLostFocusHandlerReadsTheConvertedAmount)
{
    std::optional<Currency> readOnLeave;
    QLineEdit* text1 = edit();
    // The connection uses the form as its context, and it is disconnected after use because the
    // lambda captures locals.
    const auto handler = QObject::connect(qApp, &QApplication::focusChanged, &form, [&](QWidget* old, QWidget*) {
        if (old == text1) readOnLeave = box->get(id::Valor).toCurrency();
    });
    enterBox();
    type(QStringLiteral("250.5"));
    leaveBox();
    QObject::disconnect(handler);
    ASSERT_TRUE(readOnLeave.has_value());
    EXPECT_EQ(*readOnLeave, money(250.5));
    // Extenso spells out the stored amount in words, and the result ends with a space.
    EXPECT_EQ(box->get(id::Extenso).toString(), QStringLiteral("duzentos e cinquenta reais e cinquenta centavos "));
}

// Text that holds no amount, or one beyond the currency range, never becomes another amount
// (zero least of all): whichever way the box is left, it keeps the amount it held.
TEST_F(KavenumWidget, LeavingWithNoAmountOrOneBeyondTheCurrencyRangeKeepsTheAmountHeld)
{
    const char* textos[] = {"1-2", "999999999999999,99", "-999999999999999,99", "922337203685477,59",
                            "99999999999999999999"};
    for (const char* texto : textos) {
        for (const bool clique : {false, true}) {
            SCOPED_TRACE(::testing::Message() << texto << (clique ? " left by a click" : " left by Tab"));
            box->put(id::Valor, Variant(money(10)));
            enterBox();
            type(QString::fromLatin1(texto));
            // Fails the test if leaving raises a fatal gtest failure.
            if (clique) EXPECT_NO_FATAL_FAILURE(QTest::mouseClick(after, Qt::LeftButton));
            else EXPECT_NO_FATAL_FAILURE(leaveBox());
            EXPECT_FALSE(edit()->hasFocus());
            EXPECT_EQ(valor(), money(10));
            // The idle display form of the kept amount 10 is "10,00".
            EXPECT_EQ(shown(), QStringLiteral("10,00"));
        }
    }
}

// While the user is typing, Valor still returns the amount held (0 for a new box), and reading it
// does not touch the text. Putting an amount while the box has the focus shows it at once in plain
// form, "77.25".
TEST_F(KavenumWidget, ValorReadWhileTypingLeavesTheText)
{
    enterBox();
    type(QStringLiteral("1234.5"));
    EXPECT_EQ(valor(), money(0));
    EXPECT_EQ(shown(), QStringLiteral("1234.5"));
    box->put(id::Valor, Variant(money(77.25)));
    EXPECT_EQ(shown(), QStringLiteral("77.25"));
    leaveBox();
    EXPECT_EQ(valor(), money(77.25));
}

// Tab skips a disabled edit. Keys sent to it directly leave the idle form "5,00" unchanged.
TEST_F(KavenumWidget, DisabledBoxTakesNoInput)
{
    box->put(id::Valor, Variant(money(5)));
    box->put(id::Enabled, Variant(false));
    EXPECT_FALSE(edit()->isEnabled());
    EXPECT_FALSE(box->get(id::Enabled).toBool());
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_FALSE(edit()->hasFocus());
    QTest::keyClicks(edit(), QStringLiteral("9"));
    EXPECT_EQ(shown(), QStringLiteral("5,00"));
}

// darkPixels counts pixels whose grey level is below 64.
TEST_F(KavenumWidget, RendersIdleFocusedAndDisabled)
{
    box->put(id::Valor, Variant(money(1234.5)));
    const auto darkPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 64) ++n;
        return n;
    };
    // The box alone for the checks; the whole form is kept for a person to look at.
    const auto shot = [this] { return box->widget()->grab().toImage(); };
    const auto keepForm = [this](const char* name) {
        talvex::test::saveImage(form.grab().toImage(), QStringLiteral("kavenum-form-%1.png").arg(QLatin1String(name)));
    };

    const QImage idle = shot();
    talvex::test::saveImage(idle, QStringLiteral("kavenum-idle.png"));
    keepForm("idle");
    // White inside the frame, and the text drawn to the right.
    EXPECT_EQ(QColor(idle.pixel(idle.width() / 4, idle.height() / 2)), QColor(Qt::white));
    EXPECT_GT(darkPixels(idle.copy(idle.width() / 2, 0, idle.width() / 2, idle.height())), 10);
    EXPECT_EQ(darkPixels(idle.copy(4, 4, idle.width() / 3, idle.height() - 8)), 0);

    enterBox();
    const QImage focused = shot();
    talvex::test::saveImage(focused, QStringLiteral("kavenum-focused.png"));
    keepForm("focused");
    const QColor highlight = edit()->palette().color(QPalette::Active, QPalette::Highlight);
    bool selectionShown = false;
    // Scans the middle row of the right half for the active highlight colour, which shows the
    // focused amount is drawn selected.
    for (int x = focused.width() / 2; x < focused.width() - 4 && !selectionShown; ++x)
        selectionShown = QColor(focused.pixel(x, focused.height() / 2)) == highlight;
    EXPECT_TRUE(selectionShown);

    leaveBox();
    box->put(id::Enabled, Variant(false));
    const QImage disabled = shot();
    talvex::test::saveImage(disabled, QStringLiteral("kavenum-disabled.png"));
    keepForm("disabled");
    // A disabled box draws its text without any pixel darker than the threshold, and the image
    // must also differ from the idle one.
    EXPECT_EQ(darkPixels(disabled), 0);  // greyed text
    EXPECT_NE(disabled, idle);
}

TEST_F(KavenumWidget, ANewBoxHasItsDesignSize)
{
    // These sizes work out to 160 by 22, the same rectangle the inner edit fills.
    EXPECT_EQ(box->widget()->size(), QSize(2400 / 15, 330 / 15));
    EXPECT_EQ(edit()->geometry(), QRect(0, 0, 160, 22));
    EXPECT_EQ(box->get(id::Appearance).toInteger(), 1);
}

TEST_F(KavenumWidget, SobreShowsTheAboutBoxModally)
{
    QString caption;
    QStringList texts;
    // call(id::Sobre) blocks until the dialog closes. The zero-delay timer therefore fires inside
    // the dialog's own event loop, inspects it and clicks OK.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_TRUE(about);
        caption = about->windowTitle();
        for (QLabel* label : about->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->objectName() + u'=' + label->text();
        talvex::test::saveImage(about->grab().toImage(), QStringLiteral("kavenum-about.png"));
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    const Variant result = box->call(id::Sobre);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(caption, QStringLiteral("Kavenum"));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{u"lblDescription=Ocx para edição de campos monetários com extenso."_qs,
                                  u"lblTitle=Kavenum"_qs, u"lblVersion=Versão: 1.0"_qs}));
    // After OK, no modal widget remains.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Giving the box the focus moves it to Text1, which shows the plain form. Tab leaves for the idle
// form "8,50", and Backtab from `after` returns to the box.
TEST_F(KavenumWidget, TheFocusGivenToTheBoxGoesToText1)
{
    box->put(id::Valor, Variant(money(8.5)));
    box->SetFocus();
    EXPECT_TRUE(edit()->hasFocus());
    EXPECT_EQ(shown(), QStringLiteral("8.5"));
    QTest::keyClick(edit(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(shown(), QStringLiteral("8,50"));
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edit()->hasFocus());
}

// A single event carries six characters, and each one goes separately through the host's KeyPress
// and then the box's rules. "1" is kept, "a" is refused, "," becomes ".", "5" is kept, and the
// blank and "x" are refused, giving "1.5". All six still reach the host.
TEST_F(KavenumWidget, AKeyCarryingSeveralCharactersHasEachJudged)
{
    site.onEvent([this](DispId event, std::span<Variant> args) {
        if (event == id::KeyPress) keysSeen.push_back(args[0].toInteger());
    });
    box->put(id::Valor, Variant(money(3)));
    enterBox();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1a,5 x"));
    QApplication::sendEvent(edit(), &press);
    EXPECT_EQ(shown(), QStringLiteral("1.5"));
    EXPECT_EQ(keysSeen, (std::vector<int16_t>{u'1', u'a', u',', u'5', u' ', u'x'}));
}
