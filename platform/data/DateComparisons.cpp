// Comparisons with a #date# rewritten to compare stored dates as moments (see the header).
#include "DateComparisons.h"

#include "StoredDates.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace talvex::data::detail {

namespace {

bool isDateAt(const Pieces& pieces, qsizetype k) { return isPiece(pieces, k) && pieces[k].kind == Piece::DateLiteral; }

// What may stand before a comparison that is a condition of its own, and after it: anything
// else (arithmetic, another comparison, COLLATE) binds to the column or the date first.
bool opensCondition(const Pieces& pieces, qsizetype k)
{
    if (k < 0) return true;
    return isSymbolAt(pieces, k, QLatin1String("(")) || isSymbolAt(pieces, k, QLatin1String(","))
           || isWordIn(pieces, k, {"where", "and", "or", "not", "on", "having", "when", "then", "else", "select"});
}

bool closesCondition(const Pieces& pieces, qsizetype k)
{
    if (k >= static_cast<qsizetype>(pieces.size())) return true;
    return isSymbolAt(pieces, k, QLatin1String(")")) || isSymbolAt(pieces, k, QLatin1String(","))
           || isWordIn(pieces, k,
                       {"and", "or", "order", "group", "having", "limit", "union", "except", "intersect", "then",
                        "else", "end", "when", "from", "as"});
}

// Whether the truth of the comparison beginning at `first` only decides whether a row is taken:
// it stands in a where, on, having or when clause, joined to the others by and, or and
// parentheses, with no not over it. There a false result and an unknown one are the same, so
// the cheap test of the stored text may answer false for a value that names no date, where the
// exact test answers unknown; anywhere else (under a not, in a function, as a value) the exact
// test stands alone.
bool decidesOnlyTaking(const Pieces& pieces, qsizetype first)
{
    qsizetype k = significant(pieces, first - 1, -1);
    if (isWordAt(pieces, k, QLatin1String("not"))) return false;
    int depth = 0;
    for (; k >= 0; --k) {
        if (isBlank(pieces[k])) continue;
        if (isSymbolAt(pieces, k, QLatin1String(")"))) {
            ++depth;
        } else if (isSymbolAt(pieces, k, QLatin1String("("))) {
            if (depth > 0) {
                --depth;
                continue;
            }
            // The group holding the comparison: a condition of its own only after and, or, a
            // clause word or another group.
            const qsizetype before = significant(pieces, k - 1, -1);
            if (!isSymbolAt(pieces, before, QLatin1String("("))
                && !isWordIn(pieces, before, {"and", "or", "where", "on", "having", "when"}))
                return false;
        } else if (depth == 0) {
            if (isWordIn(pieces, k, {"where", "on", "having", "when"})) return true;
            if (isWordIn(pieces, k, {"select", "then", "else", "set", "values"})
                || isSymbolAt(pieces, k, QLatin1String(",")))
                return false;
        }
    }
    return false;
}

QString quoted(const QString& text) { return u'\'' + text + u'\''; }

// The day a moment falls on, as a stored date begins ("YYYY-MM-DD"), and the day after it;
// none after the last day a date column holds, which every stored date precedes.
QString dayOf(const com::Date& d) { return dateToStorage(d).left(10); }
std::optional<QString> dayAfter(const com::Date& d)
{
    const QDate next = d.date().addDays(1);
    if (next.year() > 9999) return std::nullopt;
    return next.toString(QStringLiteral("yyyy-MM-dd"));
}

enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

std::optional<Op> comparison(const Piece& p)
{
    if (p.kind != Piece::Other) return std::nullopt;
    if (p.text == QLatin1String("=")) return Op::Equal;
    if (p.text == QLatin1String("<>")) return Op::NotEqual;
    if (p.text == QLatin1String("<")) return Op::Less;
    if (p.text == QLatin1String("<=")) return Op::LessOrEqual;
    if (p.text == QLatin1String(">")) return Op::Greater;
    if (p.text == QLatin1String(">=")) return Op::GreaterOrEqual;
    return std::nullopt;
}

// `#m# op col` says `col mirrored(op) #m#`.
Op mirrored(Op op)
{
    switch (op) {
    case Op::Less: return Op::Greater;
    case Op::LessOrEqual: return Op::GreaterOrEqual;
    case Op::Greater: return Op::Less;
    case Op::GreaterOrEqual: return Op::LessOrEqual;
    default: return op;
    }
}

QString opText(Op op)
{
    switch (op) {
    case Op::Equal: return QStringLiteral("=");
    case Op::NotEqual: return QStringLiteral("<>");
    case Op::Less: return QStringLiteral("<");
    case Op::LessOrEqual: return QStringLiteral("<=");
    case Op::Greater: return QStringLiteral(">");
    case Op::GreaterOrEqual: return QStringLiteral(">=");
    }
    return {};
}

QString moment(const QString& column) { return QLatin1String(DateMomentFunction) + u'(' + column + u')'; }

// The test of the stored text that every value naming a moment from the day of `from` to the
// day of `to` passes (either end may be open); empty when there is nothing to narrow. The
// column is read as +column, without its affinity: a date column's NUMERIC affinity would try
// each stored text as a number before every comparison, and a text stored there is none.
QString textRange(const QString& column, const com::Date* from, const com::Date* to)
{
    const QString text = u'+' + column;
    QStringList terms;
    if (from) terms << text + QStringLiteral(" >= ") + quoted(dayOf(*from));
    if (to)
        if (const auto after = dayAfter(*to)) terms << text + QStringLiteral(" < ") + quoted(*after);
    if (terms.isEmpty()) return {};
    QString range = terms.join(QStringLiteral(" AND "));
    // A number (days since 1899-12-30) sorts before any text; an upper end alone lets it through.
    if (!from) return range;
    return u'(' + text + QStringLiteral(" < '' OR ") + range + u')';
}

// The test of the stored text that every value meeting `column op m` passes.
QString textRangeOf(const QString& column, Op op, const com::Date& m)
{
    switch (op) {
    case Op::Equal: return textRange(column, &m, &m);
    case Op::Less:
    case Op::LessOrEqual: return textRange(column, nullptr, &m);
    case Op::Greater:
    case Op::GreaterOrEqual: return textRange(column, &m, nullptr);
    case Op::NotEqual: break;
    }
    return {};
}

QString withRange(const QString& range, const QString& exact)
{
    return u'(' + (range.isEmpty() ? exact : range + QStringLiteral(" AND ") + exact) + u')';
}

// Replaces the pieces first..last by one.
void replace(Pieces& pieces, qsizetype first, qsizetype last, const QString& text)
{
    pieces[first] = {Piece::Other, text, {}, false};
    for (qsizetype k = first + 1; k <= last; ++k) pieces[k] = {Piece::Other, QString(), {}, false};
}

// col [not] between #a# and #b#, the word between at `k`; true when rewritten.
bool rewriteBetween(Pieces& pieces, qsizetype k)
{
    qsizetype last = significant(pieces, k - 1, -1);
    const bool negated = isWordAt(pieces, last, QLatin1String("not"));
    if (negated) last = significant(pieces, last - 1, -1);
    const qsizetype first = nameStart(pieces, last);
    if (first < 0 || !opensCondition(pieces, significant(pieces, first - 1, -1))) return false;
    const qsizetype low = significant(pieces, k + 1, 1);
    const qsizetype conj = significant(pieces, low + 1, 1);
    const qsizetype high = significant(pieces, conj + 1, 1);
    if (!isDateAt(pieces, low) || !isWordAt(pieces, conj, QLatin1String("and")) || !isDateAt(pieces, high)
        || !closesCondition(pieces, significant(pieces, high + 1, 1)))
        return false;
    const QString column = joined(pieces, first, last);
    const QString exact = moment(column) + (negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
                          + quoted(dateLiteralText(pieces[low], false)) + QStringLiteral(" AND ")
                          + quoted(dateLiteralText(pieces[high], true));
    const QString range = negated || !decidesOnlyTaking(pieces, first)
                              ? QString()
                              : textRange(column, &pieces[low].date, &pieces[high].date);
    replace(pieces, first, high, withRange(range, exact));
    return true;
}

// col op #m# or #m# op col, the operator at `k`; true when rewritten.
bool rewriteComparison(Pieces& pieces, qsizetype k, Op op)
{
    const qsizetype left = significant(pieces, k - 1, -1);
    const qsizetype right = significant(pieces, k + 1, 1);
    qsizetype first, last, date;
    if (isDateAt(pieces, right)) {
        date = right;
        last = left;
        first = nameStart(pieces, left);
    } else if (isDateAt(pieces, left)) {
        date = left;
        first = right;
        last = nameEnd(pieces, right);
        op = mirrored(op);
    } else {
        return false;
    }
    if (first < 0 || last < 0) return false;
    const qsizetype from = std::min(first, date), to = std::max(last, date);
    if (!opensCondition(pieces, significant(pieces, from - 1, -1))
        || !closesCondition(pieces, significant(pieces, to + 1, 1)))
        return false;
    const QString column = joined(pieces, first, last);
    const QString exact = moment(column) + u' ' + opText(op) + u' ' + quoted(dateLiteralText(pieces[date], false));
    const QString range = decidesOnlyTaking(pieces, from) ? textRangeOf(column, op, pieces[date].date) : QString();
    replace(pieces, from, to, withRange(range, exact));
    return true;
}

}  // namespace

QString dateLiteralText(const Piece& date, bool upperEndOfBetween)
{
    QString text = dateToStorage(date.date);
    if (upperEndOfBetween && !date.hasTime) return text.left(10) + QStringLiteral(" 23:59:59");
    return text;
}

void compareDatesAsMoments(Pieces& pieces)
{
    for (qsizetype k = 0; k < static_cast<qsizetype>(pieces.size()); ++k) {
        if (isWord(pieces[k], QLatin1String("between"))) rewriteBetween(pieces, k);
        else if (const auto op = comparison(pieces[k])) rewriteComparison(pieces, k, *op);
    }
}

}  // namespace talvex::data::detail
