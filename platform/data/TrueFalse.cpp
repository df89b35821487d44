// true and false of the program's statements rewritten as tests of a stored number (see the
// header).
#include "TrueFalse.h"

namespace talvex::data::detail {

void rewriteTrueFalse(Pieces& pieces)
{
    for (qsizetype k = 0; k < static_cast<qsizetype>(pieces.size()); ++k) {
        const bool isTrue = isWord(pieces[k], QLatin1String("true"));
        if (!isTrue && !isWord(pieces[k], QLatin1String("false"))) continue;
        pieces[k].text = isTrue ? QStringLiteral("1") : QStringLiteral("0");
        const qsizetype equals = previousSignificant(pieces, k);
        if (!isSymbolAt(pieces, equals, QLatin1String("="))) continue;
        const qsizetype last = previousSignificant(pieces, equals);
        const qsizetype first = nameStart(pieces, last);
        if (first < 0) continue;
        // The test takes the word's place and keeps its kind, so "a = true = false" reads the
        // first test as the operand of the second.
        const QString operand = joined(pieces, first, last);
        for (qsizetype m = first; m < k; ++m) pieces[m] = {Piece::Other, QString(), {}, false, pieces[m].source};
        pieces[k].text =
            isTrue ? QStringLiteral("(%1 <> 0)").arg(operand) : QStringLiteral("(coalesce(%1, 0) = 0)").arg(operand);
    }
}

}  // namespace talvex::data::detail
