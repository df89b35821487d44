// Units and value rules every control of the pack shares: twips per pixel cached per instance,
// 16-bit twips arithmetic that fails with the overflow error, enumerated properties held as
// 16-bit integers, and OLE colours held in 32-bit properties.
#pragma once

#include "com/RuntimeError.h"
#include "com/Variant.h"
#include "runtime/Twips.h"

#include <cmath>
#include <cstdint>

namespace talvex::pack {

// Twips per pixel of one axis, rounded to a whole number (15 on a 96-dpi screen).
struct Tpp {
    int16_t x = runtime::TwipsPerPixel;
    int16_t y = runtime::TwipsPerPixel;
};

// The screen's twips per pixel, read once when an instance is created: the runtime's one rule
// (runtime/Twips.h), not the dots per inch the screen reports.
Tpp screenTwipsPerPixel();

// A computed twips value stored in a 16-bit member: outside the range it is the overflow error.
inline int16_t twips16(int64_t value)
{
    if (value < -32768 || value > 32767) com::raise(com::err::Overflow);
    return static_cast<int16_t>(value);
}

// An enumerated or 16-bit property assignment: checked before anything is stored.
inline int16_t integer16(int32_t value) { return twips16(value); }

// Rounding to a whole number, halves to even, as the runtime's conversions do.
inline int64_t roundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// floor((a − b) / 2): the pack's centring of a length b inside a length a.
inline int64_t centre(int64_t a, int64_t b)
{
    const int64_t d = a - b;
    return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

// An OLE colour as a property holds it (a 32-bit integer), and back.
inline uint32_t colourOf(const com::Variant& v) { return static_cast<uint32_t>(v.toLong()); }
inline com::Variant colourValue(uint32_t c) { return com::Variant(static_cast<int32_t>(c)); }

}  // namespace talvex::pack
