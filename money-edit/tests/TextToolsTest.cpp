// `StrTran` and `AT`: replacement without overlap, positions from 1, the 16-bit limit.
#include "TextTools.h"

#include "com/RuntimeError.h"

#include "Printers.h"

#include <gtest/gtest.h>

using namespace talvex::com;
using kavenum::at;
using kavenum::strTran;

// The scan resumes after each replaced match. For "aaa" with "aa", the match at the second
// character overlaps the first one already consumed, so the result is "ba". An empty search string
// leaves the text unchanged.
TEST(TextTools, StrTranReplacesEveryOccurrenceLeftToRight)
{
    struct Case {
        const char16_t* text;
        const char16_t* what;
        const char16_t* with;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"1.234.567", u".", u"", u"1234567"},
        {u"abc", u"", u"x", u"abc"},
        {u"aaaa", u"aa", u"b", u"bb"},  // never overlapping
        {u"aaa", u"aa", u"b", u"ba"},
        {u"1,5", u",", u".", u"1.5"},
        {u"ab", u"abc", u"x", u"ab"},  // longer than what is left
        {u"", u"a", u"x", u""},
        {u"a.b", u".", u"..", u"a..b"},  // the scan goes on after the replaced text
    };
    for (const Case& c : cases)
        EXPECT_EQ(strTran(QString::fromUtf16(c.text), QString::fromUtf16(c.what), QString::fromUtf16(c.with)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

// at(what, text) returns the 1-based position of the first exact match, or 0 when there is none.
// An empty `what` finds position 1 in a non-empty text and 0 in an empty one.
TEST(TextTools, AtFindsTheFirstPositionFromOne)
{
    EXPECT_EQ(at(QStringLiteral("."), QStringLiteral("12.5")), 3);
    EXPECT_EQ(at(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(at(QString(), QStringLiteral("abc")), 1);
    EXPECT_EQ(at(QString(), QString()), 0);
    EXPECT_EQ(at(QStringLiteral("bc"), QStringLiteral("abcbc")), 2);
    EXPECT_EQ(at(QStringLiteral("A"), QStringLiteral("abc")), 0);  // exact comparison
    EXPECT_EQ(at(QStringLiteral("abcd"), QStringLiteral("abc")), 0);
}

// 32767 characters is the longest text accepted. One character more makes both functions raise
// RuntimeError with err::Overflow.
TEST(TextTools, TextsBeyondTheCounterFailWithOverflow)
{
    const QString longText(32768, u'a');
    const QString limitText(32767, u'a');
    EXPECT_EQ(at(QStringLiteral("b"), limitText), 0);
    EXPECT_EQ(strTran(limitText, QStringLiteral("a"), QStringLiteral("b")).size(), 32767);
    // The unary + turns each captureless lambda into a plain function pointer, so both lambdas
    // share one type inside the initializer list.
    for (auto call : {+[](const QString& t) { at(QStringLiteral("b"), t); },
                      +[](const QString& t) { strTran(t, QStringLiteral("a"), QStringLiteral("b")); }}) {
        try {
            call(longText);
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
}
