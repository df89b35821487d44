// ProgressOperations: the progress requests the preview and the print-progress window both
// take from the run (0 start, 1 advance, 2 complete, 3 new maximum, 4 set), turned into their
// progress bar's Min, Max and Value, each set through a port in the order the request sets
// them, as the windows drive their Odometro.
#pragma once

#include <cstdint>
#include <functional>

namespace folhara {

class ProgressOperations {
public:
    enum class Member { Min, Max, Value };

    // The bar; without one the values are only kept.
    std::function<void(Member member, double value)> setBar;

    // An unknown operation does nothing.
    void apply(int32_t operation, int32_t value);

    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }

private:
    void put(Member member, double value);

    double min_ = 0, max_ = 100, value_ = 0;
    int32_t count_ = 0;  // the running count of the advances
};

}  // namespace folhara
