#include "Connection.h"

#include "Collation.h"
#include "DataErrors.h"
#include "Descriptions.h"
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

// ---- the money columns of former files: ten-thousandths become the amounts themselves

// Skips blanks and comments of an SQL text from i.
qsizetype skipBlanks(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql[i].isSpace()) ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            i = sql.indexOf(u'\n', i);
            if (i < 0) return n;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0) return n;
            i += 2;
        } else {
            return i;
        }
    }
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127; }

// The end of the token at i: a quoted name or text, a word, or one symbol.
qsizetype tokenEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == u'"' || c == u'\'' || c == u'`' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        for (qsizetype j = i + 1;;) {
            j = sql.indexOf(close, j);
            if (j < 0) return n;
            if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
    }
    if (isWordChar(c)) {
        qsizetype j = i;
        while (j < n && isWordChar(sql[j])) ++j;
        return j;
    }
    return i + 1;
}

QString unquoted(const QString& token)
{
    if (token.size() >= 2 && (token[0] == u'[' || token[0] == u'"' || token[0] == u'`' || token[0] == u'\'')) {
        QString inner = token.mid(1, token.size() - 2);
        if (token[0] != u'[') inner.replace(QString(2, token[0]), QString(token[0]));
        return inner;
    }
    return token;
}

// Puts `type` in place of the declared type of `column` in a CREATE TABLE text; false when the
// text declares no such column.
bool replaceColumnType(QString& sql, const QString& column, const QString& type)
{
    static const QStringList constraints{
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),   QStringLiteral("NOT"),     QStringLiteral("NULL"),
        QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),     QStringLiteral("DEFAULT"), QStringLiteral("COLLATE"),
        QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"), QStringLiteral("AS")};
    const qsizetype n = sql.size();
    qsizetype i = skipBlanks(sql, 0);
    while (i < n && sql[i] != u'(') i = skipBlanks(sql, tokenEnd(sql, i));
    ++i;  // past the "(" that opens the column list
    while (i < n) {
        const qsizetype nameAt = skipBlanks(sql, i);
        if (nameAt >= n) return false;
        const qsizetype nameEnd = tokenEnd(sql, nameAt);
        const bool match = unquoted(sql.mid(nameAt, nameEnd - nameAt)).compare(column, Qt::CaseInsensitive) == 0;
        qsizetype typeEnd = nameEnd;
        bool inType = match;
        int depth = 0;
        qsizetype j = skipBlanks(sql, nameEnd);
        while (j < n) {
            const QChar c = sql[j];
            if (depth == 0 && (c == u',' || c == u')')) break;
            const qsizetype end = tokenEnd(sql, j);
            if (c == u'(') ++depth;
            else if (c == u')') --depth;
            else if (depth == 0 && inType && isWordChar(c) && constraints.contains(sql.mid(j, end - j).toUpper()))
                inType = false;
            if (inType) typeEnd = end;
            j = skipBlanks(sql, end);
        }
        if (match) {
            const qsizetype typeAt = skipBlanks(sql, nameEnd);
            if (typeAt >= typeEnd) sql.insert(nameEnd, u' ' + type);
            else sql.replace(typeAt, typeEnd - typeAt, type);
            return true;
        }
        if (j >= n || sql[j] == u')') return false;
        i = j + 1;
    }
    return false;
}

struct FormerMoney {
    QString table;  // as the file names it
    QStringList columns;
};

// The money columns of the required tables still declared as ten-thousandths.
std::vector<FormerMoney> formerMoneyColumns(sqlite3* db, const std::vector<TableInfo>& required)
{
    std::vector<FormerMoney> found;
    for (const TableInfo& table : required) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray name = table.name.toUtf8();
        sqlite3_prepare_v2(db,
                           "SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                           "WHERE m.type = 'table' AND m.name = ?1 COLLATE NOCASE",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
        FormerMoney former;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            former.table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            const QString declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
            const ColumnInfo* info = table.column(column);
            if (info && info->type == ColumnType::Currency && isTenThousandthsDeclaration(declared))
                former.columns << column;
        }
        sqlite3_finalize(stmt);
        if (!former.columns.isEmpty()) found.push_back(former);
    }
    return found;
}

QString quotedName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Converts the former money columns in one transaction: each INTEGER count of ten-thousandths
// becomes the amount (whole amounts stay INTEGER, others the REAL nearest them), the REALs and
// texts that always meant the amount stay, and the columns are declared as money is now.
// Raises with the cause after rolling back; the file is then as it was.
void convertFormerMoney(detail::Session& session, const std::vector<FormerMoney>& former)
{
    const QString declaration = declarationOf(ColumnInfo{QString(), ColumnType::Currency});
    session.exec("BEGIN IMMEDIATE");
    try {
        for (const FormerMoney& table : former) {
            for (const QString& column : table.columns) {
                const QString c = quotedName(column), t = quotedName(table.table);
                // A fractional amount of 100 billion or more has no REAL that keeps it (and
                // shows it) exactly: refuse rather than change an amount.
                detail::Statement check(
                    session, QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) = 'integer' AND %2 % 10000 <> 0 "
                                            "AND (%2 >= 1000000000000000 OR %2 <= -1000000000000000)")
                                 .arg(t, c));
                if (check.step() && sqlite3_column_int64(check.get(), 0) > 0)
                    com::raise(com::err::Overflow,
                               QStringLiteral("The column '%1' of table '%2' holds an amount with more digits than a "
                                              "stored number keeps exactly")
                                   .arg(column, table.table));
                session.exec(QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %2 % 10000 = 0 THEN %2 / 10000 "
                                            "ELSE %2 / 10000.0 END WHERE typeof(%2) = 'integer'")
                                 .arg(t, c)
                                 .toUtf8()
                                 .constData());
            }
            // The declared type is only the table's text in the schema: the stored rows do not
            // depend on it (both declarations give the column NUMERIC affinity).
            QString sql;
            {
                detail::Statement read(session, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                                               "AND name = ?1"));
                read.bind(1, com::Variant(table.table), ColumnType::Text);
                if (read.step())
                    sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0)));
            }
            for (const QString& column : table.columns)
                if (!replaceColumnType(sql, column, declaration))
                    com::raise(err::DatabaseError,
                               QStringLiteral("The declaration of the column '%1' of table '%2' could not be read")
                                   .arg(column, table.table));
            int version = 0;
            {
                detail::Statement read(session, QStringLiteral("PRAGMA schema_version"));
                if (read.step()) version = sqlite3_column_int(read.get(), 0);
            }
            session.exec("PRAGMA writable_schema = ON");
            {
                detail::Statement write(session, QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE type = "
                                                                "'table' AND name = ?2"));
                write.bind(1, com::Variant(sql), ColumnType::Text);
                write.bind(2, com::Variant(table.table), ColumnType::Text);
                write.step();
            }
            session.exec(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1).toUtf8().constData());
            session.exec("PRAGMA writable_schema = OFF");
        }
        // The schema read anew must declare every converted column as money is now.
        for (const FormerMoney& table : former) {
            detail::Statement info(session, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
            info.bind(1, com::Variant(table.table), ColumnType::Text);
            int converted = 0;
            while (info.step()) {
                const QString name =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
                const QString type =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
                if (table.columns.contains(name, Qt::CaseInsensitive) && type == declaration) ++converted;
            }
            if (converted != table.columns.size())
                com::raise(err::DatabaseError,
                           QStringLiteral("The money columns of table '%1' could not be converted").arg(table.table));
        }
        session.exec("COMMIT");
    } catch (...) {
        sqlite3_exec(session.db(), "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(session.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        session.endWait();
        throw;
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
    const std::vector<FormerMoney> former = formerMoneyColumns(db, required);
    if (!former.empty()) {
        try {
            convertFormerMoney(*session, former);
        } catch (const com::RuntimeError& e) {
            session->close();
            com::raise(e.number(), QStringLiteral("Cannot open the database '%1': its money columns must be converted "
                                                  "to amounts and were left as they were: %2")
                                       .arg(path, e.description()));
        }
    }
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
void Connection::setForeignValueObserver(std::function<void(const ForeignValue&)> observer)
{
    detail::foreignValueObserver() = std::move(observer);
}
int Connection::waitsBegun() { return detail::sharedWait().begun; }

Connection::OneWait::OneWait()
{
    auto& w = detail::sharedWait();
    if (w.scopes++ == 0) w.spentMs = 0;
}

Connection::OneWait::~OneWait() { --detail::sharedWait().scopes; }

void Connection::requireWritable()
{
    if (!session_) com::raise(err::ObjectClosed, describe(Description::ConnectionClosed));
    sqlite3* db = session_->require();
    const QString& path = session_->path();
    if (sqlite3_db_readonly(db, "main") == 1)
        com::raise(err::DatabaseReadOnly, describe(Description::DatabaseNotWritable).arg(path));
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
        com::raise(err::DatabaseMoved, describe(Description::DatabaseMovedWhileOpen).arg(path));
    if (rc != SQLITE_OK && detail::errorNumberFor(errorCode, systemErrno) == err::DatabaseReadOnly)
        com::raise(err::DatabaseReadOnly, describe(Description::FolderNotWritable).arg(QFileInfo(path).absolutePath()));
}

int Connection::State() const { return session_ && session_->isOpen() ? adStateOpen : adStateClosed; }

QString Connection::databasePath() const { return session_ ? session_->path() : QString(); }

int Connection::transactionLevel() const { return session_ ? session_->level : 0; }

int Connection::BeginTrans()
{
    if (!session_) com::raise(err::ObjectClosed, describe(Description::ConnectionClosed));
    if (session_->level == 0) session_->exec("BEGIN IMMEDIATE");
    else session_->exec(QStringLiteral("SAVEPOINT level%1").arg(session_->level + 1).toUtf8().constData());
    return ++session_->level;
}

void Connection::CommitTrans()
{
    if (!session_ || session_->level == 0)
        com::raise(err::NoTransaction, describe(Description::CommitWithoutTransaction));
    if (session_->level == 1) session_->exec("COMMIT");
    else session_->exec(QStringLiteral("RELEASE level%1").arg(session_->level).toUtf8().constData());
    --session_->level;
}

void Connection::RollbackTrans()
{
    if (!session_ || session_->level == 0)
        com::raise(err::NoTransaction, describe(Description::RollbackWithoutTransaction));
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
    if (!session_) com::raise(err::ObjectClosed, describe(Description::ConnectionClosed));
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
