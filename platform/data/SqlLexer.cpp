// SqlLexer: the tokens of the program's statements and criteria.
#include "SqlLexer.h"

#include "DataErrors.h"
#include "Descriptions.h"

#include "com/RuntimeError.h"

#include <QRegularExpression>

namespace talvex::data::detail {

namespace {
bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// A $ may follow a word's first character but not be it.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// What stands between the marks of a #date#: "mm/dd/yyyy" with an optional " hh:mm[:ss]";
// false when it is no valid date.
bool parseUsDate(QStringView text, com::Date& out, bool& hasTime)
{
    // Static, so the pattern is compiled once; the order is month, day, year, and the seconds are
    // optional.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(text.toString());
    if (!m.hasMatch()) return false;
    // QDate takes year, month, day, so capture 3 goes first; a missing seconds capture converts to
    // 0.
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    hasTime = m.hasCaptured(4);
    const QTime time =
        hasTime ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()) : QTime(0, 0);
    // Out-of-range parts such as month 13 or hour 25 make QDate or QTime invalid, and the text is
    // refused.
    if (!date.isValid() || !time.isValid()) return false;
    out = com::Date::fromDate(date, time);
    return true;
}
}  // namespace

SqlLexer::SqlLexer(const QString& text, QString failure) : text_(text), failure_(std::move(failure)) {}

// failure_ is a format taking the reason as %1 and the whole text as %2.
void SqlLexer::fail(const QString& reason) const { com::raise(err::SyntaxError, failure_.arg(reason, text_)); }

QStringView SqlLexer::take(qsizetype length)
{
    const QStringView out = QStringView(text_).mid(at_, length);
    at_ += length;
    return out;
}

Token SqlLexer::nextSignificant()
{
    Token t = next();
    while (t.kind == TokenKind::Space) t = next();
    return t;
}

Token SqlLexer::next()
{
    Token t;
    const qsizetype n = text_.size();
    if (at_ >= n) return t;
    const QChar c = text_[at_];
    qsizetype j = at_ + 1;
    if (c.isSpace()) {
        while (j < n && text_[j].isSpace()) ++j;
        t.kind = TokenKind::Space;
    } else if (c == u'\'' || c == u'"') {
        bool closed = false;
        while (j < n) {
            if (text_[j] == c) {
                // A doubled quote stands for one quote in the value: 'it''s' reads as it's.
                if (j + 1 < n && text_[j + 1] == c) {
                    t.value += c;
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            t.value += text_[j++];
        }
        // fail raises, so j only steps past the closing quote when there is one; value holds the
        // text without its marks, source with them.
        if (!closed) fail(describe(Description::UnterminatedText));
        ++j;
        t.kind = TokenKind::Text;
        t.quote = c;
        t.source = take(j - at_);
        return t;
    } else if (c == u'[') {
        // Nothing escapes a bracket: the first ] closes the name, so [a]b] gives the name a, then
        // b and ].
        j = text_.indexOf(u']', at_ + 1);
        if (j < 0) fail(describe(Description::UnterminatedName));
        t.kind = TokenKind::Name;
        t.value = text_.mid(at_ + 1, j - at_ - 1);
        t.source = take(j + 1 - at_);
        return t;
    } else if (c == u'#') {
        j = text_.indexOf(u'#', at_ + 1);
        if (j < 0) fail(describe(Description::UnterminatedDate));
        const QStringView inner = QStringView(text_).mid(at_ + 1, j - at_ - 1);
        if (!parseUsDate(inner, t.date, t.hasTime)) fail(describe(Description::BadDate).arg(inner));
        t.kind = TokenKind::Date;
        t.source = take(j + 1 - at_);
        // Unlike text and names, a date's value keeps its marks; the parsed moment is in date.
        t.value = t.source.toString();
        return t;
    } else if (isWordStart(c)) {
        while (j < n && isWordChar(text_[j])) ++j;
        t.kind = TokenKind::Word;
    } else if (c.isDigit()) {
        while (j < n && (text_[j].isDigit() || text_[j] == u'.')) ++j;
        // An exponent only when digits follow it: "1e5", but "1e" stays a number and a word.
        if (j + 1 < n && (text_[j] == u'e' || text_[j] == u'E')) {
            qsizetype k = j + 1;
            if (k < n && (text_[k] == u'+' || text_[k] == u'-')) ++k;
            // 1E-3 takes its sign and digits; in 1e+x no digit follows the sign, so e starts the
            // next token.
            if (k < n && text_[k].isDigit()) {
                while (k < n && text_[k].isDigit()) ++k;
                j = k;
            }
        }
        t.kind = TokenKind::Number;
    } else {
        // Only <=, >= and <> join into one symbol; any other character, such as each of !=, is a
        // symbol of its own.
        if ((c == u'<' || c == u'>') && j < n && (text_[j] == u'=' || (c == u'<' && text_[j] == u'>'))) ++j;
        t.kind = TokenKind::Symbol;
    }
    t.source = take(j - at_);
    t.value = t.source.toString();
    return t;
}

}  // namespace talvex::data::detail
