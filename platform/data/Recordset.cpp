// Recordset: opening and reading rows, moving, fields, writing changes through, and Sort,
// Filter and Find over the rows held (their criteria in Criteria.cpp).
#include "Recordset.h"

#include "Criteria.h"
#include "DataErrors.h"
#include "Descriptions.h"
#include "Dialect.h"
#include "ResultColumns.h"
#include "RowStore.h"
#include "Session.h"
#include "StoredDates.h"
#include "ValueOrder.h"

#include "com/RuntimeError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cassert>

namespace talvex::data {

using com::Variant;

namespace {

[[noreturn]] void noCurrent() { com::raise(err::NoCurrentRecord, describe(Description::NoCurrentRow)); }

// A stored value as the clerk may be told it: its text, cut short.
QString storedText(sqlite3_stmt* s, int column)
{
    // sqlite3_column_text gives the stored value as UTF-8 text, so a number or blob is shown as
    // text too. The length comes from sqlite3_column_bytes, read after that conversion, so an
    // embedded NUL does not cut the text short.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    QString text = QString::fromUtf8(p, sqlite3_column_bytes(s, column));
    // Control characters such as a newline, a tab or a NUL become spaces, so the value fits on one
    // line of a message.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    // The ellipsis counts toward the 40: a 50-character value keeps its first 39 characters and
    // gains U+2026, 40 in all.
    if (text.size() > 40) text = text.left(39) + QChar(0x2026);
    return text;
}

// Makes a name an SQLite quoted identifier by doubling each double quote, so my"col becomes
// "my""col". A name from the source or the schema therefore cannot end the quoting early.
QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

}  // namespace

// Checks the state rules when a change begins and on every way out of it, failures included.
struct Recordset::StateCheck {
    // The check runs on construction and again in the destructor. The destructor runs on a normal
    // return and while a raised error unwinds, so in debug builds a change that fails half way is
    // checked as well.
    explicit StateCheck(const Recordset& rs) : rs_(rs) { rs_.checkInvariants(); }
    ~StateCheck() { rs_.checkInvariants(); }
    // Not copyable: the object holds only a reference, and a copy would check a second time.
    StateCheck(const StateCheck&) = delete;
    StateCheck& operator=(const StateCheck&) = delete;

private:
    const Recordset& rs_;
};

// Compiles to nothing when NDEBUG is set. The asserts state the rules that every member must keep
// between public calls.
void Recordset::checkInvariants() const
{
#ifndef NDEBUG
    const int shown = static_cast<int>(view_.size());
    // One deleted flag per stored row, counting rows added by AddNew and rows already marked
    // deleted.
    assert(deleted_.size() == static_cast<size_t>(cells_->size()));
    assert(shown <= rowCount());
    // pos_ runs from -1 (before the first shown row, BOF) to shown (after the last shown row,
    // EOF).
    assert(pos_ >= -1 && pos_ <= shown);
    if (!open_) {
        assert(shown == 0 && edit_ == adEditNone);
        return;
    }
    // Every row shown exists and is not deleted (all of them while that stays cheap).
    auto rowShown = [this](int row) { return row >= 0 && row < rowCount() && !deleted_[row]; };
    // Beyond 10,000 shown rows only the current row is checked, so each check stays cheap during a
    // long walk.
    if (shown <= 10000) assert(std::all_of(view_.begin(), view_.end(), rowShown));
    else if (pos_ >= 0 && pos_ < shown) assert(rowShown(view_[pos_]));
    if (edit_ == adEditNone) {
        assert(pending_.empty() && changed_.empty());
    } else {
        // An edit holds one pending value and one changed flag per column, and it needs a current
        // row that was not just deleted.
        assert(pending_.size() == columns_.size() && changed_.size() == columns_.size());
        assert(!currentDeleted_ && pos_ >= 0 && pos_ < shown);
        // The row being added is the last one of the store.
        assert(edit_ != adEditAdd || view_[pos_] == rowCount() - 1);
    }
#endif
}

// ---- Field

Variant Field::Value() const { return recordset_->value(index_); }
// Goes through Recordset::setValue, so a field keeps the same conversion and edit rules as a value
// set by name.
void Field::setValue(const Variant& value) { recordset_->setValue(index_, value); }
QString Field::Name() const { return recordset_->fieldName(index_); }
ColumnType Field::type() const { return recordset_->columnType(index_); }

// ---- Recordset

Recordset::Recordset() : cells_(std::make_shared<detail::RowStore>()) {}
// Defaulted here, where the types the recordset holds by pointer are complete.
Recordset::~Recordset() = default;

void Recordset::requireOpen() const
{
    if (!open_) com::raise(err::ObjectClosed, describe(Description::RecordsetClosed));
}

// The last argument is ignored. A source that is a bare name, with or without brackets, opens a
// whole table; anything else is a statement in the program's dialect. open_ is set only after
// fetch succeeds, so a failed read leaves the recordset closed.
void Recordset::Open(const QString& source, Connection& connection, int cursorType, int lockType, int)
{
    if (open_) com::raise(err::ObjectOpen, describe(Description::RecordsetAlreadyOpen));
    if (connection.State() != adStateOpen) com::raise(err::ObjectClosed, describe(Description::ConnectionClosed));
    session_ = connection.session();
    // Matches "Orders" or " [Orders] ", but not "Orders o" or a select statement. The captured
    // name has no brackets or spaces.
    static const QRegularExpression tableName(QStringLiteral(R"(^\s*\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*$)"));
    const auto m = tableName.match(source);
    if (m.hasMatch()) {
        const QString name = m.captured(1);
        // The table or view must be in the schema, found without regard to case. If it is not, the
        // error names both the database path and the table.
        detail::Statement check(
            *session_,
            QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
        check.bind(1, Variant(name), ColumnType::Text);
        if (!check.step()) com::raise(err::TableNotFound, describe(Description::NoTable).arg(session_->path(), name));
        // The name is quoted so that SQLite reads it as an identifier.
        sql_ = QStringLiteral("SELECT * FROM ") + quoteName(name);
    } else {
        sql_ = translateStatement(source);
    }
    source_ = source;
    // A dynamic cursor is opened as a static one: the rows are read once into the store.
    cursorType_ = cursorType == adOpenDynamic ? adOpenStatic : cursorType;
    lockType_ = lockType;
    // fetch reads the rows before open_ is set. rebuildView then shows every row and moves to the
    // first.
    fetch();
    open_ = true;
    rebuildView();
    checkInvariants();
}

void Recordset::fetch()
{
    // Reads every row of sql_ into a new store. Open and Requery both call it.
    detail::Statement stmt(*session_, sql_);
    sqlite3_stmt* s = stmt.get();
    const int count = sqlite3_column_count(s);
    // A statement with no result columns, such as an update, cannot be opened as rows.
    if (count == 0) com::raise(err::SyntaxError, describe(Description::NoRowsReturned).arg(source_));
    // The result shape gives each column's name, type, table and origin. It also gives the base
    // table and key column that writing needs.
    detail::ResultShape shape = detail::describeResult(*session_, s);
    auto rows = std::make_shared<detail::RowStore>();
    // Rows nobody may change are only read, mostly in order (a report walks them once): they
    // wait on disk, so a big result costs little memory.
    if (lockType_ == adLockReadOnly) rows->spillFullBlocks();
    std::vector<ColumnType> types(count);
    for (int i = 0; i < count; ++i) types[i] = shape.columns[i].type;
    std::vector<ForeignCell> foreign;
    while (stmt.step()) {
        rows->beginRow();
        for (int i = 0; i < count; ++i)
            if (detail::encodeColumn(*rows, s, i, types[i])) foreign.push_back({rows->size(), i, storedText(s, i)});
        rows->endRow();
    }
    // Taken over only once every row was read: a failed read leaves what was held.
    columns_ = std::move(shape.columns);
    // The cache of names asked maps names to numbers of the old columns, so it is emptied along
    // with them.
    namesAsked_.clear();
    baseTable_ = shape.baseTable;
    keyColumn_ = shape.keyColumn;
    cells_ = std::move(rows);
    // The new rows may differ from those held, so the view is marked out of date and every piece
    // of edit state is reset.
    viewCurrent_ = false;
    deleted_.assign(static_cast<size_t>(cells_->size()), 0);
    edit_ = adEditNone;
    pending_.clear();
    changed_.clear();
    currentDeleted_ = false;
    // Called only after the new store is in place, because tellForeign reads key values from
    // cells_.
    tellForeign(foreign);
}

// Reports each collected cell to the session as a ForeignValue. When the result carries the
// table's key column, the report includes that key and its value in the row.
void Recordset::tellForeign(const std::vector<ForeignCell>& cells)
{
    if (cells.empty()) return;
    // Each table's key among the columns read, looked up once per table met.
    std::vector<std::pair<QString, int>> keys;
    // Remembered per table in keys, so integerKeyOf runs once per table however many foreign cells
    // there are. Both a computed column (empty table) and a table whose key is not among the
    // columns read give -1.
    const auto keyOf = [&](const QString& table) {
        for (const auto& [name, column] : keys)
            if (name == table) return column;
        int column = -1;
        const QString key = table.isEmpty() ? QString() : detail::integerKeyOf(*session_, table);
        for (int i = 0; i < fieldCount() && !key.isEmpty(); ++i)
            if (columns_[i].table == table && columns_[i].origin.compare(key, Qt::CaseInsensitive) == 0) column = i;
        keys.emplace_back(table, column);
        return column;
    };
    for (const ForeignCell& c : cells) {
        const detail::ResultColumn& column = columns_[c.column];
        const int key = keyOf(column.table);
        // Without a key column the key is Null. A computed column is named by its result name;
        // every other column by its name in its table.
        ForeignValue value{column.table, key >= 0 ? columns_[key].origin : QString(),
                           key >= 0 ? cells_->get(c.row, key) : Variant::null(),
                           column.origin.isEmpty() ? column.name : column.origin, c.stored};
        detail::noteForeignValue(*session_, value);
    }
}

int Recordset::fieldCount() const { return static_cast<int>(columns_.size()); }

Variant Recordset::cell(int row, int column) const { return cells_->get(row, column); }

// The returned function captures this recordset and must not outlive it. The criteria and sort
// parsers use it to turn column names into column numbers.
std::function<int(QStringView)> Recordset::lookup() const
{
    return [this](QStringView name) { return fieldIndex(name); };
}

void Recordset::Close()
{
    // Constructed before the closed test, so the state rules are checked even when the error for
    // an already closed recordset is raised.
    const StateCheck check(*this);
    if (!open_) com::raise(err::ObjectClosed, describe(Description::RecordsetAlreadyClosed));
    open_ = false;
    session_.reset();
    columns_.clear();
    namesAsked_.clear();
    // Replaced with an empty store, so deleted_ and the store are both empty, as the state rules
    // require.
    cells_ = std::make_shared<detail::RowStore>();
    deleted_.clear();
    view_.clear();
    viewCurrent_ = false;
    pending_.clear();
    changed_.clear();
    edit_ = adEditNone;
    filterText_.clear();
    filter_.clear();
    sortText_.clear();
    sort_.clear();
    // pos_ 0 with no rows shown keeps the rules for a closed recordset.
    pos_ = 0;
    currentDeleted_ = false;
}

// Shows every row not deleted that passes the filter, in the sort's order, then moves to the first
// row. An empty filter lets every row through.
void Recordset::rebuildView()
{
    view_.clear();
    // Reserved for every stored row, the most the view can hold.
    view_.reserve(deleted_.size());
    for (int r = 0; r < rowCount(); ++r)
        if (!deleted_[r] && (filter_.empty() || detail::matches(*cells_, r, filter_))) view_.push_back(r);
    detail::sortRows(view_, *cells_, sort_);
    viewCurrent_ = true;
    pos_ = 0;
    currentDeleted_ = false;
}

std::shared_ptr<const ShownRows> Recordset::shownRows() const
{
    requireOpen();
    return std::make_shared<const ShownRows>(cells_, view_, fieldCount());
}

// ---- moving

bool Recordset::Bof() const
{
    requireOpen();
    // With no rows shown, Bof and Eof are both true.
    return view_.empty() || pos_ < 0;
}

bool Recordset::Eof() const
{
    requireOpen();
    return view_.empty() || pos_ >= static_cast<int>(view_.size());
}

int Recordset::RecordCount() const
{
    requireOpen();
    return static_cast<int>(view_.size());
}

int Recordset::AbsolutePosition() const
{
    requireOpen();
    // Positions count from 1, so pos_ 0 is position 1. Before the first row or after the last, the
    // adPos constants are returned.
    if (Bof()) return adPosBOF;
    if (Eof()) return adPosEOF;
    return pos_ + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    const StateCheck check(*this);
    requireOpen();
    // Example: with 5 rows shown, 1 to 5 are valid; 0 or 6 raise, with the position given in the
    // message.
    if (position < 1 || position > static_cast<int>(view_.size()))
        com::raise(err::NoCurrentRecord, describe(Description::NoRowAtPosition).arg(position));
    // As in every move, a pending edit is written first. If the write fails, the position does not
    // change.
    finishPending();
    pos_ = position - 1;
    currentDeleted_ = false;
    readArrivedRow();
}

void Recordset::MoveFirst()
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    pos_ = 0;
    currentDeleted_ = false;
    readArrivedRow();
}

void Recordset::MoveLast()
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    // With no rows shown, pos_ stays 0, which also reads as Eof.
    pos_ = view_.empty() ? 0 : static_cast<int>(view_.size()) - 1;
    currentDeleted_ = false;
    readArrivedRow();
}

void Recordset::MoveNext()
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    // After Delete the row has left view_, so the same pos_ already names the next row. Stepping
    // on would skip a row.
    if (currentDeleted_) {
        currentDeleted_ = false;  // pos_ already stands on the row after the deleted one
    } else {
        if (Eof()) noCurrent();
        ++pos_;
    }
    readArrivedRow();
}

void Recordset::MovePrevious()
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    if (currentDeleted_) {
        currentDeleted_ = false;
        // After Delete, pos_ names the row after the deleted one, so one step back reaches the row
        // before it.
        --pos_;
    } else {
        if (Bof()) noCurrent();
        --pos_;
    }
    readArrivedRow();
}

// A row kept in a temporary file that cannot be read back fails the move that reached it: a walk
// over the rows (a report's) then stops at the first such row instead of going on to fail every
// read of every row after it.
void Recordset::readArrivedRow() const
{
    // Reads back only when the position names a row; at BOF or EOF nothing is read.
    if (pos_ >= 0 && pos_ < static_cast<int>(view_.size())) cells_->readRow(view_[pos_]);
}

int Recordset::currentRow() const
{
    requireOpen();
    // Raises after a Delete until the next move, and also at BOF or EOF.
    if (currentDeleted_ || Bof() || Eof()) noCurrent();
    return view_[pos_];
}

// ---- fields

QString Recordset::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        com::raise(err::FieldNotFound, describe(Description::NoFieldNumber).arg(index));
    return columns_[index].name;
}

ColumnType Recordset::columnType(int index) const
{
    // Called only for its range check; its result is dropped.
    fieldName(index);
    return columns_[index].type;
}

// Returns -1 for a name that is not found, and that answer is remembered too.
int Recordset::fieldIndex(QStringView name) const
{
    // A form reads the same few names row after row (a list of 50,000 rows asks six names of
    // each): those asked before are found by an exact compare instead of a walk of every
    // column's name without regard to case.
    for (const auto& [asked, index] : namesAsked_)
        if (asked == name) return index;
    const int found = searchField(name);
    // At most 64 names are remembered, so a caller asking ever new names cannot grow the list
    // without end. Names beyond that are searched each time.
    if (namesAsked_.size() < 64) namesAsked_.emplace_back(name.toString(), found);
    return found;
}

int Recordset::searchField(QStringView name) const
{
    // Result names are tried first, without regard to case. When a join gives two columns the same
    // name, the first one wins.
    for (int i = 0; i < fieldCount(); ++i)
        if (name.compare(columns_[i].name, Qt::CaseInsensitive) == 0) return i;
    // A column may also be named with its table.
    const qsizetype dot = name.indexOf(u'.');
    // For "orders.id", the part before the first dot is compared with the column's table and the
    // rest with its name in that table. A leading dot, at position 0, is not taken as a table.
    if (dot > 0) {
        const QStringView table = name.left(dot), column = name.mid(dot + 1);
        for (int i = 0; i < fieldCount(); ++i)
            if (table.compare(columns_[i].table, Qt::CaseInsensitive) == 0
                && column.compare(columns_[i].origin, Qt::CaseInsensitive) == 0)
                return i;
    }
    return -1;
}

int Recordset::requireField(QStringView name) const
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0) com::raise(err::FieldNotFound, describe(Description::NoSuchField).arg(name));
    return i;
}

Field Recordset::field(QStringView name) { return Field(*this, requireField(name)); }

Field Recordset::field(int index)
{
    requireOpen();
    fieldName(index);
    return Field(*this, index);
}

Variant Recordset::value(QStringView name) const { return value(requireField(name)); }

// During an add, a field not yet given reads as Null. During an edit of an existing row, it reads
// the stored value. A field already given reads its pending value in either case.
Variant Recordset::value(int index) const
{
    // A walk reads every row's few columns: the check of the number copies no name.
    if (index < 0 || index >= fieldCount()) fieldName(index);
    if (edit_ == adEditAdd || edit_ == adEditInProgress) {
        if (changed_[index]) return pending_[index];
        if (edit_ == adEditAdd) return Variant::null();
    }
    return cell(currentRow(), index);
}

void Recordset::setValue(QStringView name, const Variant& value) { setValue(requireField(name), value); }

void Recordset::requireWritable() const
{
    requireOpen();
    // The read-only lock is checked first, then whether the result has one base table; both errors
    // name the source.
    if (lockType_ == adLockReadOnly) com::raise(err::ReadOnly, describe(Description::RecordsetReadOnly).arg(source_));
    if (baseTable_.isEmpty()) com::raise(err::ReadOnly, describe(Description::RowsNotChangeable).arg(source_));
}

void Recordset::setValue(int index, const Variant& value)
{
    const StateCheck check(*this);
    fieldName(index);
    requireWritable();
    // A column the result shape marks as not writable is refused before any edit begins.
    if (!columns_[index].writable)
        com::raise(err::ReadOnly, describe(Description::FieldNotChangeable).arg(columns_[index].name));
    // Outside an edit there must be a current row; otherwise noCurrent raises here, before any
    // state changes.
    if (edit_ == adEditNone) currentRow();
    // The value converts to the column's type now, not at Update; one that cannot leaves the
    // row as it was (no edit begun).
    Variant stored = value;
    // Null and Empty both clear the field. Any other value converts now, and a conversion that
    // raises leaves pending_ and edit_ as they were.
    if (!value.isNull() && !value.isEmpty()) {
        switch (columns_[index].type) {
        case ColumnType::Long: stored = Variant(value.toLong()); break;
        case ColumnType::Double: stored = Variant(value.toDouble()); break;
        case ColumnType::Currency: stored = Variant(value.toCurrency()); break;
        case ColumnType::Date:
            stored = Variant(value.toDate());
            // A date the store cannot hold raises here rather than at Update.
            requireStorableDate(stored.toDate());
            break;
        case ColumnType::Boolean: stored = Variant(value.toBool()); break;
        case ColumnType::Text: stored = Variant(value.toString()); break;
        case ColumnType::Unknown: break;
        }
    } else {
        stored = Variant::null();
        // A value another program stored that reads as Null stays as it is until the field is
        // given a value: writing the Null it shows back would lose it.
        if (edit_ != adEditAdd && cells_->isForeign(currentRow(), index)) {
            if (edit_ == adEditInProgress) changed_[index] = 0;
            return;
        }
    }
    // The first change starts the edit, with no field marked changed yet.
    if (edit_ == adEditNone) {
        pending_.assign(columns_.size(), Variant());
        changed_.assign(columns_.size(), 0);
        edit_ = adEditInProgress;
    }
    pending_[index] = stored;
    changed_[index] = 1;
}

// ---- changes

void Recordset::AddNew()
{
    const StateCheck check(*this);
    requireWritable();
    finishPending();
    // Remembered so that CancelUpdate returns to the row that was current before the add.
    posBeforeAdd_ = pos_;
    const int row = rowCount();
    // A row of Nulls is added to the store and shown last. It stays there until Update writes it
    // or CancelUpdate marks it deleted.
    cells_->beginRow();
    for (size_t i = 0; i < columns_.size(); ++i) cells_->addNull();
    cells_->endRow();
    deleted_.push_back(0);
    view_.push_back(row);
    // The new row sits at the end whatever the sort and filter, so the view no longer matches
    // them.
    viewCurrent_ = false;
    pos_ = static_cast<int>(view_.size()) - 1;
    currentDeleted_ = false;
    pending_.assign(columns_.size(), Variant());
    changed_.assign(columns_.size(), 0);
    edit_ = adEditAdd;
}

void Recordset::CancelUpdate()
{
    const StateCheck check(*this);
    requireOpen();
    // The added row stays in the store but is marked deleted and dropped from the view. The
    // position returns to where it was before the add.
    if (edit_ == adEditAdd) {
        deleted_[view_[pos_]] = 1;
        view_.erase(view_.begin() + pos_);
        pos_ = posBeforeAdd_;
    }
    // When an existing row was being edited, only the pending values are dropped; the stored row
    // was never changed.
    edit_ = adEditNone;
    pending_.clear();
    changed_.clear();
}

void Recordset::finishPending()
{
    // Every move, sort, filter and find writes a pending edit first, so a failing Update raises
    // out of that call.
    if (edit_ != adEditNone) Update();
}

// Re-reads a row by its key after an insert or update, so the store holds what the database
// actually stored. Computed columns are not re-read: they keep their old cells, their foreign
// marks included.
void Recordset::loadRow(int row, const Variant& key)
{
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i)
        if (!columns_[i].table.isEmpty()) names << quoteName(columns_[i].origin);
    detail::Statement stmt(*session_,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                               .arg(names.join(u','), quoteName(baseTable_), quoteName(columns_[keyColumn_].origin)));
    // The key is bound as a whole number, matching the base table's integer key.
    stmt.bind(1, key, ColumnType::Long);
    if (!stmt.step()) com::raise(err::RowChanged, describe(Description::RowDeleted).arg(baseTable_));
    // Expression columns keep what they held; the table's columns take the stored values.
    cells_->beginRow();
    // k counts only the selected table columns, so it falls behind i whenever computed columns
    // come before them.
    int k = 0;
    std::vector<ForeignCell> foreign;
    for (int i = 0; i < fieldCount(); ++i) {
        if (columns_[i].table.isEmpty()) {
            if (cells_->isForeign(row, i)) cells_->addForeign();
            else cells_->add(cell(row, i));
        } else {
            if (detail::encodeColumn(*cells_, stmt.get(), k, columns_[i].type))
                foreign.push_back({row, i, storedText(stmt.get(), k)});
            ++k;
        }
    }
    // endRow(row) puts the new cells in place of those of that row.
    cells_->endRow(row);
    viewCurrent_ = false;
    tellForeign(foreign);
}

// Re-reads the row's table columns by key and compares them with the values held. A row that is
// gone, or that differs in any column (not only the ones being changed), raises RowChanged inside
// the write's transaction, so nothing is written.
void Recordset::checkUnchanged(int row)
{
    QStringList names;
    std::vector<int> indexes;
    for (int i = 0; i < fieldCount(); ++i) {
        if (columns_[i].table.isEmpty()) continue;
        names << quoteName(columns_[i].origin);
        indexes.push_back(i);
    }
    detail::Statement stmt(*session_,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                               .arg(names.join(u','), quoteName(baseTable_), quoteName(columns_[keyColumn_].origin)));
    stmt.bind(1, cell(row, keyColumn_), ColumnType::Long);
    const auto what = [&](Description d) {
        // The message names the key column, the row's key value and the table.
        return describe(d).arg(columns_[keyColumn_].origin, cell(row, keyColumn_).toString(), baseTable_);
    };
    if (!stmt.step()) com::raise(err::RowChanged, what(Description::RowDeletedSinceRead));
    for (size_t k = 0; k < indexes.size(); ++k) {
        const Variant now = detail::readValue(stmt.get(), static_cast<int>(k), columns_[indexes[k]].type);
        if (!detail::identical(now, cell(row, indexes[k])))
            com::raise(err::RowChanged, what(Description::RowChangedSinceRead));
    }
}

namespace {

// Runs a change in a transaction of its own unless the caller holds one; rolls back on failure.
template <class F>
void inTransaction(detail::Session& session, F&& change)
{
    // level 0 means no transaction is open on the session. A caller's own transaction is used as
    // it is, once it is confirmed still live.
    const bool own = session.level == 0;
    // BEGIN IMMEDIATE takes the write lock at once, so no other writer can come between the check
    // and the write that follow.
    if (own) session.exec("BEGIN IMMEDIATE");
    else session.requireLiveTransaction();
    try {
        change();
    } catch (...) {
        // Only a transaction begun here is rolled back. Inside a caller's transaction, the error
        // goes on to the caller.
        if (own) detail::rollBack(session.db());
        throw;
    }
    if (own) session.exec("COMMIT");
}

}  // namespace

// An add becomes an INSERT of the changed fields, and an edit an UPDATE of them by key; each then
// re-reads the row. An edit with no field changed writes nothing. edit_ is reset only after the
// write succeeds, so a failed Update leaves the edit pending.
void Recordset::Update()
{
    const StateCheck check(*this);
    requireOpen();
    if (edit_ == adEditNone) {
        // With no edit pending, Update only requires a current row.
        currentRow();
        return;
    }
    requireWritable();
    if (!session_->isOpen()) session_->require();
    const int row = view_[pos_];
    QStringList names;
    std::vector<int> indexes;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!changed_[i]) continue;
        names << quoteName(columns_[i].origin);
        indexes.push_back(i);
    }
    if (edit_ == adEditAdd) {
        inTransaction(*session_, [&] {
            QStringList marks;
            for (size_t k = 0; k < indexes.size(); ++k) marks << QStringLiteral("?%1").arg(k + 1);
            // An add with no field given inserts the table's default values.
            const QString sql = indexes.empty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(baseTable_))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoteName(baseTable_), names.join(u','), marks.join(u','));
            detail::Statement stmt(*session_, sql);
            for (size_t k = 0; k < indexes.size(); ++k)
                stmt.bind(static_cast<int>(k + 1), pending_[indexes[k]], columns_[indexes[k]].type);
            stmt.step();
            // The new row's key is the rowid SQLite gave the insert, taken as a 32-bit number.
            loadRow(row, Variant(static_cast<int32_t>(sqlite3_last_insert_rowid(session_->db()))));
        });
    } else if (!indexes.empty()) {
        inTransaction(*session_, [&] {
            checkUnchanged(row);
            QStringList sets;
            // Example: changing columns a and c gives "a" = ?1,"c" = ?2, and the key is bound as
            // ?3.
            for (size_t k = 0; k < indexes.size(); ++k) sets << QStringLiteral("%1 = ?%2").arg(names[k]).arg(k + 1);
            detail::Statement stmt(
                *session_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                               .arg(quoteName(baseTable_), sets.join(u','), quoteName(columns_[keyColumn_].origin))
                               .arg(indexes.size() + 1));
            for (size_t k = 0; k < indexes.size(); ++k)
                stmt.bind(static_cast<int>(k + 1), pending_[indexes[k]], columns_[indexes[k]].type);
            stmt.bind(static_cast<int>(indexes.size() + 1), cell(row, keyColumn_), ColumnType::Long);
            stmt.step();
            // The re-read runs inside the transaction, so a row that cannot be re-read rolls the
            // update back.
            loadRow(row, cell(row, keyColumn_));
        });
    }
    edit_ = adEditNone;
    pending_.clear();
    changed_.clear();
}

void Recordset::Delete()
{
    const StateCheck check(*this);
    requireOpen();
    // Deleting a row being added only cancels the add, since nothing was written yet.
    if (edit_ == adEditAdd) {
        CancelUpdate();
        return;
    }
    // The current row is required before the lock is checked, so at EOF the no-current-row error
    // comes first.
    const int row = currentRow();
    requireWritable();
    inTransaction(*session_, [&] {
        checkUnchanged(row);
        detail::Statement stmt(*session_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                                              .arg(quoteName(baseTable_), quoteName(columns_[keyColumn_].origin)));
        stmt.bind(1, cell(row, keyColumn_), ColumnType::Long);
        stmt.step();
    });
    edit_ = adEditNone;
    pending_.clear();
    changed_.clear();
    // The row stays in the store, marked deleted, and leaves the view. currentDeleted_ makes the
    // next MoveNext land on the row that took its place.
    deleted_[row] = 1;
    view_.erase(view_.begin() + pos_);
    viewCurrent_ = false;
    currentDeleted_ = true;
}

void Recordset::Requery()
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    fetch();
    // The filter and sort name their columns; the rows read now may hold them elsewhere.
    try {
        // Both are parsed again against the new columns, because a column's number may have moved.
        if (!filterText_.isEmpty()) filter_ = detail::parseCriteria(filterText_, lookup(), false);
        if (!sortText_.isEmpty()) sort_ = detail::parseSort(sortText_, lookup());
    } catch (...) {
        // A column they name is gone: show every row read, in the order read, and say so.
        filterText_.clear();
        filter_.clear();
        sortText_.clear();
        sort_.clear();
        // The view is rebuilt before the error goes on, so every row read stays shown and usable.
        rebuildView();
        throw;
    }
    rebuildView();
}

// ---- sort, filter, find

void Recordset::setSort(const QString& sort)
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    std::vector<detail::SortKey> keys = detail::parseSort(sort, lookup());
    sortText_ = sort;
    // Keys equal to the current sort on an up-to-date view cause no re-sort, but setting the sort
    // still moves to the first row.
    if (viewCurrent_ && keys == sort_) {
        // The rows stand in this order already: only the move to the first row is left.
        pos_ = 0;
        currentDeleted_ = false;
        return;
    }
    sort_ = std::move(keys);
    rebuildView();
}

Variant Recordset::Filter() const
{
    // With no filter, Filter reads as the number 0, a value setFilter accepts to clear it.
    if (filterText_.isEmpty()) return Variant(int32_t(0));
    return Variant(filterText_);
}

void Recordset::setFilter(const Variant& filter)
{
    const StateCheck check(*this);
    requireOpen();
    finishPending();
    QString text;
    // A text filter is trimmed, and an empty or blank one clears the filter. Null, Empty or 0
    // clear it too; any other value that is not text raises.
    if (filter.isString()) text = filter.toString().trimmed();
    else if (!filter.isNull() && !filter.isEmpty() && filter.toLong() != 0)
        com::raise(err::SyntaxError, describe(Description::BadFilter).arg(filter.toString()));
    // The text is parsed before filterText_ is set, so a bad criterion keeps the previous filter.
    filter_ = text.isEmpty() ? std::vector<detail::Condition>{} : detail::parseCriteria(text, lookup(), false);
    filterText_ = text;
    rebuildView();
}

void Recordset::Find(const QString& criteria, int skipRecords, int searchDirection)
{
    const StateCheck check(*this);
    requireOpen();
    // The criteria are parsed before a pending edit is written, so a bad criterion changes
    // nothing. Find tests the rows shown, so the filter still applies.
    const std::vector<detail::Condition> conditions = detail::parseCriteria(criteria, lookup(), true);
    finishPending();
    const int size = static_cast<int>(view_.size());
    if (searchDirection == adSearchBackward) {
        if (Bof() && !currentDeleted_) return;
        // A backward search starts skipRecords rows before the current row. After a Delete, pos_
        // names the next row, so the start is one row earlier. Example: pos_ 7 with skip 1 starts
        // at 6. When nothing matches, the position becomes BOF (-1).
        int start = (currentDeleted_ ? pos_ - 1 : pos_) - skipRecords;
        currentDeleted_ = false;
        for (int i = std::min(start, size - 1); i >= 0; --i)
            if (detail::matches(*cells_, view_[i], conditions)) {
                pos_ = i;
                return;
            }
        pos_ = -1;
        return;
    }
    if (Eof()) {
        currentDeleted_ = false;
        return;
    }
    // A forward search starts skipRecords rows after the current row, or at row 0 from BOF.
    // Example: pos_ 3 with skip 0 tests row 3 itself first. When nothing matches, the position
    // becomes size, which is EOF.
    const int start = std::max(0, (Bof() ? 0 : pos_) + skipRecords);
    currentDeleted_ = false;
    for (int i = start; i < size; ++i)
        if (detail::matches(*cells_, view_[i], conditions)) {
            pos_ = i;
            return;
        }
    pos_ = size;
}

}  // namespace talvex::data
