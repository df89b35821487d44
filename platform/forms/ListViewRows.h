// The rows of a list view as its item view reads them.
//
// A list filled from a big query gets tens of thousands of rows in one handler. The rows live
// here (their texts in the ListItem objects the program holds); the view learns of the rows
// added since it last asked in one batch, when control returns to the event loop or when
// anything needs the view to know them, and it reads only the rows it shows. So adding a row
// costs its texts, never a widget item or a signal per row, and a pending sort is done once.
//
// Invariant: the view knows rows [0, shown_); rows at shown_ and after were only appended.
// Every change other than an append tells the view of the pending rows first.
#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <vector>

namespace talvex::forms {

class ListItem;
class ListView;

class ListViewRows : public QAbstractTableModel {
public:
    explicit ListViewRows(ListView& view);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;  // the user's tick
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int size() const { return int(rows_.size()); }
    // 0-based; the order includes a pending sort.
    ListItem* at(int row);
    void append(std::shared_ptr<ListItem> item);  // told to the view later
    void insert(int row, std::shared_ptr<ListItem> item);
    void remove(int row);
    void clear();

    // Sorts by the texts of a column (0 the row's text) as the view compares them, keeping the
    // order of equal rows. sortLater defers it to the next flush (rows still being added).
    void sortNow(int column, bool descending);
    void sortLater(int column, bool descending);

    // Tells the view of the rows added since it last knew them, and sorts if one is pending.
    void flush();

    // A row's text, tick or icon changed (nothing to tell when the view does not know it yet).
    void rowChanged(const ListItem& item, int firstColumn, int lastColumn);
    void allRowsChanged();        // check boxes switched on or off
    void columnAboutToBeAdded();  // at the end
    void columnAdded();
    void columnsAboutToBeCleared();
    void columnsCleared();
    void headerChanged(int section);

private:
    void renumberFrom(int row);
    void scheduleFlush();

    ListView& view_;
    std::vector<std::shared_ptr<ListItem>> rows_;
    int shown_ = 0;
    bool flushQueued_ = false;
    bool sortPending_ = false;
    int sortColumn_ = 0;
    bool sortDescending_ = false;
};

}  // namespace talvex::forms
