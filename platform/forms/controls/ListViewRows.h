// The rows of a list view as its item view reads them.
//
// A list filled from a big query gets tens of thousands of rows in one handler. The rows live
// here (their texts in the ListItem objects); the view learns of the rows added since it last
// asked in one batch, when control returns to the event loop or when anything needs the view to
// know them, and it reads only the rows it shows. So adding a row costs its texts, never a
// widget item or a signal per row, and a pending sort is done once. Rows added in bulk
// (appendLater) cost less still: no item and no text until something needs the row, then the
// form's fill sets its texts once and they are kept.
//
// Invariants: the view knows rows [0, shown_); rows at shown_ and after were only appended.
// Every change other than an append tells the view of the pending rows first. An item whose
// fill has not run yet is in this list: a row leaving it is filled first when the item lives on.
#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <vector>

namespace talvex::forms {

class ColumnHeader;
class ListItem;

class ListViewRows : public QAbstractTableModel {
public:
    using Fill = std::function<void(int row, ListItem& item)>;

    // What the rows ask of the list view they belong to.
    class Owner {
    public:
        virtual int columnCount() const = 0;
        virtual const ColumnHeader& column(int index) const = 0;  // 0-based, below columnCount
        virtual bool showsCheckboxes() const = 0;
        virtual std::shared_ptr<ListItem> newItem() = 0;  // an item of the list, in no row yet
        virtual void userTicked(ListItem& item) = 0;      // the user ticked or unticked its box
        // The view knows every row added so far: the pictures of that fill are set.
        virtual void rowsFlushed() = 0;

    protected:
        ~Owner() = default;
    };

    explicit ListViewRows(Owner& owner);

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
    // `count` rows whose items are made when first needed and filled by `fill` (0-based row of
    // this call) when their texts are first read.
    void appendLater(int count, Fill fill);
    void insert(int row, std::shared_ptr<ListItem> item);
    void remove(int row);
    void clear();
    void uncheckAll();

    // Runs the item's fill if it has not run (a fill that fails leaves the rest of the row as
    // it stands and raises to the reader).
    void fill(ListItem& item) const;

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
    struct Row {
        std::shared_ptr<ListItem> item;  // null until something needs the row
        int filler = -1;                 // while item is null: its fill in fillers_ (or -1)
        int fillerRow = 0;               // and the row number that fill is given
    };
    // The row's item, made now if nothing needed it before (the view reads rows through a
    // const model, hence the mutable rows).
    ListItem& made(int row) const;
    // For the view and the event loop, where nothing may raise: a fill that fails is reported
    // as a failing handler is, once control is back in the event loop.
    void fillForView(ListItem& item) const;
    void renumberFrom(int row);
    void scheduleFlush();

    Owner& owner_;
    mutable std::vector<Row> rows_;
    std::vector<std::shared_ptr<const Fill>> fillers_;
    int shown_ = 0;
    bool flushQueued_ = false;
    mutable bool filling_ = false;        // a fill sets its item's texts: nothing to tell the view
    mutable bool failureQueued_ = false;  // a failed fill waits to be reported
    bool sortPending_ = false;
    int sortColumn_ = 0;
    bool sortDescending_ = false;
};

}  // namespace talvex::forms
