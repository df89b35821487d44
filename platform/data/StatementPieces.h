// The pieces a statement is cut into while it is translated into SQLite's dialect: each keeps
// its kind, its text as translated so far and its text as written, and a date literal also the
// moment it names, so the passes over a statement (dates compared as moments, sort terms,
// true/false) can rewrite a piece or join several into one. Below it, the one way those passes
// read pieces: past blanks, and a name as SQLite reads one, so no pass takes a part of a name
// for a whole one.
#pragma once

#include "com/Date.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace talvex::data::detail {

struct Piece {
    enum Kind { Word, Quoted, DateLiteral, Other } kind;
    QString text;      // translated text; empty once a pass has joined the piece into another
    com::Date date{};  // DateLiteral: the moment written
    bool hasTime = false;
    QStringView source{};  // as written in the statement, which outlives its pieces: to name it in a failure
};

using Pieces = std::vector<Piece>;

// Blanks, and pieces a pass emptied.
inline bool isBlank(const Piece& p) { return p.kind == Piece::Other && p.text.trimmed().isEmpty(); }

inline bool isWord(const Piece& p, QLatin1String word)
{
    return p.kind == Piece::Word && p.text.compare(word, Qt::CaseInsensitive) == 0;
}

// The readers below take any position: one before the first piece or past the last is no piece
// and matches nothing.
inline bool isPiece(const Pieces& pieces, qsizetype k) { return k >= 0 && k < static_cast<qsizetype>(pieces.size()); }

inline bool isWordAt(const Pieces& pieces, qsizetype k, QLatin1String word)
{
    return isPiece(pieces, k) && isWord(pieces[k], word);
}

inline bool isWordIn(const Pieces& pieces, qsizetype k, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (isWordAt(pieces, k, QLatin1String(w))) return true;
    return false;
}

// A mark of the statement: "(", ",", "=" ...
inline bool isSymbolAt(const Pieces& pieces, qsizetype k, QLatin1String mark)
{
    return isPiece(pieces, k) && pieces[k].kind == Piece::Other && pieces[k].text == mark;
}

// The first piece from `k` on (step 1) or back (step -1) that is not blank; -1 or the number of
// pieces past either end.
inline qsizetype significant(const Pieces& pieces, qsizetype k, int step)
{
    const auto n = static_cast<qsizetype>(pieces.size());
    while (k >= 0 && k < n && isBlank(pieces[k])) k += step;
    return k < 0 ? -1 : std::min(k, n);
}
inline qsizetype nextSignificant(const Pieces& pieces, qsizetype k) { return significant(pieces, k + 1, 1); }
inline qsizetype previousSignificant(const Pieces& pieces, qsizetype k) { return significant(pieces, k - 1, -1); }

// A name as SQLite reads one: a word or a [name], or such names joined by dots to any depth
// (column, table.column, schema.table.column), nothing between the parts. Read forward from its
// first piece it gives its last, read back from its last it gives its first; -1 where no name
// begins (or ends).
inline qsizetype nameEnd(const Pieces& pieces, qsizetype first)
{
    if (!isPiece(pieces, first) || pieces[first].kind != Piece::Word) return -1;
    qsizetype last = first;
    while (isSymbolAt(pieces, last + 1, QLatin1String(".")) && isPiece(pieces, last + 2)
           && pieces[last + 2].kind == Piece::Word)
        last += 2;
    return last;
}

inline qsizetype nameStart(const Pieces& pieces, qsizetype last)
{
    if (!isPiece(pieces, last) || pieces[last].kind != Piece::Word) return -1;
    qsizetype first = last;
    while (isSymbolAt(pieces, first - 1, QLatin1String(".")) && isPiece(pieces, first - 2)
           && pieces[first - 2].kind == Piece::Word)
        first -= 2;
    return first;
}

// The parenthesis that closes the one at `open`, or opens the one at `close`; -1 when none does.
inline qsizetype closingParenthesis(const Pieces& pieces, qsizetype open)
{
    int depth = 0;
    for (qsizetype k = open; isPiece(pieces, k); ++k) {
        if (isSymbolAt(pieces, k, QLatin1String("("))) ++depth;
        else if (isSymbolAt(pieces, k, QLatin1String(")")) && --depth == 0) return k;
    }
    return -1;
}

inline qsizetype openingParenthesis(const Pieces& pieces, qsizetype close)
{
    int depth = 0;
    for (qsizetype k = close; isPiece(pieces, k); --k) {
        if (isSymbolAt(pieces, k, QLatin1String(")"))) ++depth;
        else if (isSymbolAt(pieces, k, QLatin1String("(")) && --depth == 0) return k;
    }
    return -1;
}

// The translated text of the pieces first..last.
inline QString joined(const Pieces& pieces, qsizetype first, qsizetype last)
{
    QString out;
    for (qsizetype k = first; k <= last; ++k) out += pieces[k].text;
    return out;
}

}  // namespace talvex::data::detail
