// The number box's state and rules without a window: the raw text and its limits, the keys
// of a pocket calculator (digits always at the right end, Backspace and Delete remove the
// last character, "-" and "+" set and clear the sign, one decimal mark), the selection that
// the next key replaces, focus, Esc, the context menu's actions, and the host's reads and
// writes of Text, Value and dcDataValue. The picture, the clipboard, the beep, the caret and
// the host are reached through small ports, so tests drive every rule without a window.
//
// Keys are handled one at a time in the order they came: a key that arrives while another is
// being handled (a host handler let pending events run) waits for it to finish.
//
// Selection:  clear --SelectAll / got focus with AutoSelect / Esc / Shift+Home--> selected
//             selected --digit, sign, decimal mark, Delete (each replaces the number), arrow
//                        keys, double click, losing the focus--> clear
#pragma once

#include "NumberEditIdentity.h"
#include "NumberEditText.h"

#include "com/Variant.h"

#include <QString>
#include <cstdint>
#include <deque>

namespace talvex::pack {

// The control's picture of the box.
class NumberEditView {
public:
    virtual ~NumberEditView() = default;
    // The host runs the form (false in a designer, where the box shows a sample).
    virtual bool userMode() const = 0;
    // Paints the box as the core's state stands, the selection included.
    virtual void repaint() = 0;
};

class NumberEditHost {
public:
    virtual ~NumberEditHost() = default;
    virtual void propertyChanged(const QString& name) = 0;
    virtual bool canPropertyChange(const QString& name) = 0;
    // Raised by value before a key is handled: the host sees the key but cannot change it.
    virtual void keyPress(int16_t keyAscii) = 0;
    virtual void changed() = 0;
};

class NumberClipboard {
public:
    virtual ~NumberClipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

class NumberBeep {
public:
    virtual ~NumberBeep() = default;
    virtual void beep() = 0;
};

// The system caret of the box's window; the view places and shows it when it paints.
class NumberCaret {
public:
    virtual ~NumberCaret() = default;
    virtual void create() = 0;
    virtual void hide() = 0;
};

// Which items of the context menu are offered.
struct NumberMenuState {
    bool cut = false, copy = false, paste = false, del = false, selectAll = false;
    bool operator==(const NumberMenuState&) const = default;
};

class NumberEditCore {
public:
    NumberEditCore(NumberEditView& view, NumberEditHost& host, NumberClipboard& clipboard, NumberBeep& beep,
                   NumberCaret& caret);

    // The values of a new control (no notices).
    void initProperties();
    // Whether the core keeps this property (Text, Value, the limits, the format, AutoSelect,
    // dcDataValue).
    static bool owns(NumberProp p);
    com::Variant property(NumberProp p) const;
    // An assignment by the host: stores, repaints and notifies as the property requires.
    void setProperty(NumberProp p, const com::Variant& value);
    // A value loaded from the host's bag: stored as it is, no notices, no completion; the
    // separators follow NumberFormat once loading is done (finishLoad).
    void restore(NumberProp p, const com::Variant& value);
    void finishLoad();

    // ---- input ----
    void keyPress(int16_t keyAscii);
    void keyDown(int16_t keyCode, int16_t shift);
    void gotFocus();
    void lostFocus();
    void doubleClick();
    void selectAll();
    NumberMenuState menuState() const;
    void menuCommand(int16_t index);
    void cut();
    void copy();
    void paste();

    // Completes the raw text to its decimals (as leaving the box does).
    void complete();

    // ---- what the view paints ----
    const QString& rawText() const { return raw_; }
    const QString& savedText() const { return saved_; }
    bool selected() const { return selected_; }
    const NumberRules& rules() const { return rules_; }
    // The text shown: the raw text with its grouping, or the designer's sample.
    QString shownText() const;
    bool shownNegative() const;
    // "-" when negatives are allowed, IntMaxLength nines and the decimals as nines («-99.999»).
    QString designSample() const;

private:
    struct Input {
        enum Kind { Press, Down, Paste } kind;
        int16_t code = 0;
        int16_t shift = 0;
    };
    void enqueue(Input input);
    void handle(const Input& input);
    void handleKeyPress(int16_t keyAscii);
    void handleKeyDown(int16_t keyCode, int16_t shift);
    void typeDigit(QChar digit);
    void setSign(bool negative);
    void deleteLast();
    void pasteNow();
    void afterWrite();
    void clearSelected();
    QString clipboardText() const;
    void setNumberFormat(int16_t format);

    NumberEditView& view_;
    NumberEditHost& host_;
    NumberClipboard& clipboard_;
    NumberBeep& beep_;
    NumberCaret& caret_;

    QString raw_;
    QString saved_;  // the raw text when the box last got the focus; Esc brings it back
    bool selected_ = false;
    NumberRules rules_;
    int16_t intMaxLength_ = 5;
    int16_t numberFormat_ = BrazilFormat;
    bool allowNegative_ = true;
    bool autoSelect_ = true;

    std::deque<Input> pending_;
    bool handling_ = false;
};

}  // namespace talvex::pack
