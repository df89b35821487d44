/*
 * Converts between Qt calendar values and the serial day count Date keeps: fromDate and its
 * wrappers add whole days from the epoch to the time as a fraction of a day, and date and time
 * read the serial back by rounding its magnitude to whole seconds and splitting that at 86400.
 * Both directions work on the magnitude, so a serial before the epoch keeps its time of day as a
 * positive fraction.
 */
#include "Date.h"

#include <cmath>

namespace talvex::com {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

Date Date::fromDate(const QDate& date, const QTime& time)
{
    const double days = static_cast<double>(kEpoch.daysTo(date));
    // An invalid time counts as midnight.
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay : 0.0;
    // Before the epoch the whole part counts back while the fraction counts forward.
    return fromSerial(days >= 0 ? days + fraction : days - fraction);
}

Date Date::fromDateTime(const QDateTime& dateTime) { return fromDate(dateTime.date(), dateTime.time()); }

Date Date::fromYmd(int year, int month, int day, int hour, int minute, int second)
{
    return fromDate(QDate(year, month, day), QTime(hour, minute, second));
}

Date Date::today() { return fromDate(QDate::currentDate()); }
Date Date::now()
{
    const QDateTime n = QDateTime::currentDateTime();
    // Milliseconds are dropped, so now() always holds whole seconds.
    return fromDate(n.date(), QTime(n.time().hour(), n.time().minute(), n.time().second()));
}

QDate Date::date() const
{
    // Round to the second first so 0.99999999 reads as the next midnight, not 23:59:59.999.
    const double totalSeconds = std::round(std::fabs(serial_) * kSecondsPerDay);
    // For -1.25: 108000 seconds give one whole day, negated to -1, which is 1899-12-29.
    double wholeDays = std::floor(totalSeconds / kSecondsPerDay);
    return kEpoch.addDays(static_cast<qint64>(serial_ < 0 ? -wholeDays : wholeDays));
}

QTime Date::time() const
{
    const double totalSeconds = std::round(std::fabs(serial_) * kSecondsPerDay);
    // For -1.25: 108000 mod 86400 leaves 21600 seconds, 06:00.
    const auto secondsOfDay = static_cast<int>(std::fmod(totalSeconds, kSecondsPerDay));
    return QTime(0, 0).addSecs(secondsOfDay);
}

QDateTime Date::toDateTime() const { return QDateTime(date(), time()); }

// Time is rounded to the second first, so a fraction under half a second reads as no time.
bool Date::hasTime() const { return time() != QTime(0, 0); }

// This goes through the calendar date, so crossing the epoch keeps the time of day rather than
// flipping its sign.
Date Date::addDays(int days) const { return fromDate(date().addDays(days), time()); }

}  // namespace talvex::com
