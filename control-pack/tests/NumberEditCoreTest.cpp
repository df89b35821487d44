// The number box's rules without a window: key sequences typed into a core whose ports are
// plain records (repaints, notices, KeyPress and Changed counts, beeps, clipboard, caret), the
// import of written texts and values, Esc, the selection, the context menu's actions, and the
// four faults the box no longer has.
#include "numberedit/NumberEditCore.h"

#include "com/RuntimeError.h"
#include "usercontrol/KeyCodes.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace talvex;
using namespace talvex::pack;
using com::Variant;

namespace {

// Plays all five ports of the core by itself, so one object both drives the core and records what
// the core sends back. The view and host ports count repaints and collect property notices,
// KeyPress codes and Changed calls. The clipboard port reads and writes clip, and the beep and
// caret ports only count.
class RecordingBox : public NumberEditView,
                     public NumberEditHost,
                     public NumberClipboard,
                     public NumberBeep,
                     public NumberCaret {
public:
    bool user = true;
    int repaints = 0, beeps = 0, changes = 0, caretsMade = 0, caretsHidden = 0;
    QList<int16_t> keys;
    QStringList notices;
    QString clip;
    // When true, canPropertyChange answers no, which lets a test watch a write that the host
    // refuses.
    bool refuseChanges = false;
    // Called after the code is recorded, so a test can act from inside the KeyPress event the way
    // a host handler would.
    std::function<void(int16_t)> onKeyPress;
    std::function<void()> onChanged;

    bool userMode() const override { return user; }
    void repaint() override { ++repaints; }
    void propertyChanged(const QString& name) override { notices << name; }
    bool canPropertyChange(const QString&) override { return !refuseChanges; }
    // The code is stored before the handler runs, so keys record every KeyPress in the order
    // raised, nested ones included.
    void keyPress(int16_t keyAscii) override
    {
        keys << keyAscii;
        if (onKeyPress) onKeyPress(keyAscii);
    }
    void changed() override
    {
        ++changes;
        if (onChanged) onChanged();
    }
    QString text() const override { return clip; }
    void setText(const QString& text) override { clip = text; }
    void beep() override { ++beeps; }
    void create() override { ++caretsMade; }
    void hide() override { ++caretsHidden; }

    // Declared after every field the ports touch, so those fields are built before the core; the
    // same object serves as all five ports.
    NumberEditCore core{*this, *this, *this, *this, *this};

    void set(NumberProp p, const Variant& v) { core.setProperty(p, v); }
    // Loads the limits through restore, as a saved box would, then ends the load with finishLoad.
    // The defaults keep signs, the Brazil format and grouping unless a test asks otherwise.
    void configure(int16_t intMax, int16_t decMax, bool allowNegative = true, int16_t format = BrazilFormat,
                   bool thSeparator = true)
    {
        core.restore(NumberProp::IntMaxLength, Variant::integer(intMax));
        core.restore(NumberProp::DecMaxLength, Variant::integer(decMax));
        core.restore(NumberProp::AllowNegative, allowNegative);
        core.restore(NumberProp::NumberFormat, Variant::integer(format));
        core.restore(NumberProp::ThSeparator, thSeparator);
        core.finishLoad();
    }
    // Puts the raw text in as written: the cases show it is not completed, so "12,5" with two
    // decimals stays "12,5" rather than "12,50".
    void startWith(const QString& raw) { core.restore(NumberProp::Text, raw); }
    // Leaves caretsMade, caretsHidden, clip and refuseChanges as they are; only the event records
    // start over.
    void resetCounts()
    {
        repaints = beeps = changes = 0;
        keys.clear();
        notices.clear();
    }

    // Types keys: plain characters, and {DEL} {BS} {ESC} {LEFT} {HOME} {SHIFT+END} {CTRL+INS}
    // for the keys that are no characters (Backspace sends its key-down, then its character).
    void type(const QString& keys)
    {
        namespace key = uc::key;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] != u'{') {
                core.keyPress(static_cast<int16_t>(keys[i].unicode()));
                continue;
            }
            // The name between the braces picks the key, and i jumps to the closing brace so the
            // loop carries on after it.
            const qsizetype end = keys.indexOf(u'}', i);
            const QString name = keys.mid(i + 1, end - i - 1);
            i = end;
            // Delete sends only its key-down, which is why the Delete rows count no KeyPress while
            // Backspace counts one.
            if (name == u"DEL") core.keyDown(key::vbKeyDelete, 0);
            else if (name == u"BS") {
                core.keyDown(key::vbKeyBack, 0);
                core.keyPress(8);
            } else if (name == u"ESC") core.keyPress(27);
            else if (name == u"LEFT") core.keyDown(key::vbKeyLeft, 0);
            else if (name == u"HOME") core.keyDown(key::vbKeyHome, 0);
            else if (name == u"SHIFT+END") core.keyDown(key::vbKeyEnd, uc::vbShiftMask);
            else if (name == u"CTRL+INS") core.keyDown(key::vbKeyInsert, uc::vbCtrlMask);
            else ADD_FAILURE() << "unknown key " << name.toStdString();
        }
    }
    // Formats the raw text with the core's current rules. For example, raw "12345" in the Brazil
    // format gives "12.345", and "1234.5" in the US format gives "1,234.5".
    QString display() const { return displayText(core.rawText(), core.rules()); }
};

}  // namespace

// ---- typing ------------------------------------------------------------------------------------

TEST(NumberEditKeys, SequencesGiveTheRawTextDisplayBeepsAndEvents)
{
    struct Case {
        const char* what;
        int16_t intMax, decMax;
        bool allowNegative;
        int16_t format;
        const char* start;
        const char* keys;
        const char* raw;
        const char* display;
        // Totals over the whole key sequence. In every row only digits, Delete and Backspace add
        // to changes, while signs and decimal marks raise KeyPress without Changed. Every typed
        // character counts as a key press, even one that beeps: "1a \r2" gives five key presses,
        // three beeps and two changes.
        int beeps, changes, keyPresses;
    } cases[] = {
        {"digits and a decimal mark", 5, 2, true, BrazilFormat, "", "12,5", "12,5", "12,5", 0, 3, 4},
        {"a comma into an empty box", 5, 2, true, BrazilFormat, "", ",", "0,", "0,", 0, 0, 1},
        {"a point into an empty box", 5, 2, true, BrazilFormat, "", ".", "0,", "0,", 0, 0, 1},
        {"a second decimal mark beeps", 5, 2, true, BrazilFormat, "", ",.", "0,", "0,", 1, 0, 2},
        {"a third decimal beeps", 5, 2, true, BrazilFormat, "", "1,234", "1,23", "1,23", 1, 3, 5},
        {"a second leading zero beeps", 5, 0, true, BrazilFormat, "", "00", "0", "0", 1, 1, 2},
        {"a digit replaces the lone zero", 5, 0, true, BrazilFormat, "", "07", "7", "7", 0, 2, 2},
        {"minus, zero, five", 5, 0, true, BrazilFormat, "", "-05", "-5", "-5", 0, 2, 3},
        {"a sixth integer digit beeps", 5, 0, true, BrazilFormat, "", "123456", "12345", "12.345", 1, 5, 6},
        {"five digits after a minus", 5, 0, true, BrazilFormat, "", "-12345", "-12345", "-12.345", 0, 5, 6},
        {"a sixth digit after a minus beeps", 5, 0, true, BrazilFormat, "", "-123456", "-12345", "-12.345", 1, 5, 7},
        {"decimals do not count as integers", 3, 2, true, BrazilFormat, "", "123,45", "123,45", "123,45", 0, 5, 6},
        {"plus removes the minus", 5, 0, true, BrazilFormat, "", "-12+", "12", "12", 0, 2, 4},
        {"minus goes in front once", 5, 0, true, BrazilFormat, "12", "--", "-12", "-12", 0, 0, 2},
        {"no negatives: both signs beep", 5, 0, false, BrazilFormat, "", "-1+", "1", "1", 2, 1, 3},
        {"no decimals: both marks beep", 5, 0, true, BrazilFormat, "", "1,2.3", "123", "123", 2, 3, 5},
        {"US format takes a comma as the mark", 5, 2, true, USFormat, "", "1234,5", "1234.5", "1,234.5", 0, 5, 6},
        {"letters, blanks and Enter beep", 5, 0, true, BrazilFormat, "", "1a \r2", "12", "12", 3, 2, 5},
        {"Ctrl+C and Ctrl+V beep", 5, 0, true, BrazilFormat, "7", "\x03\x16", "7", "7", 2, 0, 2},
        {"Delete on one digit empties the box", 5, 0, true, BrazilFormat, "7", "{DEL}", "", "", 0, 1, 0},
        {"Delete removes the last character", 5, 2, true, BrazilFormat, "12,5", "{DEL}", "12,", "12,", 0, 1, 0},
        {"Backspace removes the last character", 5, 0, true, BrazilFormat, "123", "{BS}", "12", "12", 0, 1, 1},
        {"Delete on an empty box still tells", 5, 0, true, BrazilFormat, "", "{DEL}", "", "", 0, 1, 0},
        {"a selected number is replaced by a digit", 5, 0, true, BrazilFormat, "123", "{SHIFT+END}4", "4", "4", 0, 1,
         1},
        {"a selected number is replaced by a mark", 5, 2, true, BrazilFormat, "123", "{SHIFT+END},", "0,", "0,", 0, 0,
         1},
        {"a selected number is replaced by a sign", 5, 0, true, BrazilFormat, "123", "{SHIFT+END}-", "-", "-", 0, 0, 1},
        {"Delete on a selected number empties the box", 5, 0, true, BrazilFormat, "123", "{SHIFT+END}{DEL}", "", "", 0,
         1, 0},
        {"an arrow key drops the selection", 5, 0, true, BrazilFormat, "123", "{SHIFT+END}{LEFT}4", "1234", "1.234", 0,
         1, 1},
        {"Home drops the selection too", 5, 0, true, BrazilFormat, "123", "{SHIFT+END}{HOME}4", "1234", "1.234", 0, 1,
         1},
    };
    // A fresh box for each row, so all counts start at zero; the row's description is streamed
    // into every failure message.
    for (const Case& c : cases) {
        RecordingBox box;
        box.configure(c.intMax, c.decMax, c.allowNegative, c.format);
        box.startWith(QString::fromLatin1(c.start));
        box.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(box.core.rawText(), QString::fromLatin1(c.raw)) << c.what;
        EXPECT_EQ(box.display(), QString::fromLatin1(c.display)) << c.what;
        EXPECT_EQ(box.beeps, c.beeps) << c.what;
        EXPECT_EQ(box.changes, c.changes) << c.what;
        EXPECT_EQ(box.keys.size(), c.keyPresses) << c.what;
    }
}

TEST(NumberEditKeys, KeyPressComesFirstAndCannotCancelTheKey)
{
    RecordingBox box;
    box.configure(5, 0);
    QStringList order;
    // Both handlers record the raw text at the moment their event fires, so the order list shows
    // KeyPress seeing the box before the digit and Changed seeing it after; 52 is the character
    // code of '4'.
    box.onKeyPress = [&](int16_t k) { order << QStringLiteral("KeyPress %1 on «%2»").arg(k).arg(box.core.rawText()); };
    box.onChanged = [&] { order << QStringLiteral("Changed on «%1»").arg(box.core.rawText()); };
    box.type(QStringLiteral("4"));
    EXPECT_EQ(order, (QStringList{"KeyPress 52 on «»", "Changed on «4»"}));
    // A digit marks the bound value changed before it is added.
    EXPECT_EQ(box.notices, QStringList{"dcDataValue"});
}

TEST(NumberEditKeys, EscRestoresTheTextTheBoxHadWhenItGotTheFocus)
{
    RecordingBox box;
    box.configure(5, 2);
    // With AutoSelect off, gotFocus leaves the number unselected. The written "12,5" is completed
    // to "12,50" and kept for Esc; three Deletes take it to "12", and the 9 gives "129".
    box.set(NumberProp::AutoSelect, false);
    box.set(NumberProp::Text, QStringLiteral("12,5"));
    box.core.gotFocus();
    EXPECT_FALSE(box.core.selected());
    box.type(QStringLiteral("{DEL}{DEL}{DEL}9"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("129"));
    box.resetCounts();
    box.type(QStringLiteral("{ESC}"));
    // Esc brings back the text held since gotFocus, selects it and raises no Changed.
    EXPECT_EQ(box.core.rawText(), QStringLiteral("12,50"));
    EXPECT_TRUE(box.core.selected());
    EXPECT_EQ(box.changes, 0);
    // The restored number is replaced as a whole by the next digit.
    box.type(QStringLiteral("3"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("3"));
}

TEST(NumberEditKeys, GettingAndLosingTheFocus)
{
    RecordingBox box;
    box.configure(5, 2);
    // Completed to "7,00". Because AutoSelect is on by default, gotFocus selects it, and the typed
    // "12,5" replaces it; lostFocus then completes that to "12,50".
    box.set(NumberProp::Text, QStringLiteral("7"));
    box.core.gotFocus();
    EXPECT_EQ(box.caretsMade, 1);
    EXPECT_TRUE(box.core.selected());  // AutoSelect
    box.type(QStringLiteral("12,5"));
    box.core.lostFocus();
    EXPECT_EQ(box.core.rawText(), QStringLiteral("12,50"));
    EXPECT_FALSE(box.core.selected());
    EXPECT_EQ(box.caretsHidden, 1);

    // Select all on an empty box does nothing.
    RecordingBox empty;
    empty.core.selectAll();
    EXPECT_FALSE(empty.core.selected());
    empty.core.doubleClick();
    EXPECT_FALSE(empty.core.selected());

    // A double click selects, and a second one removes the selection.
    box.core.doubleClick();
    EXPECT_TRUE(box.core.selected());
    box.core.doubleClick();
    EXPECT_FALSE(box.core.selected());
}

// ---- written texts and values ------------------------------------------------------------------

TEST(NumberEditImport, TextAndValueWritesAndReads)
{
    struct Case {
        const char* what;
        int16_t decMax;
        int16_t format;
        Variant written;
        bool asValue;
        const char* raw;
        const char* display;
        // Each row fixes five integer digits and the row's decimals. A written text is completed
        // to decMax decimals, for example "1234.5" with two decimals gives raw "1234,50". A
        // written Value is kept in plain digits: the IntMaxLength of five does not cut 12345680,
        // and with one decimal the Brazil raw text keeps "1,25" but shows "1,2".
        float value;
    } cases[] = {
        {"a text with a point", 2, BrazilFormat, Variant("1234.5"), false, "1234,50", "1.234,50", 1234.5f},
        {"the first point is the mark", 2, BrazilFormat, Variant("1.234,56"), false, "1,23", "1,23", 1.23f},
        {"a text in the box's own form", 2, BrazilFormat, Variant("1234,5"), false, "1234,50", "1.234,50", 1234.5f},
        {"a point with no decimals allowed", 0, BrazilFormat, Variant("12.9"), false, "12,", "12,", 12.0f},
        {"an empty text", 2, BrazilFormat, Variant(""), false, "0,00", "0,00", 0.0f},
        {"minus zero", 2, BrazilFormat, Variant("-0,00"), false, "0,00", "0,00", 0.0f},
        {"a mark first", 2, BrazilFormat, Variant(",5"), false, "0,50", "0,50", 0.5f},
        {"a minus and a mark first", 2, BrazilFormat, Variant("-,5"), false, "-0,50", "-0,50", -0.5f},
        {"Null", 2, BrazilFormat, Variant::null(), false, "0,00", "0,00", 0.0f},
        {"value one half", 2, BrazilFormat, Variant::single(0.5f), true, "0,50", "0,50", 0.5f},
        {"value zero", 2, BrazilFormat, Variant::single(0.0f), true, "0,00", "0,00", 0.0f},
        {"value below minus one", 2, BrazilFormat, Variant::single(-0.25f), true, "-0,25", "-0,25", -0.25f},
        {"more decimals than shown", 1, BrazilFormat, Variant::single(1.25f), true, "1,25", "1,2", 1.25f},
        {"the same in US format", 1, USFormat, Variant::single(1.25f), true, "1.2", "1.2", 1.2f},
        {"ten million in plain digits", 0, BrazilFormat, Variant::single(12345678.0f), true, "12345680", "12.345.680",
         12345680.0f},
        {"a tiny value in plain digits", 6, BrazilFormat, Variant::single(0.00005f), true, "0,000050", "0,000050",
         0.00005f},
        {"a value text read by the locale", 2, BrazilFormat, Variant("3,5"), true, "3,50", "3,50", 3.5f},
    };
    for (const Case& c : cases) {
        RecordingBox box;
        box.configure(5, c.decMax, true, c.format);
        // Text and Value writes alike send a single "Text" notice and no Changed, the same check
        // being made for every row.
        box.set(c.asValue ? NumberProp::Value : NumberProp::Text, c.written);
        EXPECT_EQ(box.core.rawText(), QString::fromLatin1(c.raw)) << c.what;
        EXPECT_EQ(box.display(), QString::fromLatin1(c.display)) << c.what;
        EXPECT_FLOAT_EQ(box.core.property(NumberProp::Value).toSingle(), c.value) << c.what;
        EXPECT_EQ(box.notices, QStringList{"Text"}) << c.what;
        EXPECT_EQ(box.changes, 0) << c.what;
    }
}

TEST(NumberEditImport, GroupingOfTheDisplay)
{
    struct Case {
        int16_t decMax;
        int16_t format;
        bool thSeparator;
        const char* raw;
        const char* display;
    } cases[] = {
        {0, BrazilFormat, true, "1234567", "1.234.567"}, {1, BrazilFormat, true, "-1234,5", "-1.234,5"},
        {1, USFormat, true, "1234567.5", "1,234,567.5"}, {0, BrazilFormat, true, "123", "123"},
        {0, BrazilFormat, true, "-123456", "-123.456"},  {2, BrazilFormat, false, "1234,567", "1234,567"},
        {2, BrazilFormat, true, "1234,567", "1.234,56"},
    };
    for (const Case& c : cases) {
        RecordingBox box;
        // Nine integer digits let every row in. Grouping puts the other separator every three
        // integer digits. The grouped "1234,567" shows only two decimals ("1.234,56"), while the
        // ungrouped one is shown in full.
        box.configure(9, c.decMax, true, c.format, c.thSeparator);
        box.startWith(QString::fromLatin1(c.raw));
        EXPECT_EQ(box.display(), QString::fromLatin1(c.display)) << c.raw;
    }
}

TEST(NumberEditImport, DataValueAsksTheHostFirstAndDoesNotComplete)
{
    RecordingBox box;
    box.configure(5, 2);
    // A point text is read as the number, here "7.5" becoming "7,50", but the one notice names
    // dcDataValue rather than Text.
    box.set(NumberProp::dcDataValue, QStringLiteral("7.5"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("7,50"));
    EXPECT_EQ(box.notices, QStringList{"dcDataValue"});
    EXPECT_FLOAT_EQ(box.core.property(NumberProp::dcDataValue).toSingle(), 7.5f);

    // When the host refuses the change, the write is dropped and the raw text stays "7,50".
    box.refuseChanges = true;
    box.set(NumberProp::dcDataValue, QStringLiteral("9"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("7,50"));
}

TEST(NumberEditImport, OtherWritesRepaintThenNotifyAndCheckTheirRange)
{
    RecordingBox box;
    // On an unconfigured box, a limit write both notifies and repaints once, whereas AutoSelect
    // only notifies.
    box.set(NumberProp::IntMaxLength, Variant::integer(3));
    EXPECT_EQ(box.notices, QStringList{"IntMaxLength"});
    EXPECT_EQ(box.repaints, 1);
    box.set(NumberProp::AutoSelect, false);  // stores and tells only
    EXPECT_EQ(box.repaints, 1);
    // 40000 lies beyond the int16_t range the lengths use, so the write fails with Overflow and
    // DecMaxLength keeps its earlier 0.
    EXPECT_EQ(talvex::test::errorOf([&] { box.set(NumberProp::DecMaxLength, Variant(40000)); }), com::err::Overflow);
    EXPECT_EQ(box.core.property(NumberProp::DecMaxLength).toLong(), 0);
    // A format outside the two leaves the separators as they are.
    box.set(NumberProp::NumberFormat, Variant::integer(7));
    EXPECT_EQ(box.core.rules().separators.decimal, u',');
    EXPECT_EQ(box.core.property(NumberProp::NumberFormat).toLong(), 7);
    // A written DecMaxLength completes the number to its new decimals.
    box.set(NumberProp::Text, QStringLiteral("12"));
    box.set(NumberProp::DecMaxLength, Variant::integer(2));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("12,00"));
}

TEST(NumberEditImport, DesignSample)
{
    RecordingBox box;
    box.user = false;
    // Out of user mode the box shows a sample made from its limits rather than its empty raw text.
    // Here that is five nines with a minus, grouped for display; with two decimals and no
    // negatives it becomes "99.999,99".
    EXPECT_EQ(box.core.designSample(), QStringLiteral("-99999"));
    EXPECT_EQ(box.core.shownText(), QStringLiteral("-99.999"));
    EXPECT_TRUE(box.core.shownNegative());
    box.set(NumberProp::DecMaxLength, Variant::integer(2));
    box.set(NumberProp::AllowNegative, false);
    EXPECT_EQ(box.core.shownText(), QStringLiteral("99.999,99"));
    // A designer never completes the number it holds.
    EXPECT_EQ(box.core.rawText(), QString());
}

// ---- the context menu's actions ----------------------------------------------------------------

TEST(NumberEditMenu, EnableStatesFollowTheSelectionTheClipboardAndTheNumber)
{
    RecordingBox box;
    box.configure(5, 1);
    box.startWith(QStringLiteral("12"));
    // The first state is checked with no selection and a clipboard of blanks, the second with the
    // whole number selected and a digit on the clipboard.
    box.clip = QStringLiteral("  ");
    EXPECT_EQ(box.core.menuState(), (NumberMenuState{false, false, false, true, true}));
    box.clip = QStringLiteral("5");
    box.core.selectAll();
    EXPECT_EQ(box.core.menuState(), (NumberMenuState{true, true, true, true, false}));
    box.startWith(QString());
    box.core.lostFocus();  // completes to «0,0», clears the selection
    // startWith writes even a single blank as the raw text, so the last state is a box that holds
    // no digit while the clipboard holds "5".
    box.startWith(QStringLiteral(" "));
    EXPECT_EQ(box.core.menuState(), (NumberMenuState{false, false, true, false, true}));
}

TEST(NumberEditMenu, CopyCutPasteAndDelete)
{
    RecordingBox box;
    box.configure(5, 2);
    box.startWith(QStringLiteral("1234,5"));
    // Copy writes the number with a point whatever the format: "1234,5" gives "1234.5", and
    // further on "0,5" gives ".5" without its leading zero.
    box.core.menuCommand(MenuCopy);
    EXPECT_EQ(box.clip, QStringLiteral("1234.5"));
    box.type(QStringLiteral("{CTRL+INS}"));
    EXPECT_EQ(box.clip, QStringLiteral("1234.5"));

    box.resetCounts();
    // Cut empties the box without raising Changed.
    box.core.menuCommand(MenuCut);
    EXPECT_EQ(box.core.rawText(), QString());
    EXPECT_EQ(box.changes, 0);

    // Paste types the clipboard's characters as keys, giving six KeyPress events for "1234.5" and
    // five Changed, one per digit. The point is taken as the Brazil decimal mark.
    box.core.menuCommand(MenuPaste);
    EXPECT_EQ(box.core.rawText(), QStringLiteral("1234,5"));
    EXPECT_EQ(box.keys.size(), 6);
    EXPECT_EQ(box.changes, 5);
    EXPECT_EQ(box.beeps, 0);

    box.startWith(QStringLiteral("0,5"));
    box.core.menuCommand(MenuCopy);
    EXPECT_EQ(box.clip, QStringLiteral(".5"));

    box.clip = QStringLiteral("12a3");
    box.resetCounts();
    // The letter in "12a3" still raises KeyPress but beeps and is left out, so three digits land
    // and three Changed follow.
    box.core.menuCommand(MenuPaste);
    EXPECT_EQ(box.core.rawText(), QStringLiteral("123"));
    EXPECT_EQ(box.beeps, 1);
    EXPECT_EQ(box.changes, 3);
    EXPECT_EQ(box.keys, (QList<int16_t>{'1', '2', 'a', '3'}));

    box.resetCounts();
    // Delete from the menu removes the last character, here taking "123" to "12", with one
    // Changed.
    box.core.menuCommand(MenuDelete);
    EXPECT_EQ(box.core.rawText(), QStringLiteral("12"));
    EXPECT_EQ(box.changes, 1);

    box.core.menuCommand(MenuSelectAll);
    EXPECT_TRUE(box.core.selected());
}

// ---- faults the box no longer has --------------------------------------------------------------

// A host handler that lets pending events run hands the box the next key before this one is
// done; the digits still land in the order typed.
TEST(NumberEditMended, KeysArrivingDuringAHandlerWaitTheirTurn)
{
    RecordingBox box;
    box.configure(5, 0);
    QString pendingKeys = QStringLiteral("234");
    // Feeds the next pending key from inside KeyPress and checks that the raw text has not moved,
    // meaning the nested key waits until the current one is finished.
    box.onKeyPress = [&](int16_t) {
        if (pendingKeys.isEmpty()) return;
        const QChar next = pendingKeys.front();
        pendingKeys.remove(0, 1);
        const QString before = box.core.rawText();
        box.core.keyPress(static_cast<int16_t>(next.unicode()));
        EXPECT_EQ(box.core.rawText(), before) << "the next key ran before this one was done";
    };
    QStringList changedOn;
    box.onChanged = [&] { changedOn << box.core.rawText(); };
    box.type(QStringLiteral("1"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("1234"));
    // Each queued digit raises its own Changed after it lands, in the order typed.
    EXPECT_EQ(changedOn, (QStringList{"1", "12", "123", "1234"}));

    // A Delete that arrives inside a Changed handler runs after the digit it follows.
    RecordingBox other;
    other.configure(5, 0);
    bool once = true;
    // The Delete queued during the first Changed runs after the 5 lands and removes it, so the 6
    // that follows leaves "6".
    other.onChanged = [&] {
        if (std::exchange(once, false)) other.core.keyDown(uc::key::vbKeyDelete, 0);
    };
    other.type(QStringLiteral("56"));
    EXPECT_EQ(other.core.rawText(), QStringLiteral("6"));
}

TEST(NumberEditMended, ReadingTheValueWhileTypingLeavesTheTyping)
{
    RecordingBox box;
    box.configure(5, 2);
    box.type(QStringLiteral("1"));
    // Reading Value gives 1 without completing the text, so the raw text stays "1" rather than
    // "1,00", and the next keys extend it to "15,25" with no beep.
    EXPECT_FLOAT_EQ(box.core.property(NumberProp::Value).toSingle(), 1.0f);
    EXPECT_EQ(box.core.rawText(), QStringLiteral("1"));
    box.type(QStringLiteral("5,25"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("15,25"));
    EXPECT_EQ(box.beeps, 0);
}

TEST(NumberEditMended, ChangingTheNumberFormatConvertsTheDecimalMark)
{
    RecordingBox box;
    box.configure(5, 2);
    box.core.gotFocus();
    box.type(QStringLiteral("12,5"));
    // The format switch turns the mark into a point and completes the decimals, taking "12,5" to
    // "12.50". Two digits need no grouping, so the display is the same.
    box.set(NumberProp::NumberFormat, Variant::integer(USFormat));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("12.50"));
    EXPECT_EQ(box.display(), QStringLiteral("12.50"));
    EXPECT_FLOAT_EQ(box.core.property(NumberProp::Value).toSingle(), 12.5f);
    // The text kept for Esc changes its mark too.
    box.core.gotFocus();
    box.set(NumberProp::NumberFormat, Variant::integer(BrazilFormat));
    box.type(QStringLiteral("{ESC}"));
    EXPECT_EQ(box.core.rawText(), QStringLiteral("12,50"));
    box.set(NumberProp::NumberFormat, Variant::integer(USFormat));
    // A text written in the US format and then shown in the Brazil format gets both the comma mark
    // and grouping: "1.234,50".
    box.set(NumberProp::Text, QStringLiteral("1234.5"));
    box.set(NumberProp::NumberFormat, Variant::integer(BrazilFormat));
    EXPECT_EQ(box.display(), QStringLiteral("1.234,50"));
}

TEST(NumberEditMended, AValueBeyondASingleIsTheOverflowError)
{
    RecordingBox box;
    box.configure(60, 0);
    // Sixty integer digits are allowed, and fifty nines exceed the largest single-precision float,
    // so reading Value raises Overflow.
    box.startWith(QString(50, u'9'));
    EXPECT_EQ(talvex::test::errorOf([&] { (void)box.core.property(NumberProp::Value); }), com::err::Overflow);
}
