#include "Currency.h"

#include "RuntimeError.h"

#include <charconv>
#include <string_view>

#include <cmath>
#include <limits>

namespace talvex::com {

namespace {
Currency checked(__int128 value)
{
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min())
        raise(err::Overflow);
    return Currency::fromRaw(static_cast<int64_t>(value));
}

// Divides rounding half to even (divisor > 0).
__int128 divideHalfEven(__int128 value, __int128 divisor)
{
    __int128 q = value / divisor;
    __int128 r = value % divisor;
    if (r < 0) {
        r += divisor;
        q -= 1;
    }
    const __int128 twice = r * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0))) q += 1;
    return q;
}
}  // namespace

Currency Currency::fromUnits(int64_t units) { return checked(static_cast<__int128>(units) * Scale); }

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 922337203685477.5808) raise(err::Overflow);
    // Most values already are whole ten-thousandths (a font's 8.25 points, an amount read back):
    // when the ten-thousandths nearest the value give the value again, they are the answer the
    // decimal text below would give. Below a thousand million a double tells ten-thousandths
    // apart by far more than the rounding could move them.
    if (std::fabs(value) < 1e9) {
        const double tenThousandths = std::nearbyint(value * 10000.0);
        if (tenThousandths / 10000.0 == value) return fromRaw(static_cast<int64_t>(tenThousandths));
    }
    // Round the shortest decimal text that reads back as this double, so 0.00015 rounds
    // as the decimal number it was written as, not as its binary neighbour below.
    char buffer[64];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    // "-d.ddde+xx": the digits without the point, and the power of ten of the last one.
    const std::string_view text(buffer, size_t(end - buffer));
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    QString digits;
    int exponent = 0;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] == '.') exponent = -int(e - i - 1);
        else digits += QLatin1Char(text[i]);
    }
    const char* power = buffer + e + 1;
    if (*power == '+') ++power;
    int tens = 0;
    std::from_chars(power, end, tens);
    const auto c = fromDecimal(negative, digits, exponent + tens);
    if (!c) raise(err::Overflow);
    return *c;
}

std::optional<Currency> Currency::fromDecimal(bool negative, QStringView digits, int exponent)
{
    // value in ten-thousandths = digits * 10^(exponent + 4), rounded half to even.
    const auto count = int(digits.size());
    const int shift = exponent + 4;
    if (digits.isEmpty()) return Currency();
    if (count + shift > 20) return std::nullopt;
    __int128 value = 0;
    if (shift >= 0) {
        for (QChar c : digits) value = value * 10 + c.digitValue();
        for (int i = 0; i < shift; ++i) value *= 10;
    } else {
        const int keep = count + shift;  // digits before the rounding point
        for (int i = 0; i < keep; ++i) value = value * 10 + digits[i].digitValue();
        if (keep >= 0 && keep < count) {
            const int first = digits[keep].digitValue();
            bool restNonZero = false;
            for (int i = keep + 1; i < count; ++i) restNonZero |= digits[i] != u'0';
            if (first > 5 || (first == 5 && (restNonZero || (value % 2) != 0))) value += 1;
        }
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min()) return std::nullopt;
    return fromRaw(static_cast<int64_t>(value));
}

bool Currency::tryParseInvariant(const QString& text, Currency& out)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        whole = whole * 10 + t[i].digitValue();
        if (whole > static_cast<__int128>(1) << 100) return false;
        ++i;
        ++digits;
    }
    __int128 fraction = 0;  // in units of 10^-fractionDigits
    int fractionDigits = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            if (fractionDigits < 30) {
                fraction = fraction * 10 + t[i].digitValue();
                ++fractionDigits;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != t.size()) return false;
    __int128 scaled = whole * Scale;
    if (fractionDigits <= 4) {
        __int128 f = fraction;
        for (int k = fractionDigits; k < 4; ++k) f *= 10;
        scaled += f;
    } else {
        __int128 divisor = 1;
        for (int k = 4; k < fractionDigits; ++k) divisor *= 10;
        scaled += divideHalfEven(fraction, divisor);
    }
    if (negative) scaled = -scaled;
    if (scaled > std::numeric_limits<int64_t>::max() || scaled < std::numeric_limits<int64_t>::min()) return false;
    out = fromRaw(static_cast<int64_t>(scaled));
    return true;
}

QString Currency::toInvariantString() const
{
    const bool negative = raw_ < 0;
    const unsigned __int128 magnitude = negative ? -static_cast<__int128>(raw_) : raw_;
    const auto units = static_cast<uint64_t>(magnitude / Scale);
    auto fraction = static_cast<uint32_t>(magnitude % Scale);
    QString s = negative ? QStringLiteral("-") : QString();
    s += QString::number(units);
    if (fraction != 0) {
        QString f = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return s;
}

Currency Currency::operator-() const { return checked(-static_cast<__int128>(raw_)); }
Currency Currency::operator+(Currency o) const { return checked(static_cast<__int128>(raw_) + o.raw_); }
Currency Currency::operator-(Currency o) const { return checked(static_cast<__int128>(raw_) - o.raw_); }
Currency Currency::operator*(int64_t f) const { return checked(static_cast<__int128>(raw_) * f); }
Currency Currency::operator*(Currency o) const
{
    return checked(divideHalfEven(static_cast<__int128>(raw_) * o.raw_, Scale));
}

}  // namespace talvex::com
