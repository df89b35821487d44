/*
 * Keeps the bar's Min, Max and Value and a running count. Each request writes members through put,
 * which stores a value before passing it to the bar's port.
 */
#include "ProgressOperations.h"

#include <cmath>

namespace folhara {

void ProgressOperations::put(Member member, double value)
{
    switch (member) {
    case Member::Min: min_ = value; break;
    case Member::Max: max_ = value; break;
    case Member::Value: value_ = value; break;
    }
    if (setBar) setBar(member, value);
}

void ProgressOperations::apply(int32_t operation, int32_t value)
{
    switch (operation) {
    // Start: the count resets, then Min 0, Max value and Value 0 are set in that order.
    case 0:
        count_ = 0;
        put(Member::Min, 0);
        put(Member::Max, value);
        put(Member::Value, 0);
        break;
    case 1:
        count_ += value;
        // Never past the end: the count is held at the maximum.
        if (count_ > max_) count_ = static_cast<int32_t>(std::nearbyint(max_));
        // Example: max 10, count 8, advance 5 gives 13, held at 10.
        put(Member::Value, count_);
        break;
    // Complete sets Value to Max but leaves the count as it was.
    case 2: put(Member::Value, max_); break;
    case 3: put(Member::Max, value); break;
    case 4:
        // Set takes the value as given, with no cap at Max.
        count_ = value;
        put(Member::Value, value);
        break;
    default: break;
    }
}

}  // namespace folhara
