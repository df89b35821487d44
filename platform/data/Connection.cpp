#include "Connection.h"

#include "Collation.h"
#include "DataErrors.h"
#include "Dialect.h"
#include "Session.h"

#include "com/RuntimeError.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace talvex::data {

namespace {

std::vector<detail::Session*>& openSessions()
{
    static std::vector<detail::Session*> sessions;
    return sessions;
}

[[noreturn]] void badProvider(const QString& connectionString)
{
    com::raise(err::ProviderNotFound,
               QStringLiteral("Provider cannot be found for the connection string: %1").arg(connectionString));
}

// Raises err::TableNotFound or err::FieldNotFound, after closing db, for the first table or
// column of those a caller requires that the database lacks.
void requireTables(sqlite3* db, const QString& path, const std::vector<TableInfo>& required)
{
    for (const TableInfo& table : required) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray name = table.name.toUtf8();
        int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
        QStringList present;
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        // A table whose columns cannot be read (the file locked meanwhile, a view over a table
        // that is gone) is not a missing table: say what failed.
        if (rc != SQLITE_DONE) {
            const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            sqlite3_close_v2(db);
            com::raise(
                busy ? err::DatabaseInUse : err::CannotOpenDatabase,
                QStringLiteral("Cannot read the table '%1' of the database '%2': %3").arg(table.name, path, reason));
        }
        if (present.isEmpty()) {
            sqlite3_close_v2(db);
            com::raise(err::TableNotFound, QStringLiteral("The database '%1' has no table '%2'").arg(path, table.name));
        }
        for (const ColumnInfo& column : table.columns) {
            if (present.contains(column.name, Qt::CaseInsensitive)) continue;
            sqlite3_close_v2(db);
            com::raise(err::FieldNotFound, QStringLiteral("The table '%1' of the database '%2' has no column '%3'")
                                               .arg(table.name, path, column.name));
        }
    }
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() { Close(); }

QString Connection::dataSourcePath(const QString& connectionString)
{
    // The data source is the rest of the string: a folder may hold blanks, trailing blanks and ";".
    static const QString key = QStringLiteral("Data Source=");
    const qsizetype at = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) badProvider(connectionString);
    const QString before = connectionString.left(at);
    const qsizetype provider = before.indexOf(QLatin1String("Provider="), 0, Qt::CaseInsensitive);
    if (provider >= 0) {
        const qsizetype end = before.indexOf(u';', provider);
        const QString name = before.mid(provider + 9, end < 0 ? -1 : end - provider - 9).trimmed();
        if (!name.startsWith(QLatin1String("Microsoft.Jet.OLEDB."), Qt::CaseInsensitive)) badProvider(connectionString);
    }
    QString path = connectionString.mid(at + key.size());
    if (path.isEmpty()) badProvider(connectionString);
    path.replace(u'\\', u'/');
    return path;
}

void Connection::Open(const QString& connectionString, const std::vector<TableInfo>& required)
{
    if (State() == adStateOpen) com::raise(err::ObjectOpen, QStringLiteral("The connection is already open"));
    const QString path = dataSourcePath(connectionString);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        com::raise(err::DatabaseNotFound, QStringLiteral("Could not find the database file '%1'").arg(path));

    auto session = std::make_shared<detail::Session>(path);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        com::raise(err::CannotOpenDatabase, QStringLiteral("Cannot open the database '%1': %2").arg(path, reason));
    }
    // Wait a little for the other program that shares the file instead of failing at once.
    sqlite3_busy_handler(db, &detail::Session::onBusy, session.get());
    sqlite3_extended_result_codes(db, 1);
    detail::registerExtensions(db);
    auto check = [&](const char* sql) {
        const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        session->endWait();
        if (result != SQLITE_OK) {
            const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
            const bool busy = (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
            sqlite3_close_v2(db);
            com::raise(busy ? err::DatabaseInUse : err::CannotOpenDatabase,
                       QStringLiteral("Cannot open the database '%1': %2").arg(path, reason));
        }
    };
    // Reading the schema tells a database from any other file.
    check("SELECT count(*) FROM sqlite_master");
    requireTables(db, path, required);
    // A rollback journal: the file may sit on a shared folder, where a write-ahead log fails.
    // Set only once the file is known to be ours, so a foreign database is left as it was.
    check("PRAGMA journal_mode=DELETE");
    check("PRAGMA synchronous=FULL");
    session->db_ = db;
    session_ = std::move(session);
    connectionString_ = connectionString;
    openSessions().push_back(session_.get());
}

void Connection::Close()
{
    if (!session_) return;
    auto& sessions = openSessions();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), session_.get()), sessions.end());
    if (session_->isOpen() && session_->level > 0) sqlite3_exec(session_->db(), "ROLLBACK", nullptr, nullptr, nullptr);
    session_->close();
    session_.reset();
}

void Connection::setBusyTimeout(int milliseconds) { detail::busyTimeoutMs() = std::max(0, milliseconds); }
int Connection::busyTimeout() { return detail::busyTimeoutMs(); }
void Connection::setBusyObserver(std::function<void(bool)> observer) { detail::busyObserver() = std::move(observer); }

void Connection::requireWritable()
{
    if (!session_) com::raise(err::ObjectClosed, QStringLiteral("The connection to the database is closed"));
    sqlite3* db = session_->require();
    const QString& path = session_->path();
    if (sqlite3_db_readonly(db, "main") == 1)
        com::raise(err::DatabaseReadOnly, QStringLiteral("The database file '%1' may not be written").arg(path));
    if (session_->level > 0) return;  // a transaction is writing already

    // Writing the version number back dirties the first page, so the journal must be created
    // beside the file; the rollback leaves the file as it was. Another program writing just now
    // (busy after a short wait) says nothing about permissions.
    int version = 0;
    {
        detail::Statement read(*session_, QStringLiteral("PRAGMA user_version"));
        if (read.step()) version = sqlite3_column_int(read.get(), 0);
    }
    struct ShortWait {
        int saved = detail::busyTimeoutMs();
        ShortWait() { detail::busyTimeoutMs() = std::min(saved, 200); }
        ~ShortWait() { detail::busyTimeoutMs() = saved; }
    } shortWait;
    const QByteArray probe = "BEGIN IMMEDIATE; PRAGMA user_version = " + QByteArray::number(version) + ";";
    const int rc = sqlite3_exec(db, probe.constData(), nullptr, nullptr, nullptr);
    const int errorCode = sqlite3_extended_errcode(db), systemErrno = sqlite3_system_errno(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    session_->endWait();
    if (rc != SQLITE_OK && detail::errorNumberFor(errorCode, systemErrno) == err::DatabaseMoved)
        com::raise(err::DatabaseMoved,
                   QStringLiteral("The database file '%1' was deleted, moved or replaced while it was open").arg(path));
    if (rc != SQLITE_OK && detail::errorNumberFor(errorCode, systemErrno) == err::DatabaseReadOnly)
        com::raise(err::DatabaseReadOnly, QStringLiteral("The folder '%1' of the database may not be written: the "
                                                         "journal of a change cannot be created there")
                                              .arg(QFileInfo(path).absolutePath()));
}

int Connection::State() const { return session_ && session_->isOpen() ? adStateOpen : adStateClosed; }

QString Connection::databasePath() const { return session_ ? session_->path() : QString(); }

int Connection::transactionLevel() const { return session_ ? session_->level : 0; }

int Connection::BeginTrans()
{
    if (!session_) com::raise(err::ObjectClosed, QStringLiteral("The connection to the database is closed"));
    if (session_->level == 0) session_->exec("BEGIN IMMEDIATE");
    else session_->exec(QStringLiteral("SAVEPOINT level%1").arg(session_->level + 1).toUtf8().constData());
    return ++session_->level;
}

void Connection::CommitTrans()
{
    if (!session_ || session_->level == 0)
        com::raise(err::NoTransaction, QStringLiteral("Commit without a transaction"));
    if (session_->level == 1) session_->exec("COMMIT");
    else session_->exec(QStringLiteral("RELEASE level%1").arg(session_->level).toUtf8().constData());
    --session_->level;
}

void Connection::RollbackTrans()
{
    if (!session_ || session_->level == 0)
        com::raise(err::NoTransaction, QStringLiteral("Rollback without a transaction"));
    if (session_->level == 1 || sqlite3_get_autocommit(session_->require())) {
        // Even when SQLite already rolled back on its own (save points included), the level is over.
        sqlite3_exec(session_->require(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QString name = QStringLiteral("level%1").arg(session_->level);
        session_->exec(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name).toUtf8().constData());
    }
    --session_->level;
}

int Connection::Execute(const QString& statement)
{
    if (!session_) com::raise(err::ObjectClosed, QStringLiteral("The connection to the database is closed"));
    session_->requireLiveTransaction();
    detail::Statement stmt(*session_, translateStatement(statement));
    while (stmt.step()) {}
    return sqlite3_changes(session_->db());
}

void Connection::rollbackOpenTransactions()
{
    for (detail::Session* s : openSessions()) {
        if (s->isOpen() && s->level > 0) {
            sqlite3_exec(s->db(), "ROLLBACK", nullptr, nullptr, nullptr);
            s->level = 0;
        }
    }
}

}  // namespace talvex::data
