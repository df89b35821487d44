// ListViewRows: the rows of a list view, told to the item view in batches.
#include "ListViewRows.h"

#include "ListView.h"
#include "Look.h"

#include <QTimer>
#include <algorithm>

namespace talvex::forms {

ListViewRows::ListViewRows(ListView& view) : view_(view) {}

// The view sees shown_ rows, not rows_.size(): rows appended since the last flush stay hidden
// until flush announces them.
int ListViewRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ListViewRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : view_.ColumnCount(); }

QVariant ListViewRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_) return {};
    const ListItem& item = *rows_[index.row()];
    const int column = index.column();
    switch (role) {
    // A row may hold fewer texts than there are columns; the missing cells read as empty.
    case Qt::DisplayRole: return column < int(item.texts_.size()) ? item.texts_[column] : QString();
    case Qt::TextAlignmentRole:
        return column < view_.ColumnCount() ? QVariant(alignmentOf(view_.columns_[column]->alignment_)) : QVariant();
    case Qt::DecorationRole: return column == 0 && !item.icon_.isNull() ? QVariant(item.icon_) : QVariant();
    case Qt::CheckStateRole:
        if (column != 0 || !view_.checkboxes_) return {};
        return item.checked_ ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool ListViewRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the view calls this: a tick or untick by the user in the row's box.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= shown_
        || !view_.checkboxes_)
        return false;
    ListItem& item = *rows_[index.row()];
    const bool checked = value.toInt() == Qt::Checked;
    // A tick that matches the stored state reports success but raises nothing.
    if (item.checked_ == checked) return true;
    item.checked_ = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // The view is told only after dataChanged, so it reads the new state.
    view_.userTicked(item);
    return true;
}

Qt::ItemFlags ListViewRows::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && view_.checkboxes_) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListViewRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= view_.ColumnCount()) return {};
    const ColumnHeader& column = *view_.columns_[section];
    if (role == Qt::DisplayRole) return column.text_;
    if (role == Qt::TextAlignmentRole) return QVariant(alignmentOf(column.alignment_));
    return {};
}

ListItem* ListViewRows::at(int row)
{
    // Flushing first applies any pending sort, so the row number matches what the view shows.
    flush();
    return rows_[row].get();
}

void ListViewRows::append(std::shared_ptr<ListItem> item)
{
    // Appends are not announced one by one; row_ is the row's final place, and scheduleFlush tells
    // the view about the whole batch at once.
    item->row_ = int(rows_.size());
    rows_.push_back(std::move(item));
    scheduleFlush();
}

void ListViewRows::insert(int row, std::shared_ptr<ListItem> item)
{
    // Flushing first makes shown_ equal rows_.size(), so the insert signals cover every row.
    flush();
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, std::move(item));
    ++shown_;
    renumberFrom(row);
    endInsertRows();
}

void ListViewRows::remove(int row)
{
    flush();
    beginRemoveRows({}, row, row);
    // The removed item is detached, so a ListItem still held elsewhere no longer points into this
    // model.
    rows_[row]->view_ = nullptr;
    rows_[row]->row_ = -1;
    rows_.erase(rows_.begin() + row);
    --shown_;
    renumberFrom(row);
    endRemoveRows();
}

void ListViewRows::clear()
{
    beginResetModel();
    for (const auto& item : rows_) {
        item->view_ = nullptr;
        item->row_ = -1;
    }
    rows_.clear();
    shown_ = 0;
    // A reset drops any pending sort along with the rows.
    sortPending_ = false;
    endResetModel();
}

void ListViewRows::sortLater(int column, bool descending)
{
    // Only the last request counts: several calls before a flush give one sort, by the last column
    // and order.
    sortPending_ = true;
    sortColumn_ = column;
    sortDescending_ = descending;
    scheduleFlush();
}

void ListViewRows::sortNow(int column, bool descending)
{
    sortLater(column, descending);
    flush();
}

void ListViewRows::flush()
{
    // Every hidden row is announced in one insert.
    if (shown_ < int(rows_.size())) {
        beginInsertRows({}, shown_, int(rows_.size()) - 1);
        shown_ = int(rows_.size());
        endInsertRows();
    }
    // The pictures of this fill are set; the image list may change before the next.
    view_.icons_.clear();
    if (!sortPending_) return;
    sortPending_ = false;
    const int column = sortColumn_;
    // A column outside the view still clears the pending sort, but nothing is sorted.
    if (column < 0 || column >= view_.ColumnCount()) return;
    auto textOf = [column](const ListItem& item) {
        return column < int(item.texts_.size()) ? QStringView(item.texts_[column]) : QStringView();
    };
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and current row are held as persistent indexes; each is remapped to the item
    // it pointed to: rows A, C, B with C at row 1 sort to A, B, C, and C's index moves to row 2.
    const QModelIndexList before = persistentIndexList();
    std::vector<ListItem*> heldBy;
    heldBy.reserve(before.size());
    for (const QModelIndex& index : before) heldBy.push_back(rows_[index.row()].get());
    const bool descending = sortDescending_;
    // A stable sort on the column's text, compared by code unit, so rows with equal text keep
    // their order.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const auto& a, const auto& b) {
        return descending ? textOf(*b) < textOf(*a) : textOf(*a) < textOf(*b);
    });
    renumberFrom(0);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) after << index(heldBy[i]->row_, before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListViewRows::rowChanged(const ListItem& item, int firstColumn, int lastColumn)
{
    // Columns past the last are clamped; an empty range emits nothing.
    if (item.row_ < 0 || item.row_ >= shown_) return;  // the view reads it when it learns of it
    lastColumn = std::min(lastColumn, columnCount() - 1);
    if (firstColumn > lastColumn) return;
    emit dataChanged(index(item.row_, firstColumn), index(item.row_, lastColumn));
}

void ListViewRows::allRowsChanged()
{
    flush();
    if (shown_ > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(shown_ - 1, columnCount() - 1));
}

void ListViewRows::columnAboutToBeAdded()
{
    // Inserted, not reset: a reset would take the widths of the columns before it.
    flush();
    // The new column is inserted at the end.
    beginInsertColumns({}, view_.ColumnCount(), view_.ColumnCount());
}

void ListViewRows::columnAdded() { endInsertColumns(); }

void ListViewRows::columnsAboutToBeCleared()
{
    flush();
    beginResetModel();
}

void ListViewRows::columnsCleared() { endResetModel(); }

void ListViewRows::headerChanged(int section) { emit headerDataChanged(Qt::Horizontal, section, section); }

void ListViewRows::renumberFrom(int row)
{
    for (int i = row; i < int(rows_.size()); ++i) rows_[i]->row_ = i;
}

void ListViewRows::scheduleFlush()
{
    // Only one zero-delay flush is queued at a time; it runs on the event loop's next pass and
    // takes in every append made until then.
    if (flushQueued_) return;
    flushQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        flushQueued_ = false;
        flush();
    });
}

}  // namespace talvex::forms
