// The runtime's conversion and number functions. Str and Val are locale-independent ("." as
// decimal mark); the C* conversions and IsNumeric follow the user locale through Variant.
// Integer conversions and Round round half to even; errors carry the runtime's numbers
// (6 overflow, 13 type mismatch, 94 invalid use of Null).
#pragma once

#include "com/Variant.h"

#include <QString>
#include <cstdint>

namespace talvex::runtime {

// Number to text: a leading blank for a number that is not negative, "." as decimal mark, no
// grouping, no "0" before the mark below 1 (" .5", "-12.3"), an exponent past the precision
// of the type: 15 significant digits for a double, 7 for a single, 4 decimals for currency.
QString Str(double value);
QString Str(float value);
QString Str(int32_t value);
QString Str(com::Currency value);
QString Str(const com::Variant& value);  // by the value's type; text is read by the locale first

// Text to number, whatever the locale: blanks, tabs and line feeds are skipped wherever they
// stand; an optional sign, digits, one ".", an exponent with E or D; "&H" and "&O" integers.
// Reading stops at the first other character; no number at all gives 0.
double Val(const QString& text);

QString CStr(const com::Variant& value);
com::Currency CCur(const com::Variant& value);
int32_t CLng(const com::Variant& value);
int16_t CInt(const com::Variant& value);
uint8_t CByte(const com::Variant& value);
float CSng(const com::Variant& value);
double CDbl(const com::Variant& value);
com::Date CDate(const com::Variant& value);
bool CBool(const com::Variant& value);

// True for numbers, Booleans, Empty and text the locale reads as a number; false for Null,
// dates, objects, errors and arrays.
bool IsNumeric(const com::Variant& value);
// True for dates and text that reads as a date (a plain number in text is no date).
bool IsDate(const com::Variant& value);

// Half to even on the exact decimal value, to `digits` decimals (0 or more, else error 5).
double Round(double value, int digits = 0);
com::Currency Round(com::Currency value, int digits = 0);
// Keeps the numeric type of the value (text becomes a double); Null stays Null.
com::Variant Round(const com::Variant& value, int digits = 0);

// Int rounds down, Fix toward zero; both keep the type of the value; Null stays Null.
double Int(double value);
double Fix(double value);
com::Variant Int(const com::Variant& value);
com::Variant Fix(const com::Variant& value);
double Abs(double value);
com::Variant Abs(const com::Variant& value);
int Sgn(double value);
int Sgn(const com::Variant& value);

}  // namespace talvex::runtime
