#include "Dialect.h"

#include "Collation.h"
#include "DataErrors.h"
#include "DateComparisons.h"
#include "Descriptions.h"
#include "SqlLexer.h"
#include "TrueFalse.h"

#include "com/RuntimeError.h"

namespace talvex::data {
namespace {

using detail::isSymbolAt;
using detail::isWord;
using detail::isWordAt;
using detail::isWordIn;
using detail::nameEnd;
using detail::nextSignificant;
using detail::Piece;
using detail::Pieces;

// The columns do not carry our collation (so any SQLite tool can sort and compare them): a
// sort term that names a column gets our sort order here, so text sorts case-blind as
// everywhere in the program and a stored date by the moment it names whatever its form. Terms
// that are expressions or positions stay as written.
void collateOrderByColumns(Pieces& pieces)
{
    const auto n = static_cast<qsizetype>(pieces.size());
    for (qsizetype k = 0; k < n; ++k) {
        if (!isWord(pieces[k], QLatin1String("order"))) continue;
        const qsizetype by = nextSignificant(pieces, k);
        if (!isWordAt(pieces, by, QLatin1String("by"))) continue;
        // Each term up to a comma, a closing parenthesis, limit or the end.
        qsizetype term = nextSignificant(pieces, by);
        for (;;) {
            // a name, nothing around it
            const qsizetype last = nameEnd(pieces, term);
            qsizetype next = last >= 0 ? nextSignificant(pieces, last) : term;
            if (last >= 0
                && (next >= n || isSymbolAt(pieces, next, QLatin1String(","))
                    || isSymbolAt(pieces, next, QLatin1String(")"))
                    || isWordIn(pieces, next, {"asc", "desc", "limit"})))
                pieces[last].text += QStringLiteral(" COLLATE ") + QLatin1String(SortCollationName);
            // On to the next term, or out of the clause.
            int depth = 0;
            for (; next < n; ++next) {
                if (isSymbolAt(pieces, next, QLatin1String("("))) ++depth;
                else if (isSymbolAt(pieces, next, QLatin1String(")")) && depth-- == 0) break;
                else if (depth == 0
                         && (isSymbolAt(pieces, next, QLatin1String(","))
                             || isWordAt(pieces, next, QLatin1String("limit"))))
                    break;
            }
            if (!isSymbolAt(pieces, next, QLatin1String(","))) break;
            term = nextSignificant(pieces, next);
        }
    }
}

}  // namespace

QString translateStatement(const QString& statement)
{
    Pieces pieces;
    detail::SqlLexer lexer(statement, describe(Description::StatementSyntax));
    bool betweenOpen = false;     // a between whose "and" has not come yet
    bool upperBoundNext = false;  // the next value is the upper end of a between
    for (detail::Token t = lexer.next(); t.kind != detail::TokenKind::End; t = lexer.next()) {
        const auto add = [&](Piece::Kind kind, QString text) {
            pieces.push_back({kind, std::move(text), {}, false, t.source});
        };
        bool valueToken = false;
        switch (t.kind) {
        case detail::TokenKind::Space: add(Piece::Other, t.value); continue;
        case detail::TokenKind::Text: {
            QString value = t.value;
            value.replace(u'\'', QStringLiteral("''"));
            // A NUL would end the statement text for SQLite: it goes in as char(0).
            if (value.contains(QChar(0)))
                add(Piece::Quoted, QStringLiteral("('") + value.replace(QChar(0), QStringLiteral("' || char(0) || '"))
                                       + QStringLiteral("') COLLATE UNOCASE"));
            else add(Piece::Quoted, u'\'' + value + QStringLiteral("' COLLATE UNOCASE"));
            valueToken = true;
            break;
        }
        case detail::TokenKind::Name: {
            QString name = t.value;
            name.replace(u'"', QStringLiteral("\"\""));
            add(Piece::Word, u'"' + name + u'"');
            break;
        }
        case detail::TokenKind::Date: {
            Piece date{Piece::DateLiteral, QString(), t.date, t.hasTime, t.source};
            date.text = u'\'' + detail::dateLiteralText(date, upperBoundNext) + u'\'';
            pieces.push_back(std::move(date));
            valueToken = true;
            break;
        }
        case detail::TokenKind::Word: {
            if (t.isWord(QLatin1String("between"))) {
                betweenOpen = true;
            } else if (betweenOpen && t.isWord(QLatin1String("and"))) {
                betweenOpen = false;
                add(Piece::Word, t.value);
                upperBoundNext = true;
                continue;
            }
            // left(text, n) of the program's statements; "left" alone is a join keyword here.
            qsizetype k = lexer.position();
            while (k < statement.size() && statement[k].isSpace()) ++k;
            if (k < statement.size() && statement[k] == u'(' && t.isWord(QLatin1String("left")))
                add(Piece::Word, QStringLiteral("left_text"));
            else add(Piece::Word, t.value);
            valueToken = true;
            break;
        }
        case detail::TokenKind::Symbol:
            if (t.isSymbol(QLatin1String(";"))) {
                // One statement only: a semicolon may end it, nothing may follow.
                for (qsizetype j = lexer.position(); j < statement.size(); ++j)
                    if (!statement[j].isSpace()) lexer.fail(describe(Description::TextAfterStatement));
                continue;
            }
            add(Piece::Other, t.value);
            break;
        case detail::TokenKind::Number:
            add(Piece::Other, t.value);
            valueToken = true;
            break;
        case detail::TokenKind::End: break;
        }
        if (valueToken) upperBoundNext = false;
    }

    detail::compareDatesAsMoments(pieces, statement);
    collateOrderByColumns(pieces);
    detail::rewriteTrueFalse(pieces);

    QString out;
    out.reserve(statement.size() + 32);
    for (const Piece& p : pieces) out += p.text;
    return out;
}

}  // namespace talvex::data
