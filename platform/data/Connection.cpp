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
namespace detail {

namespace {

int collate(void*, int aLength, const void* a, int bLength, const void* b)
{
    return compareNoCaseUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
}

// left(text, n): the first n characters, as the program's dialect writes a prefix test.
void leftFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    const qsizetype count = std::max<sqlite3_int64>(0, sqlite3_value_int64(argv[1]));
    const QByteArray out = text.left(count).toUtf8();
    sqlite3_result_text(context, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// x LIKE pattern [ESCAPE e], case-blind for every letter as the collation is.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                                 sqlite3_value_bytes(argv[i]));
    };
    QChar escape;
    if (argc == 3) {
        const QString e = text(2);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(context, likeNoCase(text(0), text(1), escape) ? 1 : 0);
}

}  // namespace

void registerExtensions(sqlite3* db)
{
    sqlite3_create_collation(db, CollationName, SQLITE_UTF8, nullptr, &collate);
    for (int args : {2, 3})
        sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeFunction, nullptr,
                                nullptr);
    sqlite3_create_function(db, "left_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &leftFunction, nullptr,
                            nullptr);
}

Session::Session(QString path) : path_(std::move(path)) {}

Session::~Session() { close(); }

void Session::close()
{
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    level = 0;
}

sqlite3* Session::require() const
{
    if (!db_) com::raise(err::ObjectClosed, QStringLiteral("The connection to the database is closed"));
    return db_;
}

void Session::fail(const QString& what) const
{
    const QString reason = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("closed");
    com::raise(err::DatabaseError, QStringLiteral("%1 failed on %2: %3").arg(what, path_, reason));
}

void Session::exec(const char* sql)
{
    if (sqlite3_exec(require(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(QString::fromUtf8(sql));
}

void Session::requireLiveTransaction() const
{
    if (level > 0 && sqlite3_get_autocommit(require()))
        com::raise(
            err::DatabaseError,
            QStringLiteral("The transaction on %1 was ended by the database after a failure; it must be rolled back")
                .arg(path_));
}

Statement::Statement(Session& session, const QString& sql) : session_(session), sql_(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(session.require(), utf8.constData(), static_cast<int>(utf8.size()), &stmt_, &tail)
        != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(session.db()));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        com::raise(err::SyntaxError, QStringLiteral("The statement cannot run (%1): %2").arg(reason, sql));
    }
    if (!stmt_) com::raise(err::SyntaxError, QStringLiteral("Empty statement"));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    session_.fail(QStringLiteral("The statement \"%1\"").arg(sql_));
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, const com::Variant& value, ColumnType type)
{
    if (value.isNull() || value.isEmpty()) {
        sqlite3_bind_null(stmt_, index);
        return;
    }
    switch (type) {
    case ColumnType::Long: sqlite3_bind_int64(stmt_, index, value.toLong()); return;
    case ColumnType::Boolean: sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0); return;
    case ColumnType::Currency: sqlite3_bind_int64(stmt_, index, value.toCurrency().raw()); return;
    case ColumnType::Double: sqlite3_bind_double(stmt_, index, value.toDouble()); return;
    case ColumnType::Date: {
        const QByteArray text = dateToStorage(value.toDate()).toUtf8();
        sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    case ColumnType::Text:
    case ColumnType::Unknown: break;
    }
    switch (value.type()) {
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Byte: sqlite3_bind_int64(stmt_, index, value.toLong()); return;
    case com::VarType::Single:
    case com::VarType::Double:
        if (type == ColumnType::Unknown) {
            sqlite3_bind_double(stmt_, index, value.toDouble());
            return;
        }
        break;
    default: break;
    }
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

com::Variant readValue(sqlite3_stmt* stmt, int column, ColumnType type)
{
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) {
        // A Yes/No column is never Null to the program: Null reads false.
        return type == ColumnType::Boolean ? com::Variant(false) : com::Variant::null();
    }
    auto text = [&] {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
    };
    switch (type) {
    case ColumnType::Long: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v >= INT32_MIN && v <= INT32_MAX) return com::Variant(static_cast<int32_t>(v));
        return com::Variant(static_cast<double>(v));
    }
    case ColumnType::Boolean:
        if (storage == SQLITE_TEXT) {
            const QString t = text().trimmed();
            return com::Variant(!(t.isEmpty() || t == QLatin1String("0")
                                  || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0));
        }
        return com::Variant(sqlite3_column_double(stmt, column) != 0.0);
    case ColumnType::Currency:
        if (storage == SQLITE_INTEGER) return com::Variant(com::Currency::fromRaw(sqlite3_column_int64(stmt, column)));
        if (storage == SQLITE_FLOAT)
            return com::Variant(com::Currency::fromDouble(sqlite3_column_double(stmt, column)));
        {
            com::Currency c;
            if (com::Currency::tryParseInvariant(text(), c)) return com::Variant(c);
        }
        return com::Variant(text());
    case ColumnType::Date:
        if (storage == SQLITE_TEXT) {
            com::Date d;
            const QString t = text();
            if (dateFromStorage(t, d)) return com::Variant(d);
            return com::Variant(t);
        }
        return com::Variant(com::Date::fromSerial(sqlite3_column_double(stmt, column)));
    case ColumnType::Double: return com::Variant(sqlite3_column_double(stmt, column));
    case ColumnType::Text:
        if (storage == SQLITE_TEXT) return com::Variant(text());
        break;
    case ColumnType::Unknown: break;
    }
    switch (storage) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (v >= INT32_MIN && v <= INT32_MAX) return com::Variant(static_cast<int32_t>(v));
        return com::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return com::Variant(sqlite3_column_double(stmt, column));
    default: return com::Variant(text());
    }
}

}  // namespace detail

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

void Connection::Open(const QString& connectionString)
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
    // Wait for the other program that shares the file instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);
    detail::registerExtensions(db);
    auto check = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close_v2(db);
            com::raise(err::CannotOpenDatabase, QStringLiteral("Cannot open the database '%1': %2").arg(path, reason));
        }
    };
    // Reading the schema tells a database from any other file.
    check("SELECT count(*) FROM sqlite_master");
    for (const TableInfo& table : knownTables()) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", -1, &stmt,
                           nullptr);
        const QByteArray name = table.name.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
        const bool found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        if (!found) {
            sqlite3_close_v2(db);
            com::raise(err::TableNotFound, QStringLiteral("The database '%1' has no table '%2'").arg(path, table.name));
        }
    }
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
