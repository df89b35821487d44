// Dates as the database stores them: the program writes "YYYY-MM-DD HH:MM:SS" text, and reads
// that, "YYYY-MM-DD" and "YYYY-MM-DDTHH:MM[:SS]" alike, in the years 100 to 9999.
#pragma once

#include "com/Date.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

namespace talvex::data {

// Raises the runtime's overflow error (6) for a date outside the years 100 to 9999: stored as
// text, a five-digit or short year would break the order of dates.
void requireStorableDate(com::Date date);
QString dateToStorage(com::Date date);  // raises as requireStorableDate
// False when the text is not a stored date: "YYYY-MM-DD" with an optional " HH:MM[:SS]" or
// "THH:MM[:SS]" (anything after the seconds passed over).
bool dateFromStorage(QStringView text, com::Date& out);

// The moment a stored date text names, in the form dateToStorage writes ("YYYY-MM-DD HH:MM:SS"),
// read as dateFromStorage reads it; false when it names none the program shows (no date, or a
// year before 100). What the statements compare their dates with (DateComparisons.h).
using StoredMoment = std::array<char, 19>;
bool storedMoment(QByteArrayView utf8, StoredMoment& out);

}  // namespace talvex::data
