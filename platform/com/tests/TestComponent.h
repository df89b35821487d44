// A counter object used by the component-model tests: a property, a method with a
// by-reference argument, and an event with one by-reference and one by-value argument.
#pragma once

#include "com/Events.h"
#include "com/Object.h"

namespace testcomponent {

using namespace talvex::com;

inline constexpr DispId kCount = 0x68030001;
inline constexpr DispId kDouble = 0x60030002;  // Double(ByRef n): n = n * 2, returns old n
inline constexpr DispId kFire = 0x60030003;    // Fire(): raises Ping
inline constexpr DispId kPing = 1;             // event Ping(ByRef KeyAscii, ByVal Shift)

const TypeInfo& counterInterface();
const TypeInfo& counterEvents();
const ClassInfo& counterClass();

class Counter : public Object {
public:
    int32_t count = 0;
    int32_t keySeenAfterPing = -1;
    int32_t shiftSeenAfterPing = -1;
    EventSource events{&counterEvents()};

    const TypeInfo& typeInfo() const override { return counterInterface(); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;
};

}  // namespace testcomponent
