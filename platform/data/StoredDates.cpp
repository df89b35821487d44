// Dates as the database stores them: the text the program writes, and every form it reads.
#include "StoredDates.h"

#include "Descriptions.h"

#include "com/RuntimeError.h"

#include <QDate>
#include <QTime>

namespace talvex::data {

void requireStorableDate(com::Date date)
{
    const int year = date.toDateTime().date().year();
    if (year < 100 || year > 9999)
        com::raise(com::err::Overflow,
                   describe(Description::DateOutOfRange).arg(date.toDateTime().toString(Qt::ISODate)));
}

QString dateToStorage(com::Date date)
{
    requireStorableDate(date);
    const QDateTime dt = date.toDateTime();
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

int charCode(QChar c) { return c.unicode(); }
int charCode(char c) { return static_cast<unsigned char>(c); }

// "YYYY-MM-DD" with an optional " HH:MM[:SS]" or "THH:MM[:SS]", in UTF-16 or UTF-8 text alike;
// what follows the seconds (a fraction of a second) is passed over.
template <class Text>
bool readDateParts(Text text, DateParts& p)
{
    const auto size = static_cast<qsizetype>(text.size());
    auto num = [&](qsizetype at, qsizetype len, int& v) {
        if (at + len > size) return false;
        v = 0;
        for (qsizetype i = at; i < at + len; ++i) {
            const int c = charCode(text[i]);
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return true;
    };
    auto is = [&](qsizetype at, char c) { return charCode(text[at]) == c; };
    if (size < 10 || !num(0, 4, p.year) || !is(4, '-') || !num(5, 2, p.month) || !is(7, '-') || !num(8, 2, p.day))
        return false;
    if (size > 10) {
        if ((!is(10, ' ') && !is(10, 'T')) || !num(11, 2, p.hour) || size < 16 || !is(13, ':') || !num(14, 2, p.minute))
            return false;
        if (size > 16 && (!is(16, ':') || !num(17, 2, p.second))) return false;
    }
    return QDate::isValid(p.year, p.month, p.day) && QTime::isValid(p.hour, p.minute, p.second);
}

}  // namespace

bool dateFromStorage(QStringView text, com::Date& out)
{
    DateParts p;
    if (!readDateParts(text, p)) return false;
    out = com::Date::fromDate(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
    return true;
}

bool storedMoment(QByteArrayView utf8, StoredMoment& out)
{
    DateParts p;
    // Years before 100 are values the program cannot show (as in requireStorableDate).
    if (!readDateParts(utf8, p) || p.year < 100) return false;
    auto put = [&](int at, int value, int digits) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10) out[size_t(i)] = char('0' + value % 10);
    };
    put(0, p.year, 4);
    put(5, p.month, 2);
    put(8, p.day, 2);
    put(11, p.hour, 2);
    put(14, p.minute, 2);
    put(17, p.second, 2);
    out[4] = out[7] = '-';
    out[10] = ' ';
    out[13] = out[16] = ':';
    return true;
}

}  // namespace talvex::data
