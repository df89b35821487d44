// Comparisons with a #date# rewritten to compare stored dates as moments, or refused where they
// cannot be (see the header).
#include "DateComparisons.h"

#include "ComparisonOperands.h"
#include "DataErrors.h"
#include "Descriptions.h"
#include "StoredDates.h"

#include "com/RuntimeError.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <span>

namespace talvex::data::detail {

namespace {

using Op = Comparison::Op;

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
            if (isWordIn(pieces, k, {"select", "then", "else", "set", "values", "by"})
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
    pieces[first] = {Piece::Other, text, {}, false, pieces[first].source};
    for (qsizetype k = first + 1; k <= last; ++k) pieces[k] = {Piece::Other, QString(), {}, false, pieces[k].source};
}

// How an operand reads in the rewritten comparison: a column as the moment its value names, a
// date as the stored text of its moment.
QString momentOf(const Pieces& pieces, const Operand& o, bool upperEndOfBetween = false)
{
    const QString text = o.kind == Operand::Date ? quoted(dateLiteralText(pieces[o.core], upperEndOfBetween))
                                                 : moment(joined(pieces, o.core, o.coreLast));
    return text + o.collation;
}

QString columnOf(const Pieces& pieces, const Operand& o) { return joined(pieces, o.core, o.coreLast); }

const com::Date& dateOf(const Pieces& pieces, const Operand& o) { return pieces[o.core].date; }

// col op #m# or #m# op col.
void rewriteBinary(Pieces& pieces, const Comparison& c)
{
    const bool columnFirst = c.operands[0].kind == Operand::Column;
    const Operand& column = c.operands[columnFirst ? 0 : 1];
    const Operand& date = c.operands[columnFirst ? 1 : 0];
    const Op op = columnFirst ? c.op : mirrored(c.op);
    const QString exact = momentOf(pieces, column) + u' ' + opText(op) + u' ' + momentOf(pieces, date);
    const QString range = decidesOnlyTaking(pieces, c.first)
                              ? textRangeOf(columnOf(pieces, column), op, dateOf(pieces, date))
                              : QString();
    replace(pieces, c.first, c.last, withRange(range, exact));
}

// Each of the tested value and the two ends a date or a column, one a date at least.
void rewriteBetween(Pieces& pieces, const Comparison& c)
{
    const Operand& tested = c.operands[0];
    const Operand& low = c.operands[1];
    const Operand& high = c.operands[2];
    const QString exact = momentOf(pieces, tested)
                          + (c.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN "))
                          + momentOf(pieces, low) + QStringLiteral(" AND ") + momentOf(pieces, high, true);
    QStringList ranges;
    if (!c.negated && decidesOnlyTaking(pieces, c.first)) {
        if (tested.kind == Operand::Column) {
            ranges << textRange(columnOf(pieces, tested), low.kind == Operand::Date ? &dateOf(pieces, low) : nullptr,
                                high.kind == Operand::Date ? &dateOf(pieces, high) : nullptr);
        } else {
            // A date between two columns: each lies on its side of the date.
            if (low.kind == Operand::Column)
                ranges << textRangeOf(columnOf(pieces, low), Op::LessOrEqual, dateOf(pieces, tested));
            if (high.kind == Operand::Column)
                ranges << textRangeOf(columnOf(pieces, high), Op::GreaterOrEqual, dateOf(pieces, tested));
        }
        ranges.removeAll(QString());
    }
    replace(pieces, c.first, c.last, withRange(ranges.join(QStringLiteral(" AND ")), exact));
}

// Each of the tested value and the list a date or a column, one a date at least.
void rewriteIn(Pieces& pieces, const Comparison& c)
{
    const Operand& tested = c.operands[0];
    const auto list = std::span(c.operands).subspan(1);
    QStringList items;
    for (const Operand& item : list) items << momentOf(pieces, item);
    const QString exact = momentOf(pieces, tested) + (c.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
                          + items.join(QStringLiteral(", ")) + u')';
    QString range;
    const bool datesOnly =
        std::all_of(list.begin(), list.end(), [](const Operand& item) { return item.kind == Operand::Date; });
    if (!c.negated && tested.kind == Operand::Column && datesOnly && decidesOnlyTaking(pieces, c.first)) {
        // Every value naming one of the dates lies from the day of the first to that of the last.
        const auto byMoment = [&](const Operand& a, const Operand& b) {
            return dateToStorage(dateOf(pieces, a)) < dateToStorage(dateOf(pieces, b));
        };
        const auto [first, last] = std::minmax_element(list.begin(), list.end(), byMoment);
        range = textRange(columnOf(pieces, tested), &dateOf(pieces, *first), &dateOf(pieces, *last));
    }
    replace(pieces, c.first, c.last, withRange(range, exact));
}

}  // namespace

QString dateLiteralText(const Piece& date, bool upperEndOfBetween)
{
    QString text = dateToStorage(date.date);
    if (upperEndOfBetween && !date.hasTime) return text.left(10) + QStringLiteral(" 23:59:59");
    return text;
}

void compareDatesAsMoments(Pieces& pieces, const QString& statement)
{
    for (qsizetype k = 0; k < static_cast<qsizetype>(pieces.size()); ++k) {
        const auto c = comparisonAt(pieces, k);
        if (!c) continue;
        const auto& operands = c->operands;
        const auto every = [&](auto test) { return std::all_of(operands.begin(), operands.end(), test); };
        if (!std::any_of(operands.begin(), operands.end(), [](const Operand& o) { return o.besideDate; })) continue;
        // Written dates compared with each other: their texts order as their moments do.
        if (every([](const Operand& o) { return o.kind == Operand::Date; })) continue;
        // A date beside anything but a column or another date, or matched as a pattern or by is,
        // would be compared as text, and miss the dates another program stored in another form.
        if (c->kind == Comparison::Untranslated || !every([](const Operand& o) { return o.kind != Operand::Other; }))
            com::raise(err::SyntaxError,
                       describe(Description::StatementSyntax)
                           .arg(describe(Description::DateComparisonNotTranslated).arg(conditionAround(pieces, *c)),
                                statement));
        switch (c->kind) {
        case Comparison::Binary: rewriteBinary(pieces, *c); break;
        case Comparison::Between: rewriteBetween(pieces, *c); break;
        case Comparison::In: rewriteIn(pieces, *c); break;
        case Comparison::Untranslated: break;
        }
    }
}

}  // namespace talvex::data::detail