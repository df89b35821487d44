#include "Dialect.h"

#include "Collation.h"
#include "DataErrors.h"
#include "DateComparisons.h"
#include "Descriptions.h"
#include "SqlLexer.h"

#include "com/RuntimeError.h"

namespace talvex::data {
namespace {

using detail::isBlank;
using detail::isWord;
using detail::Piece;

// The columns do not carry our collation (so any SQLite tool can sort and compare them): a
// sort term that names a column gets our sort order here, so text sorts case-blind as
// everywhere in the program and a stored date by the moment it names whatever its form. Terms
// that are expressions or positions stay as written.
void collateOrderByColumns(std::vector<Piece>& tokens)
{
    const auto n = static_cast<qsizetype>(tokens.size());
    for (qsizetype k = 0; k < n; ++k) {
        if (!isWord(tokens[k], QLatin1String("order"))) continue;
        qsizetype by = k + 1;
        while (by < n && isBlank(tokens[by])) ++by;
        if (by >= n || !isWord(tokens[by], QLatin1String("by"))) continue;
        // Each term up to a comma, a closing parenthesis, limit or the end.
        qsizetype i = by + 1;
        for (;;) {
            while (i < n && isBlank(tokens[i])) ++i;
            // name or table.name, nothing around it
            qsizetype last = -1;
            if (i < n && tokens[i].kind == Piece::Word) {
                last = i++;
                while (i + 1 < n && tokens[i].text == QLatin1String(".") && tokens[i + 1].kind == Piece::Word) {
                    last = i + 1;
                    i += 2;
                }
            }
            qsizetype next = i;
            while (next < n && isBlank(tokens[next])) ++next;
            const bool ends = next >= n || tokens[next].text == QLatin1String(",")
                              || tokens[next].text == QLatin1String(")") || isWord(tokens[next], QLatin1String("asc"))
                              || isWord(tokens[next], QLatin1String("desc"))
                              || isWord(tokens[next], QLatin1String("limit"));
            if (last >= 0 && ends) tokens[last].text += QStringLiteral(" COLLATE ") + QLatin1String(SortCollationName);
            // On to the next term, or out of the clause.
            int depth = 0;
            while (next < n) {
                const QString& t = tokens[next].text;
                if (t == QLatin1String("(")) ++depth;
                else if (t == QLatin1String(")") && depth-- == 0) break;
                else if (depth == 0 && (t == QLatin1String(",") || isWord(tokens[next], QLatin1String("limit")))) break;
                ++next;
            }
            if (next >= n || tokens[next].text != QLatin1String(",")) break;
            i = next + 1;
        }
    }
}

}  // namespace

QString translateStatement(const QString& statement)
{
    std::vector<Piece> tokens;
    detail::SqlLexer lexer(statement, describe(Description::StatementSyntax));
    bool betweenOpen = false;     // a between whose "and" has not come yet
    bool upperBoundNext = false;  // the next value is the upper end of a between
    for (detail::Token t = lexer.next(); t.kind != detail::TokenKind::End; t = lexer.next()) {
        bool valueToken = false;
        switch (t.kind) {
        case detail::TokenKind::Space: tokens.push_back({Piece::Other, t.value}); continue;
        case detail::TokenKind::Text: {
            QString value = t.value;
            value.replace(u'\'', QStringLiteral("''"));
            // A NUL would end the statement text for SQLite: it goes in as char(0).
            if (value.contains(QChar(0)))
                tokens.push_back({Piece::Quoted, QStringLiteral("('")
                                                     + value.replace(QChar(0), QStringLiteral("' || char(0) || '"))
                                                     + QStringLiteral("') COLLATE UNOCASE")});
            else tokens.push_back({Piece::Quoted, u'\'' + value + QStringLiteral("' COLLATE UNOCASE")});
            valueToken = true;
            break;
        }
        case detail::TokenKind::Name: {
            QString name = t.value;
            name.replace(u'"', QStringLiteral("\"\""));
            tokens.push_back({Piece::Word, u'"' + name + u'"'});
            break;
        }
        case detail::TokenKind::Date: {
            Piece date{Piece::DateLiteral, QString(), t.date, t.hasTime};
            date.text = u'\'' + detail::dateLiteralText(date, upperBoundNext) + u'\'';
            tokens.push_back(std::move(date));
            valueToken = true;
            break;
        }
        case detail::TokenKind::Word: {
            if (t.isWord(QLatin1String("between"))) {
                betweenOpen = true;
            } else if (betweenOpen && t.isWord(QLatin1String("and"))) {
                betweenOpen = false;
                tokens.push_back({Piece::Word, t.value});
                upperBoundNext = true;
                continue;
            }
            // left(text, n) of the program's statements; "left" alone is a join keyword here.
            qsizetype k = lexer.position();
            while (k < statement.size() && statement[k].isSpace()) ++k;
            if (k < statement.size() && statement[k] == u'(' && t.isWord(QLatin1String("left")))
                tokens.push_back({Piece::Word, QStringLiteral("left_text")});
            else tokens.push_back({Piece::Word, t.value});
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
            tokens.push_back({Piece::Other, t.value});
            break;
        case detail::TokenKind::Number:
            tokens.push_back({Piece::Other, t.value});
            valueToken = true;
            break;
        case detail::TokenKind::End: break;
        }
        if (valueToken) upperBoundNext = false;
    }

    detail::compareDatesAsMoments(tokens);
    collateOrderByColumns(tokens);

    // true / false: "X = true" tests any non-zero, "X = false" takes Null as false.
    auto significant = [&](qsizetype from, int step) {
        qsizetype k = from;
        while (k >= 0 && k < static_cast<qsizetype>(tokens.size()) && tokens[k].kind == Piece::Other
               && tokens[k].text.trimmed().isEmpty())
            k += step;
        return k;
    };
    QString out;
    out.reserve(statement.size() + 32);
    std::vector<QString> parts;
    parts.reserve(tokens.size());
    for (const Piece& t : tokens) parts.push_back(t.text);
    for (qsizetype k = 0; k < static_cast<qsizetype>(tokens.size()); ++k) {
        if (tokens[k].kind != Piece::Word) continue;
        const bool isTrue = tokens[k].text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        const bool isFalse = tokens[k].text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        if (!isTrue && !isFalse) continue;
        parts[k] = isTrue ? QStringLiteral("1") : QStringLiteral("0");
        const qsizetype eq = significant(k - 1, -1);
        if (eq < 0 || tokens[eq].text != QLatin1String("=")) continue;
        // The operand: a name, or table.name.
        qsizetype first = significant(eq - 1, -1);
        if (first < 0 || tokens[first].kind != Piece::Word) continue;
        if (first >= 2 && tokens[first - 1].text == QLatin1String(".") && tokens[first - 2].kind == Piece::Word)
            first -= 2;
        QString operand;
        for (qsizetype m = first; m < eq; ++m) operand += parts[m];
        operand = operand.trimmed();
        for (qsizetype m = first; m < k; ++m) parts[m].clear();
        parts[k] =
            isTrue ? QStringLiteral("(%1 <> 0)").arg(operand) : QStringLiteral("(coalesce(%1, 0) = 0)").arg(operand);
    }
    for (const QString& p : parts) out += p;
    return out;
}

}  // namespace talvex::data
