/*
 * Tests Variant's conversions under the pinned user locale, which uses a comma as the decimal
 * separator and a day/month/year date order. The conversions covered are integer rounding and
 * overflow, lenient number parsing, locale-formatted text and dates, comparison rules with Null
 * and Empty, and arrays with custom bounds that copy by value. A Date test swaps the user locale's
 * short-date pattern and restores it at the end.
 */
#include "com/Variant.h"
#include "com/Locale.h"
#include "com/NumberText.h"
#include "com/RuntimeError.h"

#include <QDate>
#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex::com;

TEST(Variant, IntegerConversionsRoundHalfToEven)
{
    struct Case {
        Variant in;
        int32_t out;
    };
    // Exact halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Currency
    // raw 25000 is 2.5 and gives 2. True converts to -1, and Empty to 0.
    const Case cases[] = {{2.5, 2},
                          {3.5, 4},
                          {-2.5, -2},
                          {2.51, 3},
                          {Currency::fromRaw(25000), 2},
                          {Currency::fromRaw(35000), 4},
                          {QStringLiteral("2,5"), 2},
                          {true, -1},
                          {Variant(), 0}};
    for (const Case& c : cases) EXPECT_EQ(c.in.toLong(), c.out) << c.in.toString().toStdString();
    EXPECT_EQ(Variant(32767.4).toInteger(), 32767);
    // 32767.5 rounds to 32768, one past the 16-bit maximum, so toInteger overflows; 3e9 is beyond
    // the 32-bit range of toLong.
    EXPECT_EQ(errorOf([] { Variant(32767.5).toInteger(); }), err::Overflow);
    EXPECT_EQ(errorOf([] { Variant(3e9).toLong(); }), err::Overflow);
    // Text that is not a number is a TypeMismatch, while Null is its own error.
    EXPECT_EQ(errorOf([] { Variant(QStringLiteral("abc")).toLong(); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant::null().toLong(); }), err::InvalidUseOfNull);
}

TEST(Variant, TextReadsTheLocaleLeniently)
{
    struct Case {
        const char16_t* text;
        std::optional<double> value;
    };
    // Dots are group separators wherever they fall ("1.2.3,5" gives 123.5). The sign may trail or
    // be shown by parentheses, a currency prefix is skipped, and "&HFFFF" gives -1 rather than
    // 65535. A second comma, a double or inner minus, or empty text gives no value.
    const Case cases[] = {{u"1.234,56", 1234.56}, {u" 1234 ", 1234.0}, {u"1.2.3,5", 123.5},      {u"-12,5", -12.5},
                          {u"12,5-", -12.5},      {u"(3)", -3.0},      {u"R$ 10,00", 10.0},      {u"1E3", 1000.0},
                          {u"&H10", 16.0},        {u"&HFFFF", -1.0},   {u"1,2,3", std::nullopt}, {u"--1", std::nullopt},
                          {u"1-2", std::nullopt}, {u"", std::nullopt}, {u"abc", std::nullopt}};
    for (const Case& c : cases) {
        const auto n = parseLocaleNumber(QString::fromUtf16(c.text));
        ASSERT_EQ(n.has_value(), c.value.has_value()) << QString::fromUtf16(c.text).toStdString();
        if (n) {
            EXPECT_DOUBLE_EQ(n->toDouble(), *c.value) << QString::fromUtf16(c.text).toStdString();
        }
    }
    EXPECT_EQ(Variant(QStringLiteral("1.234,56")).toCurrency(), Currency::fromRaw(12345600));
    // Currency keeps four decimals with half-to-even rounding: 0,00005 is half a raw unit and
    // rounds to 0, while 0,00015 is 1.5 units and rounds to 2.
    EXPECT_EQ(Variant(QStringLiteral("0,00005")).toCurrency(), Currency::fromRaw(0));
    EXPECT_EQ(Variant(QStringLiteral("0,00015")).toCurrency(), Currency::fromRaw(2));
    // The raw value would be 9999999999999999999, past the int64 maximum of about 9.22e18.
    EXPECT_EQ(errorOf([] { Variant(QStringLiteral("999999999999999,9999")).toCurrency(); }), err::Overflow);
}

TEST(Variant, ToStringFollowsTheLocale)
{
    EXPECT_EQ(Variant(1234.5).toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(Variant(0.5).toString(), QStringLiteral("0,5"));
    // Very large and very small doubles switch to exponent form with a signed exponent of at least
    // two digits. A double shows 15 significant digits and a single shows 7.
    EXPECT_EQ(Variant(1e15).toString(), QStringLiteral("1E+15"));
    EXPECT_EQ(Variant(0.00001).toString(), QStringLiteral("1E-05"));
    EXPECT_EQ(Variant(1.0 / 3).toString(), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(Variant::single(1.0f / 3).toString(), QStringLiteral("0,3333333"));
    // Raw 12345000 is 1234.5 at four decimals; trailing zeros are dropped.
    EXPECT_EQ(Variant(Currency::fromRaw(12345000)).toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(Variant(Date::fromYmd(2024, 5, 31)).toString(), QStringLiteral("31/05/2024"));
    EXPECT_EQ(Variant(Date::fromYmd(2024, 5, 31, 14, 5)).toString(), QStringLiteral("31/05/2024 14:05:00"));
    EXPECT_EQ(Variant(QStringLiteral("31/05/2024")).toDate(), Date::fromYmd(2024, 5, 31));
    EXPECT_EQ(errorOf([] { Variant::null().toString(); }), err::InvalidUseOfNull);
}

// A date's text in any short-date pattern is the one QDate::toString gives for it: numeric
// patterns are written without Qt, the rest by Qt.
TEST(Variant, DateTextIsQtsForEveryShortDatePattern)
{
    // The years 999 and 9999 probe the width of the yyyy and yyy fields.
    const QString patterns[] = {QStringLiteral("dd/MM/yyyy"),  QStringLiteral("M/d/yyyy"),
                                QStringLiteral("d.M.yy"),      QStringLiteral("yyyy-MM-dd"),
                                QStringLiteral("d 'de' MMMM"), QStringLiteral("ddd d/M/y"),
                                QStringLiteral("dd/MM/yyy")};
    const QDate dates[] = {QDate(2024, 1, 1), QDate(1999, 12, 31), QDate(2000, 2, 29),  QDate(2024, 10, 5),
                           QDate(999, 7, 5),  QDate(1000, 1, 9),   QDate(9999, 12, 31), QDate(1900, 11, 10)};
    const Locale pinned = Locale::user();
    for (const QString& pattern : patterns) {
        Locale l = pinned;
        l.shortDate = pattern;
        Locale::setUser(l);
        for (const QDate& d : dates)
            EXPECT_EQ(Variant(Date::fromDate(d)).toString(), d.toString(pattern))
                << pattern.toStdString() << ' ' << d.toString(Qt::ISODate).toStdString();
    }
    Locale::setUser(pinned);
}

TEST(Variant, ComparisonsFollowTheLanguage)
{
    // Null compared with anything has no result, so even Null does not equal Null.
    EXPECT_FALSE(compare(Variant::null(), Variant(1)).has_value());
    EXPECT_FALSE(equals(Variant::null(), Variant::null()));
    EXPECT_TRUE(equals(Variant(2), Variant(2.0)));
    EXPECT_TRUE(equals(Variant(QStringLiteral("12")), Variant(12)));
    EXPECT_EQ(compare(Variant(5), Variant(QStringLiteral("abc"))), -1);  // a number is less than text
    EXPECT_FALSE(equals(Variant(QStringLiteral("Alfa")), Variant(QStringLiteral("ALFA"))));
    // The default comparison is case-sensitive; CompareMode::Text ignores case.
    EXPECT_TRUE(equals(Variant(QStringLiteral("Alfa")), Variant(QStringLiteral("ALFA")), CompareMode::Text));
    // Empty equals both 0 and the empty string.
    EXPECT_TRUE(equals(Variant(), Variant(0)));
    EXPECT_TRUE(equals(Variant(), Variant(QString())));
}

TEST(Variant, ArraysKeepTheirBoundsAndCopyByValue)
{
    Array a = Array::oneDimension(VarType::Long, 1, 3);
    a[1] = Variant(10);
    a[3] = Variant(30);
    Variant v(a);
    Variant copy = v;
    // Changing the array inside the copy leaves the original's element at 10, so copying a Variant
    // copies its array.
    copy.toArray()[1] = Variant(99);
    EXPECT_EQ(v.toArray()[1].toLong(), 10);
    EXPECT_EQ(v.toArray().lBound(), 1);
    EXPECT_EQ(v.toArray().uBound(), 3);
    EXPECT_EQ(errorOf([&] { v.toArray()[0]; }), err::SubscriptOutOfRange);
    // Each pair is a lower bound and an element count: {5, 3} spans 5 to 7, so {1, 7} is the last
    // cell and uBound(2) is 7.
    Array grid(VarType::Variant, {{0, 2}, {5, 3}});
    grid.at({1, 7}) = Variant(QStringLiteral("x"));
    EXPECT_EQ(grid.at({1, 7}).toString(), QStringLiteral("x"));
    EXPECT_EQ(grid.uBound(2), 7);
}
