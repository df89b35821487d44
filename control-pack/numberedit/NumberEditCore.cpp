/*
 * Keeps the numeric edit box's state and rules apart from any window: the typed text raw_, the
 * text saved at focus, a selected flag and the format rules. It reaches out through five
 * interfaces for painting, the host, the clipboard, beeps and the caret. Key presses, key downs
 * and pastes share one queue, so input that arrives during handling runs after it, in order. Each
 * press is checked against the decimal, sign, leading-zero and length rules before it changes
 * raw_. Reading the value converts raw_ to a single and raises overflow beyond that range.
 */
#include "NumberEditCore.h"

#include "common/PackUnits.h"
#include "common/VariantText.h"

#include "com/RuntimeError.h"
#include "usercontrol/KeyCodes.h"

#include <cfloat>
#include <cmath>

namespace talvex::pack {

using com::Variant;

namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kEscape = 27;

// A value the box hands out as a single: beyond its range it is the overflow error.
float singleOf(double value)
{
    // Infinity, NaN and any magnitude past FLT_MAX raise the overflow error instead of being
    // narrowed to float.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) com::raise(com::err::Overflow);
    return static_cast<float>(value);
}

// Restores the handling flag however a handler leaves.
class HandlingScope {
public:
    // Sets the flag on entry and clears it in the destructor, so handling_ is false again even
    // when handle throws, and later input is still processed.
    explicit HandlingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~HandlingScope() { flag_ = false; }
    HandlingScope(const HandlingScope&) = delete;
    HandlingScope& operator=(const HandlingScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

NumberEditCore::NumberEditCore(NumberEditView& view, NumberEditHost& host, NumberClipboard& clipboard, NumberBeep& beep,
                               NumberCaret& caret)
    : view_(view)
    , host_(host)
    , clipboard_(clipboard)
    , beep_(beep)
    , caret_(caret)
{
    // Runs the same load path a fresh control uses, so every member starts from the table's
    // creation values.
    initProperties();
}

void NumberEditCore::initProperties()
{
    // Value and dcDataValue are not restored, because both are read from Text.
    for (NumberProp p :
         {NumberProp::Text, NumberProp::IntMaxLength, NumberProp::DecMaxLength, NumberProp::AllowNegative,
          NumberProp::ThSeparator, NumberProp::NumberFormat, NumberProp::AutoSelect})
        restore(p, numberProperty(p).initial);
    // finishLoad comes after NumberFormat is restored so the separators match it. saved_ is then
    // cleared, so Escape restores an empty text until the first focus saves raw_.
    finishLoad();
    saved_.clear();
    selected_ = false;
}

// ---- properties ------------------------------------------------------------------------------

bool NumberEditCore::owns(NumberProp p)
{
    // Text, Value, the five settings and dcDataValue return true; every other NumberProp returns
    // false.
    switch (p) {
    case NumberProp::Text:
    case NumberProp::Value:
    case NumberProp::IntMaxLength:
    case NumberProp::DecMaxLength:
    case NumberProp::AllowNegative:
    case NumberProp::ThSeparator:
    case NumberProp::NumberFormat:
    case NumberProp::AutoSelect:
    case NumberProp::dcDataValue: return true;
    default: return false;
    }
}

Variant NumberEditCore::property(NumberProp p) const
{
    switch (p) {
    case NumberProp::Text: return raw_;
    // Reading the value leaves the typing as it is, so the next digits are still accepted.
    case NumberProp::Value:
    // Converts raw_ with the current decimal mark: "12,5" under a comma format gives 12.5, and a
    // value beyond the single range raises overflow instead of returning.
    case NumberProp::dcDataValue: return Variant::single(singleOf(textToNumber(raw_, rules_.separators.decimal)));
    case NumberProp::IntMaxLength: return Variant::integer(intMaxLength_);
    case NumberProp::DecMaxLength: return Variant::integer(rules_.decMaxLength);
    case NumberProp::AllowNegative: return allowNegative_;
    case NumberProp::ThSeparator: return rules_.thSeparator;
    case NumberProp::NumberFormat: return Variant::integer(numberFormat_);
    case NumberProp::AutoSelect: return autoSelect_;
    default: return {};
    }
}

// Stores a value with no host notice, no repaint and no completion, which is why loading uses it;
// Value and dcDataValue fall to the default and are ignored.
void NumberEditCore::restore(NumberProp p, const Variant& v)
{
    switch (p) {
    case NumberProp::Text: raw_ = textOf(v); break;
    case NumberProp::IntMaxLength: intMaxLength_ = integer16(v.toLong()); break;
    case NumberProp::DecMaxLength: rules_.decMaxLength = integer16(v.toLong()); break;
    case NumberProp::AllowNegative: allowNegative_ = v.toBool(); break;
    case NumberProp::ThSeparator: rules_.thSeparator = v.toBool(); break;
    case NumberProp::NumberFormat: numberFormat_ = integer16(v.toLong()); break;
    case NumberProp::AutoSelect: autoSelect_ = v.toBool(); break;
    default: break;
    }
}

// Sets the separators from numberFormat_ without rewriting raw_, unlike setNumberFormat.
void NumberEditCore::finishLoad() { applyNumberFormat(numberFormat_, rules_.separators); }

void NumberEditCore::setProperty(NumberProp p, const Variant& v)
{
    const QString name = QString::fromUtf16(numberProperty(p).name);
    switch (p) {
    case NumberProp::Text:
    case NumberProp::Value: {
        // Value is turned into text with the current decimal mark, and then both cases are
        // imported by the same rules.
        const QString text = p == NumberProp::Text ? textOf(v) : valueToText(v.toSingle(), rules_.separators.decimal);
        raw_ = importText(text, rules_);
        // Writes to Text and to Value are both reported as Text.
        host_.propertyChanged(QStringLiteral("Text"));
        afterWrite();
        return;
    }
    case NumberProp::dcDataValue:
        // The host may refuse, and then nothing changes and nothing is reported. Unlike a Text
        // write, this one repaints but does not complete the text.
        if (!host_.canPropertyChange(name)) return;
        raw_ = importText(textOf(v), rules_);
        view_.repaint();
        host_.propertyChanged(name);
        return;
    case NumberProp::AutoSelect:
        // AutoSelect matters only at the next focus, so the write neither completes the text nor
        // repaints.
        autoSelect_ = v.toBool();
        host_.propertyChanged(name);
        return;
    // NumberFormat also rewrites the decimal mark in the typed text; the remaining settings go
    // through restore.
    case NumberProp::NumberFormat: setNumberFormat(integer16(v.toLong())); break;
    default: restore(p, v); break;
    }
    afterWrite();
    host_.propertyChanged(name);
}

void NumberEditCore::setNumberFormat(int16_t format)
{
    numberFormat_ = format;
    const QChar before = rules_.separators.decimal;
    applyNumberFormat(format, rules_.separators);
    const QChar after = rules_.separators.decimal;
    // Example: switching from a '.' format to a ',' format turns "3.25" into "3,25" in both raw_
    // and saved_.
    if (before == after) return;
    // The number already typed keeps its decimals: its mark becomes the new format's.
    for (QString* text : {&raw_, &saved_})
        for (QChar& c : *text)
            if (c == before) c = after;
}

// A write completes the number, except in a designer, which shows its sample.
void NumberEditCore::afterWrite()
{
    if (view_.userMode()) complete();
    view_.repaint();
}

void NumberEditCore::complete() { raw_ = completeText(raw_, rules_); }

// ---- keys ------------------------------------------------------------------------------------

void NumberEditCore::keyPress(int16_t keyAscii) { enqueue({Input::Press, keyAscii, 0}); }

void NumberEditCore::keyDown(int16_t keyCode, int16_t shift) { enqueue({Input::Down, keyCode, shift}); }

void NumberEditCore::paste() { enqueue({Input::Paste}); }

void NumberEditCore::enqueue(Input input)
{
    // Every input enters pending_ first, so inputs run in the order they arrive.
    pending_.push_back(input);
    // A key that came while another is handled waits its turn: typed digits never swap.
    if (handling_) return;
    HandlingScope scope(handling_);
    while (!pending_.empty()) {
        const Input next = pending_.front();
        pending_.pop_front();
        try {
            handle(next);
        } catch (...) {
            // On failure the rest of the queue is dropped and the error passes on; the scope still
            // clears handling_.
            pending_.clear();
            throw;
        }
    }
}

void NumberEditCore::handle(const Input& input)
{
    switch (input.kind) {
    case Input::Press: handleKeyPress(input.code); break;
    case Input::Down: handleKeyDown(input.code, input.shift); break;
    case Input::Paste: pasteNow(); break;
    }
}

void NumberEditCore::handleKeyPress(int16_t keyAscii)
{
    // The host hears every key before it is judged, including keys that end in a beep.
    host_.keyPress(keyAscii);
    switch (keyAscii) {
    case kEscape: {
        // Select all repaints only a box that holds a number; one that was empty when it got
        // the focus must be repainted here, or it goes on showing what was typed.
        const bool textChanged = raw_ != saved_;
        raw_ = saved_;
        if (!raw_.trimmed().isEmpty()) selectAll();
        else if (textChanged) view_.repaint();
        return;
    }
    case kBackspace: return;  // the key-down handling deleted already
    case u'+': setSign(false); return;
    case u'-': setSign(true); return;
    default: break;
    }
    const QChar mark = rules_.separators.decimal;
    // Either '.' or ',' enters the format's own mark, but only when decimals are allowed; with
    // DecMaxLength 0 both fall through to the beep.
    if (rules_.decMaxLength >= 1 && (keyAscii == u'.' || keyAscii == u',')) {
        if (raw_.contains(mark)) {
            beep_.beep();
            return;
        }
        clearSelected();
        // An empty box gets a leading zero, so '.' alone gives "0." with the format's mark.
        if (raw_.trimmed().isEmpty()) raw_ = QStringLiteral("0");
        raw_ += mark;
        view_.repaint();
        return;
    }
    if (keyAscii >= u'0' && keyAscii <= u'9') {
        typeDigit(QChar(keyAscii));
        return;
    }
    beep_.beep();
}

void NumberEditCore::setSign(bool negative)
{
    if (!allowNegative_) {
        beep_.beep();
        return;
    }
    clearSelected();
    // Only the first character is touched, so pressing '-' twice still leaves one minus.
    if (negative && !raw_.startsWith(u'-')) raw_.prepend(u'-');
    else if (!negative && raw_.startsWith(u'-')) raw_.remove(0, 1);
    view_.repaint();
}

void NumberEditCore::clearSelected()
{
    // A selection is replaced by the next entry, so the text is cleared before that entry goes in.
    if (!selected_) return;
    raw_.clear();
    selected_ = false;
}

void NumberEditCore::typeDigit(QChar digit)
{
    if (selected_) {
        clearSelected();
        view_.repaint();
    }
    const qsizetype mark = raw_.indexOf(rules_.separators.decimal);
    // Example: with DecMaxLength 2, "1.25" has size 4 and its mark at 1; 4 − 1 = 3 > 2, so a third
    // decimal beeps.
    if (mark >= 0 && raw_.size() - mark > rules_.decMaxLength) {
        beep_.beep();  // all the decimals are there
        return;
    }
    const QString trimmed = raw_.trimmed();
    // A lone zero is replaced by the next digit: "0" then 7 gives "7", and "-0" then 7 gives "-7".
    const bool loneZero = trimmed == u"0" || trimmed == u"-0";
    if (digit == u'0' && loneZero) {
        beep_.beep();  // no second leading zero
        return;
    }
    if (loneZero) raw_ = trimmed == u"0" ? QString() : QStringLiteral("-");
    const int sign = raw_.startsWith(u'-') ? 1 : 0;
    // The integer limit counts digits only, so the sign is added to it: IntMaxLength 3 allows
    // "-123". Once a mark is present, only the decimal check above applies.
    if (mark < 0 && raw_.size() >= intMaxLength_ + sign) {
        beep_.beep();
        return;
    }
    host_.propertyChanged(QStringLiteral("dcDataValue"));
    raw_ += digit;
    view_.repaint();
    host_.changed();
}

void NumberEditCore::handleKeyDown(int16_t keyCode, int16_t shift)
{
    namespace key = uc::key;
    // Ctrl+Insert copies; any modifier other than none or Shift is ignored.
    if (shift == uc::vbCtrlMask && keyCode == key::vbKeyInsert) {
        copy();
        return;
    }
    if (shift != 0 && shift != uc::vbShiftMask) return;
    switch (keyCode) {
    case key::vbKeyHome:
    case key::vbKeyEnd:
        if (shift == uc::vbShiftMask) {
            selectAll();
            return;
        }
        // Plain Home or End act like the arrows and only drop the selection.
        [[fallthrough]];
    case key::vbKeyLeft:
    case key::vbKeyUp:
    case key::vbKeyRight:
    case key::vbKeyDown:
        // The caret never moves: it stays at the right end.
        selected_ = false;
        view_.repaint();
        return;
    case key::vbKeyDelete:
    // Delete and Backspace both remove the last character, because the caret is always at the end.
    case key::vbKeyBack: deleteLast(); return;
    default: return;
    }
}

void NumberEditCore::deleteLast()
{
    host_.propertyChanged(QStringLiteral("dcDataValue"));
    clearSelected();
    // One character, "-" or a single digit, empties the box, while "-5" becomes "-".
    if (raw_.size() < 2) raw_.clear();
    else raw_.chop(1);
    view_.repaint();
    host_.changed();
}

// ---- focus, mouse and selection --------------------------------------------------------------

void NumberEditCore::gotFocus()
{
    caret_.create();
    view_.repaint();
    // saved_ is what Escape restores, and it is taken again at each focus.
    saved_ = raw_;
    if (autoSelect_) selectAll();
}

void NumberEditCore::lostFocus()
{
    selected_ = false;
    // Leaving completes the typed number by the same rules as a property write at run time.
    complete();
    view_.repaint();
    caret_.hide();
}

void NumberEditCore::selectAll()
{
    // A blank text never becomes selected.
    if (raw_.trimmed().isEmpty()) return;
    selected_ = true;
    view_.repaint();
}

void NumberEditCore::doubleClick()
{
    // An empty box has nothing to select, so it stays unselected.
    if (selected_) {
        selected_ = false;
        view_.repaint();
    } else {
        selectAll();
    }
}

// ---- context menu ----------------------------------------------------------------------------

NumberMenuState NumberEditCore::menuState() const
{
    NumberMenuState s;
    // Cut and Copy need a selection; Select all is offered only while nothing is selected.
    s.cut = s.copy = selected_;
    s.paste = !clipboard_.text().trimmed().isEmpty();
    s.del = !raw_.trimmed().isEmpty();
    s.selectAll = !selected_;
    return s;
}

void NumberEditCore::menuCommand(int16_t index)
{
    switch (index) {
    // Paste goes through the input queue like keys. Delete is sent as a key down with no shift,
    // which reaches deleteLast.
    case MenuCut: cut(); break;
    case MenuCopy: copy(); break;
    case MenuPaste: paste(); break;
    case MenuDelete: keyDown(uc::key::vbKeyDelete, 0); break;
    case MenuSelectAll: selectAll(); break;
    default: break;
    }
}

// The value in the runtime's plain form: «1234.5», «.5».
QString NumberEditCore::clipboardText() const
{
    // Goes through the single value, so a text out of that range raises overflow here too.
    return plainNumberText(singleOf(textToNumber(raw_, rules_.separators.decimal)));
}

void NumberEditCore::cut()
{
    clipboard_.setText(clipboardText());
    raw_.clear();
    view_.repaint();
}

void NumberEditCore::copy()
{
    clipboard_.setText(clipboardText());
    view_.repaint();
}

// Each pasted character goes through the key rules, as if typed.
void NumberEditCore::pasteNow()
{
    const QString text = clipboard_.text();
    // Paste replaces the whole text. Each character goes to handleKeyPress directly, since
    // pasteNow already runs inside the queue.
    raw_.clear();
    view_.repaint();
    for (QChar c : text) {
        const uint8_t code = uc::toAnsi(c);
        // A character with no ANSI code becomes '?', which the key rules beep at. With decimals
        // allowed under a '.' format, pasting "1,5x" gives "1.5" and one beep.
        handleKeyPress(code != 0 ? code : static_cast<int16_t>(u'?'));
    }
}

// ---- what the view paints --------------------------------------------------------------------

QString NumberEditCore::designSample() const
{
    QString sample = allowNegative_ ? QStringLiteral("-") : QString();
    // Example: AllowNegative true, IntMaxLength 3, DecMaxLength 2 and a '.' mark give "-999.99".
    sample += QString(std::max<int>(0, intMaxLength_), u'9');
    if (rules_.decMaxLength >= 1) sample += rules_.separators.decimal + QString(rules_.decMaxLength, u'9');
    return sample;
}

// A designer shows the sample and user mode shows the typed text, both formatted by displayText.
QString NumberEditCore::shownText() const { return displayText(view_.userMode() ? raw_ : designSample(), rules_); }

bool NumberEditCore::shownNegative() const { return (view_.userMode() ? raw_ : designSample()).startsWith(u'-'); }

}  // namespace talvex::pack
