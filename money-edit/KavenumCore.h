// The money box's state and rules without a window: the amount and its display, the typing
// form while the box has the focus, the key filter, paste, and the conversion when the focus
// leaves. The inner text box, the clipboard and the host are reached through small ports, so
// tests drive every rule with a plain text model and the control wires the real ones.
//
// Editing states:   idle (display form «1.234,50») --got focus / paste--> editing («1234.5»)
//                   editing --lost focus: text converted, or the old amount kept--> idle
#pragma once

#include "Extenso.h"

#include "com/Currency.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kavenum {

// The inner text box as the rules see it. setText() raises the box's change notice, which
// the owner forwards to KavenumCore::textChanged().
class TextPort {
public:
    virtual ~TextPort() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void select(int start, int length) = 0;
};

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual QString text() const = 0;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
};

// What the rules tell the control's host.
class HostPort {
public:
    virtual ~HostPort() = default;
    virtual void propertyChanged(const QString& name) = 0;
    // The host's KeyPress handler; it may change or cancel (0) the key.
    virtual void keyPress(int16_t& keyAscii) = 0;
};

// The amount a pasted text shows in the user's locale: currency sign dropped, grouping marks in
// their places ignored (a blank, or a blank that does not break, groups as "." does, before
// exactly three digits), a leading or trailing minus kept. Nothing when the text is no number
// by the runtime's test, shows no amount, or shows more decimals than `decimals` (the box would
// hold another amount).
std::optional<talvex::com::Currency> pastedAmount(const QString& pasted, int decimals);

// The KeyPress character of Ctrl+V: the rules paste on it, and the control hands it to them for
// the box's own paste shortcut.
inline constexpr int16_t kCtrlV = 22;

class KavenumCore {
public:
    KavenumCore(TextPort& box, ClipboardPort& clipboard, HostPort& host);

    // ---- state as new (no notices) ----
    void initProperties();

    // ---- members ----
    talvex::com::Currency valor();  // refreshes the display first when idle
    void setValor(talvex::com::Currency amount);
    int16_t casasDec() const { return casasDec_; }
    void setCasasDec(int16_t count);  // error 5 for a negative count
    const QString& mascara() const { return mascara_; }
    void setMascara(const QString& text);
    const QString& extenso() const { return extenso_; }
    void setExtenso(const QString& text);
    const CurrencyWords& words() const { return words_; }
    enum class Word { InteiroSing, InteiroPlur, DecimaisSing, DecimaisPlur };
    QString word(Word which);  // recomputes Extenso first
    void setWord(Word which, const QString& text);
    static QString wordName(Word which);

    // ---- state straight from a saved bag (no notices, no refresh) ----
    talvex::com::Currency amount() const { return amount_; }
    void restore(talvex::com::Currency amount, int16_t casasDec, const QString& mascara, const QString& extenso,
                 const CurrencyWords& words);

    // ---- the inner box's events ----
    void gotFocus();
    void lostFocus();
    void textChanged();
    void keyPress(int16_t& keyAscii);  // raises the host's KeyPress first
    // While editing: the typed text becomes the amount as leaving would make it, but the box
    // stays in its typing form with the text as typed. Text that holds no amount leaves the
    // amount as it was (as leaving does). Nothing while idle.
    void commitTyping();

    // Shows the amount in the display form and recomputes Mascara and Extenso; through the
    // Mascara write (with its notice) when `notify`.
    void refreshDisplay(bool notify);

    bool editing() const { return editing_; }
    int decimalCount() const { return decimalCount_; }

    // "###,###,###,##0" and, with decimals, "." and that many zeros.
    QString displayPattern() const;
    // The amount as typed: "." as decimal mark, no grouping, no trailing zeros, no "0" before
    // the mark below 1 («.5», «0», «-12.3»).
    QString plainText() const;

private:
    // The typed text read as an amount ("," or "." as the mark, empty as 0); false when it
    // holds none (a sign inside, two marks, beyond the currency range).
    bool typedAmount(talvex::com::Currency& amount) const;
    void paste();
    void recomputeExtenso();

    TextPort& box_;
    ClipboardPort& clipboard_;
    HostPort& host_;

    talvex::com::Currency amount_;
    int16_t casasDec_ = 2;
    QString mascara_;
    QString extenso_ = QStringLiteral("0");
    CurrencyWords words_;
    bool editing_ = false;
    int decimalCount_ = 0;
};

}  // namespace kavenum
