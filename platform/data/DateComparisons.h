// Comparisons of a column with a #date# of the program's statements, rewritten so that a stored
// date compares as the moment it names in whichever form it is stored ('2026-12-01',
// '2026-12-01T00:00', '2026-12-01 00:00:00' ... and a number of days), not by its text: each
// becomes an exact test of date_moment(column) (SqlFunctions.cpp), behind a test of the stored
// text that keeps a scan cheap (every accepted form begins with its day "YYYY-MM-DD", then ends
// or goes on with " " or "T"; numbers sort before any text):
//   col between #a# and #b#  -> ((col < '' OR col >= 'a-day' AND col < 'day after b')
//                                AND date_moment(col) BETWEEN 'a' AND 'b')
//   col >= #m#, col > #m#    -> ((col < '' OR col >= 'm-day') AND date_moment(col) op 'm')
//   col <= #m#, col < #m#    -> (col < 'day after m' AND date_moment(col) op 'm')
//   col = #m#                -> ((col < '' OR col >= 'm-day' AND col < 'day after m')
//                                AND date_moment(col) = 'm')
//   col in (#m#, #n#)        -> ((col < '' OR col >= 'first day' AND col < 'day after the last')
//                                AND date_moment(col) IN ('m', 'n'))
//   col <> #m#, col not between ..., col not in ...  -> (date_moment(col) <> 'm') ...
// A date without a time is midnight, except as the upper end of a between, where it is the
// last second of that day. `#m# op col` is read as `col op' #m#`; in `#m# between c1 and c2`
// each column is a moment too, as is each column of a between's ends or an in's list beside a
// date. A column is a name of any depth (cheques.bompara, main.cheques.bompara), a [name], or
// either in parentheses; a collation written on a side stays on it.
//
// Only a comparison that stands alone between the words around it (where, and, or, not, on, a
// parenthesis, a comma ...) is rewritten. A date beside any other comparison, between or in (a
// function of a column such as max(bompara) in a having, arithmetic, a subquery) would be
// compared as text and miss the dates stored in another form: the statement fails, naming
// that comparison. A date compared with another date keeps its text (both are the same form),
// and a date that is not compared (a value inserted or assigned in a set) is left as it is.
//
// The test of the text goes only where the comparison just decides whether a row is taken (see
// decidesOnlyTaking): it says false for some values that name no date, where the exact test
// says unknown, which under a not would take them.
#pragma once

#include "StatementPieces.h"

namespace talvex::data::detail {

// The name of the function our connections register for the exact test.
inline constexpr char DateMomentFunction[] = "date_moment";

// The text of a date literal standing alone: the stored form of its moment, or for the upper
// end of a between written without a time, of the last second of that day.
QString dateLiteralText(const Piece& date, bool upperEndOfBetween);

// Raises err::SyntaxError naming `statement` for a comparison with a date it cannot rewrite.
void compareDatesAsMoments(Pieces& pieces, const QString& statement);

}  // namespace talvex::data::detail
