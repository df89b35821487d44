/*
 * Formats a variant by a pattern under the user locale. A named format is first replaced by its
 * pattern, and the pattern is split at unquoted ";" into sections. The first section's kind
 * (number, date, text or literal) decides the route, and FormatSections' formatters render the
 * sections themselves. Numbers choose among the positive, negative and zero sections, and Null
 * uses the fourth. The split pattern is kept in one static slot, so a pattern used again right
 * away is not parsed again.
 */
#include "Format.h"

#include "FormatSections.h"
#include "com/RuntimeError.h"

#include <optional>

namespace talvex::runtime {

using namespace talvex::com;
using detail::DecimalNumber;
using detail::formatDateSection;
using detail::formatNumberSection;
using detail::formatTextSection;
using detail::isDateLetter;

namespace {

// The words for the Yes/No, On/Off and True/False named formats.
struct BooleanWords {
    QString yes, no, on, off, trueWord, falseWord;
};

BooleanWords booleanWordsOf(const Locale& loc)
{
    // Locale 1046 gets the words shown here, and every other locale gets the English ones. The
    // true and false words always come from the locale.
    if (loc.lcid == 1046)
        return {QStringLiteral("Sim"),        QStringLiteral("Não"), QStringLiteral("Ativado"),
                QStringLiteral("Desativado"), loc.trueText,          loc.falseText};
    return {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("On"),
            QStringLiteral("Off"), loc.trueText,         loc.falseText};
}

QString quoted(const QString& literal) { return u'"' + literal + u'"'; }

// The named formats, as the patterns they stand for under the given locale.
std::optional<QString> namedPattern(const QString& name, const Locale& loc)
{
    // Named formats match without regard to case.
    const auto is = [&](const char16_t* n) { return name.compare(QStringView(n), Qt::CaseInsensitive) == 0; };
    if (is(u"Fixed")) return QStringLiteral("0.00");
    if (is(u"Standard")) return QStringLiteral("#,##0.00");
    if (is(u"Percent")) return QStringLiteral("0.00%");
    if (is(u"Currency")) {
        // The symbol is quoted so its characters are taken literally. Locale 1033 shows negatives
        // in parentheses; the others use a leading minus and a blank after the symbol.
        const QString symbol = quoted(loc.currencySymbol);
        if (loc.lcid == 1033) return symbol + QStringLiteral("#,##0.00;(") + symbol + QStringLiteral("#,##0.00)");
        return symbol + QStringLiteral(" #,##0.00;-") + symbol + QStringLiteral(" #,##0.00");
    }
    const BooleanWords words = booleanWordsOf(loc);
    const auto twoWords = [](const QString& yes, const QString& no) {
        // Three sections: positive and negative both show the first word and zero shows the
        // second, so Yes/No gives Yes for 5 and -1 and No for 0.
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
        // Inside quotes a ";" is literal, and the quote marks themselves stay in the section for
        // the formatter.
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
    // The last section is always added, so there is at least one, and "0;" gives a second, empty
    // section.
    sections << current;
    return sections;
}

enum class SectionKind { Number, Date, Text, Literal };

SectionKind kindOf(const QString& section)
{
    bool digits = false, text = false, date = false, inQuote = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (inQuote) {
            inQuote = c != u'"';
            continue;
        }
        if (c == u'"') {
            inQuote = true;
            continue;
        }
        // An escaped character never decides the kind.
        if (c == u'\\') {
            ++i;
            continue;
        }
        // Any 0 or # makes a number section even when date letters or text markers appear too.
        // Text markers win over date letters.
        if (c == u'0' || c == u'#') digits = true;
        else if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!') text = true;
        else if (isDateLetter(c)) date = true;
    }
    if (digits) return SectionKind::Number;
    if (text) return SectionKind::Text;
    if (date) return SectionKind::Date;
    return SectionKind::Literal;
}

QString formatText(const QStringList& sections, const QString& text)
{
    // Empty text uses the second section when one exists; all other text uses the first.
    if (text.isEmpty() && sections.size() > 1) return formatTextSection(sections[1], text);
    return formatTextSection(sections[0], text);
}

// ---- choosing the section --------------------------------------------------------------

Date dateOfSerial(double serial) { return Variant(serial).toDate(); }

QString formatNumber(const DecimalNumber& number, const QStringList& sections, const Locale& loc)
{
    // Zero is the empty digit string and is never taken as negative.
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
    // A date section shows the number as a date serial.
    case SectionKind::Date: return formatDateSection(section, dateOfSerial(number.toDouble()), loc);
    case SectionKind::Text: {
        // A text section receives the number's plain text.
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
    // Booleans give -1 and 0 and dates their serial. Text that reads as a number is reformatted as
    // a double; other text is unchanged.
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

// A pattern's sections and the kind of its first, under the locale's words and symbol.
struct ParsedPattern {
    QString pattern;
    uint32_t lcid = 0;
    QString currencySymbol, trueText, falseText;
    QStringList sections;
    SectionKind first = SectionKind::Literal;
};

// The pattern worked out, once for the pattern used last: a report formats the amount of every
// record with the same one.
const ParsedPattern& parsed(const QString& pattern, const Locale& loc)
{
    // One slot for the whole program. It is reused only when the pattern and every locale field it
    // depends on match, and the next different pattern overwrites it.
    static ParsedPattern last;
    // An empty section list marks the slot as not yet filled; splitSections never returns an empty
    // list.
    if (!last.sections.isEmpty() && last.pattern == pattern && last.lcid == loc.lcid
        && last.currencySymbol == loc.currencySymbol && last.trueText == loc.trueText
        && last.falseText == loc.falseText)
        return last;
    ParsedPattern made{pattern, loc.lcid, loc.currencySymbol, loc.trueText, loc.falseText, {}, {}};
    // A named format is replaced by its pattern; any other text is the pattern itself.
    made.sections = splitSections(namedPattern(pattern, loc).value_or(pattern));
    made.first = kindOf(made.sections[0]);
    last = std::move(made);
    return last;
}

}  // namespace

QString Format(const Variant& value, const QString& pattern)
{
    // Objects and arrays raise error 13 before anything else.
    if (value.isObject() || value.isArray()) raise(err::TypeMismatch);
    // With no pattern, Null and Empty give empty text and all else gives its plain text.
    if (pattern.isEmpty()) return value.isNull() || value.isEmpty() ? QString() : value.toString();
    const Locale& loc = Locale::user();
    // Checked before parsing, since General Number has no pattern.
    if (pattern.compare(u"General Number", Qt::CaseInsensitive) == 0) return generalNumber(value, loc);
    // A copy: formatting may format again (a section of dates), which may parse another pattern.
    const ParsedPattern worked = parsed(pattern, loc);
    const QStringList& sections = worked.sections;

    // Null uses the fourth section with an empty number, or gives empty text when there is no
    // fourth section.
    if (value.isNull()) return sections.size() >= 4 ? formatNumberSection(sections[3], {}, false, loc) : QString();

    const SectionKind first = worked.first;
    if (value.isString()) {
        QString text = value.toString();
        if (first == SectionKind::Text) return formatText(sections, text);
        const auto number = parseLocaleNumber(text, loc);
        // A date section tries the date conversion only for text that is no number. Text that
        // fails the conversion is returned unchanged.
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
    // A date meets a date section directly. Everything else goes on through decimalOf, a date by
    // its serial; a number can still reach a date section through formatNumber.
    if (value.type() == VarType::Date && first == SectionKind::Date)
        return formatDateSection(sections[0], value.toDate(), loc);
    return formatNumber(detail::decimalOf(value), sections, loc);
}

}  // namespace talvex::runtime
