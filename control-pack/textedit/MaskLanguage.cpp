#include "MaskLanguage.h"

namespace talvex::pack::mask {

namespace {

const QString kPlaceholders = QStringLiteral("#9XAaCc");

bool isDigitCode(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u >= u'0' && u <= u'9';
}

// Plain letters only: an accented letter upper-cases to a code above "Z" and is refused.
bool isLetterCode(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'Z';
}

}  // namespace

bool isPlaceholder(QChar maskChar) { return !maskChar.isNull() && kPlaceholders.contains(maskChar); }

QChar maskCharAt(const QString& mask, int position)
{
    if (position < 1 || position > mask.size()) return {};
    return mask[position - 1];
}

int literalCount(const QString& mask) { return literalsUpTo(mask, static_cast<int>(mask.size())); }

int literalsUpTo(const QString& mask, int upTo)
{
    int count = 0;
    const int last = std::min(upTo, static_cast<int>(mask.size()));
    for (int i = 0; i < last; ++i)
        if (!isPlaceholder(mask[i])) ++count;
    return count;
}

QString paddedMask(const QString& mask, int textLength)
{
    if (textLength <= mask.size()) return mask;
    return mask + QString(textLength - mask.size(), u'X');
}

bool isEditable(const QString& mask, const QString& text, int position)
{
    if (position < 1) return false;
    if (mask.isEmpty()) return position <= text.size();
    const QString padded = paddedMask(mask, static_cast<int>(text.size()));
    return position <= padded.size() && isPlaceholder(padded[position - 1]);
}

int firstEditablePosition(const QString& mask, const QString& text)
{
    if (mask.isEmpty()) return 1;
    const QString padded = paddedMask(mask, static_cast<int>(text.size()));
    for (int i = 0; i < padded.size(); ++i)
        if (isPlaceholder(padded[i])) return i + 1;
    return static_cast<int>(padded.size()) + 1;
}

QString stripLiterals(const QString& mask, const QString& text)
{
    if (mask.isEmpty()) return text;
    QString out;
    for (int i = 0; i < mask.size(); ++i)
        if (isPlaceholder(mask[i])) out += i < text.size() ? text[i] : QChar(u' ');
    if (text.size() > mask.size()) out += text.mid(mask.size());
    return out;
}

int placeholderPosition(const QString& mask, int n)
{
    int seen = 0;
    for (int i = 0; i < mask.size(); ++i) {
        if (isPlaceholder(mask[i]) && ++seen == n) return i + 1;
    }
    return static_cast<int>(mask.size()) + (n - seen);
}

namespace {

// Whether the first placeholder after mask index `literal` would take `c`. Past the mask the
// text goes on as "X", which takes anything.
bool nextPlaceholderTakes(const QString& mask, int literal, QChar c)
{
    for (int j = literal + 1; j < mask.size(); ++j) {
        if (!isPlaceholder(mask[j])) continue;
        QString ch(c);
        return testChar(ch, mask[j], true).accepted;
    }
    return true;
}

}  // namespace

QString merge(const QString& mask, const QString& text, TextForm form, int maxLength)
{
    if (mask.isEmpty()) return text;
    // A text from outside may carry any of the literals. At a literal, the next unread
    // character is that literal, passed over, when it equals it and either stands at the
    // literal's own position (the text held every literal before), or could not be typed at the
    // next placeholder, or is one more than the placeholders left could take: a text missing
    // some "/" still puts every digit in its place, «5551999998888» under
    // «+55 (##) #####-####» gives its leading "55" to the literals, while a "0" written at a
    // placeholder's position under the literal "0" of (0##) stays a typed digit. What editing
    // leaves carries no literals at all, so a typed character equal to a literal stays a typed
    // character.
    const bool mayHoldLiterals = form == TextForm::AsGiven;
    // Trailing blanks are empty placeholders, not characters waiting for one.
    const int written = static_cast<int>(trimTrailingBlanks(text).size());
    int placeholdersLeft = static_cast<int>(mask.size()) - literalCount(mask);
    QString r;
    int k = 0;  // characters of `text` used so far
    for (int i = 0; i < mask.size(); ++i) {
        if (!isPlaceholder(mask[i])) {
            r += mask[i];
            if (mayHoldLiterals && k < text.size() && text[k] == mask[i]
                && (k == i || written - k > placeholdersLeft || !nextPlaceholderTakes(mask, i, text[k])))
                ++k;
        } else {
            r += k < text.size() ? text[k] : QChar(u' ');
            ++k;
            --placeholdersLeft;
        }
    }
    if (k < text.size()) r += text.mid(k);
    if (text.size() > maxLength) r.truncate(std::max(maxLength, 0));
    return r;
}

CharVerdict testChar(QString& ch, QChar maskChar, bool allowSpace)
{
    if (ch.isEmpty()) return {true, false};
    const QChar c = ch[0];
    if (c == u' ' && !allowSpace) return {false, true};
    const QChar m = (maskChar.isNull() || maskChar == u' ') ? QChar(u'X') : maskChar;
    switch (m.unicode()) {
    case u'X': return {true, false};
    case u'9':
    case u'#':
        if (!isDigitCode(c) && c != u' ') return {false, true};
        if (m == u'#' && c == u' ') return {false, true};
        return {true, false};
    case u'A':
    case u'a':
        if (!isLetterCode(c) && c != u' ') return {false, true};
        ch = m == u'A' ? upperCased(ch) : lowerCased(ch);
        return {true, false};
    case u'C': ch = upperCased(ch); return {true, false};
    case u'c': ch = lowerCased(ch); return {true, false};
    default: return {false, false};
    }
}

QString trimTrailingBlanks(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == u' ') --end;
    return s.left(end);
}

QString trimBlanks(const QString& s)
{
    qsizetype start = 0;
    while (start < s.size() && s[start] == u' ') ++start;
    return trimTrailingBlanks(s.mid(start));
}

QString upperCased(const QString& s)
{
    QString out = s;
    for (QChar& c : out) c = c.toUpper();
    return out;
}

QString lowerCased(const QString& s)
{
    QString out = s;
    for (QChar& c : out) c = c.toLower();
    return out;
}

}  // namespace talvex::pack::mask
