#include "Dialect.h"

#include "DataErrors.h"
#include "Descriptions.h"
#include "SqlLexer.h"

#include "com/RuntimeError.h"

namespace talvex::data {
namespace {

struct Token {
    enum Kind { Word, Quoted, Other } kind;
    QString text;  // translated text
};

bool isBlank(const Token& t) { return t.kind == Token::Other && t.text.trimmed().isEmpty(); }

bool isWord(const Token& t, QLatin1String word)
{
    return t.kind == Token::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

// The columns do not carry our collation (so any SQLite tool can sort and compare them): a
// sort term that names a column gets it here, so text sorts case-blind as everywhere in the
// program. Terms that are expressions or positions stay as written.
void collateOrderByColumns(std::vector<Token>& tokens)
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
            if (i < n && tokens[i].kind == Token::Word) {
                last = i++;
                while (i + 1 < n && tokens[i].text == QLatin1String(".") && tokens[i + 1].kind == Token::Word) {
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
            if (last >= 0 && ends) tokens[last].text += QStringLiteral(" COLLATE UNOCASE");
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

void requireStorableDate(com::Date date)
{
    const int year = date.toDateTime().date().year();
    if (year < 100 || year > 9999)
        com::raise(com::err::Overflow,
                   describe(Description::DateOutOfRange).arg(date.toDateTime().toString(Qt::ISODate)));
}

QString dateToStorage(com::Date date)
{
    requireStorableDate(date);
    const QDateTime dt = date.toDateTime();
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool dateFromStorage(QStringView text, com::Date& out)
{
    // "YYYY-MM-DD" with an optional " HH:MM[:SS]".
    auto num = [&](qsizetype at, qsizetype len, int& v) {
        if (at + len > text.size()) return false;
        v = 0;
        for (qsizetype i = at; i < at + len; ++i) {
            if (!text[i].isDigit()) return false;
            v = v * 10 + text[i].digitValue();
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (text.size() < 10 || !num(0, 4, y) || text[4] != u'-' || !num(5, 2, mo) || text[7] != u'-' || !num(8, 2, d))
        return false;
    if (text.size() > 10) {
        if ((text[10] != u' ' && text[10] != u'T') || !num(11, 2, h) || text.size() < 16 || text[13] != u':'
            || !num(14, 2, mi))
            return false;
        if (text.size() > 16 && (text[16] != u':' || !num(17, 2, s))) return false;
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid()) return false;
    out = com::Date::fromDate(date, time);
    return true;
}

QString translateStatement(const QString& statement)
{
    std::vector<Token> tokens;
    detail::SqlLexer lexer(statement, describe(Description::StatementSyntax));
    bool betweenOpen = false;     // a between whose "and" has not come yet
    bool upperBoundNext = false;  // the next value is the upper end of a between
    for (detail::Token t = lexer.next(); t.kind != detail::TokenKind::End; t = lexer.next()) {
        bool valueToken = false;
        switch (t.kind) {
        case detail::TokenKind::Space: tokens.push_back({Token::Other, t.value}); continue;
        case detail::TokenKind::Text: {
            QString value = t.value;
            value.replace(u'\'', QStringLiteral("''"));
            // A NUL would end the statement text for SQLite: it goes in as char(0).
            if (value.contains(QChar(0)))
                tokens.push_back({Token::Quoted, QStringLiteral("('")
                                                     + value.replace(QChar(0), QStringLiteral("' || char(0) || '"))
                                                     + QStringLiteral("') COLLATE UNOCASE")});
            else tokens.push_back({Token::Quoted, u'\'' + value + QStringLiteral("' COLLATE UNOCASE")});
            valueToken = true;
            break;
        }
        case detail::TokenKind::Name: {
            QString name = t.value;
            name.replace(u'"', QStringLiteral("\"\""));
            tokens.push_back({Token::Word, u'"' + name + u'"'});
            break;
        }
        case detail::TokenKind::Date: {
            QString text = dateToStorage(t.date);
            if (upperBoundNext && !t.hasTime) text = text.left(10) + QStringLiteral(" 23:59:59");
            tokens.push_back({Token::Quoted, u'\'' + text + u'\''});
            valueToken = true;
            break;
        }
        case detail::TokenKind::Word: {
            if (t.isWord(QLatin1String("between"))) {
                betweenOpen = true;
            } else if (betweenOpen && t.isWord(QLatin1String("and"))) {
                betweenOpen = false;
                tokens.push_back({Token::Word, t.value});
                upperBoundNext = true;
                continue;
            }
            // left(text, n) of the program's statements; "left" alone is a join keyword here.
            qsizetype k = lexer.position();
            while (k < statement.size() && statement[k].isSpace()) ++k;
            if (k < statement.size() && statement[k] == u'(' && t.isWord(QLatin1String("left")))
                tokens.push_back({Token::Word, QStringLiteral("left_text")});
            else tokens.push_back({Token::Word, t.value});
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
            tokens.push_back({Token::Other, t.value});
            break;
        case detail::TokenKind::Number:
            tokens.push_back({Token::Other, t.value});
            valueToken = true;
            break;
        case detail::TokenKind::End: break;
        }
        if (valueToken) upperBoundNext = false;
    }

    collateOrderByColumns(tokens);

    // true / false: "X = true" tests any non-zero, "X = false" takes Null as false.
    auto significant = [&](qsizetype from, int step) {
        qsizetype k = from;
        while (k >= 0 && k < static_cast<qsizetype>(tokens.size()) && tokens[k].kind == Token::Other
               && tokens[k].text.trimmed().isEmpty())
            k += step;
        return k;
    };
    QString out;
    out.reserve(statement.size() + 32);
    std::vector<QString> parts;
    parts.reserve(tokens.size());
    for (const Token& t : tokens) parts.push_back(t.text);
    for (qsizetype k = 0; k < static_cast<qsizetype>(tokens.size()); ++k) {
        if (tokens[k].kind != Token::Word) continue;
        const bool isTrue = tokens[k].text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        const bool isFalse = tokens[k].text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        if (!isTrue && !isFalse) continue;
        parts[k] = isTrue ? QStringLiteral("1") : QStringLiteral("0");
        const qsizetype eq = significant(k - 1, -1);
        if (eq < 0 || tokens[eq].text != QLatin1String("=")) continue;
        // The operand: a name, or table.name.
        qsizetype first = significant(eq - 1, -1);
        if (first < 0 || tokens[first].kind != Token::Word) continue;
        if (first >= 2 && tokens[first - 1].text == QLatin1String(".") && tokens[first - 2].kind == Token::Word)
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
