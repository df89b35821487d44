// The runtime's date functions over com::Date. Intervals are the runtime's codes: "yyyy"
// year, "q" quarter, "m" month, "y" and "d" day, "w" weekday, "ww" week, "h" hour, "n" minute,
// "s" second; an unknown code raises 5. Weeks begin on Sunday. Today() and Now() read a clock
// that tests can pin.
#pragma once

#include "com/Date.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace talvex::runtime {

// Months and days out of range carry over (month 13 is January of the next year, day 0 the
// last day of the month before); years 0-29 are 2000-2029, 30-99 are 1930-1999.
com::Date DateSerial(int year, int month, int day);
com::Date TimeSerial(int hour, int minute, int second);

// Adding months keeps the day, or takes the month's last day when it has fewer.
com::Date DateAdd(const QString& interval, int number, const com::Date& date);
// The number of interval boundaries crossed from `from` to `to` (negative when `to` is earlier).
int64_t DateDiff(const QString& interval, const com::Date& from, const com::Date& to);

int Day(const com::Date& date);
int Month(const com::Date& date);
int Year(const com::Date& date);
int Weekday(const com::Date& date, int firstDayOfWeek = 1);  // 1 Sunday .. 7 Saturday
int Hour(const com::Date& date);
int Minute(const com::Date& date);
int Second(const com::Date& date);

// The date without time of day, and the date and time to the second.
com::Date Today();
com::Date Now();

// Replaces the system clock (an empty function restores it).
using Clock = std::function<QDateTime()>;
void setClock(Clock clock);

}  // namespace talvex::runtime
