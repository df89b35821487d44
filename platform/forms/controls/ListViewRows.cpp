// ListViewRows: the rows of a list view, told to the item view in batches.
#include "ListViewRows.h"

#include "ColumnHeader.h"
#include "ListItem.h"
#include "forms/FailureGuard.h"
#include "forms/Look.h"

#include <QTimer>
#include <algorithm>
#include <exception>
#include <utility>

namespace talvex::forms {

ListViewRows::ListViewRows(Owner& owner) : owner_(owner) {}

// The view counts only the rows it has been told of; rows appended since the last flush stay
// hidden until flush announces them together.
int ListViewRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ListViewRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : owner_.columnCount(); }

// Only text and picture trigger the deferred fill, so a row's alignment or tick can be read
// without asking the form for its texts.
QVariant ListViewRows::data(const QModelIndex& index, int role) const
{
    // made creates the row's item on first touch, so a painted row always has an item, even before
    // it is filled.
    if (!index.isValid() || index.row() >= shown_) return {};
    ListItem& item = made(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::DecorationRole) fillForView(item);
    switch (role) {
    case Qt::DisplayRole: return column < int(item.texts_.size()) ? item.texts_[column] : QString();
    case Qt::TextAlignmentRole:
        return column < owner_.columnCount() ? QVariant(alignmentOf(owner_.column(column).alignment_)) : QVariant();
    case Qt::DecorationRole: return column == 0 && !item.icon_.isNull() ? QVariant(item.icon_) : QVariant();
    case Qt::CheckStateRole:
        if (column != 0 || !owner_.showsCheckboxes()) return {};
        return item.checked_ ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool ListViewRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the view calls this: a tick or untick by the user in the row's box.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= shown_
        || !owner_.showsCheckboxes())
        return false;
    ListItem& item = made(index.row());
    const bool checked = value.toInt() == Qt::Checked;
    // An unchanged state still counts as handled, so no ItemCheck is raised.
    if (item.checked_ == checked) return true;
    item.checked_ = checked;
    // The view is told of the new tick before userTicked raises ItemCheck, so the handler runs
    // with the box already showing the new state.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    owner_.userTicked(item);
    return true;
}

Qt::ItemFlags ListViewRows::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && owner_.showsCheckboxes()) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListViewRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= owner_.columnCount()) return {};
    const ColumnHeader& column = owner_.column(section);
    if (role == Qt::DisplayRole) return column.text_;
    if (role == Qt::TextAlignmentRole) return QVariant(alignmentOf(column.alignment_));
    return {};
}

// Flushing first applies any pending sort, so the item returned is the one at that row in the
// order shown.
ListItem* ListViewRows::at(int row)
{
    flush();
    return &made(row);
}

// Creates the item lazily and copies its batch and batch row into it, so the fill still runs
// later, at the item's first use. The item then stays in its row and is reused.
ListItem& ListViewRows::made(int row) const
{
    Row& r = rows_[size_t(row)];
    if (!r.item) {
        std::shared_ptr<ListItem> item = owner_.newItem();
        item->row_ = row;
        item->filler_ = r.filler;
        item->fillerRow_ = r.fillerRow;
        r.item = std::move(item);
    }
    return *r.item;
}

void ListViewRows::fill(ListItem& item) const
{
    // Taken first: the fill sets the texts through the item's own setters, which ask again.
    const int filler = std::exchange(item.filler_, -1);
    if (filler < 0) return;
    // While filling_ is set, rowChanged emits nothing. Restore puts the outer value back even when
    // the fill throws, so nested fills stay correct.
    const bool outer = std::exchange(filling_, true);
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{filling_, outer};
    (*fillers_[size_t(filler)])(item.fillerRow_, item);
}

void ListViewRows::fillForView(ListItem& item) const
{
    if (item.filler_ < 0) return;
    try {
        fill(item);
    } catch (...) {
        // Not raised through the paint or the timer that asked: the guard reports it from the
        // event loop, as it reports a failing handler; once, however many rows a paint or a
        // sort asked for meanwhile.
        if (failureQueued_) return;
        failureQueued_ = true;
        QTimer::singleShot(0, this, [this, failure = std::current_exception()] {
            failureQueued_ = false;
            FailureGuard::run([failure] { std::rethrow_exception(failure); });
        });
    }
}

// The row number is the size before the push, so the new row is last. The view learns of it at the
// next flush.
void ListViewRows::append(std::shared_ptr<ListItem> item)
{
    item->row_ = int(rows_.size());
    rows_.push_back(Row{std::move(item)});
    scheduleFlush();
}

// One shared Fill serves the whole batch. Each row holds only the batch number and its place in
// the batch. For example, appendLater(3, f) with two batches already stored adds rows (2, 0), (2,
// 1) and (2, 2).
void ListViewRows::appendLater(int count, Fill fill)
{
    const int filler = int(fillers_.size());
    fillers_.push_back(std::make_shared<const Fill>(std::move(fill)));
    rows_.reserve(rows_.size() + size_t(count));
    for (int i = 0; i < count; ++i) rows_.push_back(Row{nullptr, filler, i});
    scheduleFlush();
}

void ListViewRows::insert(int row, std::shared_ptr<ListItem> item)
{
    // After the flush, shown_ equals rows_.size(), so the insert position given to the view
    // matches the vector.
    flush();
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, Row{std::move(item)});
    ++shown_;
    renumberFrom(row);
    endInsertRows();
}

void ListViewRows::remove(int row)
{
    flush();
    // A removed item keeps its texts (an event argument may still hold it).
    if (const auto& item = rows_[size_t(row)].item) fill(*item);
    beginRemoveRows({}, row, row);
    if (const auto& item = rows_[size_t(row)].item) {
        item->view_ = nullptr;
        item->row_ = -1;
    }
    rows_.erase(rows_.begin() + row);
    --shown_;
    renumberFrom(row);
    endRemoveRows();
}

// A use count above one means something besides this row holds the item.
void ListViewRows::clear()
{
    // Items that live on (held by an event argument) keep their texts; the rest go unfilled.
    for (const Row& r : rows_)
        if (r.item && r.item.use_count() > 1) fillForView(*r.item);
    beginResetModel();
    for (const Row& r : rows_) {
        if (!r.item) continue;
        r.item->view_ = nullptr;
        r.item->row_ = -1;
    }
    rows_.clear();
    // Dropping the fills is possible only because every row that referred to them is gone in the
    // same reset.
    fillers_.clear();
    shown_ = 0;
    sortPending_ = false;
    endResetModel();
}

void ListViewRows::uncheckAll()
{
    // Rows not made yet are unticked already.
    for (const Row& r : rows_)
        if (r.item) r.item->checked_ = false;
}

// Repeated calls collapse into one sort at the next flush, using the column and order from the
// last call.
void ListViewRows::sortLater(int column, bool descending)
{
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

// The order matters. Pending rows are announced first, then the owner drops its per-fill icon
// cache, and only then does the sort run, over rows the view already counts.
void ListViewRows::flush()
{
    if (shown_ < int(rows_.size())) {
        beginInsertRows({}, shown_, int(rows_.size()) - 1);
        shown_ = int(rows_.size());
        endInsertRows();
    }
    owner_.rowsFlushed();
    if (!sortPending_) return;
    sortPending_ = false;
    const int column = sortColumn_;
    // A column outside the range drops the pending sort without reordering anything.
    if (column < 0 || column >= owner_.columnCount()) return;
    // Sorting needs every row's text.
    for (int i = 0; i < size(); ++i) fillForView(made(i));
    auto textOf = [column](const ListItem& item) {
        return column < int(item.texts_.size()) ? QStringView(item.texts_[column]) : QStringView();
    };
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are tied to items, not row numbers. After the sort, each one is moved to
    // the row where its item ended up.
    const QModelIndexList before = persistentIndexList();
    std::vector<ListItem*> heldBy;
    heldBy.reserve(before.size());
    for (const QModelIndex& index : before) heldBy.push_back(rows_[size_t(index.row())].item.get());
    const bool descending = sortDescending_;
    // The sort is stable, and descending simply swaps the arguments, so rows with equal text keep
    // their order in both directions.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        return descending ? textOf(*b.item) < textOf(*a.item) : textOf(*a.item) < textOf(*b.item);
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
    // For example, a change to column 3 when there are two columns is clamped to lastColumn 1, so
    // no signal is emitted.
    if (filling_) return;                              // the view is reading the row, or will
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
    // This is called before the owner stores the new column, so the current count is the new
    // column's position.
    beginInsertColumns({}, owner_.columnCount(), owner_.columnCount());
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
    for (int i = row; i < int(rows_.size()); ++i)
        if (const auto& item = rows_[size_t(i)].item) item->row_ = i;
}

void ListViewRows::scheduleFlush()
{
    // One zero-delay timer is queued per pass of the event loop, however many appends or sorts ask
    // for one before it fires.
    if (flushQueued_) return;
    flushQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        flushQueued_ = false;
        flush();
    });
}

}  // namespace talvex::forms
