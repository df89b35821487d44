// Small computations of the report library: rectangles from and to their sides, numbers rounded
// up or kept from going negative, a field of a comma list. No system call.
#pragma once

#include "win/WinTypes.h"

#include <QString>
#include <cstdint>

namespace folhara {

using talvex::win::RECT;

void MakeRect(RECT& rect, int32_t top, int32_t left, int32_t height, int32_t width);
void SplitRect(const RECT& rect, int32_t& top, int32_t& left, int32_t& height, int32_t& width);

// The smallest whole number not below the value.
int32_t RoundUp(double value);

// The n-th comma-separated field of the list, from 1; "" when there is none.
QString GetListField(const QString& list, int16_t n);
double NotNegative(double value);

}  // namespace folhara
