// The masked box's text rules without a window: a fake view measures every character 100
// twips wide, the clipboard is a string, beeps and host events are counted.
#include "textedit/MaskCore.h"

#include "usercontrol/KeyCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace talvex::pack;
using namespace talvex::uc::key;

namespace {

constexpr double kCharTwips = 100;

struct Box : MaskView, MaskEvents, MaskClipboard, MaskBeep {
    explicit Box(const QString& maskText = {}, int16_t maxLength = 30, const QString& text = {})
    {
        MaskSettings s;
        s.mask = maskText;
        s.maxLength = maxLength;
        core.restore(s, text, 0);
        core.redraw();
        core.focusArrived();
        reset();
    }

    // --- MaskView ---
    void repaint() override
    {
        ++repaints;
        if (!core.printOff()) shown = core.storedText();
    }
    int16_t placeCaret() override
    {
        ++carets;
        return static_cast<int16_t>(core.cursorPos() * kCharTwips);
    }
    void drawSelection(int start, int length) override { highlights << QStringLiteral("%1,%2").arg(start).arg(length); }
    double textWidth(const QString& text) const override { return text.size() * kCharTwips; }
    double typingWidth() const override { return room; }
    double caretLimit() const override { return room; }
    // --- MaskEvents ---
    void changed() override { ++changes; }
    void keyPress(int16_t& keyAscii) override
    {
        keys << keyAscii;
        if (onKeyPress) onKeyPress(keyAscii);
    }
    void propertyChanged(const QString& name) override { notices << name; }
    // --- MaskClipboard, MaskBeep ---
    QString text() const override { return clip; }
    void setText(const QString& t) override { clip = t; }
    void beep() override { ++beeps; }

    void type(const QString& chars)
    {
        for (QChar c : chars) core.keyChar(static_cast<int16_t>(uc::toAnsi(c)));
    }
    void key(int16_t code, int16_t shift = 0) { core.keyDown(code, shift); }
    void reset()
    {
        repaints = carets = changes = beeps = 0;
        keys.clear();
        notices.clear();
        highlights.clear();
    }

    MaskCore core{*this, *this, *this, *this};
    double room = 100000;
    QString clip;
    QString shown;
    int repaints = 0, carets = 0, changes = 0, beeps = 0;
    QList<int16_t> keys;
    QStringList notices;
    QStringList highlights;
    std::function<void(int16_t&)> onKeyPress;
};

}  // namespace

TEST(MaskCharacterTest, EachMaskCharacterAcceptsItsOwnKind)
{
    struct Case {
        const char16_t* mask;
        QString ch;
        bool accepted;
        bool beeps;
        QString stored;  // the character as it is kept
    } cases[] = {
        {u"#", "7", true, false, "7"},   {u"#", " ", false, true, " "},
        {u"#", "a", false, true, "a"},   {u"9", "7", true, false, "7"},
        {u"9", " ", true, false, " "},   {u"9", "x", false, true, "x"},
        {u"X", "%", true, false, "%"},   {u"A", "b", true, false, "B"},
        {u"A", "3", false, true, "3"},   {u"A", QString(QChar(0xE9)), false, true, QString(QChar(0xE9))},  // é
        {u"A", " ", true, false, " "},   {u"a", "B", true, false, "b"},
        {u"C", "x", true, false, "X"},   {u"C", "5", true, false, "5"},
        {u"c", "Q", true, false, "q"},   {u"/", "/", false, false, "/"},  // a literal refuses without a sound
        {u"x", "x", false, false, "x"},                                   // "x" is a literal
        {u" ", "z", true, false, "z"},    // only the character test reads a blank as "X"
        {u"#", "", true, false, ""},      // nothing is always valid
        {u"#", "7b", true, false, "7b"},  // the first character decides
    };
    for (const Case& c : cases) {
        Box box(QString::fromUtf16(c.mask), 30);
        QString ch = c.ch;
        EXPECT_EQ(box.core.isValidChar(ch, 1), c.accepted)
            << QString::fromUtf16(c.mask).toStdString() << " «" << c.ch.toStdString() << "»";
        EXPECT_EQ(box.beeps, c.beeps ? 1 : 0)
            << QString::fromUtf16(c.mask).toStdString() << " «" << c.ch.toStdString() << "»";
        EXPECT_EQ(ch, c.stored);
    }
    // Past the end of the mask, and with no mask, every character is accepted.
    Box dated(QStringLiteral("##/##"));
    QString letter = QStringLiteral("k");
    EXPECT_TRUE(dated.core.isValidChar(letter, 6));
    Box plain;
    EXPECT_TRUE(plain.core.isValidChar(letter, 1));
}

TEST(MaskCharacterTest, WithoutTheSpacePermissionABlankIsRefusedEverywhere)
{
    for (const QString& m : {QString(), QStringLiteral("X"), QStringLiteral("9")}) {
        Box box(m);
        MaskSettings s = box.core.settings();
        s.allowSpace = false;
        box.core.restore(s, QString(), 0);
        QString blank = QStringLiteral(" ");
        EXPECT_FALSE(box.core.isValidChar(blank, 1)) << m.toStdString();
        EXPECT_EQ(box.beeps, 1);
    }
}

TEST(MaskTyping, SequencesShowTheirLiteralsInPlace)
{
    struct Case {
        const char* mask;
        int16_t maxLength;
        const char* typed;
        const char* shown;  // the stored text without its trailing blanks
        int beeps;
    } cases[] = {
        {"##/##/####", 10, "", "  /  /", 0},
        {"##/##/####", 10, "12345678", "12/34/5678", 0},
        {"##/##/####", 10, "123456789", "12/34/5678", 1},   // the eleventh character is refused
        {"##/##/####", 30, "123456789", "12/34/56789", 0},  // past the mask it goes on as "X"
        {"##/##/####", 10, "1a2", "12/  /", 1},
        {"(###) ###-####", 14, "1234567890", "(123) 456-7890", 0},
        {"AA-##", 10, "ab12", "AB-12", 0},
        {"aa-CC", 10, "ABcd", "ab-CD", 0},
        {"", 5, "abcdef", "abcde", 1},
        {"##", 2, "1 ", "1", 1},
        {"99", 2, "1 2", "1", 1},  // the blank is typed, the box is then full
    };
    for (const Case& c : cases) {
        Box box(QString::fromLatin1(c.mask), c.maxLength);
        box.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(mask::trimTrailingBlanks(box.core.storedText()), QString::fromLatin1(c.shown))
            << c.mask << " typed " << c.typed;
        EXPECT_EQ(box.beeps, c.beeps) << c.mask << " typed " << c.typed;
    }
}

TEST(MaskTyping, TextWithAndWithoutLiterals)
{
    Box box(QStringLiteral("##/##/####"), 10);
    box.type(QStringLiteral("12345678"));
    EXPECT_EQ(box.core.readText(), QStringLiteral("12/34/5678"));
    MaskSettings s = box.core.settings();
    s.includeLiterals = false;
    box.core.restore(s, box.core.storedText(), box.core.cursorPos());
    EXPECT_EQ(box.core.readText(), QStringLiteral("12345678"));
    EXPECT_EQ(box.core.textWithoutMask(), QStringLiteral("12345678"));
    EXPECT_FALSE(box.core.isEmpty());

    Box blank(QStringLiteral("##/##"));
    EXPECT_EQ(blank.core.storedText(), QStringLiteral("  /  "));
    EXPECT_TRUE(blank.core.isEmpty());
    EXPECT_EQ(blank.core.textWithoutMask(), QStringLiteral("    "));
}

TEST(MaskTyping, EveryCharacterRaisesKeyPressOnceAfterItWasOffered)
{
    Box box(QStringLiteral("##"), 2);
    QString seen;
    box.onKeyPress = [&](int16_t& k) {
        seen = box.core.storedText();
        k = 0;  // has no effect
    };
    box.type(QStringLiteral("1x23"));
    EXPECT_EQ(box.keys, (QList<int16_t>{'1', 'x', '2', '3'}));
    EXPECT_EQ(seen, QStringLiteral("12"));  // the last KeyPress came after the refusal of "3"
    EXPECT_EQ(box.changes, 2);
    EXPECT_EQ(box.beeps, 2);

    // Enter, Tab, Escape, Backspace and control characters raise nothing and change nothing.
    box.reset();
    for (int16_t code : {13, 9, 27, 8, 3, 22, 24}) box.core.keyChar(code);
    EXPECT_TRUE(box.keys.isEmpty());
    EXPECT_EQ(box.changes, 0);
    EXPECT_EQ(box.core.storedText(), QStringLiteral("12"));
}

TEST(MaskTyping, InsertingShiftsTheRestRightAndNotifiesTheBinding)
{
    Box box(QStringLiteral("###-###"), 7);
    box.type(QStringLiteral("1256"));
    box.key(vbKeyHome);
    box.key(vbKeyRight);
    box.reset();
    box.type(QStringLiteral("34"));
    EXPECT_EQ(box.core.storedText().left(7), QStringLiteral("134-256"));
    EXPECT_EQ(box.changes, 2);
    EXPECT_EQ(box.notices, (QStringList{"dcDataValue", "dcDataValue"}));
}

TEST(MaskTyping, WritingTextGivesTheBoxThatTypingGives)
{
    Box typed(QStringLiteral("##/##/####"), 10);
    typed.type(QStringLiteral("12345678"));
    Box written(QStringLiteral("##/##/####"), 10);
    written.core.writeText(QStringLiteral("12345678"));
    EXPECT_EQ(written.core.storedText(), mask::trimTrailingBlanks(typed.core.storedText()));
    written.core.writeText(QStringLiteral("12/34/5678"));
    EXPECT_EQ(written.core.storedText(), QStringLiteral("12/34/5678"));
    // Longer than MaxLength: the room the two literals leave.
    written.core.writeText(QStringLiteral("98765432109"));
    EXPECT_EQ(written.core.storedText(), QStringLiteral("98/76/5432"));
    EXPECT_EQ(written.changes, 0);
}

TEST(MaskTyping, AWrittenTextMayCarrySomeOfItsLiterals)
{
    // Each literal of the mask is matched in turn against the next character written: a text
    // that lacks some literals still puts every character on its own placeholder.
    struct Case {
        const char* mask;
        const char* written;
        const char* stored;
    } cases[] = {
        {"##/##/####", "12345678", "12/34/5678"},               // no literal
        {"##/##/####", "12/34/5678", "12/34/5678"},             // every literal
        {"##/##/####", "12/345678", "12/34/5678"},              // the last one missing
        {"##/##/####", "1234/5678", "12/34/5678"},              // the first one missing
        {"##/##/####", "3112/2026", "31/12/2026"},              // missing before one present
        {"(##)####-####", "(11)33334444", "(11)3333-4444"},     // the last one missing
        {"(##)####-####", "1133334444", "(11)3333-4444"},       // none
        {"(##)####-####", "11)3333-4444", "(11)3333-4444"},     // the first one missing
        {"(##)####-####", "(113333-4444", "(11)3333-4444"},     // one in the middle missing
        {"###.###.###-##", "123.456.78901", "123.456.789-01"},  // the last one missing
        {"###.###.###-##", "123456.789-01", "123.456.789-01"},  // the first one missing
        {"###.###.###-##", "123.456789-01", "123.456.789-01"},  // the middle one missing
        {"(0##)", "10", "(010)"},  // a digit equal to a literal, written without the literals
        {"(0##)", "(010)", "(010)"},
        {"##/##", "12/", "12/  "},        // a short text leaves blanks
        {"##-##", "12-3456", "12-3456"},  // past the mask the text goes on as written
    };
    for (const Case& c : cases) {
        Box box(QString::fromLatin1(c.mask), 30);
        box.core.writeText(QString::fromLatin1(c.written));
        EXPECT_EQ(box.core.storedText(), QString::fromLatin1(c.stored)) << c.mask << " written " << c.written;
        // What the box shows reads back as the same text, and the merge leaves it as it is.
        box.core.redraw();
        EXPECT_EQ(box.core.storedText(), QString::fromLatin1(c.stored)) << c.mask << " merged again";
    }
}

TEST(MaskTyping, TheVisibleWidthLimitsTyping)
{
    Box box(QString(), 30);
    box.room = 350;  // three characters and a half
    box.type(QStringLiteral("abcd"));
    EXPECT_EQ(box.core.storedText(), QStringLiteral("abc"));
    EXPECT_EQ(box.beeps, 1);
}

TEST(MaskCaret, MovesOverLiteralsAndStopsAtTheEnds)
{
    Box box(QStringLiteral("(###) ###"), 9);
    box.type(QStringLiteral("12"));
    EXPECT_EQ(box.core.cursorPos(), 3);
    box.type(QStringLiteral("3"));
    EXPECT_EQ(box.core.cursorPos(), 6);  // past ")" and the blank literal
    struct Step {
        int16_t key;
        int expected;
    } steps[] = {
        {vbKeyLeft, 3},                   // from just after the literals back before the "3"
        {vbKeyLeft, 2},  {vbKeyHome, 1},  // home is the first placeholder
        {vbKeyLeft, 1},                   // nothing editable before it
        {vbKeyEnd, 6},                    // after the last character that is not a blank
        {vbKeyRight, 6},                  // the end stop: no further than the typed text
    };
    for (const Step& s : steps) {
        box.key(s.key);
        EXPECT_EQ(box.core.cursorPos(), s.expected) << "key " << s.key;
    }
    // SetPosition to where the caret already is does nothing, not even placing the caret.
    box.reset();
    box.core.setPosition(box.core.cursorPos());
    EXPECT_EQ(box.carets, 0);
    box.core.setPosition(0);
    EXPECT_EQ(box.core.cursorPos(), 1);
    EXPECT_EQ(box.carets, 1);
}

TEST(MaskCaret, BackspaceAndDelete)
{
    Box box(QStringLiteral("##-##"), 5);
    box.type(QStringLiteral("1234"));
    box.key(vbKeyBack);
    EXPECT_EQ(box.core.storedText(), QStringLiteral("12-3 "));
    box.key(vbKeyHome);
    box.reset();
    box.key(vbKeyBack);  // at the first placeholder: nothing at all
    EXPECT_EQ(box.changes, 0);
    EXPECT_EQ(box.core.storedText(), QStringLiteral("12-3 "));
    box.key(vbKeyDelete);
    EXPECT_EQ(box.core.storedText(), QStringLiteral("23-  "));
    EXPECT_EQ(box.changes, 1);
    box.key(vbKeyEnd);
    box.reset();
    box.key(vbKeyDelete);  // at the end: nothing goes, Changed all the same
    EXPECT_EQ(box.core.storedText(), QStringLiteral("23-  "));
    EXPECT_EQ(box.changes, 1);
}

TEST(MaskSelection, ShiftAnchorsAndExtendsAKeyWithoutShiftClears)
{
    Box box(QStringLiteral("##/##"), 5);
    box.type(QStringLiteral("1234"));
    box.key(vbKeyHome);
    box.key(vbKeyShift, 1);  // the Shift key itself anchors the selection at the caret
    box.key(vbKeyRight, 1);
    box.key(vbKeyRight, 1);
    EXPECT_TRUE(box.core.selecting());
    EXPECT_EQ(box.core.selStart(), 0);
    EXPECT_EQ(box.core.selLength(), 3);
    EXPECT_EQ(box.core.selectedText(), QStringLiteral("12"));
    EXPECT_EQ(box.highlights.last(), QStringLiteral("0,3"));
    box.key(vbKeyEnd, 1);
    box.key(vbKeyLeft, 1);
    EXPECT_EQ(box.core.selLength(), 4);
    // A letter key leaves the selection; a key without Shift clears it.
    box.key('A', 0);
    EXPECT_TRUE(box.core.selecting());
    box.key(vbKeyLeft, 0);
    EXPECT_FALSE(box.core.selecting());
    EXPECT_EQ(box.core.selStart(), 0);
    EXPECT_EQ(box.core.selLength(), 0);
}

TEST(MaskSelection, ThePointerPlacesTheCaretAndDragsTheSelection)
{
    Box box(QStringLiteral("##/##"), 5);
    box.type(QStringLiteral("1234"));
    ASSERT_TRUE(box.core.moveToPointer(150));  // inside the second character
    EXPECT_EQ(box.core.cursorPos(), 1);
    box.core.extendSelection();
    ASSERT_TRUE(box.core.moveToPointer(350));
    box.core.extendSelection();
    EXPECT_EQ(box.core.cursorPos(), 3);  // before the "3": the caret never rests before "/"
    EXPECT_EQ(box.core.selStart(), 1);
    EXPECT_EQ(box.core.selLength(), 2);
    ASSERT_TRUE(box.core.moveToPointer(9000));  // beyond the text: its end
    EXPECT_EQ(box.core.cursorPos(), 5);

    // Whole-text selection: from the first placeholder to the last character.
    Box whole(QStringLiteral("(##)"), 4);
    whole.type(QStringLiteral("7"));
    ASSERT_TRUE(whole.core.selectWhole());
    EXPECT_EQ(whole.core.selStart(), 1);
    EXPECT_EQ(whole.core.selLength(), 3);
    EXPECT_TRUE(whole.core.wholeText());
    EXPECT_EQ(whole.core.cursorPos(), 4);
    Box blank(QStringLiteral("(##)"), 4);
    EXPECT_FALSE(blank.core.selectWhole());
    EXPECT_FALSE(blank.core.selecting());
}

TEST(MaskClipboardActions, CopyCutAndDeleteOfASelection)
{
    Box box(QStringLiteral("##/##"), 5);
    box.type(QStringLiteral("1234"));
    box.core.setSelectedText(0, 5);
    box.reset();
    box.key(vbKeyInsert, 2);  // Ctrl+Insert copies; the selection stays
    EXPECT_EQ(box.clip, QStringLiteral("1234"));
    EXPECT_EQ(box.core.selLength(), 5);
    EXPECT_EQ(box.changes, 0);

    box.clip.clear();
    box.key(vbKeyDelete, 1);  // Shift+Delete cuts: one Changed
    EXPECT_EQ(box.clip, QStringLiteral("1234"));
    EXPECT_EQ(box.core.storedText(), QStringLiteral("  /  "));
    EXPECT_EQ(box.changes, 1);
    EXPECT_EQ(box.core.selLength(), 0);  // Shift still held anchors afresh at the caret

    Box del(QStringLiteral("##/##"), 5);
    del.type(QStringLiteral("1234"));
    del.core.setSelectedText(1, 3);
    del.reset();
    del.key(vbKeyDelete);  // deleting a selection: Changed twice
    EXPECT_EQ(del.core.storedText(), QStringLiteral("14/  "));
    EXPECT_EQ(del.changes, 2);
    EXPECT_FALSE(del.core.selecting());
    EXPECT_EQ(del.clip, QString());
}

TEST(MaskClipboardActions, PasteTypesEachCharacterAndKeepsTheTextHidden)
{
    Box box(QStringLiteral("##"), 2);
    box.clip = QStringLiteral("ab");
    box.key(vbKeyInsert, 1);
    EXPECT_EQ(box.core.storedText(), QStringLiteral("  "));
    EXPECT_EQ(box.beeps, 2);
    EXPECT_EQ(box.keys, (QList<int16_t>{'a', 'b'}));

    Box plain(QString(), 4);
    plain.clip = QStringLiteral("123456");  // only the first MaxLength characters are offered
    bool hiddenWhileTyping = true;
    plain.onKeyPress = [&](int16_t&) { hiddenWhileTyping = hiddenWhileTyping && plain.core.printOff(); };
    plain.core.paste();
    EXPECT_TRUE(hiddenWhileTyping);
    EXPECT_EQ(plain.keys.size(), 4);
    EXPECT_EQ(plain.core.storedText(), QStringLiteral("1234"));
    EXPECT_FALSE(plain.core.printOff());
    EXPECT_EQ(plain.shown, QStringLiteral("1234"));
}

TEST(MaskLostFocus, PaddingAndTheDefaultValue)
{
    // PadLeft with "0" and six places, no mask: 42 typed shows 000042 once the box is left.
    Box box(QString(), 6);
    MaskSettings s = box.core.settings();
    s.textStyle = static_cast<int16_t>(eTextStyle::PadLeft);
    s.fillChar = QStringLiteral("0");
    box.core.restore(s, QString(), 0);
    box.type(QStringLiteral("42"));
    box.core.focusLeft();
    EXPECT_EQ(box.core.storedText(), QStringLiteral("000042"));
    EXPECT_EQ(box.core.cursorPos(), 6);
    EXPECT_EQ(box.core.readText(), QStringLiteral("000042"));

    // An empty fill character pads with blanks on reading, and becomes the blank.
    s.fillChar.clear();
    box.core.restore(s, QStringLiteral("42"), 0);
    EXPECT_EQ(box.core.readText(), QStringLiteral("    42"));
    EXPECT_EQ(box.core.settings().fillChar, QStringLiteral(" "));

    // Assigning PadLeft to an empty box fills it; with "0" it is then full.
    s.fillChar = QStringLiteral("0");
    s.textStyle = 0;
    box.core.restore(s, QString(), 0);
    box.core.setTextStyle(static_cast<int16_t>(eTextStyle::PadLeft));
    box.core.applyTextStyle();
    EXPECT_EQ(box.core.storedText(), QStringLiteral("000000"));
    box.reset();
    box.type(QStringLiteral("1"));
    EXPECT_EQ(box.beeps, 1);

    // The default value comes in only when no placeholder holds a character.
    Box dated(QStringLiteral("##/##"), 5);
    s = dated.core.settings();
    s.defaultValue = QStringLiteral("0");
    dated.core.restore(s, dated.core.storedText(), 0);
    dated.core.focusLeft();
    EXPECT_EQ(dated.core.storedText(), QStringLiteral("0"));
    dated.core.redraw();
    EXPECT_EQ(dated.core.storedText(), QStringLiteral("0 /  "));
    dated.core.focusLeft();
    EXPECT_EQ(dated.core.storedText(), QStringLiteral("0 /  "));
}

TEST(MaskProperties, AMaskChangeKeepsTheTypedCharacters)
{
    Box box(QStringLiteral("##-##"), 5);
    box.type(QStringLiteral("1234"));
    box.core.changeMask(QStringLiteral("(##)(##)"));
    EXPECT_EQ(box.core.settings().maxLength, 8);
    box.core.redraw();
    EXPECT_EQ(box.core.storedText(), QStringLiteral("(12)(34)"));
    box.core.changeMask(QStringLiteral("#"));  // a shorter mask never lowers MaxLength
    EXPECT_EQ(box.core.settings().maxLength, 8);
    EXPECT_EQ(test::errorOf([&] { box.core.changeMask(QString(40000, u'#')); }), 6);
}

TEST(MaskProperties, SelTextReplacesTheSelectionWhateverItsLength)
{
    Box box(QString(), 4);
    box.type(QStringLiteral("abcd"));
    box.core.setSelectedText(1, 2);
    box.core.setSelText(QStringLiteral("123456"));
    EXPECT_EQ(box.core.storedText(), QStringLiteral("a123456d"));
    EXPECT_FALSE(box.core.selecting());
}

// ---- the faults this box mends ----------------------------------------------------------------

TEST(MaskMendedFaults, ATypedCharacterEqualToALiteralIsKept)
{
    Box box(QStringLiteral("(0##)"), 5);
    box.type(QStringLiteral("1"));
    box.type(QStringLiteral("0"));
    EXPECT_EQ(box.core.storedText().left(5), QStringLiteral("(010)"));
    EXPECT_EQ(box.core.textWithoutMask().left(2), QStringLiteral("10"));
    // The same from outside: a text that does not hold the literals is the typed characters.
    box.core.writeText(QStringLiteral("10"));
    EXPECT_EQ(box.core.storedText(), QStringLiteral("(010)"));
}

TEST(MaskMendedFaults, SelTextAndPasteTestEveryCharacterAtItsPlace)
{
    Box box(QStringLiteral("##-##"), 5);
    box.type(QStringLiteral("12"));
    box.core.setPosition(0);
    box.reset();
    box.core.setSelText(QStringLiteral("3x"));  // "x" would land on a "#"
    EXPECT_EQ(box.core.storedText(), QStringLiteral("12-  "));
    EXPECT_EQ(box.beeps, 1);
    EXPECT_EQ(box.changes, 0);
    box.core.setSelText(QStringLiteral("34"));
    EXPECT_EQ(box.core.storedText().left(5), QStringLiteral("34-12"));

    // A selection made leftwards is tested where the text lands, not at its anchor.
    Box letters(QStringLiteral("AA##"), 4);
    letters.type(QStringLiteral("ab12"));
    letters.core.setSelectedText(2, -2);  // anchor after "AB", extending to the start
    letters.reset();
    letters.clip = QStringLiteral("7");
    letters.core.paste();
    EXPECT_EQ(letters.core.storedText(), QStringLiteral("AB12"));
    EXPECT_EQ(letters.beeps, 1);
    letters.clip = QStringLiteral("z");
    letters.core.paste();
    EXPECT_EQ(letters.core.storedText().left(4), QStringLiteral("Z12 "));
}

TEST(MaskMendedFaults, AFailingHostHandlerDuringPasteLeavesTheTextDrawn)
{
    Box box(QString(), 10);
    box.clip = QStringLiteral("abc");
    box.onKeyPress = [](int16_t& k) {
        if (k == 'b') throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(box.core.paste(), std::runtime_error);
    EXPECT_FALSE(box.core.printOff());
    EXPECT_EQ(box.shown, QStringLiteral("ab"));
    box.onKeyPress = nullptr;
    box.type(QStringLiteral("z"));
    EXPECT_EQ(box.shown, QStringLiteral("abz"));
}

// A host's selection reaching outside the text is cut to it: the caret never stands before
// the text, typing goes forwards and replaces what the selection covers of the text.
TEST(MaskMendedFaults, ASelectionOutsideTheTextIsCutToTheText)
{
    struct Case {
        int start, length;
        int selStart, selLength;  // as cut
        const char* afterTyping;  // "9" typed over the selection
    };
    const Case cases[] = {
        {-5, 7, 0, 2, "934"},    // starts before the text
        {-5, 2, 0, 0, "91234"},  // ends before it too: nothing selected, the caret at its start
        {2, 40, 2, 2, "129"},    // runs past its end
        {6, -3, 4, -1, "1239"},  // made leftwards from beyond its end: anchored at the end
        {-3, -4, 0, 0, "91234"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.start << "," << k.length);
        Box box(QString(), 10);
        box.type(QStringLiteral("1234"));
        box.core.setSelectedText(k.start, k.length);
        EXPECT_EQ(box.core.selStart(), k.selStart);
        EXPECT_EQ(box.core.selLength(), k.selLength);
        EXPECT_GE(box.core.cursorPos(), 0);
        box.type(QStringLiteral("9"));
        EXPECT_EQ(box.core.storedText().trimmed(), QString::fromLatin1(k.afterTyping));
    }
}
