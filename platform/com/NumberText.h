// Reading and writing numbers as text, by the runtime's conversion rules:
// a lenient locale-aware reader (the one behind CDbl, CCur and IsNumeric) and the general
// number-to-text form (15 significant digits for doubles, 7 for singles, exponent past that).
#pragma once

#include "Currency.h"
#include "Locale.h"

#include <QString>
#include <optional>

namespace talvex::com {

// A number read from text: its sign, its decimal digits and a power of ten.
struct DecimalNumber {
    bool negative = false;
    QString digits;    // no leading zeros, "" for zero
    int exponent = 0;  // value = digits * 10^exponent

    double toDouble() const;
    std::optional<Currency> toCurrency() const;  // half to even; nullopt when out of range
};

// Locale-aware, lenient: blanks around, grouping marks ignored wherever they stand, one
// decimal mark, a sign in front or behind (or parentheses), an exponent, the currency symbol,
// and "&H"/"&O" integers. nullopt when the text is no number.
std::optional<DecimalNumber> parseLocaleNumber(const QString& text, const Locale& locale = Locale::user());

// Writes a double in the general form: up to `significantDigits` significant digits, no
// trailing zeros, no "0" before the decimal mark below 1 when `leadingZero` is false, an
// exponent ("1E+15", "1E-05") where the plain form would need more digits.
QString generalNumberText(double value, int significantDigits, QChar decimal, bool leadingZero);

}  // namespace talvex::com
