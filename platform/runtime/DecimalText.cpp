/*
 * Builds DecimalNumber values by reading the text std::to_chars writes, from doubles, floats,
 * integers, currency and variants. Each value is a sign, a string of significant digits and a
 * power-of-ten exponent. roundToFixed rounds such a number to a fixed count of decimals by working
 * on the digit string. It yields FixedDigits, which invariantText turns into text that strtod
 * reads back. Zero is the empty digit string with exponent 0 and is never negative.
 */
#include "DecimalText.h"

#include "com/RuntimeError.h"

#include <charconv>
#include <cmath>

namespace talvex::runtime::detail {

namespace {

// Reads what std::to_chars writes: [-]digits[.digits][e[+-]digits].
DecimalNumber fromChars(const char* first, const char* last)
{
    DecimalNumber n;
    const char* p = first;
    if (p < last && *p == '-') {
        n.negative = true;
        ++p;
    }
    QString digits;
    int exponent = 0;
    bool afterPoint = false;
    for (; p < last && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        digits += QLatin1Char(*p);
        // Each digit after the point lowers the exponent: "12.5e3" gives digits 125 and exponent
        // -1 + 3 = 2, that is 12500.
        if (afterPoint) --exponent;
    }
    if (p < last && *p == 'e') {
        int e = 0;
        // A '+' after the e is skipped; a '-' is read by from_chars itself.
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, e);
        exponent += e;
    }
    int start = 0;
    while (start < digits.size() && digits[start] == u'0') ++start;
    digits = digits.mid(start);
    // Leading zeros are dropped and trailing zeros move into the exponent, so "1500" becomes
    // digits 15 with exponent 2.
    while (digits.endsWith(u'0')) {
        digits.chop(1);
        ++exponent;
    }
    n.digits = digits;
    n.exponent = digits.isEmpty() ? 0 : exponent;
    // Negative zero loses its sign here.
    if (digits.isEmpty()) n.negative = false;
    return n;
}

template <typename T>
DecimalNumber shortest(T value)
{
    if (!std::isfinite(value)) com::raise(com::err::Overflow);
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back to the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromChars(buffer, result.ptr);
}

}  // namespace

DecimalNumber decimalOf(double value) { return shortest(value); }
DecimalNumber decimalOf(float value) { return shortest(value); }

DecimalNumber decimalOfInteger(int64_t value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromChars(buffer, result.ptr);
}

DecimalNumber decimalOf(com::Currency value)
{
    DecimalNumber n = decimalOfInteger(value.raw());
    // The raw amount carries four implied decimals: raw 12345 becomes digits 12345 with exponent
    // -4, that is 1.2345.
    if (!n.digits.isEmpty()) n.exponent -= 4;
    return n;
}

DecimalNumber decimalOf(const com::Variant& value)
{
    using com::VarType;
    switch (value.type()) {
    case VarType::Empty: return {};
    case VarType::Null: com::raise(com::err::InvalidUseOfNull);
    // True counts as -1.
    case VarType::Boolean: return decimalOfInteger(value.toBool() ? -1 : 0);
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: return decimalOfInteger(value.toLong());
    case VarType::Single: return decimalOf(value.toSingle());
    case VarType::Double: return decimalOf(value.toDouble());
    case VarType::Currency: return decimalOf(value.toCurrency());
    case VarType::Date: return decimalOf(value.toDate().serial());
    case VarType::String: {
        if (auto n = com::parseLocaleNumber(value.toString())) return *n;
        return decimalOf(value.toDouble());  // True/False texts, else the type mismatch
    }
    // Any other type raises error 13.
    default: com::raise(com::err::TypeMismatch);
    }
}

bool FixedDigits::isZero() const
{
    for (QChar c : whole)
        if (c != u'0') return false;
    for (QChar c : fraction)
        if (c != u'0') return false;
    return true;
}

FixedDigits roundToFixed(const DecimalNumber& number, int decimals, Rounding rounding)
{
    // All digits of value * 10^decimals, then drop what lies right of the units.
    FixedDigits out;
    out.negative = number.negative;
    QString scaled;  // the rounded integer value * 10^decimals, as digits
    const QString& d = number.digits;
    // shift says where the units digit falls. For 1.2345 (digits 12345, exponent -4) with 2
    // decimals, shift is -2, so 123 is kept and the dropped 4 leaves it at 1.23.
    const int shift = number.exponent + decimals;
    if (d.isEmpty()) {
        scaled.clear();
    } else if (shift >= 0) {
        // shift >= 0 means no digit lies right of the units, so zeros are appended and no rounding
        // happens.
        scaled = d + QString(shift, u'0');
    } else {
        const int keep = static_cast<int>(d.size()) + shift;
        // When keep < 0, every digit lies below the first dropped position, so the result rounds
        // to zero.
        if (keep >= 0) {
            scaled = d.left(keep);
            const int first = keep < d.size() ? d[keep].digitValue() : 0;
            bool restNonZero = false;
            for (int i = keep + 1; i < d.size(); ++i) restNonZero |= d[i] != u'0';
            bool up = first > 5 || (first == 5 && restNonZero);
            // For an exact half, away from zero always rounds up. Half to even rounds up only when
            // the last kept digit is odd, with an empty kept part counting as 0. So 0.5 to 0
            // decimals gives 0, and 1.5 gives 2.
            if (first == 5 && !restNonZero) {
                const int last = scaled.isEmpty() ? 0 : scaled.back().digitValue();
                up = rounding == Rounding::HalfAwayFromZero || (last % 2) != 0;
            }
            if (up) {
                int i = static_cast<int>(scaled.size()) - 1;
                // Carries through nines: 199 becomes 200, and 99 becomes 100 by the prepended 1.
                while (i >= 0 && scaled[i] == u'9') {
                    scaled[i] = u'0';
                    --i;
                }
                if (i < 0) scaled.prepend(u'1');
                else scaled[i] = QChar(scaled[i].unicode() + 1);
            }
        }
    }
    // Pads so the whole part has at least one digit and the fraction has exactly `decimals`
    // digits. Scaled 5 with 2 decimals becomes 005, so whole 0 and fraction 05.
    if (scaled.size() < decimals + 1) scaled = QString(decimals + 1 - scaled.size(), u'0') + scaled;
    out.whole = scaled.left(scaled.size() - decimals);
    out.fraction = scaled.right(decimals);
    int start = 0;
    while (start < out.whole.size() && out.whole[start] == u'0') ++start;
    out.whole = out.whole.mid(start);
    return out;
}

QByteArray invariantText(const FixedDigits& fixed)
{
    QByteArray text = fixed.negative ? "-" : "";
    // An empty whole part is written as 0.
    text += fixed.whole.isEmpty() ? QByteArray("0") : fixed.whole.toLatin1();
    if (!fixed.fraction.isEmpty()) text += '.' + fixed.fraction.toLatin1();
    return text;
}

}  // namespace talvex::runtime::detail
