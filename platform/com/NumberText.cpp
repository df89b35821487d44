/*
 * Converts between text and numbers under the runtime's conversion rules. parseLocaleNumber trims
 * the input and sends "&H", "&O" and bare "&" prefixes to parseRadixInteger. Other text is scanned
 * for a sign or parentheses, the currency symbol, digits with the locale's decimal and grouping
 * marks, an optional exponent and a trailing sign. The result is a DecimalNumber: a sign, a digit
 * string and a power of ten. DecimalNumber becomes a double through strtod or a Currency through
 * Currency::fromDecimal, and generalNumberText formats a double back with %G.
 */
#include "NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace talvex::com {

double DecimalNumber::toDouble() const
{
    // An empty digit string means zero, so the value is returned directly with its sign and no
    // digitless text ever reaches strtod.
    if (digits.isEmpty()) return negative ? -0.0 : 0.0;
    // For digits "125", exponent -2 and negative, the text is "-125e-2", which strtod reads as
    // -1.25. The text never holds a decimal mark, so strtod's locale-dependent decimal point never
    // matters.
    const QByteArray text =
        (negative ? QByteArray("-") : QByteArray()) + digits.toLatin1() + 'e' + QByteArray::number(exponent);
    return std::strtod(text.constData(), nullptr);
}

std::optional<Currency> DecimalNumber::toCurrency() const { return Currency::fromDecimal(negative, digits, exponent); }

namespace {

std::optional<DecimalNumber> parseRadixInteger(const QString& body, int radix)
{
    // A bare "&H" or "&O" with nothing after it is no number.
    if (body.isEmpty()) return std::nullopt;
    bool ok = false;
    const qulonglong v = body.toULongLong(&ok, radix);
    // toULongLong fails on any character that is not a digit of the radix, and anything wider than
    // 32 bits is rejected.
    if (!ok || v > 0xFFFFFFFFull) return std::nullopt;
    // "&H" literals are 16-bit when they fit in four digits, else 32-bit, both signed.
    qlonglong signedValue = static_cast<qlonglong>(v);
    // "&HFFFF" has four hex digits and fits 16 bits, so 65535 becomes -1. "&H0FFFF" has five
    // digits, so it is read as 32 bits and stays 65535. For octal the limit is six digits:
    // "&O177777" becomes -1.
    if (v <= 0xFFFF && body.size() <= (radix == 16 ? 4 : 6)) {
        if (v >= 0x8000) signedValue -= 0x10000;
    } else if (v >= 0x80000000ull) {
        // The 32-bit case: "&HFFFFFFFF" becomes -1, while "&H7FFFFFFF" stays positive.
        signedValue -= 0x100000000ll;
    }
    DecimalNumber n;
    n.negative = signedValue < 0;
    // digits holds only the magnitude. Zero is cleared to "" next to keep the DecimalNumber rule,
    // and the exponent stays 0 because the value is an integer.
    n.digits = QString::number(signedValue < 0 ? -signedValue : signedValue);
    if (n.digits == u"0") n.digits.clear();
    return n;
}

}  // namespace

std::optional<DecimalNumber> parseLocaleNumber(const QString& input, const Locale& locale)
{
    QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // An "&" followed by anything but H or O is read as octal from the next character, so "&17" is
    // 15. A lone "&" falls through to the decimal scanner, which finds no digit and returns
    // nullopt.
    if (t.startsWith(u'&') && t.size() > 1) {
        const QChar kind = t[1].toUpper();
        if (kind == u'H') return parseRadixInteger(t.mid(2), 16);
        if (kind == u'O') return parseRadixInteger(t.mid(2), 8);
        return parseRadixInteger(t.mid(1), 8);
    }

    bool negative = false;
    bool signSeen = false;
    // At most one sign is allowed across the parentheses, the leading sign and the trailing sign,
    // so "(-5)" and "-5-" are rejected.
    auto takeSign = [&](QChar c) {
        if (signSeen) return false;
        signSeen = true;
        negative = c == u'-';
        return true;
    };
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        t = t.mid(1, t.size() - 2).trimmed();
        negative = signSeen = true;
    }
    if (!locale.currencySymbol.isEmpty()) {
        // The currency symbol may stand before or after the number (and its sign).
        if (t.startsWith(u'-') || t.startsWith(u'+')) {
            const QString rest = t.mid(1).trimmed();
            if (rest.startsWith(locale.currencySymbol))
                t = t.left(1) + rest.mid(locale.currencySymbol.size()).trimmed();
        }
        if (t.startsWith(locale.currencySymbol)) t = t.mid(locale.currencySymbol.size()).trimmed();
        if (t.endsWith(locale.currencySymbol)) t = t.left(t.size() - locale.currencySymbol.size()).trimmed();
    }

    int i = 0;
    // Blanks may follow a leading sign, as in "- 5".
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (!takeSign(t[i])) return std::nullopt;
        ++i;
        while (i < t.size() && t[i] == u' ') ++i;
    }
    QString mantissa;
    int decimalsAfterMark = 0;
    bool markSeen = false;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            mantissa += c;
            anyDigit = true;
            if (markSeen) ++decimalsAfterMark;
        } else if (c == locale.decimal && !markSeen) {
            markSeen = true;
        } else if (c == locale.grouping && !markSeen) {
            // grouping marks are ignored wherever they stand in the whole part
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Each digit after the mark lowers the power of ten. "12.50" gives mantissa "1250" with
    // exponent -2.
    int exponent = -decimalsAfterMark;
    // "D" is accepted as an exponent letter just like "E", so "1D3" reads as 1000.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        int j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) {
            expNegative = t[j] == u'-';
            ++j;
        }
        int expValue = 0;
        int expDigits = 0;
        while (j < t.size() && t[j].isDigit()) {
            // The exponent value stops growing once it reaches 100000, so the int never overflows.
            // Later digits are still consumed, and "1e9999999" yields 999999.
            if (expValue < 100000) expValue = expValue * 10 + t[j].digitValue();
            ++j;
            ++expDigits;
        }
        // "1e" with no exponent digits is not a number.
        if (expDigits == 0) return std::nullopt;
        exponent += expNegative ? -expValue : expValue;
        i = j;
    }
    while (i < t.size() && t[i] == u' ') ++i;
    // A trailing sign, as in "5-", counts only if no sign or parentheses came before it.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (!takeSign(t[i])) return std::nullopt;
        ++i;
    }
    // Any character left unread rejects the whole text.
    if (i != t.size()) return std::nullopt;

    DecimalNumber n;
    n.negative = negative;
    int start = 0;
    while (start < mantissa.size() && mantissa[start] == u'0') ++start;
    n.digits = mantissa.mid(start);
    while (n.digits.endsWith(u'0')) {
        n.digits.chop(1);
        ++exponent;
    }
    // Zero always comes out as empty digits, exponent 0 and positive, so "-0" and "0.00" read the
    // same.
    n.exponent = n.digits.isEmpty() ? 0 : exponent;
    if (n.digits.isEmpty()) n.negative = false;
    return n;
}

QString generalNumberText(double value, int significantDigits, QChar decimal, bool leadingZero)
{
    // Both 0.0 and -0.0 give "0", which keeps %G from writing "-0".
    if (value == 0.0) return QStringLiteral("0");
    char buffer[64];
    // %G switches to an exponent when the decimal exponent is below -4 or at least the precision.
    // With 15 digits, 1e15 gives "1E+15" and 0.00001 gives "1E-05".
    std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
    QString s = QString::fromLatin1(buffer);
    // %G keeps trailing zeros out already; only the decimal mark and the leading zero change.
    if (!leadingZero) {
        // "0.5" becomes ".5", and "-0.5" becomes "-.5".
        if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
        else if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
    }
    s.replace(u'.', decimal);
    return s;
}

}  // namespace talvex::com
