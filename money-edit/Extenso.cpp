/*
 * Turns an amount held in a variant into Portuguese words as written on a cheque. decimalOf reads
 * the variant as an exact decimal number: whole types and currency by their text, floating types
 * by their shortest round-tripping text, strings by the user's locale. magnitudeOf scales that to
 * whole millionths, and extensoN rounds it to hundredths and splits it into millions, thousands,
 * units and cents. groupWords spells each three-digit group from the three word tables, and
 * nothing is kept between calls.
 */
#include "Extenso.h"

#include "com/NumberText.h"
#include "com/RuntimeError.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kavenum {

using talvex::com::Variant;
using talvex::com::VarType;

namespace {

// Entry 0 of each table is empty: a zero digit adds nothing.
const std::array<QString, 20> kUnits = {QString(),
                                        QStringLiteral("um "),
                                        QStringLiteral("dois "),
                                        QStringLiteral("tres "),
                                        QStringLiteral("quatro "),
                                        QStringLiteral("cinco "),
                                        QStringLiteral("seis "),
                                        QStringLiteral("sete "),
                                        QStringLiteral("oito "),
                                        QStringLiteral("nove "),
                                        QStringLiteral("dez "),
                                        QStringLiteral("onze "),
                                        QStringLiteral("doze "),
                                        QStringLiteral("treze "),
                                        QStringLiteral("quatorze "),
                                        QStringLiteral("quinze "),
                                        QStringLiteral("dezesseis "),
                                        QStringLiteral("dezessete "),
                                        QStringLiteral("dezoito "),
                                        QStringLiteral("dezenove ")};
// Indexed by the tens digit; groupWords takes the teens from kUnits instead, so it reads this
// table only for tens digits 2 to 9.
const std::array<QString, 10> kTens = {QString(),
                                       QStringLiteral("dez "),
                                       QStringLiteral("vinte "),
                                       QStringLiteral("trinta "),
                                       QStringLiteral("quarenta "),
                                       QStringLiteral("cinquenta "),
                                       QStringLiteral("sessenta "),
                                       QStringLiteral("setenta "),
                                       QStringLiteral("oitenta "),
                                       QStringLiteral("noventa ")};
// Indexed by the hundreds digit; an exact 100 is spelled "cem" by groupWords rather than by entry
// 1.
const std::array<QString, 10> kHundreds = {QString(),
                                           QStringLiteral("cento "),
                                           QStringLiteral("duzentos "),
                                           QStringLiteral("trezentos "),
                                           QStringLiteral("quatrocentos "),
                                           QStringLiteral("quinhentos "),
                                           QStringLiteral("seiscentos "),
                                           QStringLiteral("setecentos "),
                                           QStringLiteral("oitocentos "),
                                           QStringLiteral("novecentos ")};

// Compared against millionths by multiplying it by 10000.
constexpr int64_t kMaxHundredths = 99999999999;  // 999999999.99

// The magnitude of an amount in millionths, or nothing when it is far beyond the range.
struct Magnitude {
    bool negative = false;
    bool tooLarge = false;
    // With at most 12 whole digits let through, this stays below 10^18 and fits in int64.
    int64_t millionths = 0;
    bool moreDigits = false;  // non-zero digits below the millionths
};

// The value is digits × 10^exponent, so shifting by exponent + 6 gives millionths: digits "12345"
// with exponent -2 (123.45) has shift 4 and yields 123450000.
Magnitude magnitudeOf(const talvex::com::DecimalNumber& n)
{
    Magnitude m;
    // Empty digits stand for zero, which carries no sign.
    m.negative = n.negative && !n.digits.isEmpty();
    if (n.digits.isEmpty()) return m;
    if (n.digits.size() + n.exponent > 12) {  // a thousand million or more
        m.tooLarge = true;
        return m;
    }
    __int128 value = 0;
    const int shift = n.exponent + 6;
    if (shift >= 0) {
        for (QChar c : n.digits) value = value * 10 + c.digitValue();
        for (int i = 0; i < shift; ++i) value *= 10;
    } else {
        // Digits below the millionths are dropped: "1234567" with exponent -7 has shift -1 and
        // keep 6, giving 123456 with moreDigits set. A keep of zero or less leaves the value 0.
        const qsizetype keep = n.digits.size() + shift;
        for (qsizetype i = 0; i < keep; ++i) value = value * 10 + n.digits[i].digitValue();
        m.moreDigits = true;  // the parser drops trailing zeros, so what is cut is not zero
    }
    m.millionths = static_cast<int64_t>(value);
    return m;
}

// A binary floating-point number by its shortest decimal text that reads back the same, which
// is the value the number formatter rounds.
template <class Float>
talvex::com::DecimalNumber shortestDecimal(Float value, const talvex::com::Locale& invariant)
{
    // Infinity and NaN become 1 × 10^400, which magnitudeOf reports as too large, so extensoN
    // returns Empty.
    if (!std::isfinite(value)) {
        talvex::com::DecimalNumber huge;
        huge.digits = QStringLiteral("1");
        huge.exponent = 400;
        return huge;
    }
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return *talvex::com::parseLocaleNumber(QString::fromLatin1(buffer, end - buffer), invariant);
}

// What the amount argument holds, read as an exact decimal number.
talvex::com::DecimalNumber decimalOf(const Variant& v)
{
    using talvex::com::DecimalNumber;
    using talvex::com::Locale;
    using talvex::com::parseLocaleNumber;
    // English-US without a currency symbol reads the texts built below (plain digits, "."
    // decimals) independent of the user's locale.
    const Locale invariant = [] {
        Locale l = Locale::englishUs();
        l.currencySymbol.clear();
        return l;
    }();
    switch (v.type()) {
    case VarType::Empty: return {};
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    // Whole types, Boolean included, go through their decimal text.
    case VarType::Boolean: return *parseLocaleNumber(QString::number(v.toLong()), invariant);
    case VarType::Currency: return *parseLocaleNumber(v.toCurrency().toInvariantString(), invariant);
    case VarType::Single: return shortestDecimal(v.toSingle(), invariant);
    case VarType::Double: return shortestDecimal(v.toDouble(), invariant);
    case VarType::String:
        // A text that does not read as a number falls through to the type-mismatch error.
        if (auto n = parseLocaleNumber(v.toString())) return *n;
        break;
    default: break;
    }
    talvex::com::raise(talvex::com::err::TypeMismatch);
}

}  // namespace

// Builds the group left to right. 115 gives "cento e quinze ", 230 gives "duzentos e trinta ", 100
// gives "cem ", and 0 gives an empty string.
QString groupWords(int n)
{
    QString s;
    const int first = n / 100;
    const int middle = (n / 10) % 10;
    const int last = n % 10;
    int places = n >= 100 ? 3 : n >= 10 ? 2 : 1;
    if (places == 3) {
        if (n % 100 == 0) return first == 1 ? QStringLiteral("cem ") : kHundreds[first];
        s += kHundreds[first] + QStringLiteral("e ");
        places = 2;
    }
    if (places == 2) {
        // Covers 0 to 19 in one word, so tens digit 1 never reaches kTens.
        if (n % 100 < 20) return s + kUnits[n % 100];
        s += kTens[middle];
        if (last == 0) return s;
        s += QStringLiteral("e ");
    }
    return s + kUnits[last];
}

// Returns Empty for Null; other contents that decimalOf cannot read raise the type-mismatch error.
Variant extensoN(const Variant& nValor, const CurrencyWords& words)
{
    if (nValor.isNull()) return {};
    const Magnitude m = magnitudeOf(decimalOf(nValor));
    // The bound is tested before rounding, so 999999999.995 (999999999995000 millionths) is
    // refused, as is 999999999.99 followed by any further non-zero digit.
    if (m.tooLarge || m.millionths > kMaxHundredths * 10000 || (m.millionths == kMaxHundredths * 10000 && m.moreDigits))
        return {};
    // Two decimals, half away from zero on the exact decimal value, as the number formatter
    // writes them with "0000000000.00". Everything below, the sign word included, follows
    // this spelled amount.
    const int64_t hundredths = (m.millionths + 5000) / 10000;
    // Anything below half a hundredth rounds to 0 here: 0.004999 is 4999 millionths, and (4999 +
    // 5000) / 10000 = 0.
    if (hundredths == 0) return {};

    // For 1234567.89, hundredths is 123456789, giving whole 1234567, millions 1, thousands 234,
    // units 567 and cents 89.
    const int64_t whole = hundredths / 100;
    const int millions = static_cast<int>(whole / 1000000);
    const int thousands = static_cast<int>((whole / 1000) % 1000);
    const int units = static_cast<int>(whole % 1000);
    const int cents = static_cast<int>(hundredths % 100);

    QString text;
    // Only cents: 0.05 reads "cinco centavos ".
    if (whole == 0) {
        text = groupWords(cents) + (cents == 1 ? words.decimaisSing : words.decimaisPlur) + u' ';
    } else {
        if (millions != 0)
            text += groupWords(millions) + (millions > 1 ? QStringLiteral("milhões ") : QStringLiteral("milhão "));
        // Exact millions take "de" before the currency word: 2000000 reads "dois milhões de reais
        // ", since groupWords(0) adds nothing.
        if (thousands == 0 && units == 0) text += QStringLiteral("de ");
        else if (thousands != 0) text += groupWords(thousands) + QStringLiteral("mil ");
        // The singular word is used only when the whole part is exactly 1; 1000 reads "um mil
        // reais ".
        text += groupWords(units) + (whole == 1 ? words.inteiroSing : words.inteiroPlur) + u' ';
        if (cents != 0)
            text += QStringLiteral("e ") + groupWords(cents) + (cents == 1 ? words.decimaisSing : words.decimaisPlur)
                    + u' ';
    }
    // The singular sign word goes with exactly 1.00 and 0.01, the two amounts spelled with a
    // singular currency word and no other word.
    if (m.negative)
        text += (hundredths == 100 || hundredths == 1) ? QStringLiteral("negativo") : QStringLiteral("negativos");
    return Variant(text);
}

}  // namespace kavenum
