// The input-mask language of the masked text box, as plain functions of a mask and a text:
// which mask characters are placeholders, where the editable positions are, the text without
// its literals, the placeholder index of a caret, the merge of a text with its mask and the
// test of one character against one mask character.
//
// Positions are 1-based (position p is the p-th character of the text and of the mask); caret
// indexes are 0-based (caret c stands before position c + 1). A position beyond the mask, and
// every position when there is no mask, reads as "X".
#pragma once

#include <QString>

namespace talvex::pack::mask {

// "#", "9", "X", "A", "a", "C", "c"; every other mask character is a literal.
bool isPlaceholder(QChar maskChar);

// The mask character at `position`, or a null QChar beyond the mask.
QChar maskCharAt(const QString& mask, int position);

// Literal characters in the whole mask.
int literalCount(const QString& mask);

// Literal positions among 1 .. `upTo` (positions beyond the mask are placeholders).
int literalsUpTo(const QString& mask, int upTo);

// The mask extended with "X" up to `textLength` characters.
QString paddedMask(const QString& mask, int textLength);

// Whether the caret may stand before `position` to type there.
bool isEditable(const QString& mask, const QString& text, int position);

// The first position that takes a character (1 with no mask; past the end when none does).
int firstEditablePosition(const QString& mask, const QString& text);

// The characters of the placeholders in order (blanks where the text is shorter), then the
// text beyond the mask; the text unchanged when there is no mask.
QString stripLiterals(const QString& mask, const QString& text);

// The caret's index in the text without literals.
inline int placeholderIndex(const QString& mask, int caret) { return caret - literalsUpTo(mask, caret); }

// The position of the `n`-th placeholder (n ≥ 1), counting on past the mask as "X".
int placeholderPosition(const QString& mask, int n);

// How a text handed to the merge is to be read.
enum class TextForm {
    Placeholders,  // the characters of the placeholders only (what editing leaves)
    AsGiven,       // from outside: at each literal of the mask, the text's next character is
                   // that literal when it equals it and stands at the literal's own position,
                   // could not be typed at the next placeholder, or leaves more characters
                   // (trailing blanks aside) than placeholders follow; else it is the next
                   // placeholder's
};

// The text merged with the mask: every literal in place, a blank for each empty placeholder,
// the text beyond the mask kept. A text longer than `maxLength` gives a merge cut to that
// length. With no mask the text comes back unchanged.
QString merge(const QString& mask, const QString& text, TextForm form, int maxLength);

// The outcome of testing one character against one mask character.
struct CharVerdict {
    bool accepted = false;
    bool beep = false;  // a refusal the user hears; a literal refuses silently
};

// Tests the first character of `ch` against `maskChar` (a null or blank mask character reads
// as "X") and may change `ch`'s letter case as the mask asks. `allowSpace` false refuses the
// blank everywhere.
CharVerdict testChar(QString& ch, QChar maskChar, bool allowSpace);

// Blanks only, as the runtime's trimming functions cut (not tabs or line breaks).
QString trimBlanks(const QString& s);
QString trimTrailingBlanks(const QString& s);

// Letter case of each character on its own (a character never becomes two).
QString upperCased(const QString& s);
QString lowerCased(const QString& s);

}  // namespace talvex::pack::mask
