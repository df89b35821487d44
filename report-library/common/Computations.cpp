/*
 * Pure computations on their arguments: converting rectangles between sides and
 * top/left/height/width, rounding up with an overflow check, looking up a field of a comma list
 * and clamping at zero.
 */
#include "Computations.h"

#include "com/RuntimeError.h"

#include <cmath>

namespace folhara {

namespace com = talvex::com;

void MakeRect(RECT& rect, int32_t top, int32_t left, int32_t height, int32_t width)
{
    rect.left = left;
    rect.top = top;
    // Right and bottom are the sums of the origin and the size: top 10 and height 5 give bottom
    // 15; the sums are not checked.
    rect.right = left + width;
    rect.bottom = top + height;
}

void SplitRect(const RECT& rect, int32_t& top, int32_t& left, int32_t& height, int32_t& width)
{
    top = rect.top;
    left = rect.left;
    height = rect.bottom - rect.top;
    width = rect.right - rect.left;
}

int32_t RoundUp(double value)
{
    const double up = std::ceil(value);
    // Example: 2.1 gives 3 and -2.9 gives -2; NaN, infinity or a ceiling outside int32 raises
    // Overflow.
    if (!std::isfinite(up) || up > 2147483647.0 || up < -2147483648.0) com::raise(com::err::Overflow);
    return static_cast<int32_t>(up);
}

QString GetListField(const QString& list, int16_t n)
{
    qsizetype start = 0;
    int count = 0;
    for (;;) {
        ++count;
        const qsizetype comma = list.indexOf(QLatin1Char(','), start);
        // Example: "a,b,c" with n 2 finds the first comma at 1, moves start to 2, then the comma
        // at 3 gives mid(2, 1), "b"; the last field runs to the end.
        if (count == n) return comma < 0 ? list.mid(start) : list.mid(start, comma - start);
        if (comma < 0) break;
        start = comma + 1;
    }
    // Reached when n is past the last field or below 1, since count never matches.
    return {};
}

// NaN fails the comparison too and gives 0.
double NotNegative(double value) { return value >= 0 ? value : 0; }

}  // namespace folhara
