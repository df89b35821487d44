// The check box: Value 0 unchecked, 1 checked, 2 grayed; Click when the value changes.
#pragma once

#include "forms/Control.h"

class QCheckBox;

namespace talvex::forms {

class CheckBox : public Control {
public:
    explicit CheckBox(ControlHost& host);
    int Value() const;         // 0 unchecked, 1 checked, 2 grayed
    void setValue(int value);  // raises Click when it changes
    QString Caption() const;
    void setCaption(const QString& caption);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    QCheckBox* box_;
};

}  // namespace talvex::forms
