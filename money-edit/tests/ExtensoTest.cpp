// The amount in words: every documented amount, a few more groups, the currency words, the
// sign word and what the argument may hold.
#include "Extenso.h"

#include "com/RuntimeError.h"

#include "Printers.h"

#include <gtest/gtest.h>

using namespace talvex::com;
using kavenum::CurrencyWords;
using kavenum::extensoN;

namespace {

// One row of the table: the argument passed to extensoN and the exact text expected, trailing
// blank included.
struct Case {
    Variant amount;
    const char16_t* expected;  // nullptr: Empty
};

// Gives Empty a visible marker in failure messages, so it cannot be mistaken for a String result.
QString shown(const Variant& v) { return v.isEmpty() ? QStringLiteral("<Empty>") : v.toString(); }

}  // namespace

TEST(ExtensoN, SpellsEveryAmountOfTheTable)
{
    // Positive amounts end with a blank after the currency word. Negative amounts end with the
    // sign word and no blank. Zero, magnitudes of 1000000000 and above, anything beyond
    // 999999999.99 before rounding, and Null or Empty all give Empty. Currency::fromRaw counts
    // ten-thousandths, so 12345 is 1.2345.
    const Case cases[] = {
        {1.0, u"um real "},
        {1.01, u"um real e um centavo "},
        {0.01, u"um centavo "},
        {0.5, u"cinquenta centavos "},
        {2.0, u"dois reais "},
        {15.0, u"quinze reais "},
        {21.0, u"vinte e um reais "},
        {100.0, u"cem reais "},
        {101.0, u"cento e um reais "},
        {120.0, u"cento e vinte reais "},
        {125.0, u"cento e vinte e cinco reais "},
        {1000.0, u"um mil reais "},
        {1001.0, u"um mil um reais "},
        {1100.0, u"um mil cem reais "},
        {100100.0, u"cem mil cem reais "},
        {1000000.0, u"um milhão de reais "},
        {1000000.01, u"um milhão de reais e um centavo "},
        {1000001.0, u"um milhão um reais "},
        {1001000.0, u"um milhão um mil reais "},
        {2000000.5, u"dois milhões de reais e cinquenta centavos "},
        {999999999.99, u"novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa "
                       u"e nove reais e noventa e nove centavos "},
        {1000000000.0, nullptr},
        {0.0, nullptr},
        {Variant::null(), nullptr},
        {-1.0, u"um real negativo"},
        {-0.01, u"um centavo negativo"},
        {-2.5, u"dois reais e cinquenta centavos negativos"},
        {-1000000000.0, nullptr},
        // More groups and joins.
        {11.0, u"onze reais "},
        {19.0, u"dezenove reais "},
        {110.0, u"cento e dez reais "},
        {999.0, u"novecentos e noventa e nove reais "},
        {1010.0, u"um mil dez reais "},
        {10000.0, u"dez mil reais "},
        {123456.78, u"cento e vinte e tres mil quatrocentos e cinquenta e seis reais e setenta e oito centavos "},
        {0.99, u"noventa e nove centavos "},
        {1.1, u"um real e dez centavos "},
        {14.0, u"quatorze reais "},
        {Variant(), nullptr},
        // Other argument types: whole numbers, exact currency, text in the user's locale.
        {Variant::integer(3), u"tres reais "},
        {Variant(int32_t(40000)), u"quarenta mil reais "},
        {Currency::fromRaw(12345), u"um real e vinte e tres centavos "},  // 1.2345
        {Currency::fromRaw(50), u"um centavo "},                          // 0.005 rounds up
        {Currency::fromRaw(49), nullptr},                                 // below half a hundredth
        {Variant(u"1.234,56"), u"um mil duzentos e trinta e quatro reais e cinquenta e seis centavos "},
        // The sign word and the singular follow the two decimals spelled.
        {-0.999, u"um real negativo"},
        {0.999, u"um real "},
        {-0.009, u"um centavo negativo"},
        {999999999.994, nullptr},  // beyond 999999999.99 before any rounding
    };
    // EXPECT records a failure and goes on, so every row is checked. Only a result that is not a
    // String stops the test, through ASSERT.
    for (const Case& c : cases) {
        const Variant result = extensoN(c.amount);
        // Null gets its own label, since shown marks only Empty.
        const QString amount = c.amount.isNull() ? QStringLiteral("Null") : shown(c.amount);
        if (!c.expected) {
            EXPECT_TRUE(result.isEmpty()) << amount.toStdString() << " gave «" << shown(result).toStdString() << "»";
        } else {
            ASSERT_EQ(result.type(), VarType::String) << amount.toStdString();
            EXPECT_EQ(result.toString(), QString::fromUtf16(c.expected)) << amount.toStdString();
        }
    }
}

// Only the words given are replaced. With the cents words still at their defaults, 2.0 takes the
// plural whole word and 1.0 the singular. The "de" after milhão comes before a custom plural too.
TEST(ExtensoN, UsesTheGivenCurrencyWordsUnchanged)
{
    CurrencyWords dollars;
    dollars.inteiroSing = QStringLiteral("dólar");
    dollars.inteiroPlur = QStringLiteral("dólares");
    EXPECT_EQ(extensoN(2.0, dollars).toString(), QStringLiteral("dois dólares "));
    EXPECT_EQ(extensoN(1.0, dollars).toString(), QStringLiteral("um dólar "));
    EXPECT_EQ(extensoN(1000000.0, dollars).toString(), QStringLiteral("um milhão de dólares "));
    dollars.decimaisSing = QStringLiteral("cent");
    dollars.decimaisPlur = QStringLiteral("cents");
    EXPECT_EQ(extensoN(1.01, dollars).toString(), QStringLiteral("um dólar e um cent "));
    // The sign word agrees with the count spelled: 25 cents give "negativos", while one real or
    // one centavo alone give "negativo".
    EXPECT_EQ(extensoN(-0.25, dollars).toString(), QStringLiteral("vinte e cinco cents negativos"));
}

TEST(ExtensoN, RefusesWhatIsNoNumberWithTypeMismatch)
{
    // Text with no number, the empty text, a date and an error value must each raise TypeMismatch.
    // A call that returns without throwing is reported by ADD_FAILURE, and the loop goes on.
    for (const Variant& v : {Variant(u"abc"), Variant(u""), Variant(Date::fromSerial(1.0)), Variant(ErrorValue{5})}) {
        try {
            extensoN(v);
            ADD_FAILURE() << "no error for " << v.typeName().toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::TypeMismatch);
        }
    }
}

// groupWords spells one group. Zero gives an empty text, hundreds join what follows with "e", and
// each result ends in a blank so that groups can be put side by side.
TEST(ExtensoN, GroupWordsCoverEveryShapeOfAGroup)
{
    EXPECT_EQ(kavenum::groupWords(0), QString());
    EXPECT_EQ(kavenum::groupWords(7), QStringLiteral("sete "));
    EXPECT_EQ(kavenum::groupWords(30), QStringLiteral("trinta "));
    EXPECT_EQ(kavenum::groupWords(200), QStringLiteral("duzentos "));
    EXPECT_EQ(kavenum::groupWords(305), QStringLiteral("trezentos e cinco "));
    EXPECT_EQ(kavenum::groupWords(416), QStringLiteral("quatrocentos e dezesseis "));
    EXPECT_EQ(kavenum::groupWords(590), QStringLiteral("quinhentos e noventa "));
    EXPECT_EQ(kavenum::groupWords(678), QStringLiteral("seiscentos e setenta e oito "));
}
