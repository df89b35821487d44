// Plain types of the system-call stand-ins: window and device-context handles, rectangles,
// points and sizes, laid out as the system calls take them.
#pragma once

#include <cstdint>

namespace talvex::win {

using HWND = int32_t;  // 0: no window
using HDC = int32_t;   // 0: no device context
using BOOL = int32_t;

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const RECT&) const = default;
};

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const POINT&) const = default;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const SIZE&) const = default;
};

}  // namespace talvex::win
