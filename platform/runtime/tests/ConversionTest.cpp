/*
 * Checks the runtime's conversions. Str and Val keep the dot whatever the locale. The C
 * conversions and IsNumeric/IsDate read text by the user's locale. Round, Int, Fix, Abs and Sgn
 * are checked as well. The expected values assume a user locale with a comma decimal mark and dot
 * grouping, as CStr(1234.5) giving "1234,5" shows. Error cases compare errorOf's result with the
 * runtime error number the call should raise.
 */
#include "runtime/Conversion.h"

#include "com/Locale.h"
#include "com/RuntimeError.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

#include <cmath>

using namespace talvex::com;
using namespace talvex::runtime;

namespace {

// Builds a Currency from dot-decimal text, so the expected values do not depend on the locale;
// text that does not parse fails the test.
Currency cur(const char* invariant)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParseInvariant(QString::fromLatin1(invariant), c));
    return c;
}

}  // namespace

TEST(Str, LeadingBlankPointAndNoLeadingZero)
{
    struct Case {
        QString actual;
        const char* expected;
    };
    // A non-negative value starts with a blank and a negative one with its minus, and the zero
    // before the point is dropped. Doubles keep 15 significant digits and singles 7, with the
    // exponent form past that.
    const Case cases[] = {
        {Str(0.5), " .5"},
        {Str(-12.3), "-12.3"},
        {Str(0.0), " 0"},
        {Str(-0.25), "-.25"},
        {Str(1234.5), " 1234.5"},
        {Str(0.1 + 0.2), " .3"},  // 15 significant digits
        {Str(123456789012345678.0), " 1.23456789012346E+17"},
        {Str(0.00001), " 1E-05"},
        {Str(1.1f), " 1.1"},                  // 7 digits for a single
        {Str(16777216.0f), " 1.677722E+07"},  // past 7 digits the exponent form
        {Str(0.5f), " .5"},
        {Str(cur("1.2345")), " 1.2345"},
        {Str(cur("-0.75")), "-.75"},
        {Str(cur("1234.5")), " 1234.5"},
        {Str(42), " 42"},
        {Str(-7), "-7"},
        {Str(Variant(true)), "-1"},
        {Str(Variant::single(1.25f)), " 1.25"},
        {Str(Variant(QStringLiteral("1,5"))), " 1.5"},  // text read by the locale
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, QString::fromLatin1(c.expected));
    // Null has no text form and raises invalid use of Null.
    EXPECT_EQ(errorOf([] { Str(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(Val, ReadsWhateverTheLocale)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Val reads only the dot and stops at the first character that cannot continue a number: "1,5"
    // gives 1, "1.2.3" gives 1.2 and "&H1G" gives 1. Blanks, tabs and line breaks inside the
    // number are skipped, and D marks an exponent as E does.
    const Case cases[] = {
        {"12.3abc", 12.3},
        {"  1 2 3", 123},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".5", 0.5},
        {"-12.3", -12.3},
        {"+7", 7},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"\t-\n4 5.5", -45.5},
        {"1e3", 1000},
        {"2D2", 200},
        {"1E-2x", 0.01},
        {"3e", 3},
        {"&HFF", 255},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&H1G", 1},
        {"1234,50", 1234},
    };
    // The hexadecimal cases expect four digits to be read as a 16-bit signed value (&HFFFF gives
    // -1). A fifth digit reaches 65536, and eight digits wrap in 32 bits, so &HFFFFFFFF gives -1.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Conversions, LocaleAwareAndHalfToEven)
{
    // CCur reads the locale's marks and keeps four decimals, with halves going to even: 0,00005
    // becomes 0 and 0,00015 becomes 0,0002.
    EXPECT_EQ(CCur(QStringLiteral("1.234,56")), cur("1234.56"));
    EXPECT_EQ(CCur(QStringLiteral("0,00005")), cur("0"));
    EXPECT_EQ(CCur(QStringLiteral("0,00015")), cur("0.0002"));
    EXPECT_EQ(CCur(2.665), cur("2.665"));
    struct Rounded {
        double in;
        int32_t out;
    };
    // CLng rounds halves to the even integer: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    for (const Rounded r : {Rounded{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2}})
        EXPECT_EQ(CLng(r.in), r.out) << r.in;
    EXPECT_EQ(CInt(QStringLiteral("2,5")), 2);
    // A Currency of 3.5 rounds the same way, to 4.
    EXPECT_EQ(CLng(Variant(cur("3.5"))), 4);
    EXPECT_EQ(CStr(1234.5), QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_FLOAT_EQ(CSng(QStringLiteral("0,5")), 0.5f);
    EXPECT_TRUE(CBool(QStringLiteral("Verdadeiro")));
    EXPECT_EQ(CDate(QStringLiteral("31/05/2024")).date(), QDate(2024, 5, 31));
    // 3e10 lies past the 32-bit range, so CLng overflows.
    EXPECT_EQ(errorOf([] { CLng(3e10); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CCur(QStringLiteral("abc")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CLng(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(Conversions, IsNumericAndIsDate)
{
    struct Case {
        Variant value;
        bool numeric;
        bool date;
    };
    // A trailing minus ("5-") and the locale's currency symbol still count as numeric, while
    // "12abc", "," and "1,2,3" do not. Empty counts as numeric and Null does not. 31/02 is not a
    // date.
    const Case cases[] = {
        {QStringLiteral("1.234,56"), true, false},
        {QStringLiteral(" 12 "), true, false},
        {QStringLiteral("-5"), true, false},
        {QStringLiteral("5-"), true, false},
        {QStringLiteral("R$ 10,50"), true, false},
        {QStringLiteral("&HFF"), true, false},
        {QStringLiteral("1e3"), true, false},
        {QStringLiteral("12abc"), false, false},
        {QStringLiteral(""), false, false},
        {QStringLiteral(","), false, false},
        {QStringLiteral("1,2,3"), false, false},
        {QStringLiteral("31/05/2024"), false, true},
        {QStringLiteral("14:05"), false, true},
        {QStringLiteral("31/02/2024"), false, false},
        {Variant(), true, false},
        {Variant::null(), false, false},
        {Variant(3.5), true, false},
        {Variant(true), true, false},
        {Variant(Date::fromYmd(2024, 5, 31)), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumeric(c.value), c.numeric)
            << c.value.typeName().toStdString() << " " << (c.value.isString() ? c.value.toString().toStdString() : "");
        EXPECT_EQ(IsDate(c.value), c.date) << (c.value.isString() ? c.value.toString().toStdString() : "");
    }
}

TEST(Rounding, RoundIntFixAbsSgn)
{
    struct Case {
        double in;
        int digits;
        double out;
    };
    // Round works on the decimal digits with halves going to even: 2.675 rises to 2.68, 2.665
    // stays at 2.66, 1.005 falls to 1.0 and -0.125 becomes -0.12.
    const Case cases[] = {{2.5, 0, 2},
                          {3.5, 0, 4},
                          {-2.5, 0, -2},
                          {2.675, 2, 2.68},
                          {2.665, 2, 2.66},
                          {1.005, 2, 1.0},
                          {1234.5678, 3, 1234.568},
                          {0.0, 2, 0.0},
                          {-0.125, 2, -0.12}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Round(c.in, c.digits), c.out) << c.in << " " << c.digits;
    EXPECT_EQ(Round(cur("2.665"), 2), cur("2.66"));
    EXPECT_EQ(Round(cur("2.675"), 2), cur("2.68"));
    EXPECT_EQ(Round(cur("-1.5"), 0), cur("-2"));
    // Round keeps a Currency a Currency, and Null comes back as Null.
    EXPECT_EQ(Round(Variant(cur("1.25")), 1).type(), VarType::Currency);
    EXPECT_TRUE(Round(Variant::null()).isNull());
    // A negative digit count is an invalid procedure call.
    EXPECT_EQ(errorOf([] { Round(1.0, -1); }), err::InvalidCall);

    // Int rounds down and Fix rounds toward zero, so -2.5 gives -3 and -2.
    EXPECT_DOUBLE_EQ(Int(-2.5), -3);
    EXPECT_DOUBLE_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(Variant(cur("-1.0001"))).toCurrency(), cur("-2"));
    EXPECT_EQ(Fix(Variant(cur("-1.9999"))).toCurrency(), cur("-1"));
    EXPECT_EQ(Int(Variant(2.7)).toDouble(), 2.0);
    EXPECT_EQ(Abs(Variant(cur("-3.5"))).toCurrency(), cur("3.5"));
    EXPECT_EQ(Abs(Variant(-7)).toLong(), 7);
    // The lowest Long has no Long absolute value, because 2147483648 is past its top.
    EXPECT_EQ(errorOf([] { Abs(Variant(INT32_MIN)); }), err::Overflow);
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(Variant(cur("0"))), 0);
    EXPECT_EQ(Sgn(Variant(QStringLiteral("3,5"))), 1);
}
