// Currency: the runtime's fixed-point money type, a signed 64-bit count of
// ten-thousandths. Arithmetic is exact; conversions from floating point round half to even.
#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace talvex::com {

class Currency {
public:
    static constexpr int64_t Scale = 10000;  // ten-thousandths per unit

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    static Currency fromUnits(int64_t units);  // overflow error 6 when out of range
    static Currency fromDouble(double value);  // half to even; overflow error 6
    // Reads an invariant decimal text ("-1234.5678"); more than four decimals round half to even.
    // Returns false when the text is not such a number or is out of range.
    static bool tryParseInvariant(const QString& text, Currency& out);
    // The number `digits` * 10^`exponent` (decimal digits only, "" for zero), rounded half to
    // even to four decimals; nullopt when out of range.
    static std::optional<Currency> fromDecimal(bool negative, QStringView digits, int exponent);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Invariant text without trailing zeros: 1234.5 gives "1234.5", -0.25 gives "-0.25".
    QString toInvariantString() const;

    Currency operator-() const;
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator*(Currency other) const;  // rounded half to even to four decimals
    Currency operator*(int64_t factor) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency&) const = default;

    static constexpr Currency max() { return fromRaw(INT64_MAX); }
    static constexpr Currency min() { return fromRaw(INT64_MIN); }

private:
    int64_t raw_ = 0;
};

}  // namespace talvex::com
