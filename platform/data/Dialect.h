// The program's SQL dialect turned into SQLite's. Only what stands outside quoted text changes:
//   #mm/dd/yyyy# and #mm/dd/yyyy hh:mm:ss#  -> the stored date text, e.g. '2024-05-31 00:00:00';
//                                             as the upper end of a between, a date without a
//                                             time becomes the end of that day, so the period
//                                             includes its last day whatever the time stored;
//   col between #a# and #b#, col >= #d# ... -> a test of the moment each stored date names,
//                                             whichever form another program wrote it in; a
//                                             date compared with anything but a column or a
//                                             date fails the statement (DateComparisons.h);
//   X = true / X = false                    -> (X <> 0) / (coalesce(X, 0) = 0): any non-zero is
//                                             true, Null is false; other true/false -> 1 / 0;
//   "text"                                  -> 'text' (a text value);
//   [name]                                  -> "name" (a quoted name);
//   left(text, n)                           -> the first n characters (function left_text);
//   'text'                                  -> kept, compared with UNOCASE;
//   order by col, t.col DESC                -> each column named gets COLLATE UNOSORT: text
//                                             case-blind, a stored date by the moment it names
//                                             (the same in every form).
// Quoted text is copied whole, so nothing typed inside it can change the statement.
#pragma once

#include <QString>

namespace talvex::data {

// Raises err::SyntaxError for an unterminated quote, a bad date, a second statement or a date
// compared with something that is neither a column nor a date.
QString translateStatement(const QString& statement);

}  // namespace talvex::data
