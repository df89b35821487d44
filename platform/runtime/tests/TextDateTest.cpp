/*
 * Checks the runtime's string and date functions against fixed cases: text positions counted from
 * one, case, trimming and replacement, Windows-1252 character codes, building and stepping dates,
 * and date parts under a replaceable clock. Errors are read through errorOf, which gives the
 * runtime error number a call raises. The last test pins the clock with setClock and then resets
 * it with an empty function, so later tests see the real time again.
 */
#include "runtime/Cp1252.h"
#include "runtime/DateTime.h"
#include "runtime/Strings.h"

#include "com/RuntimeError.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex::com;
using namespace talvex::runtime;

TEST(Text, PositionsCountFromOne)
{
    // The º is a single character, so positions after it still count one per character and "nº"
    // starts at 8.
    const QString s = QStringLiteral("Cheque nº 123");
    EXPECT_EQ(Len(s), 13);
    EXPECT_EQ(Left(s, 6), QStringLiteral("Cheque"));
    EXPECT_EQ(Right(s, 3), QStringLiteral("123"));
    // A length past the end gives the whole string rather than an error.
    EXPECT_EQ(Right(s, 99), s);
    EXPECT_EQ(Mid(s, 8, 2), QStringLiteral("nº"));
    EXPECT_EQ(Mid(s, 11), QStringLiteral("123"));
    // Starting past the end (start 20 in 13 characters) gives an empty string, not an error.
    EXPECT_EQ(Mid(s, 20), QString());
    EXPECT_EQ(InStr(s, QStringLiteral("e")), 3);
    // With a start of 4 the search skips the e at 3 and finds the one at 6; the result still
    // counts from the string's first character.
    EXPECT_EQ(InStr(4, s, QStringLiteral("e")), 6);
    // The default comparison is binary, so a difference in case means no match.
    EXPECT_EQ(InStr(s, QStringLiteral("CHEQUE")), 0);
    EXPECT_EQ(InStr(1, s, QStringLiteral("CHEQUE"), CompareMode::Text), 1);
    // An empty search text is found at the start position itself.
    EXPECT_EQ(InStr(3, s, QString()), 3);
    EXPECT_EQ(InStr(s, QStringLiteral("x")), 0);
    // Positions and lengths below their minimum (start 0, length -1) raise InvalidCall rather than
    // being clamped.
    EXPECT_EQ(errorOf([&] { Mid(s, 0); }), err::InvalidCall);
    EXPECT_EQ(errorOf([&] { Left(s, -1); }), err::InvalidCall);
    EXPECT_EQ(errorOf([&] { InStr(0, s, QStringLiteral("a")); }), err::InvalidCall);
}

TEST(Text, CaseTrimFillReplaceCompare)
{
    EXPECT_EQ(UCase(QStringLiteral("ação")), QStringLiteral("AÇÃO"));
    EXPECT_EQ(LCase(QStringLiteral("AÇÃO")), QStringLiteral("ação"));
    // Trim removes spaces only: the tab stays, and just the space after it goes.
    EXPECT_EQ(Trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    // String repeats only the first character of its text, so "0x" gives zeros.
    EXPECT_EQ(String(4, QStringLiteral("0x")), QStringLiteral("0000"));
    // Only the low byte of a code counts here: 65 + 256 gives the same A as 65.
    EXPECT_EQ(String(2, 65 + 256), QStringLiteral("AA"));
    EXPECT_EQ(Replace(QStringLiteral("1.234.567"), QStringLiteral("."), QString()), QStringLiteral("1234567"));
    // Text comparison matches X and x alike; start 1 with count -1 replaces every match.
    EXPECT_EQ(Replace(QStringLiteral("aXbxc"), QStringLiteral("x"), QStringLiteral("-"), 1, -1, CompareMode::Text),
              QStringLiteral("a-b-c"));
    // Start 2 drops the first character from the result, and count 2 stops after two replacements:
    // "aaaa" becomes "bba".
    EXPECT_EQ(Replace(QStringLiteral("aaaa"), QStringLiteral("a"), QStringLiteral("b"), 2, 2), QStringLiteral("bba"));
    EXPECT_EQ(Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    // Binary comparison orders by code, so a (97) sorts after B (66); text comparison ignores case
    // and puts a first.
    EXPECT_EQ(StrComp(QStringLiteral("a"), QStringLiteral("B")), 1);
    EXPECT_EQ(StrComp(QStringLiteral("a"), QStringLiteral("B"), CompareMode::Text), -1);
    EXPECT_EQ(StrComp(QStringLiteral("abc"), QStringLiteral("ABC"), CompareMode::Text), 0);
}

TEST(Text, AscAndChrUseWindows1252)
{
    struct Case {
        int code;
        char16_t ch;
    };
    // Code 129, which the code page leaves unassigned, maps to the same-numbered control character
    // in both directions.
    const Case cases[] = {{65, u'A'},  {128, u'€'}, {231, u'ç'},      {227, u'ã'},
                          {150, u'–'}, {156, u'œ'}, {129, u'\u0081'}, {0, u'\0'}};
    for (const Case& c : cases) {
        EXPECT_EQ(Chr(c.code), QString(QChar(c.ch))) << c.code;
        EXPECT_EQ(Asc(QString(QChar(c.ch))), c.code) << c.code;
    }
    EXPECT_EQ(Asc(QStringLiteral("çx")), 231);
    // A character the code page lacks gives 63, the question mark.
    EXPECT_EQ(Asc(QStringLiteral("ā")), 63);  // outside the code page
    EXPECT_EQ(AscW(QStringLiteral("€")), static_cast<int16_t>(0x20AC));
    EXPECT_EQ(ChrW(0x20AC), QStringLiteral("€"));
    EXPECT_EQ(errorOf([] { Chr(256); }), err::InvalidCall);
    EXPECT_EQ(errorOf([] { Asc(QString()); }), err::InvalidCall);
    QByteArray all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // All 256 bytes survive a round trip through the code page.
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(Dates, SerialAddAndDiff)
{
    EXPECT_EQ(DateSerial(2024, 5, 31).date(), QDate(2024, 5, 31));
    // Out-of-range months roll into the neighbouring year: month 13 is the next January, and month
    // 0 is the previous December.
    EXPECT_EQ(DateSerial(2024, 13, 1).date(), QDate(2025, 1, 1));
    // Day 0 is the last day of the month before, here 29 February of a leap year.
    EXPECT_EQ(DateSerial(2024, 3, 0).date(), QDate(2024, 2, 29));
    EXPECT_EQ(DateSerial(2024, 0, 1).date(), QDate(2023, 12, 1));
    // Two-digit years are windowed: 24 reads as 2024 and 95 as 1995.
    EXPECT_EQ(DateSerial(24, 1, 1).date(), QDate(2024, 1, 1));
    EXPECT_EQ(DateSerial(95, 1, 1).date(), QDate(1995, 1, 1));
    EXPECT_EQ(TimeSerial(14, 5, 9).time(), QTime(14, 5, 9));

    const Date d = Date::fromYmd(2024, 1, 31, 10, 30, 0);
    struct Add {
        const char* interval;
        int n;
        QDateTime expected;
    };
    // Month and year steps clamp to the end of a shorter month: 31 January plus one month is 29
    // February. An upper-case "M" is read as months, "ww" steps 7 days, and 14 hours from 10:30
    // cross midnight to 00:30.
    const Add adds[] = {
        {"d", 30, QDateTime(QDate(2024, 3, 1), QTime(10, 30))},
        {"m", 1, QDateTime(QDate(2024, 2, 29), QTime(10, 30))},
        {"M", -2, QDateTime(QDate(2023, 11, 30), QTime(10, 30))},
        {"yyyy", 1, QDateTime(QDate(2025, 1, 31), QTime(10, 30))},
        {"ww", 2, QDateTime(QDate(2024, 2, 14), QTime(10, 30))},
        {"h", 14, QDateTime(QDate(2024, 2, 1), QTime(0, 30))},
        {"n", -31, QDateTime(QDate(2024, 1, 31), QTime(9, 59))},
        {"s", 90, QDateTime(QDate(2024, 1, 31), QTime(10, 31, 30))},
    };
    for (const Add& a : adds)
        EXPECT_EQ(DateAdd(QString::fromLatin1(a.interval), a.n, d).toDateTime(), a.expected) << a.interval;
    EXPECT_EQ(errorOf([&] { DateAdd(QStringLiteral("x"), 1, d); }), err::InvalidCall);

    const Date a = Date::fromYmd(2023, 12, 31, 23, 0, 0);
    const Date b = Date::fromYmd(2024, 1, 1, 1, 0, 0);
    // DateDiff counts boundaries crossed, not elapsed time, so two hours across New Year count as
    // one day, one month and one year.
    EXPECT_EQ(DateDiff(QStringLiteral("d"), a, b), 1);
    EXPECT_EQ(DateDiff(QStringLiteral("m"), a, b), 1);
    EXPECT_EQ(DateDiff(QStringLiteral("yyyy"), a, b), 1);
    EXPECT_EQ(DateDiff(QStringLiteral("h"), a, b), 2);
    // Swapping the dates gives a negative count.
    EXPECT_EQ(DateDiff(QStringLiteral("d"), b, a), -1);
    EXPECT_EQ(DateDiff(QStringLiteral("d"), Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 5, 31)), 30);
    EXPECT_EQ(DateDiff(QStringLiteral("ww"), Date::fromYmd(2024, 5, 4), Date::fromYmd(2024, 5, 5)), 1);  // Sat to Sun
}

TEST(Dates, PartsWeekdayAndPinnedClock)
{
    const Date d = Date::fromYmd(2024, 5, 31, 14, 5, 9);  // a Friday
    EXPECT_EQ(Day(d), 31);
    EXPECT_EQ(Month(d), 5);
    EXPECT_EQ(Year(d), 2024);
    EXPECT_EQ(Hour(d), 14);
    EXPECT_EQ(Minute(d), 5);
    EXPECT_EQ(Second(d), 9);
    // Weekday counts Sunday as 1 by default, which makes a Friday 6; with 2 as the first day,
    // Monday is 1 and Friday 5.
    EXPECT_EQ(Weekday(d), 6);
    EXPECT_EQ(Weekday(d, 2), 5);  // weeks from Monday

    setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 15, 30, 500)); });
    EXPECT_EQ(Today().toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    // Now drops the clock's milliseconds, and Today drops the time altogether.
    EXPECT_EQ(Now().toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(9, 15, 30)));
    // An empty function brings back the system clock; without it, later tests would see the pinned
    // day.
    setClock({});
    EXPECT_EQ(Today().date(), QDate::currentDate());
}
