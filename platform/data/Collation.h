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

// The SQL LIKE test under the same rule: "%" any run of characters, "_" one character, each
// other character equal without regard to case (an accent still counts); `escape` (when not
// null) makes the character after it stand for itself.
bool likeNoCase(QStringView pattern, QStringView text, QChar escape = QChar());

}  // namespace talvex::data
