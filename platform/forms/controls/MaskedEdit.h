// The masked edit box.
#pragma once

#include "forms/Control.h"

class QLineEdit;

namespace talvex::forms {

class EntrySelection;

// The masked edit box: a mask of "#" (a digit) and literal characters; Text holds what the
// user sees ("" when nothing was typed), MaxLength caps it, KeyPress passes the key by
// reference.
class MaskedEdit : public Control {
public:
    explicit MaskedEdit(ControlHost& host);
    QString Text() const;
    void setText(const QString& text);
    QString Mask() const { return mask_; }
    void setMask(const QString& mask);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    void focusSetByCode(bool held) override;
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    QLineEdit* edit_;
    EntrySelection* entry_;
    QString mask_;
    int maxLength_ = 0;
};

}  // namespace talvex::forms
