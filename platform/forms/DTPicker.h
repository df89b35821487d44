// The date picker.
#pragma once

#include "Control.h"

#include <QDate>

class QDateEdit;

namespace talvex::forms {

// The date picker: a date typed or picked from a calendar; today until the program sets one.
class DTPicker : public Control {
public:
    explicit DTPicker(Form& form);
    com::Date Value() const;                   // the date, without a time of day
    void setValue(const com::Variant& value);  // a date, or text that reads as one
    QDate date() const;
    void setDate(const QDate& date);
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    QDateEdit* edit_;
};

}  // namespace talvex::forms
