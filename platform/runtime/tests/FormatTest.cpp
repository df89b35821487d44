/*
 * Checks Format for numbers, Currency, dates, booleans, text, Null and Empty, under named
 * patterns, custom patterns and sections. Most cases run under the Brazilian Portuguese user
 * locale, with a comma decimal mark, dot grouping and "R$". A test that switches locale sets the
 * Brazilian one back at its end, because the user locale carries over to every test that follows.
 * The cases are tables run through expectAll.
 */
#include "runtime/Format.h"
#include "runtime/DateTime.h"

#include "com/Locale.h"
#include "com/RuntimeError.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using namespace talvex::com;
using namespace talvex::runtime;

namespace {

// Patterns and results are char16_t literals, so text beyond ASCII such as "Não" or "º" is kept as
// UTF-16, exactly as written.
struct Case {
    Variant value;
    const char16_t* pattern;
    const char16_t* expected;
};

void expectAll(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        // A table row has no name of its own, so a failure prints the pattern and the value's type
        // name.
        EXPECT_EQ(Format(c.value, pattern), QString::fromUtf16(c.expected))
            << "pattern [" << pattern.toStdString() << "] value " << c.value.typeName().toStdString();
    }
}

Variant curVariant(const char* invariant)
{
    // Builds the Currency from dot-decimal text, so the values do not depend on the locale.
    Currency c;
    EXPECT_TRUE(Currency::tryParseInvariant(QString::fromLatin1(invariant), c));
    return Variant(c);
}

}  // namespace

TEST(Format, NumberPatternsUnderBrazilianLocale)
{
    // One comma anywhere among the integer digits turns on grouping by three, so "##,#0.00" acts
    // as "##,##0.00". 999.999 rounds to 1.000,00, carrying into a new group. Digits beyond the
    // pattern's are never cut (123456 under "00000"). 2.5 under "0" gives 3, halves away from zero
    // unlike CLng. "%" multiplies by 100. A trailing comma divides by 1000, so 1234567 becomes
    // 1.235. The decimal mark stays with no digit after it (",5", "5,"). "#" with zero shows
    // nothing. The second section of "0;0" has no minus.
    expectAll({
        {1234.5, u"##,##0.00", u"1.234,50"},
        {0.0, u"##,##0.00", u"0,00"},
        {curVariant("1234.5"), u"###,###,###,##0.00", u"1.234,50"},
        {curVariant("0"), u"###,###,###,##0", u"0"},
        {1234567.891, u"###,###,###,##0.00", u"1.234.567,89"},
        {-1234567.891, u"###,###,###,##0.00", u"-1.234.567,89"},
        {1234.5, u"##,#0.00", u"1.234,50"},
        {999.999, u"#,##0.00", u"1.000,00"},
        {curVariant("123.45"), u"0000000000.00", u"0000000123,45"},
        {curVariant("999999999.99"), u"0000000000.00", u"0999999999,99"},
        {Variant(5), u"00", u"05"},
        {Variant(7), u"000", u"007"},
        {Variant(12345), u"00000", u"12345"},
        {Variant(123456), u"00000", u"123456"},
        {Variant(-5), u"0;0", u"5"},
        {Variant(5), u"0;0", u"5"},
        {2.5, u"0", u"3"},
        {-2.5, u"0", u"-3"},
        {0.256, u"#0%", u"26%"},
        {0.99, u"0%", u"99%"},
        {0.5, u"#.##", u",5"},
        {5.0, u"#.##", u"5,"},
        {1.5, u"0.0#", u"1,5"},
        {1.567, u"0.0#", u"1,57"},
        {0.0, u"#", u""},
        {123.456, u" #0.00", u" 123,46"},
        {12.0, u" #0", u" 12"},
        {12345.0, u"00-000", u"12-345"},
        {1234567.0, u"#,##0,", u"1.235"},
        {1e20, u"#,##0", u"100.000.000.000.000.000.000"},
    });
}

TEST(Format, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    // Rounding works on the decimal value with halves away from zero, so 1.005 and 0.125 round up
    // to 1,01 and 0,13. A negative value too small to show keeps its minus and gives -0,00.
    expectAll({
        {curVariant("2.665"), u"0.00", u"2,67"},
        {curVariant("-2.665"), u"0.00", u"-2,67"},
        {2.665, u"0.00", u"2,67"},  // the double reads 2.665, not 2.66499999...
        {-2.665, u"0.00", u"-2,67"},
        {1.005, u"0.00", u"1,01"},
        {0.125, u"0.00", u"0,13"},
        {curVariant("0.0049"), u"0.00", u"0,00"},
        {Variant::single(0.125f), u"0.00", u"0,13"},
        {curVariant("1.2345"), u"###,###,###,##0.00", u"1,23"},
        {curVariant("1234.995"), u"###,###,###,##0.00", u"1.235,00"},
        {curVariant("-0.0001"), u"0.00", u"-0,00"},  // the sign of the value, as the runtime always showed it
    });
}

TEST(Format, SectionsLiteralsAndTheBooleanPattern)
{
    const char16_t* booleanPattern = u"\"Sim\";\"Sim\";\"Não\";";
    // The boolean pattern is 18 UTF-16 units and ends in ';', which makes four sections with an
    // empty fourth.
    EXPECT_EQ(QString::fromUtf16(booleanPattern).size(), 18);
    // True, being -1, takes the second (negative) section and shows "Sim"; False, being zero,
    // takes the third; Null takes the empty fourth. Under "0;(0);"zero"" the negative section has
    // no minus, so -5 shows "(5)". A backslash marks one literal character, and a ';' inside
    // quotes is text. Without a Null section, Null gives "", and Empty formats as zero. Text that
    // is no number comes back unchanged.
    expectAll({
        {true, booleanPattern, u"Sim"},
        {false, booleanPattern, u"Não"},
        {Variant::null(), booleanPattern, u""},
        {Variant(5), u"0;(0);\"zero\"", u"5"},
        {Variant(-5), u"0;(0);\"zero\"", u"(5)"},
        {Variant(0), u"0;(0);\"zero\"", u"zero"},
        {Variant::null(), u"0;(0);\"zero\";\"nada\"", u"nada"},
        {Variant(-5), u"0;;\"zero\"", u"-5"},  // an empty section stands for the first
        {Variant(42), u"\\N\\º 0", u"Nº 42"},
        {Variant(42), u"\"R$ \"0.00", u"R$ 42,00"},
        {Variant(42), u"0\" ;x\"", u"42 ;x"},
        {Variant::null(), u"0.00", u""},
        {Variant(), u"0.00", u"0,00"},
        {QStringLiteral("1.234,5"), u"#,##0.00", u"1.234,50"},  // text read by the locale
        {QStringLiteral("abc"), u"#,##0.00", u"abc"},
    });
}

TEST(Format, NamedFormats)
{
    // Named formats match whatever their case ("currency") and take the locale's symbol, words and
    // date forms; Yes/No shows "Sim" for any nonzero value.
    expectAll({
        {1234.5, u"Fixed", u"1234,50"},
        {-0.5, u"Fixed", u"-0,50"},
        {1234.5, u"Standard", u"1.234,50"},
        {curVariant("1234.5"), u"Standard", u"1.234,50"},
        {curVariant("-1234.5"), u"Currency", u"-R$ 1.234,50"},
        {curVariant("1234.5"), u"currency", u"R$ 1.234,50"},
        {0.256, u"Percent", u"25,60%"},
        {1234.5, u"General Number", u"1234,5"},
        {true, u"Yes/No", u"Sim"},
        {Variant(0), u"Yes/No", u"Não"},
        {Variant(7), u"Yes/No", u"Sim"},
        {true, u"True/False", u"Verdadeiro"},
        {false, u"On/Off", u"Desativado"},
        {Date::fromYmd(2024, 5, 31, 14, 5, 9), u"Short Date", u"31/05/2024"},
        {Date::fromYmd(2024, 5, 31, 14, 5, 9), u"Long Time", u"14:05:09"},
        {Date::fromYmd(2024, 5, 31, 14, 5, 9), u"Short Time", u"14:05"},
        {Date::fromYmd(2024, 5, 31), u"Long Date", u"sexta-feira, 31 de maio de 2024"},
        {Date::fromYmd(2024, 5, 31, 14, 5, 9), u"General Date", u"31/05/2024 14:05:09"},
    });
}

TEST(Format, DatePatterns)
{
    const Variant d = Date::fromYmd(2024, 5, 31, 14, 5, 9);
    const Variant morning = Date::fromYmd(2024, 1, 7, 9, 3, 0);
    // The serial 45443.5 is 31 May 2024 with the half day as noon, and 1900-01-01 12:00 under a
    // number pattern shows 2,50, day 2 plus a half. AM/PM keeps the case it is written in.
    expectAll({
        {d, u"mm/dd/yyyy", u"05/31/2024"},
        {d, u"dd/mm/yyyy", u"31/05/2024"},
        {d, u"hh:nn", u"14:05"},
        {d, u"hh:nn:ss", u"14:05:09"},
        {d, u"hh:mm", u"14:05"},  // "mm" after the hour means minutes
        {morning, u"d/m/yy h:n:s", u"7/1/24 9:3:0"},
        {d, u"ddd dddd", u"sex sexta-feira"},
        {d, u"mmm mmmm", u"mai maio"},
        {d, u"h:nn AM/PM", u"2:05 PM"},
        {morning, u"hh:nn am/pm", u"09:03 am"},
        {d, u"yyyy-mm-dd", u"2024-05-31"},
        {d, u"\"dia\" d", u"dia 31"},
        {morning, u"w ww q y", u"1 2 1 7"},                            // a Sunday, second week, first quarter, 7th day
        {Variant(45443.5), u"dd/mm/yyyy hh:nn", u"31/05/2024 12:00"},  // a number read as a date
        {QStringLiteral("31/05/2024"), u"mm/dd/yyyy", u"05/31/2024"},
        {Variant::null(), u"dd/mm/yyyy", u""},
        {Date::fromYmd(1900, 1, 1, 12), u"0.00", u"2,50"},  // a date under a number pattern: its serial
    });
}

TEST(Format, DateSeparatorsFollowTheLocale)
{
    Locale dotted = Locale::brazilianPortuguese();
    dotted.shortDate = QStringLiteral("dd.MM.yyyy");
    // The user locale changes for every later call. A pattern's "/" takes the separator of the
    // locale's short date form, here ".", while "\/" keeps a slash.
    Locale::setUser(dotted);
    EXPECT_EQ(Format(Date::fromYmd(2024, 5, 31), QStringLiteral("mm/dd/yyyy")), QStringLiteral("05.31.2024"));
    EXPECT_EQ(Format(Date::fromYmd(2024, 5, 31), QStringLiteral("mm\\/dd")), QStringLiteral("05/31"));
    // Puts the Brazilian locale back for the tests that follow.
    Locale::setUser(Locale::brazilianPortuguese());
}

TEST(Format, EnglishLocaleMarks)
{
    // Under US English a negative Currency is shown in parentheses.
    Locale::setUser(Locale::englishUs());
    EXPECT_EQ(Format(1234.5, QStringLiteral("##,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(Format(Variant(Currency::fromUnits(-3)), QStringLiteral("Currency")), QStringLiteral("($3.00)"));
    EXPECT_EQ(Format(true, QStringLiteral("Yes/No")), QStringLiteral("Yes"));
    Locale::setUser(Locale::brazilianPortuguese());
}

// A report formats every record with the same pattern, which is worked out once: a named
// pattern used again under another locale still takes that locale's symbol and words.
TEST(Format, ANamedPatternUsedAgainUnderAnotherLocaleTakesItsMarks)
{
    struct Case {
        Variant value;
        const char16_t* pattern;
        const char16_t* portuguese;
        const char16_t* english;
    };
    const Case cases[] = {
        {Variant(Currency::fromRaw(12345000)), u"Currency", u"R$ 1.234,50", u"$1,234.50"},
        {Variant(true), u"Yes/No", u"Sim", u"Yes"},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        // The locale is set before each call, so the same pattern text must give each locale's own
        // marks.
        Locale::setUser(Locale::brazilianPortuguese());
        EXPECT_EQ(Format(c.value, pattern), QString::fromUtf16(c.portuguese));
        Locale::setUser(Locale::englishUs());
        EXPECT_EQ(Format(c.value, pattern), QString::fromUtf16(c.english));
    }
    Locale::setUser(Locale::brazilianPortuguese());
}

TEST(Format, TextPatternsAndEmptyPattern)
{
    // "@" fills from the right, so blanks go in front; "!" makes it fill from the left, so blanks
    // go after. "&" does not pad, and text longer than the placeholders is kept whole. An empty
    // pattern gives the general form in the locale's marks, and "" for Null and Empty.
    expectAll({
        {QStringLiteral("abc"), u">", u"ABC"},
        {QStringLiteral("ABC"), u"<", u"abc"},
        {QStringLiteral("12345678"), u"@@@.@@@-@@", u"123.456-78"},
        {QStringLiteral("ab"), u"@@@@", u"  ab"},
        {QStringLiteral("ab"), u"!@@@@", u"ab  "},
        {QStringLiteral("ab"), u"&&&&", u"ab"},
        {QStringLiteral("abcdef"), u"@@@", u"abcdef"},
        {1234.5, u"", u"1234,5"},
        {curVariant("2.5"), u"", u"2,5"},
        {Variant::null(), u"", u""},
        {Variant(), u"", u""},
        {true, u"", u"Verdadeiro"},
    });
}

TEST(Format, ObjectsAreATypeMismatch)
{
    try {
        Format(Variant(ObjectRef()), QStringLiteral("0"));
        // Reached only if Format returns instead of raising.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
}
