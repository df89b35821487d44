// The amount in Portuguese words, as written on a cheque: `ExtensoN` with the box's four
// currency words. Pure functions, no state; the control keeps the result in `Extenso`.
#pragma once

#include "com/Variant.h"

#include <QString>

namespace kavenum {

// Currency words for one unit, other unit counts, one hundredth and other hundredth counts.
struct CurrencyWords {
    QString inteiroSing = QStringLiteral("real");
    QString inteiroPlur = QStringLiteral("reais");
    QString decimaisSing = QStringLiteral("centavo");
    QString decimaisPlur = QStringLiteral("centavos");
};

// The words of `nValor` (a number, a text the user's locale reads as a number, Empty or Null),
// or Empty when the amount is zero, Null, beyond 999999999.99 or below half a hundredth.
// Other contents raise the type-mismatch error. Every result ends with a blank unless it ends
// with the sign word.
talvex::com::Variant extensoN(const talvex::com::Variant& nValor, const CurrencyWords& words = {});

// The words of one group of three digits (0 to 999), each word followed by a blank.
QString groupWords(int n);

}  // namespace kavenum
