/*
 * Converts the box's raw text, which uses the format's decimal mark and no thousands mark, to and
 * from numbers, completes it to its decimals and groups it for display. The runtime reads and
 * writes numbers with '.' as the point, so each conversion swaps the mark at that border.
 */
#include "NumberEditText.h"

#include "runtime/Conversion.h"

namespace talvex::pack {

// Any other format leaves the separators as they were.
void applyNumberFormat(int16_t format, NumberSeparators& separators)
{
    if (format == BrazilFormat) separators = {u'.', u','};
    else if (format == USFormat) separators = {u',', u'.'};
}

QString zeroForm(const NumberRules& rules)
{
    QString zero = QStringLiteral("0");
    if (rules.decMaxLength > 0) zero += rules.separators.decimal + QString(rules.decMaxLength, u'0');
    return zero;
}

// "1,5" becomes "1.5", and "12," becomes "12" because a mark with nothing after it is dropped.
double textToNumber(const QString& raw, QChar decimal)
{
    QString text = raw;
    const qsizetype mark = raw.indexOf(decimal);
    if (mark >= 0) {
        text = raw.left(mark);
        const QString decimals = raw.mid(mark + 1);
        if (!decimals.isEmpty()) text += u'.' + decimals;
    }
    return runtime::Val(text);
}

QString plainNumberText(float value)
{
    QString text = runtime::Str(value);
    if (text.startsWith(u' ')) text.remove(0, 1);
    const qsizetype e = text.indexOf(u'E');
    if (e < 0) return text;

    // Beyond seven significant digits the runtime writes an exponent («1.234568E+07»); the box
    // keeps its text in plain digits so that it types, shows and reads back as a number.
    const bool negative = text.startsWith(u'-');
    // "1.234568E+07" gives digits 1234568 and pointAt 1+7=8, so one zero is appended: 12345680.
    // "1.5E-05" gives pointAt -4 and .000015.
    QString digits = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = text.mid(e + 1).toInt();
    const qsizetype point = digits.indexOf(u'.');
    int pointAt = static_cast<int>(point < 0 ? digits.size() : point) + exponent;
    digits.remove(u'.');
    QString plain;
    if (pointAt >= digits.size()) plain = digits + QString(pointAt - digits.size(), u'0');
    else if (pointAt <= 0) plain = u'.' + QString(-pointAt, u'0') + digits;
    else plain = digits.left(pointAt) + u'.' + digits.mid(pointAt);
    return negative ? u'-' + plain : plain;
}

QString valueToText(float value, QChar decimal)
{
    QString text = plainNumberText(value);
    const qsizetype mark = text.indexOf(u'.');
    if (mark < 0) return text;
    // With ',' as mark, ".5" becomes "0,5", "-.5" becomes "-0,5" and "3." becomes "3".
    if (mark == 0) return u'0' + decimal + text.mid(1);
    if (mark == 1 && text.startsWith(u'-')) return QStringLiteral("-0") + decimal + text.mid(2);
    if (mark == text.size() - 1) return text.left(mark);
    text[mark] = decimal;
    return text;
}

QString completeText(const QString& raw, const NumberRules& rules)
{
    const QChar mark = rules.separators.decimal;
    const int decimals = rules.decMaxLength;
    if (raw == u"-" || raw == QString(mark) || raw == u'-' + mark) return zeroForm(rules);
    // A zero value, "-0,0" included, gives the unsigned zero form, so a negative zero loses its
    // sign.
    if (textToNumber(raw, mark) == 0.0) return zeroForm(rules);
    if (decimals <= 0) return raw;

    const qsizetype at = raw.indexOf(mark);
    if (at < 0) return raw + mark + QString(decimals, u'0');
    const QString integerPart = raw.left(at);
    if (integerPart.isEmpty() || integerPart == u"-") {
        const QString given = raw.mid(at + 1).left(decimals);
        return integerPart + u'0' + mark + given + QString(decimals - given.size(), u'0');
    }
    const qsizetype have = raw.size() - at - 1;
    // Decimals are padded, never cut: with 3 decimals "12,5" becomes "12,500", while "12,5678" is
    // kept as it is.
    return have < decimals ? raw + QString(decimals - have, u'0') : raw;
}

// Host text uses '.'. With ',' and 2 decimals, "3.14159" is cut to "3,14" before completing.
QString importText(const QString& text, const NumberRules& rules)
{
    QString raw = text;
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        raw = text.left(point) + rules.separators.decimal
              + text.mid(point + 1).left(std::max<int>(0, rules.decMaxLength));
    return completeText(raw, rules);
}

QString groupThousands(const QString& integerPart, QChar thousands)
{
    const bool negative = integerPart.startsWith(u'-');
    const QString digits = negative ? integerPart.mid(1) : integerPart;
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const qsizetype fromRight = digits.size() - i;
        // A mark goes before each digit that has a multiple of three digits from it to the end, so
        // "1234567" gives 1.234.567; the sign is set aside first.
        if (i > 0 && fromRight % 3 == 0) grouped += thousands;
        grouped += digits[i];
    }
    return negative ? u'-' + grouped : grouped;
}

QString displayText(const QString& raw, const NumberRules& rules)
{
    if (!rules.thSeparator) return raw;
    const qsizetype at = raw.indexOf(rules.separators.decimal);
    if (at < 0) return groupThousands(raw, rules.separators.thousands);
    // The decimals shown are cut to DecMaxLength even when the raw text has more.
    return groupThousands(raw.left(at), rules.separators.thousands) + rules.separators.decimal
           + raw.mid(at + 1).left(std::max<int>(0, rules.decMaxLength));
}

}  // namespace talvex::pack
