/*
 * The runtime's string functions over QString, with the language's 1-based positions. Each
 * precondition on an argument goes through require, which raises err::InvalidCall. The Text
 * compare mode maps to case-insensitive Qt matching, and byte codes go through the Cp1252 mapping.
 */
#include "Strings.h"

#include "Cp1252.h"
#include "com/RuntimeError.h"

namespace talvex::runtime {

using namespace talvex::com;

namespace {
void require(bool condition)
{
    if (!condition) raise(err::InvalidCall);
}

Qt::CaseSensitivity sensitivity(CompareMode mode)
{
    return mode == CompareMode::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}
}  // namespace

int Len(const QString& text) { return static_cast<int>(text.size()); }

QString Left(const QString& text, int length)
{
    require(length >= 0);
    return text.left(length);
}

QString Right(const QString& text, int length)
{
    require(length >= 0);
    return text.right(length);
}

QString Mid(const QString& text, int start, int length)
{
    // A length of -1 means the rest of the text, and a start past the end gives an empty string
    // rather than an error; for example, Mid("abc", 2, -1) is "bc".
    require(start >= 1 && length >= -1);
    if (start > text.size()) return QString();
    return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

int InStr(const QString& text, const QString& find, CompareMode mode) { return InStr(1, text, find, mode); }

int InStr(int start, const QString& text, const QString& find, CompareMode mode)
{
    require(start >= 1);
    if (start > text.size()) return 0;
    // An empty find matches at start. If nothing is found, indexOf gives -1 and adding 1 turns it
    // into 0; for example, InStr("abcabc", "c") is 3.
    if (find.isEmpty()) return start;
    return static_cast<int>(text.indexOf(find, start - 1, sensitivity(mode))) + 1;
}

QString LCase(const QString& text) { return text.toLower(); }
QString UCase(const QString& text) { return text.toUpper(); }

QString LTrim(const QString& text)
{
    // Only spaces are trimmed; tabs and other whitespace stay.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString Space(int count)
{
    require(count >= 0);
    return QString(count, u' ');
}

QString String(int count, const QString& character)
{
    require(count >= 0 && !character.isEmpty());
    return QString(count, character[0]);
}

QString String(int count, int code)
{
    require(count >= 0);
    // The code wraps into 0..255, so -1 gives 255 and 300 gives 44.
    return QString(count, cp1252Char(((code % 256) + 256) % 256));
}

QString Replace(const QString& text, const QString& find, const QString& replacement, int start, int count,
                CompareMode mode)
{
    require(start >= 1 && count >= -1);
    // The result begins at start and drops the text before it: Replace("abcabc", "a", "x", 3)
    // gives "cxbc".
    QString rest = start > text.size() ? QString() : text.mid(start - 1);
    if (find.isEmpty() || count == 0) return rest;
    QString out;
    qsizetype from = 0;
    int done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, from, sensitivity(mode));
        if (at < 0) break;
        out += QStringView(rest).mid(from, at - from);
        out += replacement;
        from = at + find.size();
        ++done;
    }
    out += QStringView(rest).mid(from);
    return out;
}

int Asc(const QString& text)
{
    require(!text.isEmpty());
    const int code = cp1252Code(text[0]);
    // A character with no Cp1252 code gives 63, the code of '?'.
    return code < 0 ? '?' : code;
}

QString Chr(int code)
{
    require(code >= 0 && code <= 255);
    return QString(cp1252Char(code));
}

int AscW(const QString& text)
{
    require(!text.isEmpty());
    // The code is sign-extended through int16_t, so U+FFFF gives -1.
    return static_cast<int16_t>(text[0].unicode());
}

QString ChrW(int code)
{
    require(code >= -32768 && code <= 65535);
    // The mask turns negative codes back into the same 16-bit unit, so ChrW(-1) is U+FFFF, the
    // reverse of AscW.
    return QString(QChar(static_cast<char16_t>(code & 0xFFFF)));
}

int StrComp(const QString& a, const QString& b, CompareMode mode)
{
    // Whatever the size of the raw comparison result, it is reduced to -1, 0 or 1.
    const int c = mode == CompareMode::Text ? compareText(a, b, mode) : QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace talvex::runtime
