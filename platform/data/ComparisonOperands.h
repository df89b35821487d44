// A comparison of a statement as its pieces hold it: the operator (a comparing mark, between or
// in) and each operand beside it, read outward as far as a date literal or a column reaches, and
// whether it stands alone there or is part of something larger (arithmetic, a function, another
// comparison); and the condition around it as written, to name it. The pass over comparisons
// with a date (DateComparisons.h) decides from these what it rewrites and what it refuses.
#pragma once

#include "StatementPieces.h"

#include <optional>
#include <vector>

namespace talvex::data::detail {

// One side of a comparison, read from its operator outward: a date literal or a column (a name
// of any depth), each perhaps in parentheses and with collations, or anything else (arithmetic,
// a function, a subquery, a list).
struct Operand {
    enum Kind { Date, Column, Other } kind = Other;
    qsizetype first = -1, last = -1;     // its pieces, parentheses and collations included
    qsizetype core = -1, coreLast = -1;  // Date, Column: the literal, or the column's name
    QString collation;                   // " COLLATE name" for each collation written on it
    bool besideDate = false;             // a date literal stands right beside the operator on this side
};

// A comparison, a between or an in, its operands in the order written. Untranslated: like, glob,
// match, regexp and is [not], which have no form that compares moments.
struct Comparison {
    enum Kind { Binary, Between, In, Untranslated } kind = Binary;
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual } op = Op::Equal;  // Binary
    bool negated = false;  // not between, not in
    // Binary, Untranslated: left, right; Between: tested, low, high; In: tested, then each of the list.
    std::vector<Operand> operands;
    qsizetype first = -1, last = -1;  // its pieces, where each operand stands alone
    // Where the condition around it begins and ends, read outward from these pieces: its name in
    // a failure.
    qsizetype leftEdge = -1, rightEdge = -1;
};

// The comparison whose operator is at `k`; none where no operator is, or where "=" assigns a
// value in the set clause of an update.
std::optional<Comparison> comparisonAt(const Pieces& pieces, qsizetype k);

// The condition around a comparison as written, from what opens it to what closes it.
QString conditionAround(const Pieces& pieces, const Comparison& c);

}  // namespace talvex::data::detail
