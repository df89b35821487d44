// A list item, one row of a list view: its key, texts, tick, tag and small icon. Its list view
// (ListView.cpp) serves its members; ListViewRows keeps the rows and reads their texts, ticks
// and icons for the item view.
#pragma once

#include "EventObject.h"

#include <QIcon>
#include <QString>
#include <vector>

namespace talvex::forms {

class ListView;
class ListViewRows;

class ListItem : public EventObject {
public:
    int Index() const;  // 1-based, in the order shown
    QString Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    QString SubItems(int index) const;  // 1 .. columns - 1
    void setSubItems(int index, const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    bool Selected() const;
    void setSelected(bool selected);
    QString Tag() const;
    void setTag(const QString& tag);
    void setIcon(const com::Variant& imageKeyOrIndex);
    void setSmallIcon(const com::Variant& imageKeyOrIndex);

private:
    friend class ListView;
    friend class ListViewRows;
    ListView& view() const;  // error 91 once the item left its list
    void changed(int firstColumn, int lastColumn) const;
    // Asks the form for the item's texts, tag and icon on their first use (addRows).
    void ensureFilled() const;

    ListView* view_ = nullptr;  // null once removed or cleared
    int row_ = -1;              // 0-based, kept by ListViewRows
    int filler_ = -1;           // the addRows fill still to run for this item (ListViewRows), or -1
    int fillerRow_ = 0;         // the row number that fill is given
    QString key_;
    QString tag_;
    std::vector<QString> texts_;  // 0 the row's text, then the sub-items
    QIcon icon_;
    bool checked_ = false;
};

}  // namespace talvex::forms
