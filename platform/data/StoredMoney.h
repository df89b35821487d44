// Which amounts a money column keeps exactly. A whole amount is stored as an integer, of any
// size the money type holds; an amount with a fraction is stored as a number of 15 significant
// digits, which keeps its four places exactly only below 100,000,000,000. A save of any other
// amount fails (Overflow) before anything is written; a program that lets its user type such an
// amount tells him so, with the limit, before it saves.
#pragma once

#include "com/Currency.h"

#include <cstdint>

namespace talvex::data {

// From this many whole units on, a stored amount keeps no fraction.
inline constexpr int64_t kExactFractionLimit = 100'000'000'000;

constexpr bool storedExactly(com::Currency amount)
{
    constexpr int64_t limit = kExactFractionLimit * com::Currency::Scale;
    const int64_t raw = amount.raw();
    return raw % com::Currency::Scale == 0 || (raw < limit && raw > -limit);
}

}  // namespace talvex::data
