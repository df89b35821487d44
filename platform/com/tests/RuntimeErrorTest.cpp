/*
 * Checks the standard runtime error texts. A RuntimeError built with only a number takes its
 * description from standardErrorText in the current user locale, and a description passed in is
 * kept as given. Every number in standardErrorNumbers appears once, with non-empty texts in both
 * Brazilian Portuguese and US English that differ. UserLocale changes the process-wide user locale
 * for the scope of one block, so each case sees the locale it sets.
 */
#include "com/RuntimeError.h"
#include "com/Currency.h"
#include "com/ErrorTexts.h"
#include "com/Locale.h"

#include <gtest/gtest.h>

#include <set>

using namespace talvex::com;

namespace {
// Sets the user locale for one test and puts the pinned one back.
struct UserLocale {
    explicit UserLocale(const Locale& l) { Locale::setUser(l); }
    ~UserLocale() { Locale::setUser(Locale::brazilianPortuguese()); }
};
}  // namespace

TEST(RuntimeErrorText, FollowsTheUserLocale)
{
    struct Case {
        int32_t number;
        const char* portuguese;
        const char* english;
    };
    const Case cases[] = {
        {err::Overflow, "Estouro", "Overflow"},
        {err::TypeMismatch, "Tipo incompatível", "Type mismatch"},
        {err::SubscriptOutOfRange, "Índice fora do intervalo", "Subscript out of range"},
        {err::InvalidUseOfNull, "Uso inválido de Null", "Invalid use of Null"},
        {err::DivisionByZero, "Divisão por zero", "Division by zero"},
        {err::Internal, "Erro interno", "Internal error"},
    };
    for (const Case& c : cases) {
        {
            UserLocale pt(Locale::brazilianPortuguese());
            EXPECT_EQ(standardErrorText(c.number), QString::fromUtf8(c.portuguese)) << c.number;
            EXPECT_EQ(RuntimeError(c.number).description(), QString::fromUtf8(c.portuguese)) << c.number;
        }
        UserLocale en(Locale::englishUs());
        EXPECT_EQ(standardErrorText(c.number), QString::fromUtf8(c.english)) << c.number;
        EXPECT_EQ(RuntimeError(c.number).description(), QString::fromUtf8(c.english)) << c.number;
    }
    // A description the raiser gave is kept as given.
    EXPECT_EQ(RuntimeError(err::Overflow, QStringLiteral("valor grande")).description(), "valor grande");
    // A number with no standard text gives an empty string, not an error.
    EXPECT_EQ(standardErrorText(12345), QString());
}

TEST(RuntimeErrorText, TheCurrencyOverflowSpeaksThePinnedLocale)
{
    try {
        (void)(Currency::max() + Currency::fromRaw(1));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::Overflow);
        // The Portuguese text is expected, the one the pinned locale gives.
        EXPECT_EQ(e.description(), "Estouro");
    }
}

TEST(RuntimeErrorText, EveryNumberHasBothLanguagesOnce)
{
    // The locale ids are passed explicitly, so this test does not depend on the user locale set at
    // the time.
    const uint32_t brazil = Locale::brazilianPortuguese().lcid, us = Locale::englishUs().lcid;
    std::set<int32_t> seen;
    for (int32_t n : standardErrorNumbers()) {
        // insert(...).second is false for a number already seen, which flags a duplicate in the
        // list.
        EXPECT_TRUE(seen.insert(n).second) << n;
        const QString pt = standardErrorText(n, brazil), en = standardErrorText(n, us);
        EXPECT_FALSE(pt.isEmpty()) << n;
        EXPECT_FALSE(en.isEmpty()) << n;
        // A text identical in both languages counts as a missing translation.
        EXPECT_NE(pt, en) << n;
    }
    // The numbers the platform raises most are described.
    for (int32_t n : {err::InvalidCall, err::Overflow, err::TypeMismatch, err::FileNotFound, err::DiskFull,
                      err::PermissionDenied, err::PathNotFound, err::ObjectNotSet, err::InvalidUseOfNull,
                      err::InvalidPropertyValue, err::NotSupported, err::PrinterError, err::IndexOutOfBounds})
        EXPECT_TRUE(seen.count(n)) << n;
}
