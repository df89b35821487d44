// The list box: items with item data, sorted or not, and the chosen one.
#pragma once

#include "forms/Control.h"

class QListWidget;

namespace talvex::forms {

class ListBox : public Control {
public:
    explicit ListBox(ControlHost& host);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int32_t ItemData(int index) const;
    void setItemData(int index, int32_t data);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const;
    void setListIndex(int index);  // raises Click
    QString Text() const;
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;

protected:
    QListWidget* list_;
    int newIndex_ = -1;
    bool sorted_ = false;
};

}  // namespace talvex::forms
