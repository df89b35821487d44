// Internal: the open SQLite database behind a Connection, shared with its recordsets.
#pragma once

#include "ForeignValue.h"
#include "TableInfo.h"
#include "com/Variant.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <functional>

#include <sqlite3.h>

namespace talvex::data {
class Connection;
}

namespace talvex::data::detail {

class Session {
    friend class talvex::data::Connection;

public:
    explicit Session(QString path);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    sqlite3* db() const { return db_; }
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    void close();

    // Raises err::ObjectClosed when closed.
    sqlite3* require() const;
    // Raises the error number of the database's last failure (errorNumberFor) with its reason,
    // naming the statement `sql` that met it.
    [[noreturn]] void fail(const QString& sql) const;
    void exec(const char* sql);
    // Raises err::DatabaseError when a transaction was begun but the database has ended it on
    // its own (after a failed write): a further write would otherwise commit by itself.
    void requireLiveTransaction() const;

    int level = 0;  // transaction nesting

    // Another program holds the database: waits in short sleeps, at most the busy timeout,
    // telling the busy observer when the wait begins; endWait tells it the wait is over. The
    // wait is measured by the monotonic clock, so a change of the system's time neither
    // shortens nor stretches it.
    static int onBusy(void* session, int count);
    void endWait();

    // The foreign values already told, so that a row read again is not told twice.
    QSet<QString> foreignTold;

private:
    bool waiting_ = false;
    std::chrono::steady_clock::time_point waitStarted_;
    QString path_;
    sqlite3* db_ = nullptr;
};

// A prepared statement, finalised on scope exit.
class Statement {
public:
    Statement(Session& session, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    bool step();  // true while a row is there; raises on failure
    void bind(int index, const com::Variant& value, ColumnType type);
    void reset();

private:
    int bindValue(int index, const com::Variant& value, ColumnType type);

    Session& session_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// How long a statement waits for another program's lock before it fails with
// err::DatabaseInUse, and who hears that a wait began (true) or ended (false).
int& busyTimeoutMs();
std::function<void(bool waiting)>& busyObserver();
std::function<void(const ForeignValue&)>& foreignValueObserver();

// The wait the statements of one save share (Connection::OneWait): open scopes, the time
// their waits have taken so far, and every wait begun in the process.
struct SharedWait {
    int scopes = 0;
    std::chrono::steady_clock::duration spent{};
    int begun = 0;
};
SharedWait& sharedWait();

// The data layer's error number for an SQLite result code and the system's errno behind it.
int32_t errorNumberFor(int sqliteCode, int systemErrno);

// Reads a column of the current row into a Variant of the column's type. A value another
// program stored there that the type cannot hold (text in a number or date column, an amount
// or a date out of range, a fraction in a whole-number column) reads as Null, and `foreign`,
// when given, is set to tell it from a stored Null.
com::Variant readValue(sqlite3_stmt* stmt, int column, ColumnType type, bool* foreign = nullptr);

// Ends the open transaction of db. ROLLBACK always ends it (SQLite rolls back even when undoing
// a write fails, leaving the journal for the next reader to undo), so its result tells the
// caller nothing it could act on; it is called on the way out of a failure already told.
void rollBack(sqlite3* db);

// Money as stored: the amount itself. A whole amount is bound as an INTEGER; any other as the
// REAL nearest to it, which reads back exactly (moneyFromReal) and prints as the amount in any
// SQLite tool while the amount stays below 100 billion; a fractional amount beyond that raises
// overflow (error 6), as no number another program reads would keep its four places.
// Returns SQLite's result of the binding.
[[nodiscard]] int bindMoney(sqlite3_stmt* stmt, int index, com::Currency amount);
// The amount a stored number stands for; false when the money type cannot hold it.
bool moneyFromInteger(sqlite3_int64 units, com::Currency& out);
bool moneyFromReal(double value, com::Currency& out);
// A date serial the date columns hold (the years 100 to 9999).
bool storableSerial(double serial);

// What another program stored that its column's type cannot hold, met while reading rows;
// the connection's observer hears each one once (Connection::setForeignValueObserver).
void noteForeignValue(Session& session, const ForeignValue& value);

// Registers the collation and functions our statements rely on; SQLite's result (SQLITE_OK, or
// the first failure).
[[nodiscard]] int registerExtensions(sqlite3* db);

}  // namespace talvex::data::detail
