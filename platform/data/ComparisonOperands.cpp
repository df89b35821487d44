// A comparison read from a statement's pieces: its operator and the operands beside it (see the
// header).
#include "ComparisonOperands.h"

#include <algorithm>

namespace talvex::data::detail {

namespace {

using Op = Comparison::Op;

bool isDateAt(const Pieces& pieces, qsizetype k) { return isPiece(pieces, k) && pieces[k].kind == Piece::DateLiteral; }

// What may stand before a comparison that is a condition (or a sort term) of its own, and after
// it: anything else (arithmetic, another comparison) binds to the column or the date first.
bool opensCondition(const Pieces& pieces, qsizetype k)
{
    if (k < 0) return true;
    return isSymbolAt(pieces, k, QLatin1String("(")) || isSymbolAt(pieces, k, QLatin1String(","))
           || isWordIn(pieces, k,
                       {"where", "and", "or", "not", "on", "having", "when", "then", "else", "select", "by"});
}

bool closesCondition(const Pieces& pieces, qsizetype k)
{
    if (k >= static_cast<qsizetype>(pieces.size())) return true;
    return isSymbolAt(pieces, k, QLatin1String(")")) || isSymbolAt(pieces, k, QLatin1String(","))
           || isWordIn(pieces, k,
                       {"and", "or", "order", "group", "having", "limit", "union", "except", "intersect", "then",
                        "else", "end", "when", "from", "as", "asc", "desc"});
}

// The comparing mark a piece is, if any.
std::optional<Op> comparingMark(const Piece& p)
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

// The collations written after the operand that ends at `o.last`.
void readCollations(const Pieces& pieces, Operand& o)
{
    for (;;) {
        const qsizetype word = nextSignificant(pieces, o.last);
        const qsizetype name = nextSignificant(pieces, word);
        if (!isWordAt(pieces, word, QLatin1String("collate")) || !isPiece(pieces, name)
            || pieces[name].kind != Piece::Word)
            return;
        o.collation += QStringLiteral(" COLLATE ") + pieces[name].text;
        o.last = name;
    }
}

// The operand that begins at `first`: a date literal or a column as far as it reaches, or the
// piece (or group in parentheses) that begins anything else.
Operand readForward(const Pieces& pieces, qsizetype first)
{
    Operand o;
    o.first = o.last = first;
    if (isDateAt(pieces, first)) {
        o.kind = Operand::Date;
        o.core = o.coreLast = first;
    } else if (const qsizetype end = nameEnd(pieces, first); end >= 0) {
        o.kind = Operand::Column;
        o.core = first;
        o.coreLast = o.last = end;
    } else if (const qsizetype close =
                   isSymbolAt(pieces, first, QLatin1String("(")) ? closingParenthesis(pieces, first) : -1;
               close >= 0) {
        const Operand inner = readForward(pieces, nextSignificant(pieces, first));
        if (inner.kind != Operand::Other && nextSignificant(pieces, inner.last) == close) o = inner;
        o.first = first;
        o.last = close;
    }
    readCollations(pieces, o);
    o.besideDate = o.kind == Operand::Date;
    return o;
}

// The operand that ends at `last`, read back.
Operand readBackward(const Pieces& pieces, qsizetype last)
{
    QString collation;
    qsizetype end = last;
    for (;;) {
        const qsizetype word = previousSignificant(pieces, end);
        if (!isPiece(pieces, end) || pieces[end].kind != Piece::Word
            || !isWordAt(pieces, word, QLatin1String("collate")))
            break;
        collation.prepend(QStringLiteral(" COLLATE ") + pieces[end].text);
        end = previousSignificant(pieces, word);
    }
    Operand o;
    o.first = end;
    if (isDateAt(pieces, end)) {
        o.kind = Operand::Date;
        o.core = o.coreLast = end;
    } else if (const qsizetype start = nameStart(pieces, end); start >= 0) {
        o.kind = Operand::Column;
        o.first = o.core = start;
        o.coreLast = end;
    } else if (const qsizetype open =
                   isSymbolAt(pieces, end, QLatin1String(")")) ? openingParenthesis(pieces, end) : -1;
               open >= 0) {
        const Operand inner = readForward(pieces, nextSignificant(pieces, open));
        if (inner.kind != Operand::Other && nextSignificant(pieces, inner.last) == end) o = inner;
        o.first = open;
    }
    o.last = last;
    o.collation += collation;
    o.besideDate = o.kind == Operand::Date;
    return o;
}

// An operand read back from its operator is that operand only where a condition may begin
// before it, one read forward only where a condition may end after it; otherwise it is part of
// something larger (arithmetic, a function's arguments, another comparison).
void mustStandAfterItsStart(const Pieces& pieces, Operand& o)
{
    if (!opensCondition(pieces, previousSignificant(pieces, o.first))) o.kind = Operand::Other;
}
void mustStandBeforeItsEnd(const Pieces& pieces, Operand& o)
{
    if (!closesCondition(pieces, nextSignificant(pieces, o.last))) o.kind = Operand::Other;
}

// `name = value` in the set clause of an update: an assignment, not a comparison.
bool isAssignment(const Pieces& pieces, qsizetype equals)
{
    const qsizetype name = previousSignificant(pieces, equals);
    if (!isPiece(pieces, name) || pieces[name].kind != Piece::Word) return false;
    qsizetype k = previousSignificant(pieces, name);
    if (isWordAt(pieces, k, QLatin1String("set"))) return true;
    if (!isSymbolAt(pieces, k, QLatin1String(","))) return false;
    // After a comma: back past the earlier assignments of the clause to its set.
    int depth = 0;
    for (--k; k >= 0; --k) {
        if (isSymbolAt(pieces, k, QLatin1String(")"))) {
            ++depth;
        } else if (isSymbolAt(pieces, k, QLatin1String("("))) {
            if (depth-- == 0) return false;
        } else if (depth == 0) {
            if (isWordAt(pieces, k, QLatin1String("set"))) return true;
            if (isWordIn(pieces, k,
                         {"where", "select", "from", "values", "on", "having", "group", "order", "by", "returning"}))
                return false;
        }
    }
    return false;
}

// The and of the between at `between`, or -1.
qsizetype andOfBetween(const Pieces& pieces, qsizetype between)
{
    int depth = 0;
    for (qsizetype k = between + 1; isPiece(pieces, k); ++k) {
        if (isSymbolAt(pieces, k, QLatin1String("("))) {
            ++depth;
        } else if (isSymbolAt(pieces, k, QLatin1String(")"))) {
            if (depth-- == 0) return -1;
        } else if (depth == 0 && isWordAt(pieces, k, QLatin1String("and"))) {
            return k;
        }
    }
    return -1;
}

// The next comma of a list after `from`, or its closing parenthesis `close`.
qsizetype listSeparator(const Pieces& pieces, qsizetype from, qsizetype close)
{
    int depth = 0;
    for (qsizetype k = from + 1; k < close; ++k) {
        if (isSymbolAt(pieces, k, QLatin1String("("))) ++depth;
        else if (isSymbolAt(pieces, k, QLatin1String(")"))) --depth;
        else if (depth == 0 && isSymbolAt(pieces, k, QLatin1String(","))) return k;
    }
    return close;
}

// The values either side of an operator written from piece `first` to piece `last`.
Comparison twoSidedAt(const Pieces& pieces, qsizetype first, qsizetype last)
{
    Comparison c;
    Operand left = readBackward(pieces, previousSignificant(pieces, first));
    Operand right = readForward(pieces, nextSignificant(pieces, last));
    mustStandAfterItsStart(pieces, left);
    mustStandBeforeItsEnd(pieces, right);
    c.first = left.first;
    c.last = right.last;
    c.leftEdge = first - 1;
    c.rightEdge = last + 1;
    c.operands = {left, right};
    return c;
}

Comparison binaryAt(const Pieces& pieces, qsizetype k, Op op)
{
    Comparison c = twoSidedAt(pieces, k, k);
    c.op = op;
    return c;
}

// The tested value [not] between low and high, the word between at `k`.
Comparison betweenAt(const Pieces& pieces, qsizetype k, const Operand& tested)
{
    Comparison c;
    c.kind = Comparison::Between;
    const qsizetype conjunction = andOfBetween(pieces, k);
    Operand low = readForward(pieces, nextSignificant(pieces, k));
    Operand high;
    if (conjunction >= 0) {
        if (nextSignificant(pieces, low.last) != conjunction) low.kind = Operand::Other;
        low.besideDate = low.besideDate || readBackward(pieces, previousSignificant(pieces, conjunction)).besideDate;
        high = readForward(pieces, nextSignificant(pieces, conjunction));
        mustStandBeforeItsEnd(pieces, high);
    } else {
        low.kind = Operand::Other;
    }
    c.last = high.last;
    c.rightEdge = (conjunction >= 0 ? conjunction : k) + 1;
    c.operands = {tested, low, high};
    return c;
}

// The tested value [not] in a list, the word in at `k`. A table, a function or a subquery
// after in is one operand of its own, which no date is compared with one by one.
Comparison inAt(const Pieces& pieces, qsizetype k, const Operand& tested)
{
    Comparison c;
    c.kind = Comparison::In;
    c.operands = {tested};
    c.rightEdge = k + 1;
    const qsizetype open = nextSignificant(pieces, k);
    const qsizetype close = isSymbolAt(pieces, open, QLatin1String("(")) ? closingParenthesis(pieces, open) : -1;
    if (close < 0 || isWordIn(pieces, nextSignificant(pieces, open), {"select", "with", "values"})) {
        Operand whole;
        whole.first = open;
        whole.last = c.last = std::max(open, close);
        c.operands.push_back(whole);
        return c;
    }
    for (qsizetype from = open; from < close;) {
        const qsizetype to = listSeparator(pieces, from, close);
        const qsizetype first = nextSignificant(pieces, from), last = previousSignificant(pieces, to);
        if (first <= last) {
            Operand item = readForward(pieces, first);
            if (item.last != last) item.kind = Operand::Other;
            item.besideDate = item.besideDate || readBackward(pieces, last).besideDate;
            item.first = first;
            item.last = last;
            c.operands.push_back(item);
        }
        from = to;
    }
    c.last = close;
    return c;
}

// The values either side of [not] like, glob, match or regexp, or of is [not], the word at `k`.
Comparison untranslatedAt(const Pieces& pieces, qsizetype k)
{
    qsizetype first = k, last = k;
    if (const qsizetype before = previousSignificant(pieces, k); isWordAt(pieces, before, QLatin1String("not")))
        first = before;
    if (const qsizetype after = nextSignificant(pieces, k);
        isWord(pieces[k], QLatin1String("is")) && isWordAt(pieces, after, QLatin1String("not")))
        last = after;
    Comparison c = twoSidedAt(pieces, first, last);
    c.kind = Comparison::Untranslated;
    return c;
}

}  // namespace

std::optional<Comparison> comparisonAt(const Pieces& pieces, qsizetype k)
{
    if (const auto op = comparingMark(pieces[k])) {
        if (*op == Op::Equal && isAssignment(pieces, k)) return std::nullopt;
        return binaryAt(pieces, k, *op);
    }
    if (isWordIn(pieces, k, {"like", "glob", "match", "regexp", "is"})) return untranslatedAt(pieces, k);
    const bool between = isWord(pieces[k], QLatin1String("between"));
    if (!between && !isWord(pieces[k], QLatin1String("in"))) return std::nullopt;
    qsizetype before = previousSignificant(pieces, k);
    const bool negated = isWordAt(pieces, before, QLatin1String("not"));
    if (negated) before = previousSignificant(pieces, before);
    Operand tested = readBackward(pieces, before);
    mustStandAfterItsStart(pieces, tested);
    Comparison c = between ? betweenAt(pieces, k, tested) : inAt(pieces, k, tested);
    c.negated = negated;
    c.first = tested.first;
    c.leftEdge = before;
    return c;
}

QString conditionAround(const Pieces& pieces, const Comparison& c)
{
    qsizetype first = c.leftEdge + 1;
    int depth = 0;
    for (qsizetype k = c.leftEdge; k >= 0; --k) {
        if (isBlank(pieces[k])) continue;
        if (isSymbolAt(pieces, k, QLatin1String(")"))) {
            ++depth;
        } else if (isSymbolAt(pieces, k, QLatin1String("("))) {
            if (depth-- == 0) break;
        } else if (depth == 0 && opensCondition(pieces, k)) {
            break;
        }
        first = k;
    }
    qsizetype last = c.rightEdge - 1;
    depth = 0;
    for (qsizetype k = c.rightEdge; isPiece(pieces, k); ++k) {
        if (isBlank(pieces[k])) continue;
        if (isSymbolAt(pieces, k, QLatin1String("("))) {
            ++depth;
        } else if (isSymbolAt(pieces, k, QLatin1String(")"))) {
            if (depth-- == 0) break;
        } else if (depth == 0 && closesCondition(pieces, k)) {
            break;
        }
        last = k;
    }
    const QStringView from = pieces[first].source, to = pieces[last].source;
    return QStringView(from.data(), to.data() + to.size()).trimmed().toString();
}

}  // namespace talvex::data::detail
