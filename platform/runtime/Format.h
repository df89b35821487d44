// Format: the runtime's formatting of a value by a pattern, as hosts and controls use it for
// display. Number patterns ("#,##0.00", "0;0", "#0%", literals in quotes or after "\"),
// sections positive;negative;zero;Null, date patterns ("dd/mm/yyyy", "hh:nn", "dddd"...),
// text patterns ("@", ">", "<") and the named formats ("Fixed", "Standard", "Short Date",
// "Yes/No"...). Grouping, decimal mark, names of days and months follow the user locale
// (com::Locale::user()). Numbers round half away from zero on their exact decimal value.
#pragma once

#include "com/Variant.h"

#include <QString>

namespace talvex::runtime {

// An empty pattern gives the value's plain text (CStr); Null and Empty then give "".
QString Format(const com::Variant& value, const QString& pattern = {});

}  // namespace talvex::runtime
