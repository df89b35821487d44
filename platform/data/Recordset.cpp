#include "Recordset.h"

#include "Collation.h"
#include "DataErrors.h"
#include "Dialect.h"
#include "Session.h"

#include "com/RuntimeError.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <numeric>

namespace talvex::data {

using com::Variant;

namespace {

[[noreturn]] void noCurrent()
{
    com::raise(err::NoCurrentRecord,
               QStringLiteral("Either BOF or EOF is True, or the current record has been deleted"));
}

QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Order of two values for Sort, Filter and Find: Null first, text case-blind, dates and
// numbers by value.
std::optional<int> compareValues(const Variant& a, const Variant& b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty()) return std::nullopt;
    if (a.isString() && b.isString()) return compareNoCase(a.toString(), b.toString());
    try {
        if (a.type() == com::VarType::Date || b.type() == com::VarType::Date) {
            const double x = a.toDate().serial(), y = b.toDate().serial();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return com::compare(a, b, com::CompareMode::Text);
    } catch (const com::RuntimeError&) {
        return std::nullopt;
    }
}

int sortOrder(const Variant& a, const Variant& b)
{
    const bool an = a.isNull() || a.isEmpty(), bn = b.isNull() || b.isEmpty();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const auto c = compareValues(a, b);
    if (c) return *c;
    // Unlike kinds: numbers before text.
    return a.isString() == b.isString() ? 0 : (a.isString() ? 1 : -1);
}

bool identical(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.type() != b.type()) return false;
    return com::equals(a, b, com::CompareMode::Binary);
}

}  // namespace

// ---- packed rows

namespace {

enum Tag : char {
    TagNull = 0,
    TagEmpty = 1,
    TagFalse = 2,
    TagTrue = 3,
    TagLong = 4,
    TagDouble = 5,
    TagCurrency = 6,
    TagDate = 7,
    TagText = 8
};
constexpr size_t BlockSize = size_t(1) << 20;

bool fastDate(const char* p, int n, double& serial)
{
    if (n != 19 && n != 10) return false;
    auto num = [p](int at, int len, int& v) {
        v = 0;
        for (int i = at; i < at + len; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            v = v * 10 + (p[i] - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!num(0, 4, y) || p[4] != '-' || !num(5, 2, mo) || p[7] != '-' || !num(8, 2, d)) return false;
    if (n == 19
        && (p[10] != ' ' || !num(11, 2, h) || p[13] != ':' || !num(14, 2, mi) || p[16] != ':' || !num(17, 2, sec)))
        return false;
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    if (!date.isValid() || !time.isValid()) return false;
    serial = com::Date::fromDate(date, time).serial();
    return true;
}

}  // namespace

namespace {
struct BlockPool {
    static constexpr size_t Keep = 64;  // blocks of BlockSize, 64 MB at most
    std::mutex mutex;
    std::vector<char*> blocks;
    ~BlockPool()
    {
        for (char* p : blocks) delete[] p;
    }
};
BlockPool& blockPool()
{
    static BlockPool pool;
    return pool;
}
}  // namespace

void Recordset::Rows::BlockDeleter::operator()(char* p) const
{
    if (size == BlockSize) {
        BlockPool& pool = blockPool();
        std::lock_guard lock(pool.mutex);
        if (pool.blocks.size() < BlockPool::Keep) {
            pool.blocks.push_back(p);
            return;
        }
    }
    delete[] p;
}

Recordset::Rows::Block Recordset::Rows::newBlock(size_t size)
{
    if (size == BlockSize) {
        BlockPool& pool = blockPool();
        std::lock_guard lock(pool.mutex);
        if (!pool.blocks.empty()) {
            char* p = pool.blocks.back();
            pool.blocks.pop_back();
            return Block(p, BlockDeleter{size});
        }
    }
    return Block(new char[size], BlockDeleter{size});
}

void Recordset::Rows::clear()
{
    used_ = 0;
    blocks_.clear();
    starts_.clear();
    blockUsed_ = blockSize_ = 0;
}

void Recordset::Rows::add(const Variant& value)
{
    switch (value.type()) {
    case com::VarType::Null: addNull(); return;
    case com::VarType::Empty: *room(1) = TagEmpty; return;
    case com::VarType::Boolean: addBool(value.toBool()); return;
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Byte: addLong(value.toLong()); return;
    case com::VarType::Single:
    case com::VarType::Double: addDouble(value.toDouble()); return;
    case com::VarType::Currency: addCurrency(value.toCurrency().raw()); return;
    case com::VarType::Date: addDouble(value.toDate().serial(), TagDate); return;
    default: {
        const QByteArray text = value.toString().toUtf8();
        addText(text.constData(), static_cast<int>(text.size()));
        return;
    }
    }
}

void Recordset::Rows::endRow(int replacing)
{
    const size_t n = used_;
    if (blockUsed_ + n > blockSize_) {
        blockSize_ = std::max(BlockSize, n);
        blocks_.push_back(newBlock(blockSize_));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, scratch_.data(), n);
    blockUsed_ += n;
    if (replacing >= 0) starts_[replacing] = at;
    else starts_.push_back(at);
}

const char* Recordset::Rows::cellAt(int row, int column) const
{
    const char* p = starts_[row];
    for (int c = 0; c < column; ++c) {
        switch (*p) {
        case TagLong: p += 5; break;
        case TagDouble:
        case TagCurrency:
        case TagDate: p += 9; break;
        case TagText: {
            int32_t n;
            std::memcpy(&n, p + 1, sizeof n);
            p += 5 + n;
            break;
        }
        default: p += 1; break;
        }
    }
    return p;
}

Variant Recordset::Rows::get(int row, int column) const
{
    const char* p = cellAt(row, column);
    switch (*p) {
    case TagNull: return Variant::null();
    case TagEmpty: return Variant();
    case TagFalse: return Variant(false);
    case TagTrue: return Variant(true);
    case TagLong: {
        int32_t v;
        std::memcpy(&v, p + 1, sizeof v);
        return Variant(v);
    }
    case TagCurrency: {
        int64_t v;
        std::memcpy(&v, p + 1, sizeof v);
        return Variant(com::Currency::fromRaw(v));
    }
    case TagDouble:
    case TagDate: {
        double v;
        std::memcpy(&v, p + 1, sizeof v);
        return *p == TagDate ? Variant(com::Date::fromSerial(v)) : Variant(v);
    }
    default: {
        int32_t n;
        std::memcpy(&n, p + 1, sizeof n);
        return Variant(QString::fromUtf8(p + 5, n));
    }
    }
}

bool Recordset::Rows::text(int row, int column, const char*& utf8, int& bytes) const
{
    const char* p = cellAt(row, column);
    if (*p != TagText) return false;
    int32_t n;
    std::memcpy(&n, p + 1, sizeof n);
    utf8 = p + 5;
    bytes = n;
    return true;
}

namespace {

// Packs a column of the current result row the way detail::readValue reads it.
void encodeColumn(Recordset::Rows& rows, sqlite3_stmt* s, int i, ColumnType type)
{
    const int storage = sqlite3_column_type(s, i);
    switch (storage) {
    case SQLITE_NULL:
        if (type == ColumnType::Boolean) rows.addBool(false);
        else rows.addNull();
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, i);
        switch (type) {
        case ColumnType::Long:
        case ColumnType::Unknown:
            if (v >= INT32_MIN && v <= INT32_MAX) rows.addLong(static_cast<int32_t>(v));
            else rows.addDouble(static_cast<double>(v));
            return;
        case ColumnType::Currency: rows.addCurrency(v); return;
        case ColumnType::Boolean: rows.addBool(v != 0); return;
        default: break;
        }
        break;
    }
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        const int n = sqlite3_column_bytes(s, i);
        if (type == ColumnType::Text || type == ColumnType::Unknown) {
            rows.addText(p, n);
            return;
        }
        double serial;
        if (type == ColumnType::Date && fastDate(p, n, serial)) {
            rows.addDouble(serial, TagDate);
            return;
        }
        break;
    }
    default: break;
    }
    rows.add(detail::readValue(s, i, type));
}

}  // namespace

// ---- Field

Variant Field::Value() const { return recordset_->value(index_); }
void Field::setValue(const Variant& value) { recordset_->setValue(index_, value); }
QString Field::Name() const { return recordset_->fieldName(index_); }
ColumnType Field::type() const { return recordset_->columnType(index_); }

// ---- Recordset

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::requireOpen() const
{
    if (!open_) com::raise(err::ObjectClosed, QStringLiteral("The recordset is closed"));
}

void Recordset::Open(const QString& source, Connection& connection, int cursorType, int lockType, int)
{
    if (open_) com::raise(err::ObjectOpen, QStringLiteral("The recordset is already open"));
    if (connection.State() != adStateOpen)
        com::raise(err::ObjectClosed, QStringLiteral("The connection to the database is closed"));
    session_ = connection.session();
    static const QRegularExpression tableName(QStringLiteral(R"(^\s*\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*$)"));
    const auto m = tableName.match(source);
    if (m.hasMatch()) {
        const QString name = m.captured(1);
        detail::Statement check(
            *session_,
            QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
        check.bind(1, Variant(name), ColumnType::Text);
        if (!check.step())
            com::raise(err::TableNotFound,
                       QStringLiteral("The database '%1' has no table '%2'").arg(session_->path(), name));
        sql_ = QStringLiteral("SELECT * FROM ") + quoteName(name);
    } else {
        sql_ = translateStatement(source);
    }
    source_ = source;
    cursorType_ = cursorType == adOpenDynamic ? adOpenStatic : cursorType;
    lockType_ = lockType;
    fetch();
    open_ = true;
    rebuildView();
}

void Recordset::fetch()
{
    detail::Statement stmt(*session_, sql_);
    sqlite3_stmt* s = stmt.get();
    const int count = sqlite3_column_count(s);
    if (count == 0) com::raise(err::SyntaxError, QStringLiteral("The statement returns no rows: %1").arg(source_));
    std::vector<Column> columns(count);
    for (int i = 0; i < count; ++i) {
        Column& c = columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(s, i));
        const char* table = sqlite3_column_table_name(s, i);
        const char* origin = sqlite3_column_origin_name(s, i);
        if (table && origin) {
            c.table = QString::fromUtf8(table);
            c.origin = QString::fromUtf8(origin);
        }
        const TableInfo* known = c.table.isEmpty() ? nullptr : knownTable(c.table);
        const ColumnInfo* info = known ? known->column(c.origin) : nullptr;
        if (info) c.type = info->type;
        else if (const char* decl = sqlite3_column_decltype(s, i))
            c.type = typeFromDeclaration(QString::fromUtf8(decl));
    }
    // Names a join returns twice become table.column.
    std::vector<char> twice(count, 0);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count && !twice[i]; ++j)
            twice[i] = j != i && columns[j].name.compare(columns[i].name, Qt::CaseInsensitive) == 0;
    for (int i = 0; i < count; ++i)
        if (twice[i] && !columns[i].table.isEmpty()) columns[i].name = columns[i].table + u'.' + columns[i].name;
    // Changes go to one keyed table, whose key the rows carry.
    QString base;
    bool single = true;
    for (const Column& c : columns) {
        if (c.table.isEmpty()) continue;
        if (base.isEmpty()) base = c.table;
        else if (base.compare(c.table, Qt::CaseInsensitive) != 0) single = false;
    }
    baseTable_.clear();
    keyColumn_ = -1;
    if (single && !base.isEmpty()) {
        QString keyName;
        if (const TableInfo* known = knownTable(base)) {
            for (const ColumnInfo& ci : known->columns)
                if (ci.key) keyName = ci.name;
        } else {
            detail::Statement info(*session_, QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(base)));
            while (info.step()) {
                const QString type =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2)));
                if (sqlite3_column_int(info.get(), 5) == 1
                    && type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    keyName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
            }
        }
        for (int i = 0; i < count; ++i)
            if (!columns[i].table.isEmpty() && columns[i].origin.compare(keyName, Qt::CaseInsensitive) == 0)
                keyColumn_ = i;
        if (keyColumn_ >= 0) {
            baseTable_ = base;
            for (int i = 0; i < count; ++i) columns[i].writable = !columns[i].table.isEmpty() && i != keyColumn_;
        }
    }

    Rows rows;
    std::vector<ColumnType> types(count);
    for (int i = 0; i < count; ++i) types[i] = columns[i].type;
    while (stmt.step()) {
        rows.beginRow();
        for (int i = 0; i < count; ++i) encodeColumn(rows, s, i, types[i]);
        rows.endRow();
    }
    columns_ = std::move(columns);
    cells_ = std::move(rows);
    deleted_.assign(static_cast<size_t>(cells_.size()), 0);
    edit_ = adEditNone;
    currentDeleted_ = false;
}

void Recordset::Close()
{
    if (!open_) com::raise(err::ObjectClosed, QStringLiteral("The recordset is already closed"));
    open_ = false;
    session_.reset();
    columns_.clear();
    cells_.clear();
    deleted_.clear();
    view_.clear();
    pending_.clear();
    changed_.clear();
    edit_ = adEditNone;
    filterText_.clear();
    filter_.clear();
    sortText_.clear();
    sort_.clear();
    pos_ = 0;
    currentDeleted_ = false;
}

void Recordset::rebuildView()
{
    view_.clear();
    view_.reserve(deleted_.size());
    for (int r = 0; r < rowCount(); ++r)
        if (!deleted_[r] && (filter_.empty() || matches(r, filter_))) view_.push_back(r);
    if (!sort_.empty()) {
        // The sort columns' values, read once.
        std::vector<std::vector<Variant>> keys(sort_.size(), std::vector<Variant>(deleted_.size()));
        for (size_t k = 0; k < sort_.size(); ++k)
            for (int r : view_) keys[k][r] = cell(r, sort_[k].column);
        std::stable_sort(view_.begin(), view_.end(), [this, &keys](int a, int b) {
            for (size_t k = 0; k < sort_.size(); ++k) {
                const int c = sortOrder(keys[k][a], keys[k][b]);
                if (c != 0) return sort_[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    pos_ = 0;
    currentDeleted_ = false;
}

// ---- moving

bool Recordset::Bof() const
{
    requireOpen();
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
    if (Bof()) return adPosBOF;
    if (Eof()) return adPosEOF;
    return pos_ + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 1 || position > static_cast<int>(view_.size()))
        com::raise(err::NoCurrentRecord, QStringLiteral("There is no row at position %1").arg(position));
    finishPending();
    pos_ = position - 1;
    currentDeleted_ = false;
}

void Recordset::MoveFirst()
{
    requireOpen();
    finishPending();
    pos_ = 0;
    currentDeleted_ = false;
}

void Recordset::MoveLast()
{
    requireOpen();
    finishPending();
    pos_ = view_.empty() ? 0 : static_cast<int>(view_.size()) - 1;
    currentDeleted_ = false;
}

void Recordset::MoveNext()
{
    requireOpen();
    finishPending();
    if (currentDeleted_) {
        currentDeleted_ = false;  // pos_ already stands on the row after the deleted one
        return;
    }
    if (Eof()) noCurrent();
    ++pos_;
}

void Recordset::MovePrevious()
{
    requireOpen();
    finishPending();
    if (currentDeleted_) {
        currentDeleted_ = false;
        --pos_;
        return;
    }
    if (Bof()) noCurrent();
    --pos_;
}

int Recordset::currentRow() const
{
    requireOpen();
    if (currentDeleted_ || Bof() || Eof()) noCurrent();
    return view_[pos_];
}

// ---- fields

QString Recordset::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        com::raise(err::FieldNotFound, QStringLiteral("There is no field number %1").arg(index));
    return columns_[index].name;
}

ColumnType Recordset::columnType(int index) const
{
    fieldName(index);
    return columns_[index].type;
}

int Recordset::fieldIndex(QStringView name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (name.compare(columns_[i].name, Qt::CaseInsensitive) == 0) return i;
    // A column may also be named with its table.
    const qsizetype dot = name.indexOf(u'.');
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
    if (i < 0)
        com::raise(err::FieldNotFound,
                   QStringLiteral("Item '%1' cannot be found in the fields of the recordset").arg(name));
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

Variant Recordset::value(int index) const
{
    fieldName(index);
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
    if (lockType_ == adLockReadOnly)
        com::raise(err::ReadOnly, QStringLiteral("The recordset is read-only: %1").arg(source_));
    if (baseTable_.isEmpty())
        com::raise(
            err::ReadOnly,
            QStringLiteral("The rows of this recordset cannot be changed (they do not come from one keyed table): %1")
                .arg(source_));
}

void Recordset::setValue(int index, const Variant& value)
{
    fieldName(index);
    requireWritable();
    if (!columns_[index].writable)
        com::raise(err::ReadOnly, QStringLiteral("The field '%1' cannot be changed").arg(columns_[index].name));
    if (edit_ == adEditNone) {
        currentRow();
        pending_.assign(columns_.size(), Variant());
        changed_.assign(columns_.size(), 0);
        edit_ = adEditInProgress;
    }
    // Check the value converts to the column's type now, not at Update.
    Variant stored = value;
    if (!value.isNull() && !value.isEmpty()) {
        switch (columns_[index].type) {
        case ColumnType::Long: stored = Variant(value.toLong()); break;
        case ColumnType::Double: stored = Variant(value.toDouble()); break;
        case ColumnType::Currency: stored = Variant(value.toCurrency()); break;
        case ColumnType::Date: stored = Variant(value.toDate()); break;
        case ColumnType::Boolean: stored = Variant(value.toBool()); break;
        case ColumnType::Text: stored = Variant(value.toString()); break;
        case ColumnType::Unknown: break;
        }
    } else {
        stored = Variant::null();
    }
    pending_[index] = stored;
    changed_[index] = 1;
}

// ---- changes

void Recordset::AddNew()
{
    requireWritable();
    finishPending();
    posBeforeAdd_ = pos_;
    const int row = rowCount();
    cells_.beginRow();
    for (size_t i = 0; i < columns_.size(); ++i) cells_.addNull();
    cells_.endRow();
    deleted_.push_back(0);
    view_.push_back(row);
    pos_ = static_cast<int>(view_.size()) - 1;
    currentDeleted_ = false;
    pending_.assign(columns_.size(), Variant());
    changed_.assign(columns_.size(), 0);
    edit_ = adEditAdd;
}

void Recordset::CancelUpdate()
{
    requireOpen();
    if (edit_ == adEditAdd) {
        deleted_[view_[pos_]] = 1;
        view_.erase(view_.begin() + pos_);
        pos_ = posBeforeAdd_;
    }
    edit_ = adEditNone;
    pending_.clear();
    changed_.clear();
}

void Recordset::finishPending()
{
    if (edit_ != adEditNone) Update();
}

void Recordset::loadRow(int row, const Variant& key)
{
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i)
        if (!columns_[i].table.isEmpty()) names << quoteName(columns_[i].origin);
    detail::Statement stmt(*session_,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                               .arg(names.join(u','), quoteName(baseTable_), quoteName(columns_[keyColumn_].origin)));
    stmt.bind(1, key, ColumnType::Long);
    if (!stmt.step())
        com::raise(err::RowChanged, QStringLiteral("The row was deleted by another user (table '%1')").arg(baseTable_));
    // Expression columns keep what they held; the table's columns take the stored values.
    cells_.beginRow();
    int k = 0;
    for (int i = 0; i < fieldCount(); ++i) {
        if (columns_[i].table.isEmpty()) cells_.add(cell(row, i));
        else encodeColumn(cells_, stmt.get(), k++, columns_[i].type);
    }
    cells_.endRow(row);
}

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
    const QString what = QStringLiteral("The row with %1 = %2 in table '%3' was %4 by another user since it was read")
                             .arg(columns_[keyColumn_].origin, cell(row, keyColumn_).toString(), baseTable_);
    if (!stmt.step()) com::raise(err::RowChanged, what.arg(QStringLiteral("deleted")));
    for (size_t k = 0; k < indexes.size(); ++k) {
        const Variant now = detail::readValue(stmt.get(), static_cast<int>(k), columns_[indexes[k]].type);
        if (!identical(now, cell(row, indexes[k]))) com::raise(err::RowChanged, what.arg(QStringLiteral("changed")));
    }
}

namespace {

// Runs a change in a transaction of its own unless the caller holds one; rolls back on failure.
template <class F>
void inTransaction(detail::Session& session, F&& change)
{
    const bool own = session.level == 0;
    if (own) session.exec("BEGIN IMMEDIATE");
    else session.requireLiveTransaction();
    try {
        change();
    } catch (...) {
        if (own) sqlite3_exec(session.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (own) session.exec("COMMIT");
}

}  // namespace

void Recordset::Update()
{
    requireOpen();
    if (edit_ == adEditNone) {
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
            const QString sql = indexes.empty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(baseTable_))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoteName(baseTable_), names.join(u','), marks.join(u','));
            detail::Statement stmt(*session_, sql);
            for (size_t k = 0; k < indexes.size(); ++k)
                stmt.bind(static_cast<int>(k + 1), pending_[indexes[k]], columns_[indexes[k]].type);
            stmt.step();
            loadRow(row, Variant(static_cast<int32_t>(sqlite3_last_insert_rowid(session_->db()))));
        });
    } else if (!indexes.empty()) {
        inTransaction(*session_, [&] {
            checkUnchanged(row);
            QStringList sets;
            for (size_t k = 0; k < indexes.size(); ++k) sets << QStringLiteral("%1 = ?%2").arg(names[k]).arg(k + 1);
            detail::Statement stmt(
                *session_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                               .arg(quoteName(baseTable_), sets.join(u','), quoteName(columns_[keyColumn_].origin))
                               .arg(indexes.size() + 1));
            for (size_t k = 0; k < indexes.size(); ++k)
                stmt.bind(static_cast<int>(k + 1), pending_[indexes[k]], columns_[indexes[k]].type);
            stmt.bind(static_cast<int>(indexes.size() + 1), cell(row, keyColumn_), ColumnType::Long);
            stmt.step();
            loadRow(row, cell(row, keyColumn_));
        });
    }
    edit_ = adEditNone;
    pending_.clear();
    changed_.clear();
}

void Recordset::Delete()
{
    requireOpen();
    if (edit_ == adEditAdd) {
        CancelUpdate();
        return;
    }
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
    deleted_[row] = 1;
    view_.erase(view_.begin() + pos_);
    currentDeleted_ = true;
}

void Recordset::Requery()
{
    requireOpen();
    finishPending();
    fetch();
    // The filter and sort name their columns; the rows read now may hold them elsewhere.
    try {
        if (!filterText_.isEmpty()) filter_ = parseCriteria(filterText_, false);
        if (!sortText_.isEmpty()) sort_ = parseSort(sortText_);
    } catch (...) {
        // A column they name is gone: show every row read, in the order read, and say so.
        filterText_.clear();
        filter_.clear();
        sortText_.clear();
        sort_.clear();
        rebuildView();
        throw;
    }
    rebuildView();
}

// ---- sort, filter, find

void Recordset::setSort(const QString& sort)
{
    requireOpen();
    finishPending();
    sort_ = parseSort(sort);
    sortText_ = sort;
    rebuildView();
}

std::vector<Recordset::SortKey> Recordset::parseSort(const QString& sort) const
{
    std::vector<SortKey> keys;
    const QStringList parts = sort.split(u',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString text = part.trimmed();
        bool descending = false;
        static const QRegularExpression order(QStringLiteral(R"(\s+(asc|desc)$)"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = order.match(text);
        if (m.hasMatch()) {
            descending = m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
            text = text.left(m.capturedStart()).trimmed();
        }
        if (text.startsWith(u'[') && text.endsWith(u']')) text = text.mid(1, text.size() - 2);
        if (text.isEmpty()) com::raise(err::SyntaxError, QStringLiteral("Bad sort: %1").arg(sort));
        keys.push_back({requireField(text), descending});
    }
    return keys;
}

Variant Recordset::Filter() const
{
    if (filterText_.isEmpty()) return Variant(int32_t(0));
    return Variant(filterText_);
}

void Recordset::setFilter(const Variant& filter)
{
    requireOpen();
    finishPending();
    QString text;
    if (filter.isString()) text = filter.toString().trimmed();
    else if (!filter.isNull() && !filter.isEmpty() && filter.toLong() != 0)
        com::raise(err::SyntaxError, QStringLiteral("Bad filter: %1").arg(filter.toString()));
    filter_ = text.isEmpty() ? std::vector<Condition>{} : parseCriteria(text, false);
    filterText_ = text;
    rebuildView();
}

std::vector<Recordset::Condition> Recordset::parseCriteria(const QString& text, bool single) const
{
    std::vector<Condition> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto bad = [&](const QString& what) -> void {
        com::raise(err::SyntaxError, QStringLiteral("Bad criterion (%1): %2").arg(what, text));
    };
    auto skipSpace = [&] {
        while (i < n && text[i].isSpace()) ++i;
    };
    for (;;) {
        skipSpace();
        // Column name, possibly table.column or [name].
        QString name;
        if (i < n && text[i] == u'[') {
            const qsizetype j = text.indexOf(u']', i);
            if (j < 0) bad(QStringLiteral("unterminated name"));
            name = text.mid(i + 1, j - i - 1);
            i = j + 1;
        } else {
            const qsizetype start = i;
            while (i < n && (text[i].isLetterOrNumber() || text[i] == u'_' || text[i] == u'.')) ++i;
            name = text.mid(start, i - start);
        }
        if (name.isEmpty()) bad(QStringLiteral("column name missing"));
        const int column = fieldIndex(name);
        if (column < 0)
            com::raise(err::FieldNotFound,
                       QStringLiteral("Item '%1' cannot be found in the fields of the recordset").arg(name));
        skipSpace();
        int op = -1;
        static const char* const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        static const int codes[] = {1, 4, 5, 0, 2, 3};
        for (int k = 0; k < 6 && op < 0; ++k) {
            const QLatin1String o(ops[k]);
            if (QStringView(text).mid(i).startsWith(o)) {
                op = codes[k];
                i += o.size();
            }
        }
        if (op < 0) bad(QStringLiteral("operator missing"));
        skipSpace();
        Variant value;
        if (i < n && text[i] == u'\'') {
            QString v;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text[j] == u'\'') {
                    if (j + 1 < n && text[j + 1] == u'\'') {
                        v += u'\'';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                v += text[j++];
            }
            if (!closed) bad(QStringLiteral("unterminated text"));
            value = Variant(v);
            i = j + 1;
        } else if (i < n && text[i] == u'#') {
            const qsizetype j = text.indexOf(u'#', i + 1);
            if (j < 0) bad(QStringLiteral("unterminated date"));
            com::Date d;
            bool hasTime = false;
            if (!parseUsDate(QStringView(text).mid(i + 1, j - i - 1), d, hasTime)) bad(QStringLiteral("bad date"));
            value = Variant(d);
            i = j + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !text[i].isSpace()) ++i;
            const QString word = text.mid(start, i - start);
            bool ok = false;
            if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) value = Variant(true);
            else if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) value = Variant(false);
            else if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) value = Variant::null();
            else {
                const qlonglong whole = word.toLongLong(&ok);
                if (ok && whole >= INT32_MIN && whole <= INT32_MAX) value = Variant(static_cast<int32_t>(whole));
                else {
                    const double d = word.toDouble(&ok);
                    if (!ok) bad(QStringLiteral("bad value '%1'").arg(word));
                    value = Variant(d);
                }
            }
        }
        out.push_back({column, op, value, value.isString() ? value.toString().toUtf8() : QByteArray()});
        skipSpace();
        if (i >= n) break;
        if (single) bad(QStringLiteral("one condition only"));
        const qsizetype start = i;
        while (i < n && text[i].isLetter()) ++i;
        if (text.mid(start, i - start).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            bad(QStringLiteral("And expected"));
    }
    return out;
}

namespace {
bool holds(int op, int order)
{
    switch (op) {
    case 0: return order == 0;
    case 1: return order != 0;
    case 2: return order < 0;
    case 3: return order > 0;
    case 4: return order <= 0;
    default: return order >= 0;
    }
}
}  // namespace

bool Recordset::matches(int row, const std::vector<Condition>& conditions) const
{
    for (const Condition& c : conditions) {
        const char* utf8 = nullptr;
        int bytes = 0;
        if (c.value.isString() && cells_.text(row, c.column, utf8, bytes)) {
            const int o = compareNoCaseUtf8(utf8, bytes, c.utf8.constData(), static_cast<int>(c.utf8.size()));
            if (!holds(c.op, o)) return false;
            continue;
        }
        const Variant v = cell(row, c.column);
        if (c.value.isNull()) {
            // "col = Null" / "col <> Null" test for a missing value.
            const bool isNull = v.isNull() || v.isEmpty();
            if ((c.op == 0 && !isNull) || (c.op == 1 && isNull) || c.op > 1) return false;
            continue;
        }
        const auto order = compareValues(v, c.value);
        if (!order) return false;
        if (!holds(c.op, *order)) return false;
    }
    return true;
}

void Recordset::Find(const QString& criteria, int skipRecords, int searchDirection)
{
    requireOpen();
    const std::vector<Condition> conditions = parseCriteria(criteria, true);
    finishPending();
    const int size = static_cast<int>(view_.size());
    if (searchDirection == adSearchBackward) {
        if (Bof() && !currentDeleted_) return;
        int start = (currentDeleted_ ? pos_ - 1 : pos_) - skipRecords;
        currentDeleted_ = false;
        for (int i = std::min(start, size - 1); i >= 0; --i)
            if (matches(view_[i], conditions)) {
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
    const int start = std::max(0, (Bof() ? 0 : pos_) + skipRecords);
    currentDeleted_ = false;
    for (int i = start; i < size; ++i)
        if (matches(view_[i], conditions)) {
            pos_ = i;
            return;
        }
    pos_ = size;
}

// ---- late binding

namespace {
enum : com::DispId {
    idMoveFirst = 1,
    idMoveLast,
    idMoveNext,
    idMovePrevious,
    idEOF,
    idBOF,
    idRecordCount,
    idAbsolutePosition,
    idFields,
    idCollect,
    idFilter,
    idSort,
    idFind,
    idAddNew,
    idUpdate,
    idCancelUpdate,
    idDelete,
    idRequery,
    idClose,
    idState,
};
}

const com::TypeInfo& Recordset::recordsetInterface()
{
    using com::MemberInfo;
    using com::ParamInfo;
    using com::VarType;
    const ParamInfo index{QStringLiteral("Index"), VarType::Variant};
    static const com::TypeInfo info(
        QStringLiteral("_Recordset"), QUuid(QStringLiteral("{5B1F7A30-2C8E-4D6B-9F41-7A0D0B000001}")),
        {{idMoveFirst, QStringLiteral("MoveFirst"), com::Method, {}, VarType::Empty},
         {idMoveLast, QStringLiteral("MoveLast"), com::Method, {}, VarType::Empty},
         {idMoveNext, QStringLiteral("MoveNext"), com::Method, {}, VarType::Empty},
         {idMovePrevious, QStringLiteral("MovePrevious"), com::Method, {}, VarType::Empty},
         {idEOF, QStringLiteral("EOF"), com::PropertyGet, {}, VarType::Boolean},
         {idBOF, QStringLiteral("BOF"), com::PropertyGet, {}, VarType::Boolean},
         {idRecordCount, QStringLiteral("RecordCount"), com::PropertyGet, {}, VarType::Long},
         {idAbsolutePosition,
          QStringLiteral("AbsolutePosition"),
          com::PropertyGet | com::PropertyPut,
          {},
          VarType::Long},
         {idFields, QStringLiteral("Fields"), com::PropertyGet | com::PropertyPut, {index}, VarType::Variant},
         {idCollect, QStringLiteral("Collect"), com::PropertyGet | com::PropertyPut, {index}, VarType::Variant},
         {idFilter, QStringLiteral("Filter"), com::PropertyGet | com::PropertyPut, {}, VarType::Variant},
         {idSort, QStringLiteral("Sort"), com::PropertyGet | com::PropertyPut, {}, VarType::String},
         {idFind,
          QStringLiteral("Find"),
          com::Method,
          {{QStringLiteral("Criteria"), VarType::String},
           {QStringLiteral("SkipRecords"), VarType::Long, false, true},
           {QStringLiteral("SearchDirection"), VarType::Long, false, true}},
          VarType::Empty},
         {idAddNew, QStringLiteral("AddNew"), com::Method, {}, VarType::Empty},
         {idUpdate, QStringLiteral("Update"), com::Method, {}, VarType::Empty},
         {idCancelUpdate, QStringLiteral("CancelUpdate"), com::Method, {}, VarType::Empty},
         {idDelete, QStringLiteral("Delete"), com::Method, {}, VarType::Empty},
         {idRequery, QStringLiteral("Requery"), com::Method, {}, VarType::Empty},
         {idClose, QStringLiteral("Close"), com::Method, {}, VarType::Empty},
         {idState, QStringLiteral("State"), com::PropertyGet, {}, VarType::Long}});
    return info;
}

const com::TypeInfo& Recordset::typeInfo() const { return recordsetInterface(); }

Variant Recordset::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    using Map = com::DispatchMap<Recordset>;
    auto column = [](Recordset& rs, std::span<Variant> index) {
        if (index.size() != 1) com::raiseWrongArgumentCount();
        if (index[0].isString()) return rs.requireField(index[0].toString());
        const int i = index[0].toLong();
        rs.fieldName(i);
        return i;
    };
    static const Map map = [&column] {
        Map m;
        auto action = [](void (Recordset::*f)()) {
            return [f](Recordset& rs, std::span<Variant>) {
                (rs.*f)();
                return Variant();
            };
        };
        m.method(idMoveFirst, action(&Recordset::MoveFirst));
        m.method(idMoveLast, action(&Recordset::MoveLast));
        m.method(idMoveNext, action(&Recordset::MoveNext));
        m.method(idMovePrevious, action(&Recordset::MovePrevious));
        m.method(idAddNew, action(&Recordset::AddNew));
        m.method(idUpdate, action(&Recordset::Update));
        m.method(idCancelUpdate, action(&Recordset::CancelUpdate));
        m.method(idDelete, action(&Recordset::Delete));
        m.method(idRequery, action(&Recordset::Requery));
        m.method(idClose, action(&Recordset::Close));
        m.property(idEOF, [](Recordset& rs) { return Variant(rs.Eof()); });
        m.property(idBOF, [](Recordset& rs) { return Variant(rs.Bof()); });
        m.property(idRecordCount, [](Recordset& rs) { return Variant(rs.RecordCount()); });
        m.property(idState, [](Recordset& rs) { return Variant(rs.State()); });
        m.property(
            idAbsolutePosition, [](Recordset& rs) { return Variant(rs.AbsolutePosition()); },
            [](Recordset& rs, const Variant& v) { rs.setAbsolutePosition(v.toLong()); });
        m.property(
            idFilter, [](Recordset& rs) { return rs.Filter(); },
            [](Recordset& rs, const Variant& v) { rs.setFilter(v); });
        m.property(
            idSort, [](Recordset& rs) { return Variant(rs.Sort()); },
            [](Recordset& rs, const Variant& v) { rs.setSort(v.toString()); });
        for (com::DispId id : {com::DispId(idFields), com::DispId(idCollect)}) {
            m.indexedProperty(
                id, [column](Recordset& rs, std::span<Variant> index) { return rs.value(column(rs, index)); },
                [column](Recordset& rs, std::span<Variant> index, const Variant& v) {
                    rs.setValue(column(rs, index), v);
                });
        }
        m.method(idFind, [](Recordset& rs, std::span<Variant> a) {
            if (a.empty()) com::raiseWrongArgumentCount();
            const int skip = a.size() > 1 && !a[1].isMissing() && !a[1].isEmpty() ? a[1].toLong() : 0;
            const int direction =
                a.size() > 2 && !a[2].isMissing() && !a[2].isEmpty() ? a[2].toLong() : adSearchForward;
            rs.Find(a[0].toString(), skip, direction);
            return Variant();
        });
        return m;
    }();
    return map.invoke(*this, id, kind, args);
}

}  // namespace talvex::data
