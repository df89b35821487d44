// The date picker: a date typed or picked from a calendar; today until the program sets one.
// A picker whose design allows it ("allowEmpty") can also hold no date: Value is then Null and
// the box shows nothing. The clerk clears it with Delete and sets it again by typing, by an
// arrow key or from the calendar, each starting from today.
//
// A date typed (or pasted) is the date kept, whatever the box showed before (DTPickerTyping.h).
// Digits that spell no date (31/04/2027) leave the date held as it was, raise no Change, and
// keep the clerk in the box: leaving it, a click elsewhere or a shortcut beeps and selects the
// day to be typed again; Esc gives the typing up.
//
// Design keys: "customFormat" (display format), "allowEmpty" (may hold no date), "empty" (starts
// with no date; implies "allowEmpty").
#pragma once

#include "forms/Control.h"

#include <QDate>

namespace talvex::forms {

class DTPicker : public Control {
public:
    explicit DTPicker(ControlHost& host);
    // The date, without a time of day; error 94 when the picker holds none.
    com::Date Value() const;
    // A date, or text that reads as one; Null or Empty clears the picker where it may be empty
    // (error 380 elsewhere).
    void setValue(const com::Variant& value);
    QDate date() const;  // invalid when the picker holds no date
    void setDate(const QDate& date);
    bool isEmpty() const;
    bool AllowEmpty() const { return allowEmpty_; }
    void setAllowEmpty(bool on);  // turning it off puts today into an empty picker
    // Back to what a freshly loaded form shows: empty where the design starts it empty, else
    // today.
    void reset();

    bool canFocus() const override { return true; }
    // A date typed with its last section half typed ("3" of a day) counts before another
    // control's handler runs.
    void commitPendingValue() override;
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    class Edit;
    void clear();

    Edit* edit_;
    bool allowEmpty_ = false;
    bool startsEmpty_ = false;
};

}  // namespace talvex::forms
