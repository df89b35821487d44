// Text comparison of the data layer: letters compare without regard to case, accented ones
// too ("É" equals "é"), while an accent still tells letters apart ("e" comes before "é", both
// before "f"). The same order serves SQL (as the collation UNOCASE), Sort, Filter and Find.
#pragma once

#include <QStringView>

namespace talvex::data {

inline constexpr char CollationName[] = "UNOCASE";

int compareNoCase(QStringView a, QStringView b);
// The same order over UTF-8 text; ASCII text takes a fast path.
int compareNoCaseUtf8(const char* a, int aLength, const char* b, int bLength);

// The order of an order by term (as the collation UNOSORT): compareNoCaseUtf8, except that a text
// holding a date in a form the program reads orders as the moment it names ('2026-12-01' with
// '2026-12-01 00:00:00', '2026-12-01T09:00' before '2026-12-01 10:00:00'), as the same dates read
// back sort in Sort. Each text is compared by its key (the stored form of its moment, or the text
// itself), so the order stays a total one.
inline constexpr char SortCollationName[] = "UNOSORT";
int compareForSortUtf8(const char* a, int aLength, const char* b, int bLength);

// The SQL LIKE test under the same rule: "%" any run of characters, "_" one character, each
// other character equal without regard to case (an accent still counts); `escape` (when not
// null) makes the character after it stand for itself.
bool likeNoCase(QStringView pattern, QStringView text, QChar escape = QChar());

}  // namespace talvex::data
