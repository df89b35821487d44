// Connection: the program's one database connection. Open takes the connection string the
// program builds ("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source="
// folder "\automacao.mdb"); our provider serves it with the SQLite database file at that path.
#pragma once

#include "ForeignValue.h"
#include "TableInfo.h"

#include "com/Variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace talvex::data {

namespace detail {
class Session;
}

enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Never creates a file. Money columns of the required tables still declared as they were
    // when money was kept in ten-thousandths ("CURRENCY") are converted to the amounts
    // themselves, all in one transaction (a failure leaves the file as it was and fails the
    // open with its cause). Fails with err::DatabaseNotFound, err::CannotOpenDatabase,
    // err::ProviderNotFound, or err::TableNotFound / err::FieldNotFound when the database lacks
    // a table or column of those the caller requires (their types are not checked).
    void Open(const QString& connectionString, const std::vector<TableInfo>& required = {});
    // Rolls back a transaction still open, then closes.
    void Close();
    int State() const;
    QString ConnectionString() const { return connectionString_; }
    // The database file in use (empty while closed).
    QString databasePath() const;

    // Nested calls nest (the inner ones as save points); returns the new level, from 1.
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionLevel() const;

    // Runs one statement in the program's dialect; returns the number of rows it changed.
    int Execute(const QString& statement);

    // Rolls back the open transactions of every open connection; the general failure guard
    // calls it so that a failed handler leaves nothing half-written.
    static void rollbackOpenTransactions();

    // The file path that a connection string's Data Source names ("\" read as "/"); raises
    // err::ProviderNotFound when the string names another provider or no data source.
    static QString dataSourcePath(const QString& connectionString);

    // Another program holding the database makes a statement wait at most this long (2 s
    // unless set), then fail with err::DatabaseInUse. The observer hears when such a wait
    // begins (true) and ends (false), to show the wait cursor meanwhile.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();
    static void setBusyObserver(std::function<void(bool waiting)> observer);
    // How many such waits have begun in this process (a diagnostic count).
    static int waitsBegun();

    // While one is alive, the statements of one save share a single wait: their waits add up
    // to at most the busy timeout, and once that is spent (or a wait gave up) a statement that
    // meets the other program's lock fails at once, so the clerk waits once per save however
    // many statements the save and its clean-up run. Scopes nest; the outermost one counts.
    class OneWait {
    public:
        OneWait();
        ~OneWait();
        OneWait(const OneWait&) = delete;
        OneWait& operator=(const OneWait&) = delete;
    };

    // Hears each foreign value (see ForeignValue) the first time a recordset of a connection
    // reads it, while the rows are being read: it may note it, not show a window.
    static void setForeignValueObserver(std::function<void(const ForeignValue&)> observer);

    // Raises err::DatabaseReadOnly, naming the file or its folder, when changes could not be
    // written: a read-only file, or a folder where the journal cannot be created. Changes
    // nothing; a database another program is writing just now counts as writable.
    void requireWritable();

    const std::shared_ptr<detail::Session>& session() const { return session_; }

private:
    std::shared_ptr<detail::Session> session_;
    QString connectionString_;
};

}  // namespace talvex::data
