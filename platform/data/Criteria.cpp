// Criteria and sort keys: reading them and applying them to the rows held.
#include "Criteria.h"

#include "CellSource.h"
#include "Collation.h"
#include "DataErrors.h"
#include "Descriptions.h"
#include "SqlLexer.h"
#include "ValueOrder.h"

#include "com/RuntimeError.h"

#include <algorithm>

namespace talvex::data::detail {

using com::Variant;

namespace {

// Pairs each operator's text with its CompareOp. parseCriteria walks kOperators in order and takes
// the first entry whose text the current token matches as a symbol, so each operator has to reach
// it as one whole symbol token.
struct OperatorName {
    const char* text;
    CompareOp op;
};
constexpr OperatorName kOperators[] = {
    {"=", CompareOp::Equal},   {"<>", CompareOp::NotEqual},    {"<", CompareOp::Less},
    {">", CompareOp::Greater}, {"<=", CompareOp::LessOrEqual}, {">=", CompareOp::GreaterOrEqual},
};

// Turns a three-way order (negative, zero, positive) into the operator's truth. For example, Less
// holds for an order of -3 but not for 0, and GreaterOrEqual holds for both 0 and 2.
bool holds(CompareOp op, int order)
{
    switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::LessOrEqual: return order <= 0;
    case CompareOp::GreaterOrEqual: return order >= 0;
    }
    // Reached only for a value outside the enumeration. Such a condition then fails instead of
    // passing.
    return false;
}

// A column name: [name], name or table.name. Leaves `t` on the token after it.
QString readColumnName(SqlLexer& lexer, Token& t)
{
    // A bracketed name is taken whole, with no table part joined to it.
    if (t.kind == TokenKind::Name) {
        QString name = t.value;
        t = lexer.nextSignificant();
        return name;
    }
    // lexer.fail does not come back here, as readValue's missing return after it also shows, so
    // the code below only sees a Word.
    if (t.kind != TokenKind::Word) lexer.fail(describe(Description::ColumnNameMissing));
    QString name = t.value;
    // next rather than nextSignificant, so a space ends the name. Trace for "t.c = 1": the name is
    // "t", then "." is read, then the word "c", giving "t.c". The space that follows stops the
    // loop.
    t = lexer.next();
    while (t.isSymbol(QLatin1String("."))) {
        const Token part = lexer.next();
        // A dot must be followed at once by a word, so "t." or "t. c" fails.
        if (part.kind != TokenKind::Word) lexer.fail(describe(Description::ColumnNameMissing));
        name += u'.' + part.value;
        t = lexer.next();
    }
    // Skips the space after the name, so the caller finds the operator or the next word in `t`.
    if (t.kind == TokenKind::Space) t = lexer.nextSignificant();
    return name;
}

// The lookup answers -1 for an unknown name. That becomes err::FieldNotFound naming the column,
// apart from the lexer's syntax errors.
int requireColumn(const ColumnLookup& lookup, const QString& name)
{
    const int column = lookup(name);
    if (column < 0) com::raise(err::FieldNotFound, describe(Description::NoSuchField).arg(name));
    return column;
}

// A whole number that fits 32 bits becomes an int32. Anything else that reads as a number becomes
// a double. For example, "42" gives int32 42, "3000000000" parses as a long long but passes
// INT32_MAX and so gives 3e9 as a double, and "1.5" gives 1.5.
Variant readNumber(SqlLexer& lexer, const QString& word)
{
    bool ok = false;
    const qlonglong whole = word.toLongLong(&ok);
    if (ok && whole >= INT32_MIN && whole <= INT32_MAX) return Variant(static_cast<int32_t>(whole));
    const double d = word.toDouble(&ok);
    if (!ok) lexer.fail(describe(Description::BadValue).arg(word));
    return Variant(d);
}

Variant readValue(SqlLexer& lexer, const Token& t)
{
    switch (t.kind) {
    case TokenKind::Text:
        // Only a single-quoted text is a value. Any other quoted text falls to the failure below.
        if (t.quote != u'\'') break;
        return Variant(t.value);
    case TokenKind::Date: return Variant(t.date);
    case TokenKind::Number: return readNumber(lexer, t.value);
    case TokenKind::Symbol:
        if (t.isSymbol(QLatin1String("-")) || t.isSymbol(QLatin1String("+"))) {
            // next, not nextSignificant, so "-5" reads as the number "-5" but "- 5" fails.
            const Token number = lexer.next();
            if (number.kind != TokenKind::Number) break;
            return readNumber(lexer, t.value + number.value);
        }
        break;
    case TokenKind::Word:
        if (t.isWord(QLatin1String("true"))) return Variant(true);
        if (t.isWord(QLatin1String("false"))) return Variant(false);
        if (t.isWord(QLatin1String("null"))) return Variant::null();
        break;
    default: break;
    }
    // The failure quotes the token as it was written.
    lexer.fail(describe(Description::BadValue).arg(t.source));
}

}  // namespace

std::vector<Condition> parseCriteria(const QString& text, const ColumnLookup& lookup, bool single)
{
    std::vector<Condition> out;
    // Every syntax failure of this text is told through BadCriterion. An empty text fails at once:
    // the End token is neither a Name nor a Word, so ColumnNameMissing is raised.
    SqlLexer lexer(text, describe(Description::BadCriterion));
    Token t = lexer.nextSignificant();
    for (;;) {
        const int column = requireColumn(lookup, readColumnName(lexer, t));
        const auto op = std::find_if(std::begin(kOperators), std::end(kOperators),
                                     [&t](const OperatorName& o) { return t.isSymbol(QLatin1String(o.text)); });
        if (op == std::end(kOperators)) lexer.fail(describe(Description::OperatorMissing));
        const Variant value = readValue(lexer, lexer.nextSignificant());
        // A text value is kept as UTF-8 as well, so matches can compare it with each row's bytes
        // without converting it again per row.
        out.push_back({column, op->op, value, value.isString() ? value.toString().toUtf8() : QByteArray()});
        t = lexer.nextSignificant();
        if (t.kind == TokenKind::End) break;
        // `single` is tested only once a second condition begins. "a = 1" passes for Find, while
        // "a = 1 and b = 2" fails with OneConditionOnly before the And is even checked.
        if (single) lexer.fail(describe(Description::OneConditionOnly));
        if (!t.isWord(QLatin1String("and"))) lexer.fail(describe(Description::AndExpected));
        t = lexer.nextSignificant();
    }
    return out;
}

std::vector<SortKey> parseSort(const QString& text, const ColumnLookup& lookup)
{
    std::vector<SortKey> keys;
    SqlLexer lexer(text, describe(Description::BadSort));
    Token t = lexer.nextSignificant();
    while (t.kind != TokenKind::End) {
        // Empty parts and a leading or trailing comma are skipped. "a,,b desc" gives a ascending
        // then b descending, and an empty text gives no keys.
        if (t.isSymbol(QLatin1String(","))) {  // an empty part between two commas
            t = lexer.nextSignificant();
            continue;
        }
        const int column = requireColumn(lookup, readColumnName(lexer, t));
        bool descending = false;
        // The direction word is optional, and a key without one sorts ascending.
        if (t.isWord(QLatin1String("asc")) || t.isWord(QLatin1String("desc"))) {
            descending = t.isWord(QLatin1String("desc"));
            t = lexer.nextSignificant();
        }
        keys.push_back({column, descending});
        if (t.kind == TokenKind::End) break;
        // Only a comma may follow a column and its direction; "a b" fails here.
        if (!t.isSymbol(QLatin1String(","))) lexer.fail(describe(Description::CommaExpected));
        t = lexer.nextSignificant();
    }
    return keys;
}

// The conditions are joined by and: the first one that fails ends the test with false.
bool matches(const CellSource& cells, int row, const std::vector<Condition>& conditions)
{
    for (const Condition& c : conditions) {
        const char* utf8 = nullptr;
        int bytes = 0;
        // The quick path: when the cell is held as UTF-8 text, the comparison is of bytes,
        // ignoring case, with no Variant built. When cells.text declines, the cell is read as a
        // Variant below.
        if (c.value.isString() && cells.text(row, c.column, utf8, bytes)) {
            const int o = compareNoCaseUtf8(utf8, bytes, c.utf8.constData(), static_cast<int>(c.utf8.size()));
            if (!holds(c.op, o)) return false;
            continue;
        }
        const Variant v = cells.cell(row, c.column);
        // Only = and <> can be met against Null, and an empty value counts as missing too. "col <
        // Null" fails for every row.
        if (c.value.isNull()) {
            const bool isNull = v.isNull() || v.isEmpty();
            const bool met = (c.op == CompareOp::Equal && isNull) || (c.op == CompareOp::NotEqual && !isNull);
            if (!met) return false;
            continue;
        }
        // compareValues gives no order for values it cannot rank. The condition then fails for
        // every operator, <> included.
        const auto order = compareValues(v, c.value);
        if (!order || !holds(c.op, *order)) return false;
    }
    return true;
}

void sortRows(std::vector<int>& rows, const CellSource& cells, const std::vector<SortKey>& keys)
{
    // With nothing to sort or no keys, the rows keep their order.
    if (keys.empty() || rows.empty()) return;
    // The sort columns' values, read once, in the rows' current order.
    std::vector<std::vector<Variant>> values(keys.size(), std::vector<Variant>(rows.size()));
    // Each sort cell is read once here, not on every comparison of the sort.
    for (size_t k = 0; k < keys.size(); ++k)
        for (size_t i = 0; i < rows.size(); ++i) values[k][i] = cells.cell(rows[i], keys[k].column);
    // Positions into `rows` are sorted rather than the row numbers themselves, so the comparer can
    // index `values` directly.
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = sortOrder(values[k][a], values[k][b]);
            // The first key whose values differ decides, and descending flips it. Rows equal on
            // every key compare as not less, so stable_sort keeps their order.
            if (c != 0) return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<int> sorted(rows.size());
    // Maps positions back to rows. For rows {7,3,5} with key values {b,a,c}, the order is {1,0,2}
    // and the rows become {3,7,5}.
    for (size_t i = 0; i < order.size(); ++i) sorted[i] = rows[order[i]];
    rows = std::move(sorted);
}

}  // namespace talvex::data::detail
