// Recordset: the rows of a table or a statement, all held on the client once opened. Moves,
// Sort, Filter and Find work on the rows held; AddNew/Update/Delete write through to the
// database at once (optimistic: a row another program changed or deleted since it was read
// makes the change fail and nothing is written). Rows others add show after Requery.
//
// Late-bound use (com::Object, names case-insensitive): MoveFirst, MoveLast, MoveNext,
// MovePrevious, EOF, BOF, RecordCount, AbsolutePosition, Filter, Sort, Find(criteria),
// AddNew, Update, CancelUpdate, Delete, Requery, Close, State, and the value of a column by
// name (or 0-based number) as `Fields(name)` or `Collect(name)`: a get returns the value,
// a put assigns it, e.g. rs->invoke(u"Fields", PropertyGet, {Variant("bancos.nome")}).
#pragma once

#include "Connection.h"
#include "Schema.h"

#include "com/Object.h"
#include "com/Variant.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace talvex::data {

enum CursorType {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
enum LockType {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum SearchDirection { adSearchForward = 1, adSearchBackward = -1 };
enum EditMode { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum PositionCode { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

class Recordset;

// One column of the current row.
class Field {
public:
    Field(Recordset& recordset, int index) : recordset_(&recordset), index_(index) {}
    com::Variant Value() const;
    void setValue(const com::Variant& value);
    Field& operator=(const com::Variant& value)
    {
        setValue(value);
        return *this;
    }
    QString Name() const;
    ColumnType type() const;

private:
    Recordset* recordset_;
    int index_;
};

class Recordset : public com::Object {
public:
    Recordset();
    ~Recordset() override;

    // Source: a table name or a statement in the program's dialect. A dynamic cursor is served
    // as a static one; lock type adLockReadOnly refuses every change.
    void Open(const QString& source, Connection& connection, int cursorType = adOpenUnspecified,
              int lockType = adLockUnspecified, int options = -1);
    void Close();
    int State() const { return open_ ? adStateOpen : adStateClosed; }
    QString Source() const { return source_; }
    int LockType() const { return lockType_; }
    int CursorType() const { return cursorType_; }

    // A move first writes a row being edited or added, as Update does.
    void MoveFirst();
    void MoveLast();
    void MoveNext();      // err::NoCurrentRecord at EOF
    void MovePrevious();  // err::NoCurrentRecord at BOF
    bool Bof() const;
    bool Eof() const;  // both are true on an empty recordset (EOF is a C macro, hence the case)
    int RecordCount() const;
    int AbsolutePosition() const;  // 1-based; adPosBOF / adPosEOF outside the rows
    void setAbsolutePosition(int position);

    // Sort: "col [ASC|DESC][, col ...]"; "" restores the order read. Text sorts case-blind.
    QString Sort() const { return sortText_; }
    void setSort(const QString& sort);
    // Filter: conditions "col op value" joined by And (op = <> < > <= >=; value a number,
    // 'text' with doubled quotes, #mm/dd/yyyy#, true/false); "" or 0 removes it.
    com::Variant Filter() const;
    void setFilter(const com::Variant& filter);
    // Searches from the current row (forward) for the first row meeting the criterion; a miss
    // leaves EOF (BOF searching backward). From EOF forward it finds nothing.
    void Find(const QString& criteria, int skipRecords = 0, int searchDirection = adSearchForward);

    void AddNew();
    void Update();  // the key the database assigns to a new row is read back
    void CancelUpdate();
    void Delete();   // the current row; err::NoCurrentRecord without one
    void Requery();  // keeps Filter and Sort; moves to the first row
    int EditMode() const { return edit_; }

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const;
    int fieldIndex(QStringView name) const;  // -1 when absent; "table.column" also found
    Field field(QStringView name);           // err::FieldNotFound when absent
    Field Fields(QStringView name) { return field(name); }
    Field field(int index);
    com::Variant value(QStringView name) const;
    com::Variant value(int index) const;
    void setValue(QStringView name, const com::Variant& value);
    void setValue(int index, const com::Variant& value);
    ColumnType columnType(int index) const;

    // Late binding.
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    static const com::TypeInfo& recordsetInterface();

private:
    struct Column {
        QString name;    // as the recordset shows it
        QString table;   // table it comes from ("" for an expression)
        QString origin;  // column in that table
        ColumnType type = ColumnType::Unknown;
        bool writable = false;
    };
    struct Condition {
        int column;
        int op;  // 0 =, 1 <>, 2 <, 3 >, 4 <=, 5 >=
        com::Variant value;
        QByteArray utf8;  // a text value as UTF-8, compared with the rows' text as it is held
    };
    struct SortKey {
        int column;
        bool descending;
    };

    void fetch();
    void rebuildView();
    void requireOpen() const;
    int currentRow() const;  // raises err::NoCurrentRecord
    void requireWritable() const;
    void finishPending();
    void loadRow(int row, const com::Variant& key);  // re-reads the row's stored values
    void checkUnchanged(int row);                    // raises err::RowChanged
    std::vector<Condition> parseCriteria(const QString& text, bool single) const;
    std::vector<SortKey> parseSort(const QString& sort) const;
    bool matches(int row, const std::vector<Condition>& conditions) const;
    com::Variant cell(int row, int column) const { return cells_.get(row, column); }
    int requireField(QStringView name) const;
    int rowCount() const { return static_cast<int>(deleted_.size()); }

    std::shared_ptr<detail::Session> session_;
    bool open_ = false;
    QString source_;
    QString sql_;
    int cursorType_ = adOpenUnspecified;
    int lockType_ = adLockUnspecified;

    std::vector<Column> columns_;

public:
    // The rows read, each packed into a few bytes per value (text kept as UTF-8) in large
    // blocks; values become Variants only when asked for.
    class Rows {
    public:
        void clear();
        int size() const { return static_cast<int>(starts_.size()); }
        void beginRow() { used_ = 0; }
        void add(const com::Variant& value);
        void addNull() { *room(1) = 0; }
        void addBool(bool v) { *room(1) = v ? 3 : 2; }
        void addLong(int32_t v) { put(4, v); }
        void addCurrency(int64_t raw) { put(6, raw); }
        void addDouble(double v, char tag = 5) { put(tag, v); }
        void addText(const char* utf8, int bytes)
        {
            char* p = room(5 + static_cast<size_t>(bytes));
            put(p, 8, int32_t(bytes));
            std::memcpy(p + 5, utf8, static_cast<size_t>(bytes));
        }
        void endRow(int replacing = -1);  // appends, or replaces the given row
        com::Variant get(int row, int column) const;
        // Text cell as UTF-8; false when the value is not text.
        bool text(int row, int column, const char*& utf8, int& bytes) const;

    private:
        // Room for n more bytes of the row being built.
        char* room(size_t n)
        {
            if (used_ + n > scratch_.size()) scratch_.resize(std::max(scratch_.size() * 2, used_ + n + 256));
            char* p = scratch_.data() + used_;
            used_ += n;
            return p;
        }
        template <class T>
        static void put(char* p, char tag, T v)
        {
            p[0] = tag;
            std::memcpy(p + 1, &v, sizeof v);
        }
        template <class T>
        void put(char tag, T v)
        {
            put(room(1 + sizeof v), tag, v);
        }
        const char* cellAt(int row, int column) const;
        std::vector<char> scratch_;
        size_t used_ = 0;
        // Blocks go back to a small shared pool when rows are dropped, so a Requery reuses
        // memory that is already mapped instead of faulting in fresh pages.
        struct BlockDeleter {
            size_t size;
            void operator()(char* p) const;
        };
        using Block = std::unique_ptr<char[], BlockDeleter>;
        static Block newBlock(size_t size);
        std::vector<Block> blocks_;
        size_t blockUsed_ = 0, blockSize_ = 0;
        std::vector<const char*> starts_;
    };

private:
    Rows cells_;
    std::vector<char> deleted_;
    std::vector<int> view_;        // rows shown, in order
    int pos_ = 0;                  // index in view_; -1 BOF, size() EOF
    bool currentDeleted_ = false;  // the current row was deleted; pos_ is the next one

    QString baseTable_;  // the keyed table changes go to ("" : read-only)
    int keyColumn_ = -1;

    int edit_ = adEditNone;
    std::vector<com::Variant> pending_;
    std::vector<char> changed_;
    int posBeforeAdd_ = 0;

    QString filterText_;
    std::vector<Condition> filter_;
    QString sortText_;
    std::vector<SortKey> sort_;
};

}  // namespace talvex::data
