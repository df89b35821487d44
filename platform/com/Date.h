// Date: the runtime's date type, days since 1899-12-30 as a double with the time of
// day as the fraction. Before the epoch the fraction still counts forward from midnight
// (-1.25 is 1899-12-29 06:00).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>

namespace talvex::com {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromSerial(double serial)
    {
        Date d;
        d.serial_ = serial;
        return d;
    }
    static Date fromDateTime(const QDateTime& dateTime);
    static Date fromDate(const QDate& date, const QTime& time = QTime(0, 0));
    static Date fromYmd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date today();
    static Date now();

    constexpr double serial() const { return serial_; }
    QDate date() const;
    QTime time() const;  // to the second
    QDateTime toDateTime() const;
    Date dateOnly() const { return fromDate(date()); }
    bool hasTime() const;
    Date addDays(int days) const;

    constexpr auto operator<=>(const Date&) const = default;

private:
    double serial_ = 0.0;
};

}  // namespace talvex::com
