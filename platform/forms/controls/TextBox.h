// The text box, single- or multi-line: text with MaxLength, the selection as SelStart /
// SelLength / SelText counted as the program counts them (CR LF for a line break), Locked.
#pragma once

#include "forms/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace talvex::forms {

class EntrySelection;

class TextBox : public Control {
public:
    TextBox(ControlHost& host, bool multiLine);
    bool MultiLine() const { return multi_ != nullptr; }
    QString Text() const;
    void setText(const QString& text);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);  // 0: no limit
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    void setAlignment(int alignment);
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    void focusSetByCode(bool held) override;
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    void enforceMaxLength();
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    EntrySelection* entry_ = nullptr;  // single-line only: a multi-line box keeps its caret
    int maxLength_ = 0;
    bool locked_ = false;
};

}  // namespace talvex::forms
