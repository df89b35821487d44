// Exact decimal forms of numbers for formatting and rounding: a double is taken by its
// shortest round-trip decimal text (what the user sees), never by its binary expansion, so
// 2.665 rounds to 2.67 the way it reads. Internal to the runtime library.
#pragma once

#include "com/NumberText.h"
#include "com/Variant.h"

#include <cstdint>

namespace talvex::runtime::detail {

using com::DecimalNumber;

DecimalNumber decimalOf(double value);
DecimalNumber decimalOf(float value);
DecimalNumber decimalOf(com::Currency value);
DecimalNumber decimalOfInteger(int64_t value);
// A numeric, Boolean, Empty or Date variant (a date by its serial); text read by the locale.
// Raises 13 for what holds no number, 94 for Null.
DecimalNumber decimalOf(const com::Variant& value);

enum class Rounding { HalfAwayFromZero, HalfToEven };

// A number rounded to a fixed count of decimals: the whole digits without leading zeros
// ("" when the whole part is 0) and exactly `decimals` fraction digits.
struct FixedDigits {
    bool negative = false;
    QString whole;
    QString fraction;
    bool isZero() const;
};
FixedDigits roundToFixed(const DecimalNumber& number, int decimals, Rounding rounding);

// The number back as invariant text ("-12.5"), for reading into a double.
QByteArray invariantText(const FixedDigits& fixed);

}  // namespace talvex::runtime::detail
