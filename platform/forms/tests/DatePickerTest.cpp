// The date picker that may hold no date: Null in and out, shown blank, cleared by the clerk
// with Delete and set again by typing, an arrow key or the calendar, each from today; pickers
// whose design does not allow it keep refusing Null and keep their date.
#include "FormsTesting.h"
#include "forms/UserLanguage.h"
#include "forms/controls/DTPicker.h"

#include "testsupport/TestHelpers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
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
