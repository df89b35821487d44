// The box's rules without a window: a plain text model stands for the inner text box and
// types the way it does (KeyPress first, then the character replaces the selection, then the
// change notice).
#include "KavenumCore.h"

#include "com/RuntimeError.h"
#include "win/System.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace talvex::com;
using kavenum::KavenumCore;

namespace {

class MemoryBox : public kavenum::TextPort {
public:
    std::function<void()> changed;
    QString value;
    int start = 0;
    int length = 0;
    static constexpr int kMaxLength = 30;

    QString text() const override { return value; }
    void setText(const QString& text) override
    {
        const QString old = value;
        value = text.left(kMaxLength);
        start = value.size();
        length = 0;
        if (old != value && changed) changed();
    }
    int selStart() const override { return start; }
    int selLength() const override { return length; }
    void select(int s, int l) override
    {
        start = std::clamp(s, 0, int(value.size()));
        length = std::clamp(l, 0, int(value.size()) - start);
    }
    void insert(QChar c)
    {
        QString t = value;
        if (c == QChar(8)) {
            if (length == 0 && start > 0) {
                t.remove(start - 1, 1);
                --start;
            } else t.remove(start, length);
        } else {
            if (t.size() - length >= kMaxLength) return;
            t.replace(start, length, c);
            ++start;
        }
        length = 0;
        const int caret = start;
        if (t != value) {
            value = t;
            if (changed) changed();
        }
        if (value == t) start = caret;  // a cut by the change rule moved the caret itself
    }
};

class MemoryClipboard : public kavenum::ClipboardPort {
public:
    QString value;
    QString text() const override { return value; }
    void clear() override { value.clear(); }
    void setText(const QString& text) override { value = text; }
};

class RecordingHost : public kavenum::HostPort {
public:
    QStringList changed;
    std::function<void(int16_t&)> onKeyPress;
    void propertyChanged(const QString& name) override { changed << name; }
    void keyPress(int16_t& keyAscii) override
    {
        if (onKeyPress) onKeyPress(keyAscii);
    }
};

class CoreTest : public ::testing::Test {
protected:
    MemoryBox box;
    MemoryClipboard clipboard;
    RecordingHost host;
    KavenumCore core{box, clipboard, host};

    void SetUp() override
    {
        box.changed = [this] { core.textChanged(); };
        core.initProperties();
        core.refreshDisplay(false);
    }
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            int16_t k = static_cast<int16_t>(c.unicode());
            core.keyPress(k);
            if (k != 0) box.insert(QChar(k));
        }
    }
    void focusWith(Currency amount)
    {
        core.setValor(amount);
        core.gotFocus();
    }
    static Currency money(double v) { return Currency::fromDouble(v); }
};

}  // namespace

TEST_F(CoreTest, IdleShowsTheDisplayFormAndFocusThePlainFormSelected)
{
    struct Case {
        double amount;
        int16_t casas;
        const char16_t* idle;
        const char16_t* typing;
    };
    const Case cases[] = {
        {1234.5, 2, u"1.234,50", u"1234.5"},
        {0.75, 2, u"0,75", u".75"},
        {0, 2, u"0,00", u"0"},
        {-12.3, 2, u"-12,30", u"-12.3"},
        {-0.5, 2, u"-0,50", u"-.5"},
        {1.2345, 2, u"1,23", u"1.23"},  // cut on focus, not rounded
        {1234567.891, 0, u"1.234.568", u"1234567."},
        {1234567.891, 3, u"1.234.567,891", u"1234567.891"},
    };
    for (const Case& c : cases) {
        core.setCasasDec(c.casas);
        core.setValor(money(c.amount));
        EXPECT_EQ(box.value, QString::fromUtf16(c.idle)) << c.amount;
        EXPECT_EQ(core.mascara(), QString::fromUtf16(c.idle)) << c.amount;
        core.gotFocus();
        EXPECT_EQ(box.value, QString::fromUtf16(c.typing)) << c.amount;
        EXPECT_EQ(box.start, 0);
        EXPECT_EQ(box.length, box.value.size());
        core.lostFocus();
    }
}

TEST_F(CoreTest, KeysAreFilteredAsTheBoxAllows)
{
    struct Case {
        double amount;
        int16_t casas;
        const char16_t* keys;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, 2, u".75", u".75"},    {0, 2, u"1,5", u"1.5"},  // "," becomes "."
        {0, 2, u"1.2.3", u"1.23"},                          // a second "." is refused
        {0, 2, u"1.234", u"1.23"},                          // extra decimals are cut
        {0, 0, u"12,5.", u"125"},                           // no decimal mark without decimals
        {0, 2, u"a1 b2\r", u"12"},                          // letters, blanks, Enter never reach the box
        {0, 2, u"1-2-", u"1-2-"},                           // "-" anywhere, any number of times
        {0, 2, u"12\b3", u"13"},                            // Backspace passes
        {1234.5, 2, u".", u"."},                            // "." over the whole selected text
    };
    for (const Case& c : cases) {
        core.setCasasDec(c.casas);
        focusWith(money(c.amount));
        type(QString::fromUtf16(c.keys));
        EXPECT_EQ(box.value, QString::fromUtf16(c.text)) << QString::fromUtf16(c.keys).toStdString();
        core.lostFocus();
    }
}

TEST_F(CoreTest, ATypedDecimalBeyondTheCountIsCutWithTheCaretAtTheEnd)
{
    focusWith(money(12.34));
    box.select(4, 0);  // between the 3 and the 4
    type(QStringLiteral("5"));
    EXPECT_EQ(box.value, QStringLiteral("12.35"));
    EXPECT_EQ(box.start, 5);
    EXPECT_EQ(box.length, 0);
    EXPECT_EQ(core.decimalCount(), 2);
}

TEST_F(CoreTest, LeavingConvertsTheTextOrKeepsTheAmount)
{
    struct Case {
        double before;
        const char16_t* text;
        double after;
        const char16_t* shown;
    };
    const Case cases[] = {
        {5, u"1234.5", 1234.5, u"1.234,50"},
        {5, u"", 0, u"0,00"},
        {5, u".", 0, u"0,00"},
        {5, u"-12.3", -12.3, u"-12,30"},
        {5, u"12-", -12, u"-12,00"},  // a sign behind reads as the locale reader does
        {5, u"1-2", 5, u"5,00"},      // no number: the amount stays
        {5, u"--", 5, u"5,00"},
        {5, u"-", 5, u"5,00"},
        {5, u"1234,56.", 1234.56, u"1.234,56"},  // a "." behind pasted decimals is cut as one more
        {5, u"99999999999999999", 5, u"5,00"},   // beyond the currency range
    };
    for (const Case& c : cases) {
        focusWith(money(c.before));
        box.setText(QString::fromUtf16(c.text));
        host.changed.clear();
        EXPECT_NO_THROW(core.lostFocus()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_FALSE(core.editing());
        EXPECT_EQ(core.amount(), money(c.after)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(box.value, QString::fromUtf16(c.shown)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(host.changed.contains(QStringLiteral("Valor")), c.before != c.after)
            << QString::fromUtf16(c.text).toStdString();
    }
}

// A paste gives the box exactly the amount the pasted text shows, or is refused with a beep and
// leaves the box as it was; digits typed after it keep to the decimals like typed ones.
TEST_F(CoreTest, PasteTakesExactlyTheAmountShownOrIsRefusedWithABeep)
{
    struct Case {
        int16_t casas;
        const char16_t* clip;
        const char16_t* keys;  // typed after the paste, caret at the end
        const char16_t* text;  // what the box then holds ("7" when refused)
        double stored;
    };
    const Case cases[] = {
        {2, u"1.234,56", u"", u"1234,56", 1234.56},
        {2, u"1.234", u"", u"1234", 1234},
        {2, u" 1.5 ", u"", u"1,5", 1.5},  // one "." out of place: a decimal point
        {2, u"R$ 1.234,56", u"", u"1234,56", 1234.56},
        {2, u"R$\u00a01.234,56", u"", u"1234,56", 1234.56},  // a blank that does not break
        {2, u"1.234,56-", u"", u"-1234,56", -1234.56},
        {2, u"-R$ 12,30", u"", u"-12,3", -12.3},
        {2, u"1.234.567,80", u"", u"1234567,8", 1234567.8},
        {2, u"2,3400", u"", u"2,34", 2.34},  // zeros beyond the decimals change nothing
        {0, u"12,00", u"", u"12", 12},
        {2, u"12,5", u"333", u"12,53", 12.53},    // typed decimals are cut as after a typed mark
        {2, u"12,5", u".9", u"12,59", 12.59},     // a "." after the pasted mark is refused
        {2, u"1.234", u".5", u"1234.5", 1234.5},  // a "." after a whole amount is the mark
        {2, u"2,34567", u"", u"7", 7},            // more decimals than the box keeps
        {0, u"12,5", u"", u"7", 7},
        {2, u"1.234.567,891", u"", u"7", 7},
        {2, u"1.23,4", u"", u"7", 7},  // grouping out of place
        {2, u"1.234.56", u"", u"7", 7},
        {2, u"1,234.56", u"", u"7", 7},
        {2, u"(12,00)", u"", u"7", 7},
        {2, u"-12-", u"", u"7", 7},
        {2, u"abc", u"", u"7", 7},
        {2, u"", u"", u"7", 7},
        {2, u"R$", u"", u"7", 7},
        {2, u"99999999999999999", u"", u"7", 7},  // beyond the money type
    };
    for (const Case& c : cases) {
        const std::string what =
            QString::fromUtf16(c.clip).toStdString() + " + " + QString::fromUtf16(c.keys).toStdString();
        core.setCasasDec(c.casas);
        focusWith(money(7));
        talvex::win::resetBeepCount();
        clipboard.value = QString::fromUtf16(c.clip);
        type(QString(QChar(22)));
        const bool refused = QString::fromUtf16(c.text) == u"7";
        EXPECT_EQ(talvex::win::beepCount(), refused ? 1 : 0) << what;
        EXPECT_EQ(box.length, box.value.size()) << what;  // all selected, pasted or not
        box.select(int(box.value.size()), 0);
        type(QString::fromUtf16(c.keys));
        EXPECT_EQ(box.value, QString::fromUtf16(c.text)) << what;
        core.lostFocus();
        EXPECT_EQ(core.amount(), money(c.stored)) << what;
        EXPECT_EQ(core.valor(), money(c.stored)) << what;
    }
}

TEST_F(CoreTest, CtrlCCopiesTheWholeTextAndNeverReachesTheBox)
{
    focusWith(money(1234.5));
    box.select(1, 2);
    clipboard.value = QStringLiteral("old");
    type(QString(QChar(3)));
    EXPECT_EQ(clipboard.value, QStringLiteral("1234.5"));
    EXPECT_EQ(box.value, QStringLiteral("1234.5"));
}

TEST_F(CoreTest, TheHostSeesTheKeyFirstAndMayCancelOrChangeIt)
{
    focusWith(money(0));
    QList<int16_t> seen;
    host.onKeyPress = [&](int16_t& k) {
        seen << k;
        if (k == 13 || k == u'9') k = 0;
        if (k == u'x') k = u'4';
    };
    type(QStringLiteral("1\r9x"));
    EXPECT_EQ(seen, (QList<int16_t>{u'1', 13, u'9', u'x'}));
    EXPECT_EQ(box.value, QStringLiteral("14"));
}

TEST_F(CoreTest, ValorWhileEditingKeepsOrReplacesTheTypingForm)
{
    focusWith(money(0));
    type(QStringLiteral("1234.5"));
    EXPECT_EQ(core.valor(), money(0));
    EXPECT_EQ(box.value, QStringLiteral("1234.5"));  // not rewritten by the read
    core.setValor(money(99.5));
    EXPECT_EQ(box.value, QStringLiteral("99.5"));
    EXPECT_TRUE(core.editing());
    core.lostFocus();
    EXPECT_EQ(core.amount(), money(99.5));
    EXPECT_EQ(box.value, QStringLiteral("99,50"));
}

TEST_F(CoreTest, AssignmentsNotifyAndRefreshWhatDependsOnThem)
{
    host.changed.clear();
    core.setValor(money(2));
    EXPECT_EQ(core.extenso(), QStringLiteral("dois reais "));
    EXPECT_EQ(core.valor(), money(2));
    core.setWord(KavenumCore::Word::InteiroPlur, QStringLiteral("dólares"));
    EXPECT_EQ(core.extenso(), QStringLiteral("dois dólares "));
    core.setCasasDec(3);
    EXPECT_EQ(box.value, QStringLiteral("2,00"));  // the display waits for the next refresh
    core.valor();
    EXPECT_EQ(box.value, QStringLiteral("2,000"));
    core.setMascara(QStringLiteral("x"));
    EXPECT_EQ(box.value, QStringLiteral("2,000"));
    core.setExtenso(QStringLiteral("y"));
    EXPECT_EQ(host.changed,
              (QStringList{"Valor", "Mascara", "Inteiro_Plur", "CasasDec", "Mascara", "Mascara", "Extenso"}));
    core.setValor(Currency());
    EXPECT_EQ(core.extenso(), QString());
}

TEST_F(CoreTest, ANegativeDecimalCountIsRefusedAndNothingBreaks)
{
    core.setValor(money(3.5));
    host.changed.clear();
    try {
        core.setCasasDec(-1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidCall);
    }
    EXPECT_EQ(core.casasDec(), 2);
    EXPECT_TRUE(host.changed.isEmpty());
    EXPECT_EQ(core.valor(), money(3.5));
    EXPECT_EQ(box.value, QStringLiteral("3,50"));
}

// Committing the typing (a host handler about to run while the box keeps the focus) takes the
// text as leaving would, and leaves the box as the user left it: still editing, the text as
// typed, the caret where it was; text that holds no amount keeps the amount; nothing while idle.
TEST_F(CoreTest, CommittingTheTypingTakesTheAmountAndKeepsTheTyping)
{
    struct Case {
        const char16_t* text;
        double after;
    };
    const Case cases[] = {{u"1234.5", 1234.5}, {u"", 0}, {u"-12.3", -12.3}, {u"1-2", 5}, {u"99999999999999999", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        focusWith(money(5));
        box.setText(QString::fromUtf16(c.text));
        const int caret = box.start;
        host.changed.clear();
        core.commitTyping();
        EXPECT_TRUE(core.editing());
        EXPECT_EQ(core.amount(), money(c.after));
        EXPECT_EQ(box.value, QString::fromUtf16(c.text));
        EXPECT_EQ(box.start, caret);
        EXPECT_EQ(host.changed.contains(QStringLiteral("Valor")), c.after != 5);
        // Typing goes on from there, and leaving converts what is there then.
        type(QStringLiteral("1"));
        core.lostFocus();
    }
    core.setValor(money(7));
    host.changed.clear();
    core.commitTyping();  // idle: nothing to commit
    EXPECT_EQ(core.amount(), money(7));
    EXPECT_TRUE(host.changed.isEmpty());
}
