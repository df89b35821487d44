// The three pattern languages of Format, one section at a time: numbers ("#,##0.00", "0%",
// literals), dates ("dd/mm/yyyy hh:nn", names of days and months from the locale) and text
// ("@", "&", "<", ">", "!"). Internal to the runtime library; Format picks the section.
#pragma once

#include "DecimalText.h"
#include "com/Date.h"
#include "com/Locale.h"

#include <QLocale>
#include <QString>

namespace talvex::runtime::detail {

// A non-negative number by one number section; `minus` puts a "-" in front.
QString formatNumberSection(const QString& section, DecimalNumber magnitude, bool minus, const com::Locale& loc);
QString formatDateSection(const QString& section, const com::Date& value, const com::Locale& loc);
QString formatTextSection(const QString& section, QString text);

bool isDateLetter(QChar c);
QLocale qtLocaleOf(const com::Locale& loc);

}  // namespace talvex::runtime::detail
