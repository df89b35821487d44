// DTPicker: the date, typed or picked, and its late-bound Value.
#include "DTPicker.h"

#include "Form.h"
#include "Look.h"
#include "com/RuntimeError.h"

#include <QDate>
#include <QDateEdit>

namespace talvex::forms {

namespace {
// Tab leaves the picker for the next control; the arrow keys move between its fields.
class DateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // Skips QDateTimeEdit's own field stepping on purpose.
    bool focusNextPrevChild(bool next) override
    {
        return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
    }
};
}  // namespace

DTPicker::DTPicker(Form& form) : Control(form, QStringLiteral("DTPicker")), edit_(new DateEdit)
{
    setWidget(edit_);
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit_->setDate(QDate::currentDate());
    QObject::connect(edit_, &QDateEdit::dateChanged, edit_, [this] { raise(QStringLiteral("Change")); });
}

QDate DTPicker::date() const { return edit_->date(); }

void DTPicker::setDate(const QDate& date)
{
    if (!date.isValid()) com::raise(com::err::InvalidPropertyValue);
    edit_->setDate(date);
}

com::Date DTPicker::Value() const { return com::Date::fromDate(edit_->date()); }

void DTPicker::setValue(const com::Variant& value)
{
    if (value.isNull() || value.isEmpty()) com::raise(com::err::InvalidPropertyValue);
    setDate(value.toDate().date());
}

void DTPicker::applyDesign(const QJsonObject& d)
{
    applyLook(edit_, d);
    if (d.contains(u"customFormat")) edit_->setDisplayFormat(d.value(u"customFormat").toString());
}

com::Variant DTPicker::property(QStringView name) const
{
    if (sameName(name, u"Value")) return Value();
    return Control::property(name);
}

void DTPicker::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Value")) return setValue(v);
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
