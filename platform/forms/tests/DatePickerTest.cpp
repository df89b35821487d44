// The date picker that may hold no date: Null in and out, shown blank, cleared by the clerk
// with Delete and set again by typing, an arrow key or the calendar, each from today; pickers
// whose design does not allow it keep refusing Null and keep their date. A date typed is the
// date kept, whatever the box showed before, and one that does not exist is never kept.
#include "FormsTesting.h"
#include "forms/UserLanguage.h"
#include "forms/controls/DTPicker.h"
#include "forms/controls/Timer.h"

#include "testsupport/TestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace talvex;
using namespace talvex::forms;
using namespace talvex::forms::testing;

namespace {

const char* kDatesFormDesign = R"({"name": "FrmDatas", "caption": "Datas", "clientWidth": 5000, "clientHeight": 2000,
  "controls": [
    {"type": "DTPicker", "name": "txtdatanasc", "empty": true, "left": 120, "top": 120, "width": 1800, "height": 315, "tabIndex": 0},
    {"type": "DTPicker", "name": "txtUltCompVend", "allowEmpty": true, "left": 120, "top": 600, "width": 1800, "height": 315, "tabIndex": 1},
    {"type": "DTPicker", "name": "txtbompara", "left": 120, "top": 1080, "width": 1800, "height": 315, "tabIndex": 2}
  ]})";

class EmptyDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.handle("txtdatanasc", "Change", [this](std::span<com::Variant>) { ++changes; });
        showActive(form);
    }
    void TearDown() override { form.Unload(); }
    DTPicker& picker(const char16_t* name) { return form.control<DTPicker>(QStringView(name)); }
    static QString shown(DTPicker& p) { return p.widget()->findChild<QLineEdit*>()->text().trimmed(); }

    ScriptedForm form{QString::fromUtf8(kDatesFormDesign)};
    int changes = 0;
};

}  // namespace

TEST_F(EmptyDates, AnEmptyPickerReadsNullShowsNothingAndTakesNullBack)
{
    DTPicker& nasc = picker(u"txtdatanasc");
    EXPECT_TRUE(nasc.property(u"Value").isNull()) << "the design starts it empty";
    EXPECT_TRUE(nasc.isEmpty());
    EXPECT_FALSE(nasc.date().isValid());
    EXPECT_EQ(shown(nasc), QString());
    EXPECT_EQ(test::errorOf([&] { (void)nasc.Value(); }), com::err::InvalidUseOfNull);

    DTPicker& compra = picker(u"txtUltCompVend");
    EXPECT_EQ(compra.date(), QDate::currentDate()) << "allowed to be empty, but starts on today";
    compra.setProperty(u"Value", com::Variant::null());
    EXPECT_TRUE(compra.property(u"Value").isNull());
    EXPECT_EQ(shown(compra), QString());
    compra.setProperty(u"Value", com::Date::fromYmd(1980, 7, 9));
    EXPECT_EQ(compra.date(), QDate(1980, 7, 9));
    EXPECT_EQ(shown(compra), QStringLiteral("09/07/1980"));

    // A picker that may not be empty refuses Null and keeps its date.
    DTPicker& bompara = picker(u"txtbompara");
    bompara.setDate(QDate(2026, 3, 10));
    EXPECT_EQ(test::errorOf([&] { bompara.setValue(com::Variant::null()); }), com::err::InvalidPropertyValue);
    EXPECT_EQ(test::errorOf([&] { bompara.setValue(com::Variant()); }), com::err::InvalidPropertyValue);
    EXPECT_EQ(bompara.date(), QDate(2026, 3, 10));
    EXPECT_EQ(test::errorOf([&] { bompara.setDate(QDate(1752, 9, 14)); }), com::err::InvalidPropertyValue)
        << "the date that stands for none is no date a program may set";

    // Reset gives what the form showed when it loaded.
    nasc.setDate(QDate(1990, 1, 2));
    nasc.reset();
    bompara.reset();
    EXPECT_TRUE(nasc.isEmpty());
    EXPECT_EQ(bompara.date(), QDate::currentDate());
    // No longer allowed to be empty: today instead.
    nasc.setAllowEmpty(false);
    EXPECT_EQ(nasc.date(), QDate::currentDate());
}

TEST_F(EmptyDates, TheClerkClearsWithDeleteAndSetsByTypingOrAnArrowFromToday)
{
    DTPicker& nasc = picker(u"txtdatanasc");
    const QDate today = QDate::currentDate();
    nasc.SetFocus();
    typeText(QStringLiteral("25"));
    EXPECT_EQ(nasc.date(), QDate(today.year(), today.month(), 25)) << "typing starts from today's month and year";
    EXPECT_GT(changes, 0);

    changes = 0;
    pressKey(Qt::Key_Delete);
    EXPECT_TRUE(nasc.isEmpty());
    EXPECT_TRUE(nasc.property(u"Value").isNull());
    EXPECT_EQ(shown(nasc), QString());
    EXPECT_EQ(changes, 1);

    pressKey(Qt::Key_Up);
    EXPECT_EQ(nasc.date(), today) << "the first arrow shows today";
    pressKey(Qt::Key_Up);
    EXPECT_EQ(nasc.date(), today.addDays(1));

    // Delete on a picker that must hold a date edits it as before: the date stays valid.
    DTPicker& bompara = picker(u"txtbompara");
    bompara.SetFocus();
    pressKey(Qt::Key_Delete);
    EXPECT_FALSE(bompara.isEmpty());
    EXPECT_EQ(bompara.property(u"Value").type(), com::VarType::Date);
}

namespace {

// Where a click lands in the picker's text to put the cursor at a character position.
QPoint pointAtCharacter(QLineEdit* line, int position)
{
    for (int x = 0; x < line->width(); ++x) {
        const QPoint at(x, line->height() / 2);
        if (line->cursorPositionAt(at) == position) return at;
    }
    return {};
}

struct ClickAndType {
    int character;  // where the click lands in "15/12/2026"
    QString typed;
    QDate expected;
};

}  // namespace

TEST_F(EmptyDates, DigitsTypedRightAfterAClickEditTheClickedSection)
{
    const ClickAndType cases[] = {
        {1, QStringLiteral("03"), QDate(2026, 12, 3)},     // the day
        {0, QStringLiteral("7"), QDate(2026, 12, 7)},      // the day, cursor before it
        {4, QStringLiteral("07"), QDate(2026, 7, 15)},     // the month
        {8, QStringLiteral("2027"), QDate(2027, 12, 15)},  // the year
    };
    DTPicker& bompara = picker(u"txtbompara");
    QLineEdit* line = bompara.widget()->findChild<QLineEdit*>();
    for (const ClickAndType& c : cases) {
        bompara.setDate(QDate(2026, 12, 15));
        picker(u"txtdatanasc").SetFocus();
        const QPoint at = pointAtCharacter(line, c.character);
        QTest::mouseClick(line, Qt::LeftButton, {}, at);
        settle();
        ASSERT_TRUE(bompara.widget()->hasFocus());
        typeText(c.typed);
        EXPECT_EQ(bompara.date(), c.expected) << "typed " << c.typed.toStdString() << " at " << c.character;
        EXPECT_EQ(shown(bompara), c.expected.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // An empty picker clicked on its day takes the typed day in today's month and year.
    const QDate today = QDate::currentDate();
    DTPicker& nasc = picker(u"txtdatanasc");
    ASSERT_TRUE(nasc.isEmpty());
    QLineEdit* nascLine = nasc.widget()->findChild<QLineEdit*>();
    bompara.SetFocus();
    QTest::mouseClick(nascLine, Qt::LeftButton, {}, pointAtCharacter(line, 1));
    settle();
    typeText(QStringLiteral("25"));
    EXPECT_EQ(nasc.date(), QDate(today.year(), today.month(), 25));
    // ... and on its year, today's day and month in the typed year.
    nasc.setValue(com::Variant::null());
    bompara.SetFocus();
    QTest::mouseClick(nascLine, Qt::LeftButton, {}, pointAtCharacter(line, 8));
    settle();
    typeText(QStringLiteral("2030"));
    EXPECT_EQ(nasc.date(),
              QDate(2030, today.month(), std::min(today.day(), QDate(2030, today.month(), 1).daysInMonth())));
}

// The date shows whole in the narrowest pickers the program's forms place (the report filter's,
// 1215 twips, 81 pixels), beside the calendar's drop-down button: such a picker narrows its
// digits. A picker wide enough keeps the form's font as it is.
TEST(DatePickerLook, TheWholeDateShowsInANarrowPicker)
{
    ScriptedForm form{QStringLiteral(
        R"({"name": "FrmEstreito", "caption": "Datas", "clientWidth": 3000, "clientHeight": 800,
  "controls": [{"type": "DTPicker", "name": "txtnovo_vencto", "left": 120, "top": 120, "width": 1215, "height": 315},
    {"type": "DTPicker", "name": "txtdatanasc", "left": 120, "top": 480, "width": 1560, "height": 315}]})")};
    showActive(form);
    DTPicker& picker = form.control<DTPicker>(u"txtnovo_vencto");
    QLineEdit* line = picker.widget()->findChild<QLineEdit*>();
    for (const QDate& date : {QDate(2026, 12, 28), QDate(2008, 8, 30), QDate(2000, 10, 20)}) {
        picker.setDate(date);
        const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
        // The text box keeps a small margin of its own at either side of the text.
        const int needed = line->fontMetrics().horizontalAdvance(text) + 4;
        EXPECT_GE(line->contentsRect().width(), needed) << text.toStdString();
        EXPECT_EQ(line->font().family(), picker.widget()->font().family());
        EXPECT_EQ(line->font().pointSizeF(), picker.widget()->font().pointSizeF());
    }
    QLineEdit* wide = form.control(u"txtdatanasc").widget()->findChild<QLineEdit*>();
    EXPECT_EQ(wide->font().stretch(), form.control(u"txtdatanasc").widget()->font().stretch());
    form.Unload();
}

// On a desktop whose own language is another, the program's calendar names months and days in
// the user's language, and Qt's own menus and dialogs speak it too.
TEST(DatePickerLook, TheCalendarAndQtsOwnTextsSpeakTheUsersLanguage)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const bool translated = applyUserLanguage();
    ScriptedForm form{QStringLiteral(
        R"({"name": "FrmCalendario", "caption": "Datas", "clientWidth": 3000, "clientHeight": 800,
  "controls": [{"type": "DTPicker", "name": "txtdata", "left": 120, "top": 120, "width": 1800, "height": 315}]})")};
    showActive(form);
    DTPicker& picker = form.control<DTPicker>(u"txtdata");
    picker.setDate(QDate(2026, 12, 15));
    picker.SetFocus();
    auto* edit = qobject_cast<QDateEdit*>(picker.widget());
    ASSERT_NE(edit, nullptr);
    QCalendarWidget* calendar = edit->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text().toLower(), QStringLiteral("dezembro"));

    if (!translated) GTEST_SKIP() << "Qt's translations are not installed";
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text().section(u'\t', 0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Copiar"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("&Copy")));
    form.Unload();
}

namespace {

// The due date of a form, a box that may be empty before it, a button with an access key, and a
// timer whose handler reads the due date while the clerk types.
const char* kTypingFormDesign =
    R"({"name": "FrmVencimento", "caption": "Vencimento", "clientWidth": 6000, "clientHeight": 2000,
  "controls": [
    {"type": "DTPicker", "name": "txtdatanasc", "empty": true, "left": 120, "top": 120, "width": 1800, "height": 315, "tabIndex": 0},
    {"type": "DTPicker", "name": "txtbompara", "left": 120, "top": 600, "width": 1800, "height": 315, "tabIndex": 1},
    {"type": "CommandButton", "name": "CmdIncluir", "caption": "&Salvar", "left": 3000, "top": 600, "width": 1200, "height": 375, "tabIndex": 2},
    {"type": "Timer", "name": "tmrLer", "interval": 10, "enabled": false}
  ]})";

// The clerk types into the due date: what each Change said, what Save read, the beeps heard.
class TypedDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        setBeepHandler([this] { ++beeps; });
        form.handle("txtbompara", "Change", [this](std::span<com::Variant>) { changes << bompara().date(); });
        form.handle("txtbompara", "LostFocus", [this](std::span<com::Variant>) { ++left; });
        // Enter moves on as Tab, as the program's forms do.
        form.handle("txtbompara", "KeyPress", [](std::span<com::Variant> args) {
            if (args[0].toInteger() != 13) return;
            SendKeys(QStringLiteral("{TAB}"));
            args[0] = com::Variant::integer(0);
        });
        form.handle("CmdIncluir", "Click", [this](std::span<com::Variant>) { saved << bompara().date(); });
        form.handle("tmrLer", "Timer", [this](std::span<com::Variant>) {
            form.control<Timer>(u"tmrLer").setEnabled(false);
            saved << bompara().date();
        });
        showActive(form);
    }
    void TearDown() override
    {
        form.Unload();
        setBeepHandler({});
    }
    DTPicker& bompara() { return form.control<DTPicker>(u"txtbompara"); }
    QLineEdit* line() { return bompara().widget()->findChild<QLineEdit*>(); }
    QString shown() { return line()->text(); }
    bool inTheBox() { return Control::of(QApplication::focusWidget()) == &bompara(); }
    // The box shows `date` and the focus enters it as by Tab, the day selected.
    void enterShowing(const QDate& date)
    {
        bompara().setDate(date);
        form.control(u"txtdatanasc").SetFocus();
        bompara().SetFocus();
        settle();
        changes.clear();
        left = 0;
    }

    ScriptedForm form{QString::fromUtf8(kTypingFormDesign)};
    QList<QDate> changes, saved;
    int beeps = 0, left = 0;
};

struct TypedDate {
    QDate shown;
    const char* typed;
    QDate kept;
};

}  // namespace

// Each digit is read with the rest of the text as typed, never against the month and year shown
// before: no Change ever carries a day other than the one typed, and the date kept is the date
// typed.
TEST_F(TypedDates, ADateTypedIsTheDateKeptWhateverTheBoxShowedBefore)
{
    const TypedDate cases[] = {
        {QDate(2027, 1, 15), "29022028", QDate(2028, 2, 29)},  // a leap day over January of a common year
        {QDate(2027, 4, 15), "31052027", QDate(2027, 5, 31)},  // a 31st over a 30-day month
        {QDate(2027, 2, 15), "30032027", QDate(2027, 3, 30)},  // a 30th over February
        {QDate(2027, 2, 15), "29022028", QDate(2028, 2, 29)},  // a leap day over a common year's February
        {QDate(2026, 12, 31), "28022027", QDate(2027, 2, 28)},
        {QDate(2027, 6, 15), "3/4/2027", QDate(2027, 4, 3)},  // a separator ends a short day or month
        {QDate(2027, 6, 15), "452027", QDate(2027, 5, 4)},    // a day from 4, a month from 2 are whole
    };
    for (const TypedDate& c : cases) {
        SCOPED_TRACE(c.typed);
        enterShowing(c.shown);
        typeText(QString::fromLatin1(c.typed));
        EXPECT_EQ(bompara().date(), c.kept);
        EXPECT_EQ(shown(), c.kept.toString(QStringLiteral("dd/MM/yyyy")));
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_EQ(changes.last(), c.kept);
        for (const QDate& d : changes) EXPECT_EQ(d.day(), c.kept.day()) << d.toString(Qt::ISODate).toStdString();
        pressKey(Qt::Key_Tab);
        EXPECT_FALSE(inTheBox());
        EXPECT_EQ(left, 1);
        EXPECT_EQ(bompara().date(), c.kept);
    }
    EXPECT_EQ(beeps, 0);
}

// A date that does not exist never becomes another: the box keeps the date it held, raises no
// Change, and keeps the clerk, who hears a beep each time and finds the day selected to be typed
// again; digits that spell a date end it, and Esc gives the typing up.
TEST_F(TypedDates, ADateThatDoesNotExistIsNotLeftNorReadAsAnotherDate)
{
    struct Leaving {
        const char* how;
        std::function<void()> act;
    };
    const Leaving ways[] = {
        {"Tab", [] { pressKey(Qt::Key_Tab); }},
        {"Shift+Tab", [] { pressKey(Qt::Key_Tab, Qt::ShiftModifier); }},
        {"Enter as Tab", [] { pressKey(Qt::Key_Return); }},
        {"an arrow", [] { pressKey(Qt::Key_Up); }},
        {"the Save button's access key", [] { pressKey(Qt::Key_S, Qt::AltModifier); }},
        {"a click on Save",
         [this] {
             QTest::mouseClick(form.control(u"CmdIncluir").widget(), Qt::LeftButton);
             settle();
         }},
        {"a click into another box",
         [this] {
             QTest::mouseClick(form.control(u"txtdatanasc").widget()->findChild<QLineEdit*>(), Qt::LeftButton);
             settle();
         }},
    };
    enterShowing(QDate(2027, 2, 15));
    typeText(QStringLiteral("31022027"));
    EXPECT_EQ(shown(), "31/02/2027");
    for (const Leaving& w : ways) {
        SCOPED_TRACE(w.how);
        beeps = 0;
        w.act();
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(inTheBox());
        EXPECT_EQ(left, 0);
        EXPECT_EQ(shown(), "31/02/2027");
        EXPECT_EQ(line()->selectedText(), "31");
        EXPECT_EQ(bompara().date(), QDate(2027, 2, 15));
        EXPECT_EQ(bompara().property(u"Value").toDate().date(), QDate(2027, 2, 15));
    }
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(form.control(u"txtdatanasc").widget()->findChild<QLineEdit*>()->text().trimmed().isEmpty());

    // Another window taking the focus meanwhile leaves the text as typed, still held.
    QWidget other;
    other.show();
    activate(&other);
    activate(form.window());
    settle();
    ASSERT_TRUE(inTheBox());
    EXPECT_EQ(shown(), "31/02/2027");
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(inTheBox());

    // The clerk clicks the month and types it again: the text makes a date, which is held, and
    // the box may be left.
    QTest::mouseClick(line(), Qt::LeftButton, {}, pointAtCharacter(line(), 4));
    settle();
    EXPECT_EQ(line()->selectedText(), "02");
    typeText(QStringLiteral("03"));
    EXPECT_EQ(bompara().date(), QDate(2027, 3, 31));
    EXPECT_EQ(changes, QList<QDate>{QDate(2027, 3, 31)});
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saved, QList<QDate>{QDate(2027, 3, 31)});

    // Esc gives the typing up: the date held shows again, and the box may be left.
    enterShowing(QDate(2027, 4, 15));
    typeText(QStringLiteral("31"));
    EXPECT_EQ(shown(), "31/04/2027");
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(shown(), "15/04/2027");
    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(inTheBox());
    EXPECT_EQ(bompara().date(), QDate(2027, 4, 15));
    EXPECT_TRUE(changes.isEmpty());

    // A handler that sends the focus elsewhere meanwhile wins: the typing goes, with a beep, and
    // the date held stays.
    enterShowing(QDate(2027, 4, 15));
    typeText(QStringLiteral("31"));
    beeps = 0;
    form.control(u"txtdatanasc").SetFocus();
    settle();
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(inTheBox());
    EXPECT_EQ(shown(), "15/04/2027");
    EXPECT_EQ(bompara().date(), QDate(2027, 4, 15));
}

// Leaving the box while a day is half typed ("3" may still become 31) keeps the day typed, and
// so does another control's handler reading it meanwhile; the program's assignments end the
// typing, and the arrow keys and the calendar work from the date typed.
TEST_F(TypedDates, AHalfTypedDayCountsOnLeavingAndTheArrowsAndCalendarStartFromTheDateTyped)
{
    enterShowing(QDate(2027, 4, 15));
    typeText(QStringLiteral("3"));
    EXPECT_EQ(shown(), "03/04/2027");
    QTest::mouseClick(form.control(u"CmdIncluir").widget(), Qt::LeftButton);
    settle();
    EXPECT_EQ(saved, QList<QDate>{QDate(2027, 4, 3)});

    // Another control's handler reads the day typed so far; the focus stays, and the next digit
    // goes on with the day.
    saved.clear();
    enterShowing(QDate(2027, 4, 15));
    typeText(QStringLiteral("3"));
    form.control<Timer>(u"tmrLer").setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !saved.isEmpty(); }, 60000));
    EXPECT_EQ(saved, QList<QDate>{QDate(2027, 4, 3)});
    EXPECT_TRUE(inTheBox());
    typeText(QStringLiteral("0"));
    EXPECT_EQ(bompara().date(), QDate(2027, 4, 30));

    // The program sets a date while the clerk types: that date shows, and the box may be left.
    enterShowing(QDate(2027, 4, 15));
    typeText(QStringLiteral("31"));
    EXPECT_EQ(shown(), "31/04/2027");
    bompara().setDate(QDate(2027, 6, 10));
    EXPECT_EQ(shown(), "10/06/2027");
    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(inTheBox());

    enterShowing(QDate(2027, 4, 15));
    typeText(QStringLiteral("2905"));
    EXPECT_EQ(bompara().date(), QDate(2027, 5, 29));
    pressKey(Qt::Key_Up);  // the year, the section the typing had come to
    EXPECT_EQ(bompara().date(), QDate(2028, 5, 29));
    auto* edit = qobject_cast<QDateEdit*>(bompara().widget());
    ASSERT_NE(edit, nullptr);
    // The drop-down button at the box's right end.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    settle();
    QCalendarWidget* calendar = edit->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2028, 5, 29));
    QWidget* days = calendar->focusWidget() ? calendar->focusWidget() : calendar;
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    settle();
    EXPECT_EQ(bompara().date(), QDate(2028, 5, 30));
    EXPECT_EQ(beeps, 0);
}

// A date pasted (Ctrl+V) is typed, character by character: one that exists is kept as pasted,
// whatever its separators; one that does not is held as pasted, never fitted to its month.
TEST_F(TypedDates, ADatePastedIsKeptAsPastedOrHeldWhenItDoesNotExist)
{
    struct Pasted {
        const char* text;
        QDate kept;  // invalid: the box keeps the date it held
    };
    const Pasted cases[] = {
        {"31/05/2027", QDate(2027, 5, 31)},
        {"1.6.2027", QDate(2027, 6, 1)},
        {"31/04/2027", QDate()},
    };
    for (const Pasted& c : cases) {
        SCOPED_TRACE(c.text);
        enterShowing(QDate(2027, 4, 15));
        QApplication::clipboard()->setText(QString::fromLatin1(c.text));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        beeps = 0;
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(bompara().date(), c.kept.isValid() ? c.kept : QDate(2027, 4, 15));
        EXPECT_EQ(inTheBox(), !c.kept.isValid());
        EXPECT_EQ(beeps, c.kept.isValid() ? 0 : 1);
        if (!c.kept.isValid()) {
            EXPECT_EQ(shown(), QString::fromLatin1(c.text));
            EXPECT_TRUE(changes.isEmpty());
            pressKey(Qt::Key_Escape);
        }
    }
    // The text box's own paste (its menu's) of a date that does not exist is refused.
    enterShowing(QDate(2027, 4, 15));
    QApplication::clipboard()->setText(QStringLiteral("31/04/2027"));
    line()->selectAll();
    line()->paste();
    EXPECT_EQ(shown(), "15/04/2027");
    EXPECT_EQ(bompara().date(), QDate(2027, 4, 15));
}
