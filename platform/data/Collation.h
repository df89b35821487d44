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

}  // namespace talvex::data
