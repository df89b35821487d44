// The masked text box's text model without a window: the stored text merged with its mask,
// the caret and the selection, typing, deleting, the clipboard actions, the keyboard, the
// shaping rules of `Text` and the rules run when the focus leaves. The box's drawing, the
// caret, the clipboard, the beep and the host are reached through small ports, so tests drive
// every rule with plain fakes and the control wires the real ones.
//
// The stored text is in display form (the mask merged in: literals in place, a blank for each
// empty placeholder). Editing computes the characters of the placeholders alone, stores them
// and merges them with the mask in the same step (`redraw`), so no rule ever reads that
// intermediate form:
//
//     display form --insert / delete / mask change--> placeholders only --redraw (merge)--> display form
//
// Selection:  none (flag clear, SelStart = SelLength = 0)
//             --Shift key, mouse drag, whole-text select, SetSelectedText--> selecting
//             --key without Shift, accepted character, SelText, Cut, click, focus leaves--> none
#pragma once

#include "MaskLanguage.h"

#include <QString>
#include <cstdint>

namespace talvex::pack {

enum class eTextStyle : int16_t { Normal = 0, UpperCase = 1, LowerCase = 2, PadLeft = 3 };

// What the box shows of its text, and where its caret stands.
class MaskView {
public:
    virtual ~MaskView() = default;
    // Paints the whole box over the stored text (already merged). No selection highlight.
    virtual void repaint() = 0;
    // Moves the system caret before CursorPos and shows it; returns the caret's x in twips.
    virtual int16_t placeCaret() = 0;
    // Paints the selection highlight over the present picture.
    virtual void drawSelection(int start, int length) = 0;
    // Width of a text in the box's font, in twips.
    virtual double textWidth(const QString& text) const = 0;
    // The width typed text must stay within, and the caret's limit, in twips.
    virtual double typingWidth() const = 0;
    virtual double caretLimit() const = 0;
};

// What the text rules tell the box's host.
class MaskEvents {
public:
    virtual ~MaskEvents() = default;
    virtual void changed() = 0;
    // Raised after the character was offered; a change of the code has no effect.
    virtual void keyPress(int16_t& keyAscii) = 0;
    virtual void propertyChanged(const QString& name) = 0;
};

class MaskClipboard {
public:
    virtual ~MaskClipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

class MaskBeep {
public:
    virtual ~MaskBeep() = default;
    virtual void beep() = 0;
};

// The saved settings of the text rules.
struct MaskSettings {
    QString mask;
    int16_t maxLength = 30;
    bool includeLiterals = true;
    int16_t textStyle = static_cast<int16_t>(eTextStyle::Normal);
    QString fillChar;
    QString defaultValue;
    bool allowSpace = true;  // saved as "AllowSpaceChar"; no property
};

class MaskCore {
public:
    MaskCore(MaskView& view, MaskEvents& events, MaskClipboard& clipboard, MaskBeep& beep);

    // ---- state straight from a new instance or a saved bag: no rule runs ----
    void restore(const MaskSettings& settings, const QString& storedText, int16_t cursorPos);
    const MaskSettings& settings() const { return s_; }

    // ---- the text steps of property assignments (the control repaints and notifies) ----
    // The typed characters survive: the text without literals, trimmed, under the new mask.
    void changeMask(const QString& mask);
    void setMaxLength(int16_t length) { s_.maxLength = length; }
    void setIncludeLiterals(bool on) { s_.includeLiterals = on; }
    void setTextStyle(int16_t style) { s_.textStyle = style; }
    void setFillChar(const QString& fill) { s_.fillChar = fill.left(1); }
    void setDefaultValue(const QString& text) { s_.defaultValue = text; }
    void setAllowSpace(bool on) { s_.allowSpace = on; }
    void applyTextStyle();
    // Writing `Text`: a text too long keeps what fits of it merged with the mask; the caret goes
    // home when it is empty; repaint.
    void writeText(const QString& value);
    // Reading `Text`: shapes the stored text, cuts it to MaxLength, repaints.
    QString readText();
    // The data binding's value: the stored text cut to MaxLength (the control repaints).
    void writeDataValue(const QString& value);

    // ---- reads ----
    const QString& storedText() const { return stored_; }
    QString textWithoutMask() const { return mask::stripLiterals(s_.mask, stored_); }
    bool isEmpty() const { return mask::trimBlanks(textWithoutMask()).isEmpty(); }
    int16_t cursorPos() const { return static_cast<int16_t>(cursorPos_); }
    int16_t selStart() const { return static_cast<int16_t>(selStart_); }
    int16_t selLength() const { return static_cast<int16_t>(selLength_); }
    bool selecting() const { return selecting_; }
    bool wholeText() const { return wholeText_; }
    void clearWholeText() { wholeText_ = false; }
    bool printOff() const { return printOff_; }
    int firstEditablePosition() const { return mask::firstEditablePosition(s_.mask, stored_); }
    int visibleLength() const { return static_cast<int>(mask::trimTrailingBlanks(stored_).size()); }

    // ---- editing ----
    // The public character test: `ch` against the mask at `position` (1-based); beeps on a
    // refusal the user should hear.
    bool isValidChar(QString& ch, int position);
    // Inserts at the caret or replaces the selection; false (nothing changed) when refused.
    bool insertText(QString& s);
    void deleteText();
    void moveCursor(int step, bool endStop);
    void setPosition(int position);
    void keyDown(int16_t keyCode, int16_t shift);
    void keyChar(int16_t keyAscii);
    void setSelText(QString s);
    void setSelectedText(int start, int length);
    // Selects the whole text as a double click does; false on a blank text.
    bool selectWhole();
    // The selection step of Shift: anchors at the caret the first time, then extends to it.
    void extendSelection();
    void clearSelection();
    // The selected placeholder characters (literals are never part of it).
    QString selectedText() const;

    // ---- clipboard actions ----
    void cut();
    void copy();
    void paste();

    // ---- focus and pointer ----
    void focusArrived();                // the caret goes home when not placed or blank
    void focusShown(bool autoSelect);   // after the repaint: home on blank, auto select
    void focusLeft();                   // selection cleared, fill and default value
    bool moveToPointer(double xTwips);  // the caret nearest the pointer; false: none

    // ---- the merge ----
    void applyMask();
    void redraw();  // the merge, then the whole box

private:
    QString padText(const QString& s);
    QString letterCased(const QString& text) const;
    bool testEach(QString& s, int placeholdersBefore);
    bool roomFor(const QString& s);
    void storePlaceholders(const QString& text);
    void typeChar(QChar c, int16_t keyAscii);
    void checkInvariants() const;

    MaskView& view_;
    MaskEvents& events_;
    MaskClipboard& clipboard_;
    MaskBeep& beep_;

    MaskSettings s_;
    QString stored_;
    bool placeholdersOnly_ = false;  // stored_ awaits its merge
    int cursorPos_ = -1;             // -1: not placed yet
    int selStart_ = 0;
    int selLength_ = 0;
    bool selecting_ = false;
    bool wholeText_ = false;
    bool printOff_ = false;
};

}  // namespace talvex::pack
