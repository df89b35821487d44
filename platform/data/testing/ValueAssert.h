// EXPECT_VALUE(actual, expected): two Variants of the same type and value (Null equals Null).
#pragma once

#include "com/Variant.h"

#include <gtest/gtest.h>

inline ::testing::AssertionResult sameValueFormat(const char* a, const char* b, const talvex::com::Variant& x,
                                                  const talvex::com::Variant& y)
{
    // The types must match first, so a Long and a Double holding the same number differ. Two
    // Nulls, or two Empties, of that type are equal without calling equals.
    const bool same = x.type() == y.type()
                      && ((x.isNull() && y.isNull()) || (x.isEmpty() && y.isEmpty()) || talvex::com::equals(x, y));
    if (same) return ::testing::AssertionSuccess();
    // Shows the type name, then the word Null or the value's text.
    auto show = [](const talvex::com::Variant& v) {
        return (v.typeName() + QStringLiteral(" ") + (v.isNull() ? QStringLiteral("Null") : v.toString()))
            .toStdString();
    };
    return ::testing::AssertionFailure() << a << " is " << show(x) << ", expected " << b << " = " << show(y);
}

#define EXPECT_VALUE(a, b) EXPECT_PRED_FORMAT2(sameValueFormat, a, b)
