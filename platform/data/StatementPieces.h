// The pieces a statement is cut into while it is translated into SQLite's dialect: each keeps
// its kind and its text as translated so far, and a date literal also the moment it names, so
// the passes over a statement (dates compared as moments, sort terms, true/false) can rewrite a
// piece or join several into one.
#pragma once

#include "com/Date.h"

#include <QLatin1String>
#include <QString>

namespace talvex::data::detail {

struct Piece {
    enum Kind { Word, Quoted, DateLiteral, Other } kind;
    QString text;      // translated text; empty once a pass has joined the piece into another
    com::Date date{};  // DateLiteral: the moment written
    bool hasTime = false;
};

// Blanks, and pieces a pass emptied.
inline bool isBlank(const Piece& p) { return p.kind == Piece::Other && p.text.trimmed().isEmpty(); }

inline bool isWord(const Piece& p, QLatin1String word)
{
    return p.kind == Piece::Word && p.text.compare(word, Qt::CaseInsensitive) == 0;
}

}  // namespace talvex::data::detail
