// The label: a caption in its container, plain text; an "&" access key moves the focus to its
// buddy (the control after it in the tab order).
#pragma once

#include "Control.h"

class QLabel;

namespace talvex::forms {

class Label : public Control {
public:
    explicit Label(Form& form);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int alignment);
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    void applyDesign(const QJsonObject& d) override;
    void setBuddy(Control* control);  // the access key moves the focus there
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    void render();
    QLabel* label_;
    QString caption_;
    int alignment_ = 0;
    bool hasBuddy_ = false;
};

}  // namespace talvex::forms
