/*
 * Formats one date section of a Format pattern by scanning it from left to right. Quoted text and
 * backslash escapes pass through unchanged. "/" and ":" become the separators found in the
 * locale's short-date and long-time patterns. AM/PM markers are written from the hour, and each
 * run of a date letter is measured and turned into a field by its letter and its length. The lcid
 * picks the QLocale that supplies the names of days, months and AM/PM. The whole section gets a
 * twelve-hour clock if an AM/PM marker appears anywhere in it, and "m" reads as minutes only right
 * after an hour run.
 */
#include "FormatSections.h"

namespace talvex::runtime::detail {

using namespace talvex::com;

// Only lcid 1046 and 1033 get fixed Qt locales; any other value falls back to the machine's system
// locale, so names then follow the system and not the com::Locale.
QLocale qtLocaleOf(const Locale& loc)
{
    if (loc.lcid == 1046) return QLocale(QLocale::Portuguese, QLocale::Brazil);
    if (loc.lcid == 1033) return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale::system();
}

bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'd':
    case u'm':
    case u'y':
    case u'h':
    case u'n':
    case u's':
    case u'w':
    case u'q':
    case u'c':
    case u't': return true;
    default: return false;
    }
}

namespace {

// The first mark between the fields of a Qt date or time pattern.
QChar separatorIn(const QString& qtPattern, QChar fallback)
{
    // Letters, quote marks and spaces are skipped, so "dd/MM/yyyy" gives '/' and "HH.mm.ss" gives
    // '.'; a pattern made only of letters gives the fallback.
    for (QChar c : qtPattern)
        if (!c.isLetter() && c != u'\'' && c != u' ') return c;
    return fallback;
}

// QDate counts Monday 1 to Sunday 7; % 7 + 1 turns Sunday 7 into 1, Monday 1 into 2 and Saturday 6
// into 7.
int sundayWeekday(const QDate& d) { return d.dayOfWeek() % 7 + 1; }  // Sunday 1 .. Saturday 7

QString withoutTrailingDot(QString s)
{
    // Short day and month names may end in an abbreviation dot; dropping it keeps "ddd" and "mmm"
    // as bare abbreviations.
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QString formatDateSection(const QString& section, const Date& value, const Locale& loc)
{
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale ql = qtLocaleOf(loc);
    // Decided once for the whole section: "h:nn AM/PM" at 13:05 gives "1:05 PM", while "h:nn"
    // gives "13:05".
    const bool twelveHour = section.contains(u"AM/PM", Qt::CaseInsensitive)
                            || section.contains(u"A/P", Qt::CaseInsensitive)
                            || section.contains(u"AMPM", Qt::CaseInsensitive);
    // Hours 0 and 12 both show as 12, so 00:30 in twelve-hour form is "12:30 AM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const int hour = twelveHour ? hour12 : t.hour();

    QString out;
    // The quote, escape, separator, AM/PM and literal branches all continue before afterHour is
    // reset at the end of the loop, so in "hh:mm" the ":" keeps afterHour set and "mm" reads as
    // minutes.
    bool afterHour = false;  // "m" right after an hour means minutes
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (c == u'"') {
            // An unterminated quote takes the rest of the section as literal text, and i = stop +
            // 1 then ends the loop.
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < section.size()) out += section[i + 1];
            // A trailing lone backslash writes nothing.
            i += 2;
            continue;
        }
        if (c == u'/') {
            out += separatorIn(loc.shortDate, u'/');
            ++i;
            continue;
        }
        if (c == u':') {
            out += separatorIn(loc.longTime, u':');
            ++i;
            continue;
        }
        const QStringView rest = QStringView(section).mid(i);
        // The AM/PM forms are checked before the letter test, so their letters never turn into
        // fields or literals one by one; the case of the first letter picks "AM" or "am".
        if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            out += t.hour() < 12 ? (upper ? u"AM" : u"am") : (upper ? u"PM" : u"pm");
            i += 5;
            continue;
        }
        if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            out += t.hour() < 12 ? (upper ? u'A' : u'a') : (upper ? u'P' : u'p');
            i += 3;
            continue;
        }
        if (rest.startsWith(u"AMPM", Qt::CaseInsensitive)) {
            out += t.hour() < 12 ? ql.amText() : ql.pmText();
            i += 4;
            continue;
        }
        const QChar letter = c.toLower();
        if (!isDateLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        // The run ignores case, so "dD" counts as a run of 2.
        int run = 1;
        while (i + run < section.size() && section[i + run].toLower() == letter) ++run;
        i += run;
        bool wasHour = false;
        switch (letter.unicode()) {
        // "c" writes the whole value's plain text, whatever the run length.
        case u'c': out += Variant(value).toString(); break;
        // By run length: 1 gives the day, 2 the zero-padded day, 3 the short weekday name, 4 the
        // long weekday name, 5 the locale's short date, and 6 or more the locale's long date.
        case u'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += twoDigits(d.day());
            else if (run == 3) out += withoutTrailingDot(ql.dayName(d.dayOfWeek(), QLocale::ShortFormat));
            else if (run == 4) out += ql.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 5) out += d.toString(loc.shortDate);
            else out += ql.toString(d, QLocale::LongFormat);
            break;
        case u'w':
            if (run == 1) {
                out += QString::number(sundayWeekday(d));
            } else {
                // Weeks start on Sunday, and January 1 is always in week 1. If January 1 is a
                // Wednesday, firstWeekday is 3; January 5 then gives (4 + 3) / 7 + 1 = 2.
                const int firstWeekday = sundayWeekday(QDate(d.year(), 1, 1)) - 1;
                out += QString::number((d.dayOfYear() - 1 + firstWeekday) / 7 + 1);
            }
            break;
        case u'm':
            // Only "m" and "mm" right after an hour become minutes; "mmm" after an hour is still a
            // month name.
            if (run <= 2 && afterHour) out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += twoDigits(d.month());
            else if (run == 3) out += withoutTrailingDot(ql.monthName(d.month(), QLocale::ShortFormat));
            else out += ql.monthName(d.month(), QLocale::LongFormat);
            break;
        // For example, July gives (7 - 1) / 3 + 1 = 3.
        case u'q': out += QString::number((d.month() - 1) / 3 + 1); break;
        case u'y':
            // "y" gives the day of the year, "yy" and "yyy" the last two digits of the year, and
            // four or more letters give a zero-padded year (year 5 is "0005").
            if (run == 1) out += QString::number(d.dayOfYear());
            else if (run <= 3) out += twoDigits(d.year() % 100);
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'h':
            out += run == 1 ? QString::number(hour) : twoDigits(hour);
            wasHour = true;
            break;
        case u'n': out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute()); break;
        case u's': out += run == 1 ? QString::number(t.second()) : twoDigits(t.second()); break;
        case u't':
            // "ttttt" gives the locale's long time; any other run of t is written back as that
            // many copies of its first letter.
            if (run == 5) out += t.toString(loc.longTime);
            else out += QString(run, c);
            break;
        }
        // Only a letter run reaches this line, so each non-hour field clears the minutes reading.
        afterHour = wasHour;
    }
    return out;
}

}  // namespace talvex::runtime::detail
