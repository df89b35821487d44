/*
 * Formats one number section and one text section of a Format pattern. A number section is split
 * into tokens and measured once into a NumberSection, which holds the places on each side of the
 * point, the first forced whole digit, the last forced fraction digit, the percent count, grouping
 * and thousands scaling. That measurement is cached for the next call with the same section.
 * formatNumberSection then scales the magnitude, rounds it to the section's fraction places and
 * walks the tokens, writing whole digits from the left with the locale's grouping marks. A text
 * section is parsed into literal and placeholder pieces, and the text's characters are then dealt
 * out to the placeholders from the right, or from the left after "!".
 */
#include "FormatSections.h"

#include <vector>

namespace talvex::runtime::detail {

using namespace talvex::com;

namespace {

struct NumberToken {
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    QString text;
};

// Only the first '.' becomes a Point token; any later dot is kept as a literal character.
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
            // The loop's ++i then steps past the closing quote; an unterminated quote takes the
            // rest of the section as its literal.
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

// What a number section asks for: its tokens, where its point stands, how many places it has
// on either side, and its grouping, percents and scaling.
struct NumberSection {
    QString section;
    std::vector<NumberToken> tokens;
    // This is the token index of the Point, or tokens.size() when the section has none, so that
    // every digit token counts as a whole place.
    int point = 0;
    // firstZero is the position, counted from the left among whole placeholders, of the first '0'.
    // lastFractionZero is the position of the last '0' after the point, and -1 means none. scale
    // is the number of decimal places that trailing commas divide away.
    int wholePlaces = 0, fractionPlaces = 0, firstZero = -1, lastFractionZero = -1, percents = 0, scale = 0;
    bool grouping = false;
};

NumberSection workedOut(const QString& section)
{
    NumberSection w;
    w.section = section;
    w.tokens = numberTokens(section);
    const std::vector<NumberToken>& tokens = w.tokens;
    const int count = static_cast<int>(tokens.size());
    int point = count;
    for (int i = 0; i < count; ++i)
        if (tokens[i].kind == NumberToken::Point) {
            point = i;
            break;
        }
    w.point = point;
    for (int i = 0; i < count; ++i) {
        const NumberToken& t = tokens[i];
        if (t.kind == NumberToken::Percent) ++w.percents;
        if (isDigitToken(t)) {
            if (i < point) {
                // For "#,##0.00" the whole placeholders are # # # 0, so wholePlaces is 4 and
                // firstZero is 3. The fraction gives fractionPlaces 2 and lastFractionZero 1, and
                // the comma between digits turns grouping on.
                if (t.kind == NumberToken::Zero && w.firstZero < 0) w.firstZero = w.wholePlaces;
                ++w.wholePlaces;
            } else {
                if (t.kind == NumberToken::Zero) w.lastFractionZero = w.fractionPlaces;
                ++w.fractionPlaces;
            }
        } else if (t.kind == NumberToken::Comma && i < point) {
            bool before = false, after = false;
            for (int j = 0; j < i; ++j) before |= isDigitToken(tokens[j]);
            for (int j = i + 1; j < point; ++j) after |= isDigitToken(tokens[j]);
            // Between placeholders a comma asks for grouping; after the last one it divides by 1000.
            if (before && after) w.grouping = true;
            else if (before) w.scale += 3;
        }
    }
    return w;
}

// The section worked out, once for the section used last: a report formats the amount of every
// record with the same one.
const NumberSection& numberSection(const QString& section)
{
    // There is a single cached entry, so a call with another section replaces it, and a reference
    // stays valid only until such a call.
    static NumberSection last = workedOut(QString());
    if (last.section != section) last = workedOut(section);
    return last;
}

}  // namespace

QString formatNumberSection(const QString& section, DecimalNumber magnitude, bool minus, const Locale& loc)
{
    // Held by reference: nothing below works out another section.
    const NumberSection& worked = numberSection(section);
    const std::vector<NumberToken>& tokens = worked.tokens;
    const int count = static_cast<int>(tokens.size());
    const int point = worked.point;
    const int wholePlaces = worked.wholePlaces, fractionPlaces = worked.fractionPlaces, firstZero = worked.firstZero,
              lastFractionZero = worked.lastFractionZero, percents = worked.percents, scale = worked.scale;
    const bool grouping = worked.grouping;

    // Each '%' multiplies by 100 and each scale step divides by 10. For example, 0.125 with "0%"
    // becomes 12.5 and rounds to 13. The shift is skipped when there are no digits.
    if (!magnitude.digits.isEmpty()) magnitude.exponent += 2 * percents - scale;
    // The sign is carried only by `minus`, so rounding works on the magnitude.
    magnitude.negative = false;
    const detail::FixedDigits fixed =
        detail::roundToFixed(magnitude, fractionPlaces, detail::Rounding::HalfAwayFromZero);

    QString whole = fixed.whole;
    // The '0' placeholders from the first forced one to the point set a minimum width: "000"
    // prints 7 as "007", and "#,##0.00" keeps at least one whole digit.
    const int minimumDigits = firstZero < 0 ? 0 : wholePlaces - firstZero;
    if (whole.size() < minimumDigits) whole.prepend(QString(minimumDigits - whole.size(), u'0'));
    const int length = static_cast<int>(whole.size());
    QString out;
    out.reserve(2 * length + count + 2);
    // The digit at place k counted from the right, with the grouping mark that follows it.
    const auto place = [&](int k) {
        out += whole[length - 1 - k];
        if (grouping && k > 0 && k % 3 == 0) out += loc.grouping;
    };
    const auto allPlacesFrom = [&](int k) {
        for (int q = length - 1; q >= k; --q) place(q);
    };
    // Fraction digits are shown up to the last forced '0' or the last non-zero digit, whichever is
    // further right; "#.##" with 1.50 shows "1.5".
    int lastFractionShown = lastFractionZero;
    for (int j = 0; j < fixed.fraction.size(); ++j)
        if (fixed.fraction[j] != u'0') lastFractionShown = std::max(lastFractionShown, j);

    if (minus) out += u'-';
    int wholeSeen = 0, fractionSeen = 0;
    for (int i = 0; i < count; ++i) {
        const NumberToken& t = tokens[i];
        switch (t.kind) {
        case NumberToken::Literal: out += t.text; break;
        case NumberToken::Percent: out += u'%'; break;
        case NumberToken::Comma: break;
        case NumberToken::Point:
            // A section with no whole placeholders, such as ".00", still writes the whole digits
            // just before the point.
            if (wholePlaces == 0) allPlacesFrom(0);
            out += loc.decimal;
            break;
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (i < point) {
                // k is the place counted from the right. In "#,##0" with 1234567, the first
                // placeholder has k 3 and writes places 6 to 3 as "1,234,"; the placeholders after
                // it write 5, 6 and 7. A number shorter than the pattern leaves the higher
                // placeholders empty.
                const int k = wholePlaces - 1 - wholeSeen++;
                // The leftmost placeholder takes every digit that has no place of its own.
                if (wholeSeen == 1) allPlacesFrom(k);
                else if (k < length) place(k);
            } else {
                const int j = fractionSeen++;
                // Fraction digits beyond lastFractionShown are dropped, so '#' places left over
                // print nothing.
                if (j <= lastFractionShown) out += fixed.fraction[j];
            }
            break;
        }
    }
    return out;
}

// "<" and ">" change the whole text at the point where they are read, so a later one wins; "!"
// switches filling to start from the left.
QString formatTextSection(const QString& section, QString text)
{
    struct Piece {
        bool placeholder;
        QChar kind;
        QString literal;
    };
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
    // With no placeholders, the literals come first and the whole text follows them.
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
        if (!p.placeholder) {
            out += p.literal;
            continue;
        }
        const int index = n + offset;
        if (!leftToRight && n == 0 && offset > 0) out += text.left(offset + 1);
        else if (index >= 0 && index < length) out += text[index];
        else if (p.kind == u'@') out += u' ';
        if (leftToRight && n == places - 1 && length > places) out += text.mid(places);
        ++n;
    }
    return out;
}

}  // namespace talvex::runtime::detail
