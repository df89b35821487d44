// The number box's text rules, free of any window: the separators a number format chooses,
// the raw text's completion, its display with thousands grouping, the import of a text
// written by the host, and the conversions between raw text and value.
//
// The raw text is what the user typed: an optional leading "-", integer digits and,
// optionally, the decimal separator and decimal digits; never a grouping mark («-1234,5»).
#pragma once

#include <QString>
#include <cstdint>

namespace talvex::pack {

enum eNumberFormat : int16_t { BrazilFormat = 0, USFormat = 1 };

struct NumberSeparators {
    QChar thousands = u'.';
    QChar decimal = u',';
};

// ApplyNumberFormat: BrazilFormat and USFormat set both separators; any other value leaves
// them as they are.
void applyNumberFormat(int16_t format, NumberSeparators& separators);

// What the rules read of the box.
struct NumberRules {
    NumberSeparators separators;
    int16_t decMaxLength = 0;  // most decimals; 0 accepts no decimal mark
    bool thSeparator = true;   // the display groups thousands
};

// "0", and with decimals the separator and that many zeros («0,00»).
QString zeroForm(const NumberRules& rules);

// TextToValue: the raw text read with "." in place of its decimal separator, as far as it
// reads as a number; "" and "-" are 0. Double precision: the box's Value is this as a single.
double textToNumber(const QString& raw, QChar decimal);

// The locale-independent text of a single, without the leading blank and never in exponent
// form: «1234.5», «.5», «-.25», «12345680».
QString plainNumberText(float value);

// ValueToText: plainNumberText with the decimal separator, and "0" before a leading mark
// («0,5», «-0,25»).
QString valueToText(float value, QChar decimal);

// NormalizeText: the raw text completed to DecMaxLength decimals («12,5» → «12,50», «,5» →
// «0,50»); a raw text worth zero becomes the zero form («-0,00» → «0,00»).
QString completeText(const QString& raw, const NumberRules& rules);

// ImportText: a written text whose first "." is taken as the decimal mark (its decimals cut
// to DecMaxLength), then completed. A text without "." is kept as it is before completion.
QString importText(const QString& text, const NumberRules& rules);

// GroupThousands: «-1234567» → «-1.234.567».
QString groupThousands(const QString& integerPart, QChar thousands);

// FormatForDisplay without completing: the grouped integer part and at most DecMaxLength
// decimals; without ThSeparator the raw text itself.
QString displayText(const QString& raw, const NumberRules& rules);

}  // namespace talvex::pack
