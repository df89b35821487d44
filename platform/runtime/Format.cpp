#include "Format.h"

#include "DecimalText.h"
#include "com/Locale.h"
#include "com/RuntimeError.h"

#include <QLocale>
#include <optional>
#include <vector>

namespace talvex::runtime {

using namespace talvex::com;
using detail::DecimalNumber;

namespace {

QLocale qtLocaleOf(const Locale& loc)
{
    if (loc.lcid == 1046) return QLocale(QLocale::Portuguese, QLocale::Brazil);
    if (loc.lcid == 1033) return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale::system();
}

// The first mark between the fields of a Qt date or time pattern.
QChar separatorIn(const QString& qtPattern, QChar fallback)
{
    for (QChar c : qtPattern)
        if (!c.isLetter() && c != u'\'' && c != u' ') return c;
    return fallback;
}

struct BooleanWords {
    QString yes, no, on, off, trueWord, falseWord;
};

BooleanWords booleanWordsOf(const Locale& loc)
{
    if (loc.lcid == 1046)
        return {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Ativado"), QStringLiteral("Desativado"),
                loc.trueText, loc.falseText};
    return {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("On"), QStringLiteral("Off"), loc.trueText,
            loc.falseText};
}

QString quoted(const QString& literal)
{
    return u'"' + literal + u'"';
}

// The named formats, as the patterns they stand for under the given locale.
std::optional<QString> namedPattern(const QString& name, const Locale& loc)
{
    const auto is = [&](const char16_t* n) { return name.compare(QStringView(n), Qt::CaseInsensitive) == 0; };
    if (is(u"Fixed")) return QStringLiteral("0.00");
    if (is(u"Standard")) return QStringLiteral("#,##0.00");
    if (is(u"Percent")) return QStringLiteral("0.00%");
    if (is(u"Currency")) {
        const QString symbol = quoted(loc.currencySymbol);
        if (loc.lcid == 1033) return symbol + QStringLiteral("#,##0.00;(") + symbol + QStringLiteral("#,##0.00)");
        return symbol + QStringLiteral(" #,##0.00;-") + symbol + QStringLiteral(" #,##0.00");
    }
    const BooleanWords words = booleanWordsOf(loc);
    const auto twoWords = [](const QString& yes, const QString& no) {
        return quoted(yes) + u';' + quoted(yes) + u';' + quoted(no);
    };
    if (is(u"Yes/No")) return twoWords(words.yes, words.no);
    if (is(u"True/False")) return twoWords(words.trueWord, words.falseWord);
    if (is(u"On/Off")) return twoWords(words.on, words.off);
    if (is(u"General Date")) return QStringLiteral("c");
    if (is(u"Long Date")) return QStringLiteral("dddddd");
    if (is(u"Short Date")) return QStringLiteral("ddddd");
    if (is(u"Long Time")) return QStringLiteral("ttttt");
    if (is(u"Short Time")) return QStringLiteral("hh:nn");
    return std::nullopt;
}

// Splits at the ";" that stand outside quotes and escapes.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (inQuote) {
            if (c == u'"') inQuote = false;
            current += c;
        } else if (c == u'"') {
            inQuote = true;
            current += c;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            current += c;
            current += pattern[++i];
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

enum class SectionKind { Number, Date, Text, Literal };

bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'd': case u'm': case u'y': case u'h': case u'n': case u's': case u'w': case u'q': case u'c': case u't':
        return true;
    default:
        return false;
    }
}

SectionKind kindOf(const QString& section)
{
    bool digits = false, text = false, date = false, inQuote = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (inQuote) { inQuote = c != u'"'; continue; }
        if (c == u'"') { inQuote = true; continue; }
        if (c == u'\\') { ++i; continue; }
        if (c == u'0' || c == u'#') digits = true;
        else if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!') text = true;
        else if (isDateLetter(c)) date = true;
    }
    if (digits) return SectionKind::Number;
    if (text) return SectionKind::Text;
    if (date) return SectionKind::Date;
    return SectionKind::Literal;
}

// ---- numbers -------------------------------------------------------------------------------

struct NumberToken {
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    QString text;
};

std::vector<NumberToken> numberTokens(const QString& section)
{
    std::vector<NumberToken> tokens;
    bool pointSeen = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            tokens.push_back({NumberToken::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) tokens.push_back({NumberToken::Literal, QString(section[++i])});
        } else if (c == u'0') {
            tokens.push_back({NumberToken::Zero, {}});
        } else if (c == u'#') {
            tokens.push_back({NumberToken::Hash, {}});
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            tokens.push_back({NumberToken::Point, {}});
        } else if (c == u',') {
            tokens.push_back({NumberToken::Comma, {}});
        } else if (c == u'%') {
            tokens.push_back({NumberToken::Percent, {}});
        } else {
            tokens.push_back({NumberToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isDigitToken(const NumberToken& t) { return t.kind == NumberToken::Zero || t.kind == NumberToken::Hash; }

// Writes a non-negative number by one number section; `minus` puts a "-" in front.
QString formatNumberSection(const QString& section, DecimalNumber magnitude, bool minus, const Locale& loc)
{
    const std::vector<NumberToken> tokens = numberTokens(section);
    const int count = static_cast<int>(tokens.size());
    int point = count;
    for (int i = 0; i < count; ++i)
        if (tokens[i].kind == NumberToken::Point) { point = i; break; }

    int wholePlaces = 0, fractionPlaces = 0, firstZero = -1, lastFractionZero = -1, percents = 0, scale = 0;
    bool grouping = false;
    for (int i = 0; i < count; ++i) {
        const NumberToken& t = tokens[i];
        if (t.kind == NumberToken::Percent) ++percents;
        if (isDigitToken(t)) {
            if (i < point) {
                if (t.kind == NumberToken::Zero && firstZero < 0) firstZero = wholePlaces;
                ++wholePlaces;
            } else {
                if (t.kind == NumberToken::Zero) lastFractionZero = fractionPlaces;
                ++fractionPlaces;
            }
        } else if (t.kind == NumberToken::Comma && i < point) {
            bool before = false, after = false;
            for (int j = 0; j < i; ++j) before |= isDigitToken(tokens[j]);
            for (int j = i + 1; j < point; ++j) after |= isDigitToken(tokens[j]);
            // Between placeholders a comma asks for grouping; after the last one it divides by 1000.
            if (before && after) grouping = true;
            else if (before) scale += 3;
        }
    }

    if (!magnitude.digits.isEmpty()) magnitude.exponent += 2 * percents - scale;
    magnitude.negative = false;
    const detail::FixedDigits fixed = detail::roundToFixed(magnitude, fractionPlaces, detail::Rounding::HalfAwayFromZero);

    QString whole = fixed.whole;
    const int minimumDigits = firstZero < 0 ? 0 : wholePlaces - firstZero;
    if (whole.size() < minimumDigits) whole.prepend(QString(minimumDigits - whole.size(), u'0'));
    const int length = static_cast<int>(whole.size());
    // The digit at place k counted from the right, with the grouping mark that follows it.
    const auto place = [&](int k) {
        QString s(whole[length - 1 - k]);
        if (grouping && k > 0 && k % 3 == 0) s += loc.grouping;
        return s;
    };
    const auto allPlacesFrom = [&](int k) {
        QString s;
        for (int q = length - 1; q >= k; --q) s += place(q);
        return s;
    };
    int lastFractionShown = lastFractionZero;
    for (int j = 0; j < fixed.fraction.size(); ++j)
        if (fixed.fraction[j] != u'0') lastFractionShown = std::max(lastFractionShown, j);

    QString out;
    if (minus) out += u'-';
    int wholeSeen = 0, fractionSeen = 0;
    for (int i = 0; i < count; ++i) {
        const NumberToken& t = tokens[i];
        switch (t.kind) {
        case NumberToken::Literal: out += t.text; break;
        case NumberToken::Percent: out += u'%'; break;
        case NumberToken::Comma: break;
        case NumberToken::Point:
            if (wholePlaces == 0) out += allPlacesFrom(0);
            out += loc.decimal;
            break;
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (i < point) {
                const int k = wholePlaces - 1 - wholeSeen++;
                // The leftmost placeholder takes every digit that has no place of its own.
                if (wholeSeen == 1) out += allPlacesFrom(k);
                else if (k < length) out += place(k);
            } else {
                const int j = fractionSeen++;
                if (j <= lastFractionShown) out += fixed.fraction[j];
            }
            break;
        }
    }
    return out;
}

// ---- dates ---------------------------------------------------------------------------------

int sundayWeekday(const QDate& d) { return d.dayOfWeek() % 7 + 1; }   // Sunday 1 .. Saturday 7

QString withoutTrailingDot(QString s)
{
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString formatDateSection(const QString& section, const Date& value, const Locale& loc)
{
    const QDate d = value.date();
    const QTime t = value.time();
    const QLocale ql = qtLocaleOf(loc);
    const bool twelveHour = section.contains(u"AM/PM", Qt::CaseInsensitive)
                            || section.contains(u"A/P", Qt::CaseInsensitive)
                            || section.contains(u"AMPM", Qt::CaseInsensitive);
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const int hour = twelveHour ? hour12 : t.hour();

    QString out;
    bool afterHour = false;   // "m" right after an hour means minutes
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < section.size()) out += section[i + 1];
            i += 2;
            continue;
        }
        if (c == u'/') { out += separatorIn(loc.shortDate, u'/'); ++i; continue; }
        if (c == u':') { out += separatorIn(loc.longTime, u':'); ++i; continue; }
        const QStringView rest = QStringView(section).mid(i);
        if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            out += t.hour() < 12 ? (upper ? u"AM" : u"am") : (upper ? u"PM" : u"pm");
            i += 5;
            continue;
        }
        if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            const bool upper = rest[0].isUpper();
            out += t.hour() < 12 ? (upper ? u'A' : u'a') : (upper ? u'P' : u'p');
            i += 3;
            continue;
        }
        if (rest.startsWith(u"AMPM", Qt::CaseInsensitive)) {
            out += t.hour() < 12 ? ql.amText() : ql.pmText();
            i += 4;
            continue;
        }
        const QChar letter = c.toLower();
        if (!isDateLetter(c)) { out += c; ++i; continue; }
        int run = 1;
        while (i + run < section.size() && section[i + run].toLower() == letter) ++run;
        i += run;
        bool wasHour = false;
        switch (letter.unicode()) {
        case u'c': out += Variant(value).toString(); break;
        case u'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += twoDigits(d.day());
            else if (run == 3) out += withoutTrailingDot(ql.dayName(d.dayOfWeek(), QLocale::ShortFormat));
            else if (run == 4) out += ql.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 5) out += d.toString(loc.shortDate);
            else out += ql.toString(d, QLocale::LongFormat);
            break;
        case u'w':
            if (run == 1) {
                out += QString::number(sundayWeekday(d));
            } else {
                const int firstWeekday = sundayWeekday(QDate(d.year(), 1, 1)) - 1;
                out += QString::number((d.dayOfYear() - 1 + firstWeekday) / 7 + 1);
            }
            break;
        case u'm':
            if (run <= 2 && afterHour) out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += twoDigits(d.month());
            else if (run == 3) out += withoutTrailingDot(ql.monthName(d.month(), QLocale::ShortFormat));
            else out += ql.monthName(d.month(), QLocale::LongFormat);
            break;
        case u'q': out += QString::number((d.month() - 1) / 3 + 1); break;
        case u'y':
            if (run == 1) out += QString::number(d.dayOfYear());
            else if (run <= 3) out += twoDigits(d.year() % 100);
            else out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'h':
            out += run == 1 ? QString::number(hour) : twoDigits(hour);
            wasHour = true;
            break;
        case u'n': out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute()); break;
        case u's': out += run == 1 ? QString::number(t.second()) : twoDigits(t.second()); break;
        case u't':
            if (run == 5) out += t.toString(loc.longTime);
            else out += QString(run, c);
            break;
        }
        afterHour = wasHour;
    }
    return out;
}

// ---- text ----------------------------------------------------------------------------------

QString formatTextSection(const QString& section, QString text)
{
    struct Piece { bool placeholder; QChar kind; QString literal; };
    std::vector<Piece> pieces;
    bool leftToRight = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            pieces.push_back({false, {}, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) pieces.push_back({false, {}, QString(section[++i])});
        } else if (c == u'@' || c == u'&') {
            pieces.push_back({true, c, {}});
        } else if (c == u'<') {
            text = text.toLower();
        } else if (c == u'>') {
            text = text.toUpper();
        } else if (c == u'!') {
            leftToRight = true;
        } else {
            pieces.push_back({false, {}, QString(c)});
        }
    }
    int places = 0;
    for (const Piece& p : pieces) places += p.placeholder ? 1 : 0;
    if (places == 0) {
        QString out;
        for (const Piece& p : pieces) out += p.literal;
        return out + text;
    }
    const int length = static_cast<int>(text.size());
    // Character of placeholder n (0-based from the left); extra characters go to the end
    // placeholder that the fill direction leaves for them.
    const int offset = leftToRight ? 0 : length - places;
    QString out;
    int n = 0;
    for (const Piece& p : pieces) {
        if (!p.placeholder) { out += p.literal; continue; }
        const int index = n + offset;
        if (!leftToRight && n == 0 && offset > 0) out += text.left(offset + 1);
        else if (index >= 0 && index < length) out += text[index];
        else if (p.kind == u'@') out += u' ';
        if (leftToRight && n == places - 1 && length > places) out += text.mid(places);
        ++n;
    }
    return out;
}

QString formatText(const QStringList& sections, const QString& text)
{
    if (text.isEmpty() && sections.size() > 1) return formatTextSection(sections[1], text);
    return formatTextSection(sections[0], text);
}

// ---- numbers by sections -------------------------------------------------------------------

Date dateOfSerial(double serial) { return Variant(serial).toDate(); }

QString formatNumber(const DecimalNumber& number, const QStringList& sections, const Locale& loc)
{
    const bool zero = number.digits.isEmpty();
    const bool negative = number.negative && !zero;
    QString section = sections[0];
    bool minus = negative;
    // An empty section stands for the positive one.
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    } else if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        minus = false;
    }
    switch (kindOf(section)) {
    case SectionKind::Date: return formatDateSection(section, dateOfSerial(number.toDouble()), loc);
    case SectionKind::Text: {
        const QString plain = Variant(number.toDouble()).toString();
        return formatTextSection(section, plain);
    }
    case SectionKind::Number:
    case SectionKind::Literal: break;
    }
    return formatNumberSection(section, number, minus, loc);
}

// The number in its plain form: no grouping, as many digits as its type holds.
QString generalNumber(const Variant& value, const Locale& loc)
{
    switch (value.type()) {
    case VarType::Null: return QString();
    case VarType::Boolean: return QString::number(value.toBool() ? -1 : 0);
    case VarType::Date: return Variant(value.toDate().serial()).toString();
    case VarType::String: {
        const auto number = parseLocaleNumber(value.toString(), loc);
        return number ? Variant(number->toDouble()).toString() : value.toString();
    }
    case VarType::Empty: return QStringLiteral("0");
    default: return value.toString();
    }
}

}  // namespace

QString Format(const Variant& value, const QString& pattern)
{
    if (value.isObject() || value.isArray()) raise(err::TypeMismatch);
    if (pattern.isEmpty()) return value.isNull() || value.isEmpty() ? QString() : value.toString();
    const Locale& loc = Locale::user();
    if (pattern.compare(u"General Number", Qt::CaseInsensitive) == 0) return generalNumber(value, loc);
    const QString effective = namedPattern(pattern, loc).value_or(pattern);
    const QStringList sections = splitSections(effective);

    if (value.isNull()) return sections.size() >= 4 ? formatNumberSection(sections[3], {}, false, loc) : QString();

    const SectionKind first = kindOf(sections[0]);
    if (value.isString()) {
        const QString text = value.toString();
        if (first == SectionKind::Text) return formatText(sections, text);
        const auto number = parseLocaleNumber(text, loc);
        if (first == SectionKind::Date && !number) {
            try {
                return formatDateSection(sections[0], value.toDate(), loc);
            } catch (const RuntimeError&) {
                return text;
            }
        }
        // Text that reads as no number is shown as it stands.
        return number ? formatNumber(*number, sections, loc) : text;
    }
    if (first == SectionKind::Text) return formatText(sections, value.toString());
    if (value.type() == VarType::Date && first == SectionKind::Date)
        return formatDateSection(sections[0], value.toDate(), loc);
    return formatNumber(detail::decimalOf(value), sections, loc);
}

}  // namespace talvex::runtime
