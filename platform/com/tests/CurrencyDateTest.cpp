/*
 * Checks the fixed-point Currency and the serial Date against worked values. Currency holds a raw
 * count of ten-thousandths. Conversions from double round ties to even, arithmetic stays exact and
 * going past the range raises the overflow RuntimeError. Invariant text uses '.' and drops
 * trailing zeros. Date serials count days from 30 December 1899, with the fraction as the time of
 * day.
 */
#include "com/Currency.h"
#include "com/Date.h"
#include "com/RuntimeError.h"

#include <gtest/gtest.h>

using namespace talvex::com;

TEST(Currency, ConversionsFromDoubleRoundHalfToEven)
{
    struct Case {
        double in;
        int64_t raw;
    };
    // Also the ends of the range and the numbers whose shortest text has an exponent.
    const Case cases[] = {{2.665, 26650},
                          {0.00005, 0},
                          {0.00015, 2},
                          {-0.00015, -2},
                          {0.00025, 2},
                          {1.00015, 10002},
                          {-7.00035, -70004},
                          {1234.5, 12345000},
                          {-1.23456, -12346},
                          {8.25, 82500},
                          {0.1, 1000},
                          {0.1 + 0.2, 3000},
                          {-0.0001, -1},
                          {999999999.9999, 9999999999999},
                          {1e9 + 0.0001, 10000000000001},
                          {123456789012.3456, 1234567890123456},
                          {0.0, 0},
                          {-0.0, 0},
                          {1e-300, 0},
                          {7.5e-5, 1},
                          {1e14, 1'000'000'000'000'000'000},
                          {-123456789012.34567, -1'234'567'890'123'457},
                          {922337203685477.5, 9'223'372'036'854'775'000}};
    // 0.00015 is 1.5 ten-thousandths and rounds to 2, and 0.00025 is 2.5 and also rounds to 2, the
    // even neighbour; 7.5e-5 is 0.75 and rounds up to 1.
    for (const Case& c : cases) EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw) << c.in;
    EXPECT_THROW(Currency::fromDouble(1e16), RuntimeError);
}

TEST(Currency, ArithmeticIsExactAndOverflowRaisesSix)
{
    const Currency a = Currency::fromRaw(1);  // 0.0001
    Currency sum;
    // Ten thousand additions of one raw unit must land exactly on 1, with no drift.
    for (int i = 0; i < 10000; ++i) sum += a;
    EXPECT_EQ(sum, Currency::fromUnits(1));
    EXPECT_EQ((Currency::fromRaw(15000) * Currency::fromRaw(15000)).raw(), 22500);  // 1.5 * 1.5
    // The exact product is 2.5 ten-thousandths, a tie, so it rounds down to the even 2.
    EXPECT_EQ((Currency::fromRaw(5) * Currency::fromRaw(5000)).raw(), 2);           // 0.00025 -> 0.0002
    try {
        (void)(Currency::max() + a);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
    }
}

TEST(Currency, InvariantText)
{
    Currency c;
    // The fifth decimal is a tie, -12345678.5 raw, settled on the even -12345678.
    ASSERT_TRUE(Currency::tryParseInvariant(QStringLiteral("-1234.56785"), c));
    EXPECT_EQ(c.raw(), -12345678);  // half to even
    EXPECT_EQ(c.toInvariantString(), QStringLiteral("-1234.5678"));
    EXPECT_EQ(Currency::fromRaw(12345000).toInvariantString(), QStringLiteral("1234.5"));
    EXPECT_EQ(Currency::fromRaw(-2500).toInvariantString(), QStringLiteral("-0.25"));
    // A comma is not read as the decimal point in invariant text, so parsing fails.
    EXPECT_FALSE(Currency::tryParseInvariant(QStringLiteral("1,5"), c));
    // Twenty digits lie past the Currency range; parsing reports false rather than raising.
    EXPECT_FALSE(Currency::tryParseInvariant(QStringLiteral("99999999999999999999"), c));
}

TEST(Date, SerialsCountDaysFromTheEpoch)
{
    EXPECT_EQ(Date::fromYmd(1899, 12, 30).serial(), 0.0);
    EXPECT_EQ(Date::fromYmd(2024, 5, 31).serial(), 45443.0);
    EXPECT_DOUBLE_EQ(Date::fromYmd(1900, 1, 1, 12).serial(), 2.5);
    // Before the epoch the fraction still counts forward: -1.25 is 29/12/1899 06:00.
    const Date before = Date::fromSerial(-1.25);
    EXPECT_EQ(before.date(), QDate(1899, 12, 29));
    EXPECT_EQ(before.time(), QTime(6, 0));
    EXPECT_EQ(Date::fromYmd(1899, 12, 29, 6).serial(), -1.25);
    // 0.99999999 of a day falls short of midnight by under a millisecond, and it is expected to
    // round into 1 June.
    EXPECT_EQ(Date::fromSerial(45443.99999999).date(), QDate(2024, 6, 1));
    // 2024 is a leap year: 31 January plus 29 days is 29 February, so plus 30 is 1 March.
    EXPECT_EQ(Date::fromYmd(2024, 1, 31).addDays(30).date(), QDate(2024, 3, 1));
}
