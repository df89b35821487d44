// DTPicker: the date, typed or picked, and its late-bound Value. An empty picker is a date
// edit at a date no one types (its minimum), shown as a blank special text; any editing starts
// it from today.
#include "DTPicker.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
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
}  // namespace

class DTPicker::Edit : public QDateEdit {
public:
    explicit Edit(DTPicker& owner) : owner_(owner)
    {
        setMinimumDate(kNoDate);
        setCalendarPopup(true);
        setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        lineEdit()->installEventFilter(this);
    }
    bool isBlank() const { return date() == kNoDate; }

protected:
    // Tab leaves the picker for the next control; the arrow keys move between its fields.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (owner_.allowEmpty_ && e->modifiers() == Qt::NoModifier
            && (e->key() == Qt::Key_Delete || (isBlank() && e->key() == Qt::Key_Backspace))) {
            owner_.clear();
            return;
        }
        if (isBlank() && stepsTheDate(*e)) {
            startFromToday();  // the first step shows today
            return;
        }
        if (isBlank() && startsEditing(*e)) startFromToday();
        QDateEdit::keyPressEvent(e);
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
        if (isBlank()) startFromToday();
        QDateEdit::wheelEvent(e);
    }

private:
    static bool stepsTheDate(const QKeyEvent& e)
    {
        const int k = e.key();
        return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    }
    // A digit typed over the day, or the calendar opened from the keyboard.
    static bool startsEditing(const QKeyEvent& e)
    {
        return e.key() == Qt::Key_F4 || (!e.text().isEmpty() && e.text().at(0).isDigit());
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
        setSelectedSection(currentSection());
    }
    void startFromToday()
    {
        setDate(QDate::currentDate());
        setSelectedSection(QDateTimeEdit::DaySection);
    }

    DTPicker& owner_;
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
    edit_->setDate(date);
}

void DTPicker::clear()
{
    if (!allowEmpty_) com::raise(com::err::InvalidPropertyValue);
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
    edit_->setSpecialValueText(on ? kBlank : QString());
    if (!on && isEmpty()) edit_->setDate(QDate::currentDate());
}

void DTPicker::reset()
{
    if (startsEmpty_) clear();
    else setDate(QDate::currentDate());
}

void DTPicker::applyDesign(const QJsonObject& d)
{
    applyLook(edit_, d);
    if (d.contains(u"customFormat")) edit_->setDisplayFormat(d.value(u"customFormat").toString());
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
