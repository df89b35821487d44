// Recordset: the rows of a table or a statement, all held on the client once opened (a
// read-only recordset keeps them in a temporary file beside the block it reads, so a big report
// costs little memory). Moves, Sort, Filter and Find work on the rows held; AddNew/Update/Delete
// write through to the database at once (optimistic: a row another program changed or deleted
// since it was read makes the change fail and nothing is written). Rows others add show after
// Requery.
//
// Late-bound use (com::Object, names case-insensitive): MoveFirst, MoveLast, MoveNext,
// MovePrevious, EOF, BOF, RecordCount, AbsolutePosition, Filter, Sort, Find(criteria),
// AddNew, Update, CancelUpdate, Delete, Requery, Close, State, and the value of a column by
// name (or 0-based number) as `Fields(name)` or `Collect(name)`: a get returns the value,
// a put assigns it, e.g. rs->invoke(u"Fields", PropertyGet, {Variant("bancos.nome")}).
#pragma once

#include "Connection.h"
#include "ShownRows.h"
#include "TableInfo.h"

#include "com/Object.h"
#include "com/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace talvex::data {

namespace detail {
class RowStore;
struct ResultColumn;
struct Condition;
struct SortKey;
}  // namespace detail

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
    // Sorting again by the same keys when no row changed since the last sort only moves to
    // the first row (a form that fills a list from a shared recordset sorts it on every open).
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

    // The rows shown now, in order, readable after the recordset moved on (ShownRows.h).
    std::shared_ptr<const ShownRows> shownRows() const;

    int fieldCount() const;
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
    // Where the recordset stands (pos_ is an index into view_, the rows shown in order):
    //
    //        MoveFirst/MoveLast/Find/AbsolutePosition
    //   BOF <--------------------------------------> ROW <--------------> EOF
    //   pos_ == -1   MovePrevious from the first    0 <= pos_ < size     pos_ == size
    //                                               |  Delete
    //                                               v
    //                                          DELETED: currentDeleted_; pos_ already on the row
    //                                          after it (possibly EOF); the next move or Find
    //                                          leaves it without stepping twice
    //   An empty view is BOF and EOF at once, whatever pos_ holds (0).
    //
    // What is being changed (edit_):
    //   adEditNone --setValue--> adEditInProgress --Update, any move, Filter, Sort--> adEditNone
    //   adEditNone --AddNew----> adEditAdd: a blank row appended to the store and the view,
    //                            pos_ on it --Update--> adEditNone (the row kept, its key read)
    //                                       --CancelUpdate--> adEditNone (row dropped, pos_ back)
    //   A failed Update leaves the state as it was, so the caller may CancelUpdate.
    //
    // checkInvariants() asserts the rules of both in debug builds at the end of every change.
    void checkInvariants() const;
    struct StateCheck;
    friend struct StateCheck;

    void fetch();
    // Tells the connection's observer of the foreign values met in the rows just read.
    struct ForeignCell {
        int row, column;
        QString stored;
    };
    void tellForeign(const std::vector<ForeignCell>& cells);
    void rebuildView();
    void requireOpen() const;
    int currentRow() const;  // raises err::NoCurrentRecord
    void requireWritable() const;
    void finishPending();
    void readArrivedRow() const;                     // the row a move reached, read in so it fails the move
    void loadRow(int row, const com::Variant& key);  // re-reads the row's stored values
    void checkUnchanged(int row);                    // raises err::RowChanged
    com::Variant cell(int row, int column) const;
    int requireField(QStringView name) const;
    int rowCount() const { return static_cast<int>(deleted_.size()); }
    std::function<int(QStringView)> lookup() const;  // a column's number by name, for criteria
    int searchField(QStringView name) const;         // fieldIndex without the names asked before

    std::shared_ptr<detail::Session> session_;
    bool open_ = false;
    QString source_;
    QString sql_;
    int cursorType_ = adOpenUnspecified;
    int lockType_ = adLockUnspecified;

    std::vector<detail::ResultColumn> columns_;
    mutable std::vector<std::pair<QString, int>> namesAsked_;  // names asked since the open, each with its column
    QString baseTable_;                                        // the keyed table changes go to ("": read-only)
    int keyColumn_ = -1;

    // Shared with the ShownRows handed out: a Requery or Close puts a new store here instead
    // of emptying the one they read.
    std::shared_ptr<detail::RowStore> cells_;
    std::vector<char> deleted_;  // per row of the store
    std::vector<int> view_;      // rows shown, in order
    // view_ is what rebuildView would make now: no row was read, added, changed or deleted
    // since it last ran (Filter and Sort run it when they change).
    bool viewCurrent_ = false;
    int pos_ = 0;                  // index in view_; -1 BOF, size() EOF
    bool currentDeleted_ = false;  // the current row was deleted; pos_ is the next one

    int edit_ = adEditNone;
    std::vector<com::Variant> pending_;  // per column while editing
    std::vector<char> changed_;          // per column while editing
    int posBeforeAdd_ = 0;

    QString filterText_;
    std::vector<detail::Condition> filter_;
    QString sortText_;
    std::vector<detail::SortKey> sort_;
};

}  // namespace talvex::data
