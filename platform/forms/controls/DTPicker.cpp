// DTPicker: the date, typed or picked, and its late-bound Value. An empty picker is a date
// edit at a date no one types (its minimum), shown as a blank special text; any editing starts
// it from today.
//
// The digits typed are the box's own (DateTyping), never Qt's: Qt reads each keystroke as a
// date at once and fits a day to the month still shown (29 typed over January, then February:
// the 28th). The box holds what its text spells once each section typed is whole (a day's "3"
// may still become 31), or when the clerk leaves it or another control's handler runs. While
// the text spells no date (31/04/2027, or a year half typed) the box keeps the date it held,
// raises no Change, and keeps the clerk:
//
//   typing --the text spells a date--> the date held (Change when it is another)
//   typing --the text spells none--> holding the clerk:
//       Tab, Enter, an arrow that steps, a click elsewhere in the window, an access key or any
//       other shortcut: refused with a beep, the day selected to be typed again
//       digits that spell a date, the calendar, the program setting a date: holding ends
//       Esc: the typing given up, the date held shown again
//       the window or a pop-up taking the focus: the text stays as typed for the clerk's return
//       the program moving the focus away: the typing given up, with a beep
#include "DTPicker.h"

#include "DTPickerHold.h"
#include "DTPickerTyping.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"
#include "forms/Services.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDate>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QtMath>

#include <algorithm>

namespace talvex::forms {

namespace {
// Stands for "no date": earlier than any date the program keeps.
const QDate kNoDate(1752, 9, 14);
// A blank special text (an empty one would not be shown at all).
const QString kBlank = QStringLiteral(" ");
// The text box's own margin at either side of its text, in pixels.
constexpr int kTextMarginPx = 2;
// Font stretches a narrow picker tries after the font as designed, widest first.
constexpr int kStretches[] = {94, 87, 81, 75};
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
}  // namespace

class DTPicker::Edit : public QDateEdit {
public:
    explicit Edit(DTPicker& owner)
        : owner_(owner)
        , typing_(kDateFormat)
        , hold_(
              *this, [this] { return holdsNoDate(); }, [this] { refuse(); })
    {
        setMinimumDate(kNoDate);
        setCalendarPopup(true);
        setDisplayFormat(kDateFormat);
        lineEdit()->installEventFilter(this);
    }
    ~Edit() override { holdTheClerk(false); }
    bool isBlank() const { return date() == kNoDate; }
    void setFormat(const QString& format)
    {
        endTyping();
        setDisplayFormat(format);
        typing_ = DateTyping(format);
    }
    // The program sets a date, or none: whatever was being typed is over.
    void endTyping()
    {
        typing_.end();
        holdTheClerk(false);
    }
    // The box holds the date its text spells now, a section half typed included (the clerk
    // leaves, another control's handler is about to read it).
    void commitTyping()
    {
        settleTyping();
        if (!typing_.active()) return;
        const QDate typed = typing_.date();
        if (keeps(typed) && typed != date()) setDate(typed);  // raises Change
    }

protected:
    // Tab leaves the picker for the next control; the arrow keys move between its fields. A
    // text that spells no date is not left.
    bool focusNextPrevChild(bool next) override
    {
        if (holdsNoDate()) {
            refuse();
            return true;
        }
        commitTyping();
        return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        settleTyping();
        if (owner_.allowEmpty_ && e->modifiers() == Qt::NoModifier
            && (e->key() == Qt::Key_Delete || (isBlank() && e->key() == Qt::Key_Backspace))) {
            owner_.clear();
            return;
        }
        if (isBlank() && stepsTheDate(*e)) {
            startFromToday();  // the first step shows today
            return;
        }
        // A date pasted is typed, character by character.
        if (typing_.knowsFormat() && e->matches(QKeySequence::Paste)) return paste();
        if (typesTheDate(*e)) return type(*e);
        if (holdsNoDate() && keepsTheClerk(*e)) return;
        if (isBlank() && startsEditing(*e)) startFromToday();
        // Enter and a step start from the date typed.
        commitTyping();
        QDateEdit::keyPressEvent(e);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        settleTyping();
        const Qt::FocusReason reason = e->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason) {
            // Back later, the clerk finds the text as it was left (the date edit would show the
            // date held).
            QLineEdit* line = lineEdit();
            const QString text = line->text();
            const int start = line->selectionStart(), length = int(line->selectedText().size());
            const int cursor = line->cursorPosition();
            QDateEdit::focusOutEvent(e);
            if (line->text() == text) return;
            const QSignalBlocker quiet(line);
            line->setText(text);
            if (length > 0) line->setSelection(start, length);
            else line->setCursorPosition(cursor);
            return;
        }
        if (!holdsNoDate()) {
            commitTyping();
            endTyping();
            return QDateEdit::focusOutEvent(e);
        }
        if (reason == Qt::OtherFocusReason || reason == Qt::NoFocusReason) {
            // The program moved the focus: the date held stays, and the clerk hears the typing go.
            endTyping();
            QDateEdit::focusOutEvent(e);
            Beep();
            return;
        }
        // The clerk's click or key reached another control before the box could keep it; the
        // press itself is refused once it arrives (DatePickerHold).
        setFocus(Qt::OtherFocusReason);
        if (reason != Qt::MouseFocusReason) refuse();
    }

    void focusInEvent(QFocusEvent* e) override
    {
        settleTyping();
        const bool holding = holdsNoDate();
        QDateEdit::focusInEvent(e);
        // The date edit shows the date it holds on entry; a text that spells none stays.
        if (holding) showTyping();
    }

    // Qt reads a text as a date whenever it is asked to, and fits a day to the month: a text
    // that spells no date is never its to read (a date dropped or pasted from the text box's
    // menu is refused; the typing holds its own text).
    QValidator::State validate(QString& input, int& pos) const override
    {
        if (typing_.laysOut(input) && !keeps(typing_.dateOf(input))) return QValidator::Invalid;
        return QDateEdit::validate(input, pos);
    }
    void fixup(QString& input) const override
    {
        if (typing_.laysOut(input) && !keeps(typing_.dateOf(input))) return;
        QDateEdit::fixup(input);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // The calendar of an empty picker opens on today.
        if (isBlank() && e->button() == Qt::LeftButton) startFromToday();
        QDateEdit::mousePressEvent(e);
    }

    // A click into the text picks the section under it (day, month or year) whole, so the
    // digits typed next replace it; a bare cursor inside "15" would refuse them. An empty
    // picker shows today first, so the click lands in its text.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == lineEdit() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonPress && isBlank()) startFromToday();
            // After the text box has placed its cursor for this event.
            if (e->type() == QEvent::MouseButtonRelease)
                QMetaObject::invokeMethod(
                    this, [this] { selectClickedSection(); }, Qt::QueuedConnection);
        }
        return QDateEdit::eventFilter(watched, e);
    }

    void resizeEvent(QResizeEvent* e) override
    {
        QDateEdit::resizeEvent(e);
        fitTheDate();
    }

    void changeEvent(QEvent* e) override
    {
        QDateEdit::changeEvent(e);
        if (e->type() == QEvent::FontChange) fitTheDate();
    }

    void wheelEvent(QWheelEvent* e) override
    {
        if (holdsNoDate()) return;
        if (isBlank()) startFromToday();
        commitTyping();
        QDateEdit::wheelEvent(e);
    }

private:
    static bool stepsTheDate(const QKeyEvent& e)
    {
        const int k = e.key();
        return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    }
    // A digit typed over the day (in a format the typing does not know), or the calendar opened
    // from the keyboard.
    static bool startsEditing(const QKeyEvent& e)
    {
        return e.key() == Qt::Key_F4 || (!e.text().isEmpty() && e.text().at(0).isDigit());
    }
    // Digits, separators, Backspace and Delete, typed with no modifier but Shift: the typing's.
    bool typesTheDate(const QKeyEvent& e) const
    {
        if (!typing_.knowsFormat() || (e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) return false;
        if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete) return true;
        return !e.text().isEmpty() && e.text().at(0).isPrint();
    }
    // A key that would leave the box, step a date that is not there, or run a shortcut, while
    // the text spells no date.
    bool keepsTheClerk(const QKeyEvent& e)
    {
        const int k = e.key();
        // A modifier alone is on its way to a combination.
        if (k == Qt::Key_Alt || k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Meta || k == Qt::Key_AltGr)
            return false;
        if (k == Qt::Key_Escape) {
            giveUpTyping();
            return true;
        }
        const bool calendar =
            k == Qt::Key_F4 || ((e.modifiers() & Qt::AltModifier) && (k == Qt::Key_Down || k == Qt::Key_Up));
        if (calendar) return false;
        if (k == Qt::Key_Return || k == Qt::Key_Enter || stepsTheDate(e)
            || (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            refuse();
            return true;
        }
        return false;
    }

    // A digit, a separator, Backspace or Delete, typed where the clerk is.
    void type(const QKeyEvent& e)
    {
        if (!typeHere()) return;
        const QChar c = e.text().isEmpty() ? QChar() : e.text().at(0);
        if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete) typing_.clearSection();
        else if (c >= u'0' && c <= u'9') typing_.typeDigit(c.unicode() - u'0');
        else if (typing_.isSeparator(c)) typing_.typeSeparator();
        showTyping();
    }
    void paste()
    {
        if (!typeHere()) return;
        typing_.typePasted(QApplication::clipboard()->text().trimmed());
        showTyping();
    }
    // The typing goes on where it stopped, or starts in the section the clerk moved to since (a
    // click, an arrow key) or entered; false when the box shows no date to type over.
    bool typeHere()
    {
        if (isBlank()) startFromToday();
        QLineEdit* line = lineEdit();
        const bool goesOn =
            typing_.active() && line->text() == typing_.text() && line->selectionStart() == typedSelectionStart_
            && line->selectedText().size() == typedSelectionLength_ && line->cursorPosition() == typedCursor_;
        if (goesOn) return true;
        const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        return typing_.begin(line->text(), typing_.sectionAt(at));
    }

    // Shows the text typed where the clerk left off, and holds the date it spells once its
    // sections are whole (`now`: a section half typed too).
    void showTyping(bool now = false)
    {
        QLineEdit* line = lineEdit();
        const QDate typed = typing_.date();
        const bool spellsADate = keeps(typed);
        {
            const QSignalBlocker quiet(line);
            if (line->text() != typing_.text()) line->setText(typing_.text());
        }
        holdTheClerk(!spellsADate);
        if (spellsADate && (now || !typing_.midSection())) {
            if (typed != date()) setDate(typed);        // raises Change
            setCurrentSectionIndex(typing_.section());  // an arrow steps the section being typed
        }
        {
            const QSignalBlocker quiet(line);
            line->setSelection(typing_.selectionStart(), typing_.selectionLength());
        }
        typedSelectionStart_ = line->selectionStart();
        typedSelectionLength_ = int(line->selectedText().size());
        typedCursor_ = line->cursorPosition();
    }

    // The box tells the clerk that the text spells no date, and offers the day to be typed again.
    void refuse()
    {
        Beep();
        if (!typing_.active()) return;
        typing_.begin(typing_.text(), typing_.sectionOf(DateTyping::Part::Day));
        showTyping();
    }

    void giveUpTyping()
    {
        endTyping();
        {
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(textFromDateTime(dateTime()));
        }
        setSelectedSection(QDateTimeEdit::DaySection);
    }

    // The text typed, shown and spelling no date the box may hold.
    bool holdsNoDate() const
    {
        return typing_.active() && lineEdit()->text() == typing_.text() && !keeps(typing_.date());
    }
    // Qt put another text into the box (the calendar's pick, a date set): the typing is over.
    void settleTyping()
    {
        if (typing_.active() && lineEdit()->text() != typing_.text()) endTyping();
    }
    bool keeps(const QDate& d) const { return d.isValid() && d > kNoDate && d <= maximumDate(); }

    // While the text spells no date, Qt must neither read it (it would fit the day to the
    // month, or put the date held back) nor hand a key or a click to another control.
    void holdTheClerk(bool on)
    {
        if (on == hold_.holding() && on == lineEdit()->signalsBlocked()) return;
        lineEdit()->blockSignals(on);
        hold_.setHolding(on);
    }

    // Our sans serif is wider than the one the forms were laid out for: in a narrow picker the
    // widest date of its format would lose digits beside the drop-down button. Such a picker
    // narrows its digits just enough; the form's font, size and weight stay.
    void fitTheDate()
    {
        QLineEdit* line = lineEdit();
        const QString sample = QDate(2000, 10, 20).toString(displayFormat());
        const int room = line->contentsRect().width() - 2 * kTextMarginPx;
        QFont f = font();
        for (const int stretch : kStretches) {
            if (widestText(f, sample) <= room) break;
            f.setStretch(stretch);
        }
        if (line->font() != f) line->setFont(f);
    }
    // The sample with each digit as wide as the font's widest one. Added up in fractions of a
    // pixel: a narrowed digit's advance rounded to whole pixels, times eight, would miss the
    // date's width by several pixels and clip its last digit.
    static int widestText(const QFont& f, const QString& sample)
    {
        const QFontMetricsF m(f);
        qreal digit = 0;
        for (char16_t c = u'0'; c <= u'9'; ++c) digit = std::max(digit, m.horizontalAdvance(QChar(c)));
        qreal width = 0;
        for (const QChar c : sample) width += c.isDigit() ? digit : m.horizontalAdvance(c);
        return qCeil(width);
    }
    void selectClickedSection()
    {
        // A drag that selected text keeps its selection.
        if (!hasFocus() || lineEdit()->hasSelectedText()) return;
        if (holdsNoDate()) {
            // Qt does not follow the cursor through a text that spells no date: the typing picks
            // the section.
            typing_.begin(typing_.text(), typing_.sectionAt(lineEdit()->cursorPosition()));
            return showTyping();
        }
        setSelectedSection(currentSection());
    }
    void startFromToday()
    {
        setDate(QDate::currentDate());
        setSelectedSection(QDateTimeEdit::DaySection);
    }

    DTPicker& owner_;
    DateTyping typing_;
    DatePickerHold hold_;
    // Where the typing left the cursor: a cursor elsewhere means the clerk moved.
    int typedSelectionStart_ = -1, typedSelectionLength_ = 0, typedCursor_ = -1;
};

DTPicker::DTPicker(ControlHost& host) : Control(host, QStringLiteral("DTPicker")), edit_(new Edit(*this))
{
    setWidget(edit_);
    edit_->setDate(QDate::currentDate());
    QObject::connect(edit_, &QDateEdit::dateChanged, edit_, [this] { raise(QStringLiteral("Change")); });
}

bool DTPicker::isEmpty() const { return edit_->isBlank(); }

QDate DTPicker::date() const { return isEmpty() ? QDate() : edit_->date(); }

void DTPicker::setDate(const QDate& date)
{
    if (!date.isValid() || date <= kNoDate) com::raise(com::err::InvalidPropertyValue);
    edit_->endTyping();
    edit_->setDate(date);
}

void DTPicker::clear()
{
    if (!allowEmpty_) com::raise(com::err::InvalidPropertyValue);
    edit_->endTyping();
    edit_->setDate(kNoDate);
}

com::Date DTPicker::Value() const
{
    if (isEmpty()) com::raise(com::err::InvalidUseOfNull);
    return com::Date::fromDate(edit_->date());
}

void DTPicker::setValue(const com::Variant& value)
{
    if (value.isNull() || value.isEmpty()) return clear();
    setDate(value.toDate().date());
}

void DTPicker::setAllowEmpty(bool on)
{
    allowEmpty_ = on;
    edit_->endTyping();
    edit_->setSpecialValueText(on ? kBlank : QString());
    if (!on && isEmpty()) edit_->setDate(QDate::currentDate());
}

void DTPicker::reset()
{
    if (startsEmpty_) clear();
    else setDate(QDate::currentDate());
}

void DTPicker::commitPendingValue() { edit_->commitTyping(); }

void DTPicker::applyDesign(const QJsonObject& d)
{
    applyLook(edit_, d);
    if (d.contains(u"customFormat")) edit_->setFormat(d.value(u"customFormat").toString());
    startsEmpty_ = d.value(u"empty").toBool();
    setAllowEmpty(startsEmpty_ || d.value(u"allowEmpty").toBool());
    if (startsEmpty_) clear();
}

com::Variant DTPicker::property(QStringView name) const
{
    if (sameName(name, u"Value")) return isEmpty() ? com::Variant::null() : com::Variant(Value());
    if (sameName(name, u"AllowEmpty")) return allowEmpty_;
    return Control::property(name);
}

void DTPicker::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Value")) return setValue(v);
    if (sameName(name, u"AllowEmpty")) return setAllowEmpty(v.toBool());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
