// The label: a caption in its container, plain text; an "&" access key moves the focus to its
// buddy (the control after it in the tab order).
#pragma once

#include "forms/Control.h"

#include <memory>

class QLabel;

namespace talvex::com {
class StdFont;
}

namespace talvex::forms {

class Label : public Control {
public:
    explicit Label(ControlHost& host);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int alignment);
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    int BorderStyle() const { return borderStyle_; }  // 0 none, 1 a single line
    void setBorderStyle(int style);                   // else error 380
    void applyDesign(const QJsonObject& d) override;
    void setBuddy(Control* control);  // the access key moves the focus there
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

    // The font object (its changes show at the next paint), colours, word wrap and auto size.
    std::shared_ptr<com::StdFont> Font() const;
    void setFont(std::shared_ptr<com::StdFont> font);
    uint32_t ForeColor() const { return foreColor_; }
    uint32_t BackColor() const { return backColor_; }
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

private:
    class View;
    void render();
    QLabel* label_;
    QString caption_;
    int alignment_ = 0;
    bool hasBuddy_ = false;
    mutable std::shared_ptr<com::StdFont> font_;
    uint32_t foreColor_ = 0x80000012;
    uint32_t backColor_ = 0x8000000F;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool wordWrap_ = false;
    bool autoSize_ = false;
};

}  // namespace talvex::forms
