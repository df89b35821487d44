/*
 * Converts between numbers and text and implements the runtime's rounding and sign functions. Str
 * picks a formatter by type and puts a blank where a minus sign would stand. Val strips blanks,
 * tabs and line feeds, then reads one of two forms. An &H/&O integer goes through radixValue;
 * anything else has its sign, digits, one point and an E/D exponent copied into ASCII text for
 * strtod. Round goes through DecimalText: the value's shortest decimal digits are rounded half to
 * even and read back. The Variant overloads of Round, Int, Fix and Abs switch on the type, so Null
 * comes back as Null, Empty and Boolean become Integer, and the integer types are returned as they
 * are.
 */
#include "Conversion.h"

#include "DecimalText.h"
#include "com/NumberText.h"
#include "com/RuntimeError.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace talvex::runtime {

using namespace talvex::com;

namespace {

// Only values that are not negative get the blank. Negative text already starts with its minus,
// and zero counts as not negative.
QString withSignBlank(const QString& text, bool negative) { return negative ? text : u' ' + text; }

QString withoutLeadingZero(QString s)
{
    // Drops just the zero before the point: "0.5" becomes ".5" and "-0.25" becomes "-.25", while
    // "10.5" stays as it is.
    if (s.startsWith(u"0.")) s.remove(0, 1);
    else if (s.startsWith(u"-0.")) s.remove(1, 1);
    return s;
}

// "&H"/"&O" literal: hexadecimal or octal digits up to the first other character. Four hex (six
// octal) digits or fewer read as a signed 16-bit value, more as a signed 32-bit one.
double radixValue(const QString& body, int radix)
{
    // digits counts the accepted digits. Together with the value, it decides whether the literal
    // is read as 16 or 32 bits.
    int digits = 0;
    quint64 value = 0;
    for (QChar c : body) {
        // Letters A to F in either case count as 10 to 15. Any other character gets -1 and ends
        // the literal.
        const int d = c.isDigit()                                    ? c.digitValue()
                      : (c.toUpper() >= u'A' && c.toUpper() <= u'F') ? c.toUpper().unicode() - u'A' + 10
                                                                     : -1;
        // A digit too large for the radix also ends it, so "&O19" reads only the 1.
        if (d < 0 || d >= radix) break;
        value = value * radix + d;
        // Checked after every digit, so the 64-bit accumulator holds at most 32 bits before the
        // next multiply and cannot wrap.
        if (value > 0xFFFFFFFFull) raise(err::Overflow);
        ++digits;
    }
    qint64 v = static_cast<qint64>(value);
    // Traced: "&HFFFF" has 4 digits and value 65535, which is at least 0x8000, so it gives -1.
    // "&H0FFFF" has 5 digits and stays 65535. "&HFFFFFFFF" takes the 32-bit branch and also gives
    // -1. "&O177777" is 0xFFFF in 6 digits and gives -1.
    if (value <= 0xFFFF && digits <= (radix == 16 ? 4 : 6)) {
        if (value >= 0x8000) v -= 0x10000;
    } else if (value >= 0x80000000ull) {
        v -= 0x100000000ll;
    }
    return static_cast<double>(v);
}

}  // namespace

QString Str(double value)
{
    // NaN and infinities raise Overflow (6) instead of being printed.
    if (!std::isfinite(value)) raise(err::Overflow);
    return withSignBlank(generalNumberText(value, 15, u'.', false), value < 0);
}

QString Str(float value)
{
    if (!std::isfinite(value)) raise(err::Overflow);
    return withSignBlank(generalNumberText(value, 7, u'.', false), value < 0);
}

QString Str(int32_t value) { return withSignBlank(QString::number(value), value < 0); }

// Currency text is the invariant form with its leading zero removed, so 0.5 prints as " .5".
QString Str(Currency value) { return withSignBlank(withoutLeadingZero(value.toInvariantString()), value.raw() < 0); }

QString Str(const Variant& value)
{
    switch (value.type()) {
    // Empty prints as the number 0, that is " 0".
    case VarType::Empty: return Str(0);
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: return Str(value.toLong());
    case VarType::Single: return Str(value.toSingle());
    case VarType::Currency: return Str(value.toCurrency());
    // Dates print as their own text, with no leading blank.
    case VarType::Date: return value.toString();
    // Null raises error 94. Double, String and the other types fall to the default and are read as
    // a double.
    case VarType::Null: raise(err::InvalidUseOfNull);
    default: return Str(value.toDouble());
    }
}

double Val(const QString& text)
{
    // Blanks, tabs and line feeds are removed everywhere, so "1 2 3" reads as 123. A carriage
    // return is kept and ends the number.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s += c;
    // After "&", H means hex and O means octal. Any other character starts octal digits right
    // after the "&", so "&17" is 15.
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind == u'H') return radixValue(s.mid(2), 16);
        if (kind == u'O') return radixValue(s.mid(2), 8);
        return radixValue(s.mid(1), 8);
    }
    QByteArray number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) number += static_cast<char>(s[i++].unicode());
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else break;
    }
    // When no digit comes first, as in "", "." or "E5", the result is 0.
    if (!digits) return 0.0;
    // D works as an exponent marker like E and is rewritten as "e" for strtod. An exponent without
    // digits, as in "12E" or "12E+", is left out, giving 12.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) exponent += static_cast<char>(s[j++].unicode());
        bool expDigits = false;
        for (; j < s.size() && s[j] >= u'0' && s[j] <= u'9'; ++j) {
            exponent += static_cast<char>(s[j].unicode());
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    const double v = std::strtod(number.constData(), nullptr);
    // An exponent too large for a double, as in "1E400", raises Overflow instead of returning
    // infinity.
    if (!std::isfinite(v)) raise(err::Overflow);
    return v;
}

// The C* conversions delegate entirely to Variant's own conversions.
QString CStr(const Variant& value) { return value.toString(); }
Currency CCur(const Variant& value) { return value.toCurrency(); }
int32_t CLng(const Variant& value) { return value.toLong(); }
int16_t CInt(const Variant& value) { return value.toInteger(); }
uint8_t CByte(const Variant& value) { return value.toByte(); }
float CSng(const Variant& value) { return value.toSingle(); }
double CDbl(const Variant& value) { return value.toDouble(); }
Date CDate(const Variant& value) { return value.toDate(); }
bool CBool(const Variant& value) { return value.toBool(); }

bool IsNumeric(const Variant& value)
{
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    // Text counts only when the locale parser reads it as a number. Dates, Null and all other
    // types fall to false.
    case VarType::String: return parseLocaleNumber(value.toString()).has_value();
    default: return false;
    }
}

bool IsDate(const Variant& value)
{
    if (value.type() == VarType::Date) return true;
    // Text that reads as a number is rejected before any date parse, so "12" is no date.
    if (!value.isString() || parseLocaleNumber(value.toString())) return false;
    // The conversion is tried only for its error: a RuntimeError from toDate means the text is no
    // date.
    try {
        (void)value.toDate();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// ---- rounding ------------------------------------------------------------------------------

namespace {

void checkDigits(int digits)
{
    // A negative digit count raises error 5; there is no upper bound.
    if (digits < 0) raise(err::InvalidCall);
}

double roundedDouble(const detail::DecimalNumber& n, int digits)
{
    // Rounding works on the decimal digits, and the invariant text is then read back by strtod.
    // Round(2.675, 2) is 2.68 because the kept 7 is odd; Round(2.665, 2) is 2.66 because the kept
    // 6 is even.
    const auto fixed = detail::roundToFixed(n, digits, detail::Rounding::HalfToEven);
    return std::strtod(detail::invariantText(fixed).constData(), nullptr);
}

}  // namespace

double Round(double value, int digits)
{
    checkDigits(digits);
    return roundedDouble(detail::decimalOf(value), digits);
}

Currency Round(Currency value, int digits)
{
    checkDigits(digits);
    // Currency already has four decimals, so four or more digits change nothing.
    if (digits >= 4) return value;
    const auto fixed = detail::roundToFixed(detail::decimalOf(value), digits, detail::Rounding::HalfToEven);
    Currency out;
    // The rounded digits are read back into a Currency through the invariant text.
    Currency::tryParseInvariant(QString::fromLatin1(detail::invariantText(fixed)), out);
    return out;
}

Variant Round(const Variant& value, int digits)
{
    checkDigits(digits);
    switch (value.type()) {
    // Null passes through, and Empty and Boolean become Integer. Integer, Long and Byte have no
    // fraction and return unchanged.
    case VarType::Null: return value;
    case VarType::Empty: return Variant::integer(0);
    case VarType::Boolean: return Variant::integer(value.toInteger());
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: return value;
    case VarType::Single:
        // A Single is rounded from its own shortest float digits, not from its widened double
        // value, and stays a Single.
        return Variant::single(static_cast<float>(roundedDouble(detail::decimalOf(value.toSingle()), digits)));
    case VarType::Currency: return Variant(Round(value.toCurrency(), digits));
    // Double, Date, String and any other type are read as a double and return a Double.
    default: return Variant(Round(value.toDouble(), digits));
    }
}

// Int(-2.5) is -3, while Fix(-2.5) is -2.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

namespace {

// Whole part of a currency amount, rounded down or toward zero.
Currency wholeCurrency(Currency c, bool down)
{
    int64_t q = c.raw() / Currency::Scale;
    // Integer division truncates toward zero. When rounding down with a negative remainder, the
    // quotient moves one lower, so -2.5 becomes -3 while Fix keeps -2.
    if (down && c.raw() % Currency::Scale < 0) q -= 1;
    return Currency::fromRaw(q * Currency::Scale);
}

Variant wholePart(const Variant& value, bool down)
{
    const auto cut = [down](double d) { return down ? std::floor(d) : std::trunc(d); };
    switch (value.type()) {
    case VarType::Null: return value;
    case VarType::Empty: return Variant::integer(0);
    case VarType::Boolean: return Variant::integer(value.toInteger());
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: return value;
    case VarType::Single: return Variant::single(static_cast<float>(cut(value.toSingle())));
    case VarType::Currency: return Variant(wholeCurrency(value.toCurrency(), down));
    // Cuts the serial itself, so Int and Fix drop the time of day. For serials below zero, floor
    // and trunc give different days.
    case VarType::Date: return Variant(Date::fromSerial(cut(value.toDate().serial())));
    default: return Variant(cut(value.toDouble()));
    }
}

}  // namespace

Variant Int(const Variant& value) { return wholePart(value, true); }
Variant Fix(const Variant& value) { return wholePart(value, false); }

double Abs(double value) { return std::fabs(value); }

Variant Abs(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null: return value;
    case VarType::Empty: return Variant::integer(0);
    case VarType::Boolean:
    case VarType::Integer: {
        const int16_t v = value.toInteger();
        // The smallest 16-bit value has no positive counterpart, so it raises Overflow. Long does
        // the same for 32 bits.
        if (v == std::numeric_limits<int16_t>::min()) raise(err::Overflow);
        return Variant::integer(static_cast<int16_t>(v < 0 ? -v : v));
    }
    case VarType::Long: {
        const int32_t v = value.toLong();
        if (v == std::numeric_limits<int32_t>::min()) raise(err::Overflow);
        return Variant(v < 0 ? -v : v);
    }
    // Byte is unsigned and needs no change.
    case VarType::Byte: return value;
    case VarType::Single: return Variant::single(std::fabs(value.toSingle()));
    case VarType::Currency: {
        const Currency c = value.toCurrency();
        return Variant(c.raw() < 0 ? -c : c);
    }
    // A date's serial loses its sign; positive serials come back as they were.
    case VarType::Date: return Variant(Date::fromSerial(std::fabs(value.toDate().serial())));
    default: return Variant(std::fabs(value.toDouble()));
    }
}

// NaN compares neither greater nor less, so it gives 0.
int Sgn(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

int Sgn(const Variant& value)
{
    // Works from the decimal digits: an empty digit string is zero, which covers Empty and
    // negative zero. Null raises 94, and text that is no number raises 13 through decimalOf.
    const detail::DecimalNumber n = detail::decimalOf(value);
    return n.digits.isEmpty() ? 0 : n.negative ? -1 : 1;
}

}  // namespace talvex::runtime
