// The combo box in its three styles (drop-down combo, simple combo, drop-down list): items
// with item data, sorted or not, the list index and the text with its selection.
#pragma once

#include "forms/Control.h"

class QComboBox;

namespace talvex::forms {

class EntrySelection;

class ComboBox : public Control {
public:
    enum Style { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };
    ComboBox(ControlHost& host, int style);
    int Style() const { return style_; }
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString& text);
    int32_t ItemData(int index) const;
    void setItemData(int index, int32_t data);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);  // raises Click, as a choice by the user does
    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    bool Sorted() const { return sorted_; }
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    // The first item after `startAfter` (wrapping round) that begins with `prefix`, ignoring
    // case; -1 when none. Start -1 searches from the first item.
    int FindString(const QString& prefix, int startAfter = -1) const;
    // The first item equal to `text`, ignoring case; -1 when none.
    int FindStringExact(const QString& text, int startAfter = -1) const;
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    QWidget* focusWidget() const override;
    void focusSetByCode(bool held) override;
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;
    QComboBox* comboWidget() const { return combo_; }

private:
    void showIndex(int index);
    QComboBox* combo_;
    EntrySelection* entry_ = nullptr;  // the editable styles' text
    int style_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool sorted_ = false;
    bool locked_ = false;
};

}  // namespace talvex::forms
