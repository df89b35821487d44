// The renderer's maps from a host control's styles to what the page store keeps.
#pragma once

#include <cstdint>

namespace folhara {

// A control's BorderStyle to the pen style the page store keeps: 0 transparent -> 5 null pen,
// 1 solid -> 0, 2 dash -> 1, 3 dot -> 2, 4 dash-dot -> 3, 5 dash-dot-dot -> 4, 6 and above
// (inside solid) -> 6 inside frame.
int16_t EstiloCaneta(int16_t borderStyle);

// The system colour of window text becomes black; every other colour stays as it is.
int32_t CorEfetiva(int32_t color);

}  // namespace folhara
