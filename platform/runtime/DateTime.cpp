/*
 * Implements the date functions by taking each com::Date apart into a QDate and a QTime.
 * Arithmetic in whole seconds converts to seconds from 1899-12-30 with secondsOf and back with
 * fromSeconds. Every date built passes through checked, which raises error 5 outside the years 100
 * to 9999. DateAdd and DateDiff first map their interval code through intervalOf. Today and Now
 * read the replaceable clock kept in a function-local static and drop the milliseconds.
 */
#include "DateTime.h"

#include "com/RuntimeError.h"

#include <cmath>

namespace talvex::runtime {

using namespace talvex::com;

namespace {

Clock& clock()
{
    static Clock c;
    return c;
}

QDateTime currentDateTime()
{
    // An empty clock means the system time; milliseconds are cut off in both cases.
    const QDateTime now = clock() ? clock()() : QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

enum class Interval { Year, Quarter, Month, Day, Weekday, Week, Hour, Minute, Second };

Interval intervalOf(const QString& code)
{
    const QString c = code.toLower();
    if (c == u"yyyy") return Interval::Year;
    if (c == u"q") return Interval::Quarter;
    if (c == u"m") return Interval::Month;
    // "y" is handled as a day, exactly like "d".
    if (c == u"y" || c == u"d") return Interval::Day;
    if (c == u"w") return Interval::Weekday;
    if (c == u"ww") return Interval::Week;
    if (c == u"h") return Interval::Hour;
    if (c == u"n") return Interval::Minute;
    if (c == u"s") return Interval::Second;
    raise(err::InvalidCall);
}

Date checked(const QDate& date, const QTime& time)
{
    // An invalid QDate also raises error 5.
    if (!date.isValid() || date.year() < 100 || date.year() > 9999) raise(err::InvalidCall);
    return Date::fromDate(date, time);
}

// Whole seconds since the epoch, date and time of day taken apart as the type stores them.
int64_t secondsOf(const Date& d)
{
    return QDate(1899, 12, 30).daysTo(d.date()) * 86400 + d.time().msecsSinceStartOfDay() / 1000;
}

Date fromSeconds(int64_t seconds)
{
    // Division truncates toward zero, so a negative remainder borrows a day: -1 second gives day
    // -1 and 86399 seconds, that is 1899-12-29 23:59:59.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    return checked(QDate(1899, 12, 30).addDays(days), QTime(0, 0).addSecs(static_cast<int>(rest)));
}

int64_t floorDiv(int64_t a, int64_t b)
{
    // Rounds toward minus infinity: floorDiv(-1, 12) is -1, where plain division gives 0.
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

Date DateSerial(int year, int month, int day)
{
    // Only years 0 to 99 are shifted: 29 becomes 2029 and 30 becomes 1930.
    if (year >= 0 && year < 30) year += 2000;
    else if (year >= 30 && year < 100) year += 1900;
    // Carry the months into the year, then the days from the first of that month.
    int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
    // floorDiv keeps month 0 and below correct: DateSerial(2024, 0, 1) gives months = 2024*12 - 1,
    // so year 2023 and month 12.
    const int y = static_cast<int>(floorDiv(months, 12));
    const int m = static_cast<int>(months - static_cast<int64_t>(y) * 12) + 1;
    if (y < 100 || y > 9999) raise(err::InvalidCall);
    // Days count from the first of the month, so day 0 is the last day of the month before and day
    // 32 spills into the next month.
    return checked(QDate(y, m, 1).addDays(day - 1), QTime(0, 0));
}

Date TimeSerial(int hour, int minute, int second)
{
    const int64_t total = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    // A time inside one day is a serial between 0 and 1. Anything else goes through fromSeconds
    // and carries into the date, so TimeSerial(25, 0, 0) is 1899-12-31 01:00:00.
    if (total >= 0 && total < 86400) return Date::fromSerial(total / 86400.0);
    return fromSeconds(total);
}

Date DateAdd(const QString& interval, int number, const Date& date)
{
    const QDate d = date.date();
    const QTime t = date.time();
    switch (intervalOf(interval)) {
    case Interval::Year: return checked(d.addYears(number), t);
    case Interval::Quarter: return checked(d.addMonths(number * 3), t);
    case Interval::Month: return checked(d.addMonths(number), t);
    case Interval::Day:
    // "w" adds plain days here, not working days.
    case Interval::Weekday: return checked(d.addDays(number), t);
    // Multiplied in 64 bits, so large week counts do not overflow an int.
    case Interval::Week: return checked(d.addDays(static_cast<int64_t>(number) * 7), t);
    // Hours, minutes and seconds are added in whole seconds, so they carry across midnight and
    // month ends.
    case Interval::Hour: return fromSeconds(secondsOf(date) + static_cast<int64_t>(number) * 3600);
    case Interval::Minute: return fromSeconds(secondsOf(date) + static_cast<int64_t>(number) * 60);
    case Interval::Second: return fromSeconds(secondsOf(date) + number);
    }
    return date;
}

int64_t DateDiff(const QString& interval, const Date& from, const Date& to)
{
    const QDate a = from.date();
    const QDate b = to.date();
    switch (intervalOf(interval)) {
    // Only calendar fields are compared: December 31 to January 1 counts as one year.
    case Interval::Year: return b.year() - a.year();
    case Interval::Quarter: return (b.year() - a.year()) * 4 + (b.month() - 1) / 3 - (a.month() - 1) / 3;
    case Interval::Month: return (b.year() - a.year()) * 12 + b.month() - a.month();
    case Interval::Day: return a.daysTo(b);
    // "w" counts whole seven-day spans, truncated toward zero.
    case Interval::Weekday: return a.daysTo(b) / 7;
    case Interval::Week: {
        // Sundays crossed: count weeks between the Sundays that start each date's week.
        const QDate sundayA = a.addDays(-(a.dayOfWeek() % 7));
        const QDate sundayB = b.addDays(-(b.dayOfWeek() % 7));
        return sundayA.daysTo(sundayB) / 7;
    }
    // floorDiv counts boundaries rather than elapsed time: 10:59:59 to 11:00:00 is one hour.
    case Interval::Hour: return floorDiv(secondsOf(to), 3600) - floorDiv(secondsOf(from), 3600);
    case Interval::Minute: return floorDiv(secondsOf(to), 60) - floorDiv(secondsOf(from), 60);
    case Interval::Second: return secondsOf(to) - secondsOf(from);
    }
    return 0;
}

int Day(const Date& date) { return date.date().day(); }
int Month(const Date& date) { return date.date().month(); }
int Year(const Date& date) { return date.date().year(); }

int Weekday(const Date& date, int firstDayOfWeek)
{
    if (firstDayOfWeek == 0) firstDayOfWeek = 1;  // the system's first day: Sunday here
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) raise(err::InvalidCall);
    // With Qt's Monday 1 to Sunday 7, % 7 + 1 gives Sunday 1 to Saturday 7. The next line shifts
    // by firstDayOfWeek, so with 2 a Monday (2) gives 1.
    const int sundayBased = date.date().dayOfWeek() % 7 + 1;  // Sunday 1
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

int Hour(const Date& date) { return date.time().hour(); }
int Minute(const Date& date) { return date.time().minute(); }
int Second(const Date& date) { return date.time().second(); }

Date Today() { return Date::fromDate(currentDateTime().date()); }
Date Now() { return Date::fromDateTime(currentDateTime()); }

void setClock(Clock c) { clock() = std::move(c); }

}  // namespace talvex::runtime
