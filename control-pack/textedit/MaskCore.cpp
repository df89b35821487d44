#include "MaskCore.h"
#include "common/PackUnits.h"

#include "usercontrol/KeyCodes.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace talvex::pack {

using namespace mask;

namespace {

const QString kDataValue = QStringLiteral("dcDataValue");

// A selection given as anchor and signed length, as start and count.
struct Span {
    int start;
    int count;
};

Span normalised(int anchor, int length) { return length < 0 ? Span{anchor + length, -length} : Span{anchor, length}; }

// Placeholders among the `count` positions after caret `start`.
int placeholdersIn(const QString& mask, Span s)
{
    return s.count - (literalsUpTo(mask, s.start + s.count) - literalsUpTo(mask, s.start));
}

}  // namespace

MaskCore::MaskCore(MaskView& view, MaskEvents& events, MaskClipboard& clipboard, MaskBeep& beep)
    : view_(view)
    , events_(events)
    , clipboard_(clipboard)
    , beep_(beep)
{}

void MaskCore::restore(const MaskSettings& settings, const QString& storedText, int16_t cursorPos)
{
    s_ = settings;
    s_.fillChar = s_.fillChar.left(1);
    stored_ = storedText;
    placeholdersOnly_ = false;
    cursorPos_ = cursorPos;
    clearSelection();
    wholeText_ = false;
    printOff_ = false;
}

// ---- the merge ---------------------------------------------------------------------------------

void MaskCore::storePlaceholders(const QString& text)
{
    stored_ = text;
    placeholdersOnly_ = true;
}

void MaskCore::applyMask()
{
    stored_ = merge(s_.mask, stored_, placeholdersOnly_ ? TextForm::Placeholders : TextForm::AsGiven, s_.maxLength);
    placeholdersOnly_ = false;
}

void MaskCore::redraw()
{
    applyMask();
    view_.repaint();
}

// ---- property steps ----------------------------------------------------------------------------

void MaskCore::changeMask(const QString& newMask)
{
    const int16_t raised =
        newMask.size() > s_.maxLength ? integer16(static_cast<int32_t>(newMask.size())) : s_.maxLength;
    storePlaceholders(trimBlanks(textWithoutMask()));
    s_.mask = newMask;
    s_.maxLength = raised;
}

QString MaskCore::padText(const QString& s)
{
    const QString text = trimBlanks(s);
    // An empty fill character pads with blanks, and the property keeps the blank from now on.
    if (s_.fillChar.isEmpty()) s_.fillChar = QStringLiteral(" ");
    if (text.size() >= s_.maxLength) return text.right(std::max<int>(s_.maxLength, 0));
    return QString(s_.maxLength - text.size(), s_.fillChar[0]) + text;
}

// Letter case by TextStyle. The literals of a text in display form keep their case, so the
// text still holds its literals for the next merge.
QString MaskCore::letterCased(const QString& text) const
{
    const auto style = static_cast<eTextStyle>(s_.textStyle);
    if (style != eTextStyle::UpperCase && style != eTextStyle::LowerCase) return text;
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        if (!placeholdersOnly_ && i < s_.mask.size() && !isPlaceholder(s_.mask[i])) continue;
        out[i] = style == eTextStyle::UpperCase ? out[i].toUpper() : out[i].toLower();
    }
    return out;
}

void MaskCore::applyTextStyle()
{
    if (static_cast<eTextStyle>(s_.textStyle) == eTextStyle::PadLeft) stored_ = padText(stored_);
    else stored_ = letterCased(stored_);
}

void MaskCore::writeText(const QString& value)
{
    const int room = std::max<int>(s_.maxLength, 0);
    // A text too long for the box keeps what fits of it merged with the mask: one written with
    // its literals loses only what lies past MaxLength, as one without them does.
    if (trimTrailingBlanks(value).size() > room && !trimBlanks(s_.mask).isEmpty())
        stored_ = merge(s_.mask, value, TextForm::AsGiven, room);
    else stored_ = value.left(room);
    placeholdersOnly_ = false;
    if (trimTrailingBlanks(stored_).isEmpty()) setPosition(0);
    redraw();
}

QString MaskCore::readText()
{
    QString result;
    try {
        if (static_cast<eTextStyle>(s_.textStyle) == eTextStyle::PadLeft) {
            if (!trimBlanks(stored_).isEmpty()) stored_ = padText(stored_);
        } else {
            stored_ = letterCased(stored_);
        }
        if (stored_.size() > s_.maxLength) stored_.truncate(std::max<int>(s_.maxLength, 0));
        result = trimTrailingBlanks(s_.includeLiterals ? stored_ : textWithoutMask());
        redraw();
    } catch (const std::exception&) {
        // Reading never fails: what was computed so far is the value.
    }
    return result;
}

void MaskCore::writeDataValue(const QString& value)
{
    stored_ = value.left(std::max<int>(s_.maxLength, 0));
    placeholdersOnly_ = false;
}

// ---- character test and insertion -------------------------------------------------------------

bool MaskCore::isValidChar(QString& ch, int position)
{
    const CharVerdict v = testChar(ch, maskCharAt(s_.mask, position), s_.allowSpace);
    if (v.beep) beep_.beep();
    return v.accepted;
}

// Every character is tested against the place it will take: the placeholders that follow the
// first `placeholdersBefore` ones. Letter case changes are applied to `s`.
bool MaskCore::testEach(QString& s, int placeholdersBefore)
{
    for (int i = 0; i < s.size(); ++i) {
        QString ch(s[i]);
        if (!isValidChar(ch, placeholderPosition(s_.mask, std::max(placeholdersBefore, 0) + i + 1))) return false;
        s[i] = ch[0];
    }
    return true;
}

// The new text must stay visible: its width, and then the caret's place.
bool MaskCore::roomFor(const QString& s)
{
    if (view_.textWidth(trimTrailingBlanks(stored_)) + view_.textWidth(s) > view_.typingWidth()) return false;
    return view_.placeCaret() < view_.caretLimit();
}

bool MaskCore::insertText(QString& s)
{
    const QString t = textWithoutMask();
    QString next;
    if (selLength_ != 0) {
        // A selection is replaced whatever its length or the width.
        const Span sel = normalised(selStart_, selLength_);
        const int p = placeholderIndex(s_.mask, sel.start);
        if (!testEach(s, p)) {
            cursorPos_ = selStart_;
            view_.placeCaret();
            return false;
        }
        const int n = placeholdersIn(s_.mask, sel);
        next = p <= 0 ? s + t.mid(n) : t.left(p) + s + t.mid(p + n);
        cursorPos_ = sel.start;
    } else {
        const int p = placeholderIndex(s_.mask, cursorPos_);
        if (cursorPos_ >= s_.maxLength) {
            beep_.beep();
            return false;
        }
        if (!testEach(s, p)) return false;
        if (!roomFor(s)) {
            beep_.beep();
            return false;
        }
        if (trimTrailingBlanks(t).size() >= s_.maxLength - literalCount(s_.mask)) {
            beep_.beep();
            return false;
        }
        // The text after the caret shifts right; nothing is overwritten.
        next = p <= 0 ? s + t : t.left(p) + s + t.mid(p);
    }
    storePlaceholders(next);
    stored_ = letterCased(stored_);
    redraw();
    if (!s.isEmpty()) moveCursor(1, false);
    events_.changed();
    events_.propertyChanged(kDataValue);
    checkInvariants();
    return true;
}

void MaskCore::deleteText()
{
    if (selLength_ != 0) {
        QString nothing;
        insertText(nothing);
        view_.placeCaret();
    } else {
        const QString t = textWithoutMask();
        const int p = placeholderIndex(s_.mask, cursorPos_);
        storePlaceholders(p <= 0 ? t.mid(1) : t.left(p) + t.mid(p + 1));
    }
    redraw();
    // Raised even when nothing was there to delete.
    events_.changed();
    events_.propertyChanged(kDataValue);
    checkInvariants();
}

// ---- caret -------------------------------------------------------------------------------------

void MaskCore::moveCursor(int step, bool endStop)
{
    if (step == 0) return;
    const int old = cursorPos_;
    const int length = static_cast<int>(stored_.size());
    auto editable = [&](int position) { return isEditable(s_.mask, stored_, position); };
    int c = cursorPos_ + step;
    c = std::max(c, firstEditablePosition() - 1);
    c = std::min(c, length);
    if (step > 0) {
        // Right passes over literals.
        while (c < length && !editable(c + 1)) ++c;
        if (endStop && c > visibleLength()) c = old;
    } else if (!stored_.isEmpty() && !editable(c + 1)) {
        // Left lands before the placeholder that precedes the literal.
        while (!editable(c + 1)) {
            if (--c < 0) {
                c = old;
                break;
            }
        }
    }
    cursorPos_ = std::max(c, -1);
    view_.placeCaret();
}

void MaskCore::setPosition(int position) { moveCursor(position - cursorPos_, false); }

// ---- keyboard ----------------------------------------------------------------------------------

void MaskCore::keyDown(int16_t keyCode, int16_t shift)
{
    using namespace uc::key;
    if (shift == uc::vbCtrlMask && keyCode == vbKeyInsert) {
        copy();
        return;
    }
    if (shift > uc::vbShiftMask) return;
    switch (keyCode) {
    case vbKeyLeft: moveCursor(-1, false); break;
    case vbKeyRight: moveCursor(1, true); break;
    case vbKeyHome: setPosition(0); break;
    case vbKeyEnd: setPosition(visibleLength()); break;
    case vbKeyDelete:
        if (shift == 0) deleteText();
        else if (selLength_ != 0) cut();
        break;
    case vbKeyBack:
        if (cursorPos_ > firstEditablePosition() - 1 || selLength_ != 0) {
            moveCursor(-1, false);
            deleteText();
        }
        break;
    case vbKeyInsert:
        if (shift == uc::vbShiftMask) paste();
        break;
    default:
        // Characters, arrows up and down, pages and function keys leave the selection alone.
        if (keyCode >= 32 && keyCode <= 255) return;
        break;
    }
    if (shift == uc::vbShiftMask) {
        extendSelection();
    } else if (selecting_) {
        clearSelection();
        redraw();
    }
    checkInvariants();
}

void MaskCore::typeChar(QChar c, int16_t keyAscii)
{
    QString s(c);
    if (insertText(s)) clearSelection();
    // The host hears of every character, accepted or not, and cannot change it.
    int16_t code = keyAscii;
    events_.keyPress(code);
}

void MaskCore::keyChar(int16_t keyAscii)
{
    if (keyAscii < 32 || keyAscii > 255) return;
    QChar c = uc::fromAnsi(static_cast<uint8_t>(keyAscii));
    if (c.isNull()) c = QChar(keyAscii);
    typeChar(c, keyAscii);
}

// ---- selection ---------------------------------------------------------------------------------

void MaskCore::setSelText(QString s)
{
    if (insertText(s)) clearSelection();
}

void MaskCore::setSelectedText(int start, int length)
{
    // A host may ask for a selection reaching outside the text (a start before it, a length
    // past its end): it is cut to the text, so the caret never stands outside it.
    const int size = static_cast<int>(stored_.size());
    const int from = std::clamp(start, 0, size);
    const int to = std::clamp(start + length, 0, size);
    setPosition(from);
    selStart_ = from;
    selLength_ = to - from;
    selecting_ = true;
    view_.drawSelection(selStart_, selLength_);
    checkInvariants();
}

bool MaskCore::selectWhole()
{
    if (isEmpty()) return false;
    selecting_ = true;
    selStart_ = firstEditablePosition() - 1;
    selLength_ = visibleLength() - selStart_;
    view_.drawSelection(selStart_, selLength_);
    setPosition(visibleLength());
    wholeText_ = true;
    checkInvariants();
    return true;
}

void MaskCore::extendSelection()
{
    if (!selecting_) {
        selecting_ = true;
        selStart_ = cursorPos_;
    }
    selLength_ = cursorPos_ - selStart_;
    redraw();
    view_.drawSelection(selStart_, selLength_);
}

void MaskCore::clearSelection()
{
    selecting_ = false;
    selStart_ = 0;
    selLength_ = 0;
}

QString MaskCore::selectedText() const
{
    if (selLength_ == 0) return {};
    const Span sel = normalised(selStart_, selLength_);
    const int p = placeholderIndex(s_.mask, sel.start);
    return textWithoutMask().mid(std::max(p, 0), placeholdersIn(s_.mask, sel));
}

// ---- clipboard actions -------------------------------------------------------------------------

void MaskCore::cut()
{
    clipboard_.setText(selectedText());
    QString nothing;
    insertText(nothing);
    view_.placeCaret();
    clearSelection();
    redraw();
}

void MaskCore::copy()
{
    clipboard_.setText(selectedText());
    redraw();
}

void MaskCore::paste()
{
    // The clipboard's text as the code page sees it: a character it lacks arrives as "?".
    const QString text = uc::fromAnsi(uc::toAnsi(clipboard_.text().left(std::max<int>(s_.maxLength, 0))));
    printOff_ = true;
    try {
        for (QChar c : text) keyChar(static_cast<int16_t>(uc::toAnsi(c)));
    } catch (...) {
        // A host handler failed between two characters: the box shows its text again before
        // the failure goes on to be reported.
        printOff_ = false;
        try {
            redraw();
        } catch (const std::exception&) {
            // The failure already on its way is the one to report.
        }
        throw;
    }
    printOff_ = false;
    redraw();
    view_.placeCaret();
}

// ---- focus and pointer -------------------------------------------------------------------------

void MaskCore::focusArrived()
{
    if (cursorPos_ < 0 || isEmpty()) cursorPos_ = firstEditablePosition() - 1;
}

void MaskCore::focusShown(bool autoSelect)
{
    if (trimBlanks(stored_).isEmpty()) setPosition(0);
    if (autoSelect && visibleLength() > 0) selectWhole();
}

void MaskCore::focusLeft()
{
    clearSelection();
    const bool fills = static_cast<eTextStyle>(s_.textStyle) == eTextStyle::PadLeft;
    if (fills && !trimBlanks(s_.fillChar).isEmpty() && !trimBlanks(stored_).isEmpty()) {
        stored_ = padText(stored_);
        setPosition(visibleLength());
    }
    if (isEmpty()) {
        stored_ = s_.defaultValue;
        placeholdersOnly_ = false;
    }
}

bool MaskCore::moveToPointer(double xTwips)
{
    const double visibleWidth = view_.textWidth(trimTrailingBlanks(stored_));
    for (int i = 1; i <= stored_.size(); ++i) {
        if (view_.textWidth(stored_.left(i)) >= xTwips) {
            setPosition(i - 1);
            return true;
        }
        if (xTwips > visibleWidth) {
            setPosition(visibleLength());
            return true;
        }
    }
    return false;
}

void MaskCore::checkInvariants() const
{
    Q_ASSERT(!placeholdersOnly_);
    Q_ASSERT(selecting_ || (selStart_ == 0 && selLength_ == 0));
    Q_ASSERT(cursorPos_ >= -1);
}

}  // namespace talvex::pack
