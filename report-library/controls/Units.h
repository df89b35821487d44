// Report units: every length of a report is kept in the report control's unit (`Escala`, one
// of the seven `TScala` scale modes) and converted through twips. A conversion multiplies by
// the ratio of the two units' twips and rounds the result to single precision, as the
// runtime's ScaleX and ScaleY hand it back, also where the value is then kept as a double.
#pragma once

#include <cstdint>

namespace folhara::units {

enum class Axis { X, Y };  // X: widths and left positions; Y: heights and top positions

// One of the seven report units (1 twips ... 7 centimetres).
bool isReportUnit(int32_t scale);

// Twips in one unit of `scale` on that axis; pixels are the screen's. Invalid-call error for a
// scale that is not a report unit.
double twipsPer(int16_t scale, Axis axis);

// `value` in unit `from` expressed in unit `to`, rounded to single precision.
float convert(double value, int16_t from, int16_t to, Axis axis);

// Shorthands for the run and the printer, which work in twips.
inline float toTwips(double value, int16_t from, Axis axis) { return convert(value, from, 1, axis); }
inline float fromTwips(double twips, int16_t to, Axis axis) { return convert(twips, 1, to, axis); }

}  // namespace folhara::units
