// A column header of a list view: its text, width and alignment. Its list view (ListView.cpp)
// serves its members; ListViewRows shows it in the item view's header.
#pragma once

#include "EventObject.h"

#include <QString>

namespace talvex::forms {

class ListView;
class ListViewRows;

class ColumnHeader : public EventObject {
public:
    int Index() const { return index_; }  // 1-based
    QString Text() const;
    void setText(const QString& text);
    int Width() const;  // in twips
    void setWidth(int twips);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre

private:
    friend class ListView;
    friend class ListViewRows;
    ListView* view_ = nullptr;
    int index_ = 0;
    int alignment_ = 0;
    QString text_;
};

}  // namespace talvex::forms
