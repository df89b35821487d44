#include "Connection.h"

#include "Collation.h"
#include "DataErrors.h"
#include "Descriptions.h"
#include "Dialect.h"
#include "Session.h"
#include "StoredMoney.h"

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
    com::raise(err::ProviderNotFound, describe(Description::ProviderNotFound).arg(connectionString));
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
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
            present << columnText(stmt, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        // A table whose columns cannot be read (the file locked meanwhile, a view over a table
        // that is gone) is not a missing table: say what failed.
        if (rc != SQLITE_DONE) {
            const QString reason = detail::engineReason(db);
            const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            sqlite3_close_v2(db);
            com::raise(busy ? err::DatabaseInUse : err::CannotOpenDatabase,
                       describe(Description::TableUnreadable).arg(table.name, path, reason));
        }
        if (present.isEmpty()) {
            sqlite3_close_v2(db);
            com::raise(err::TableNotFound, describe(Description::NoTable).arg(path, table.name));
        }
        for (const ColumnInfo& column : table.columns) {
            if (present.contains(column.name, Qt::CaseInsensitive)) continue;
            sqlite3_close_v2(db);
            com::raise(err::FieldNotFound, describe(Description::NoColumn).arg(table.name, path, column.name));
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

// The money columns of the required tables still declared as ten-thousandths, as the file
// declares them when the statement runs.
std::vector<FormerMoney> formerMoneyColumns(detail::Session& session, const std::vector<TableInfo>& required)
{
    std::vector<FormerMoney> found;
    detail::Statement declared(session,
                               QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, "
                                              "pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name = ?1 "
                                              "COLLATE NOCASE"));
    for (const TableInfo& table : required) {
        declared.reset();
        declared.bind(1, com::Variant(table.name), ColumnType::Text);
        FormerMoney former;
        while (declared.step()) {
            former.table = columnText(declared.get(), 0);
            const QString column = columnText(declared.get(), 1);
            const ColumnInfo* info = table.column(column);
            if (info && info->type == ColumnType::Currency
                && isTenThousandthsDeclaration(columnText(declared.get(), 2)))
                former.columns << column;
        }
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
// Which columns to convert is decided only once the write lock is held, from what the file
// declares then: another program opening the file at the same moment may have converted it
// meanwhile, and converting again would divide every amount by 10,000 once more.
// Raises with the cause after rolling back; the file is then as it was.
void convertFormerMoney(detail::Session& session, const std::vector<TableInfo>& required)
{
    const QString declaration = declarationOf(ColumnInfo{QString(), ColumnType::Currency});
    session.exec("BEGIN IMMEDIATE");
    try {
        const std::vector<FormerMoney> former = formerMoneyColumns(session, required);
        for (const FormerMoney& table : former) {
            for (const QString& column : table.columns) {
                // An amount with a fraction from 100 billion up has no number that keeps it
                // exactly: it becomes the text of the amount as the clerk writes it
                // ("100000000000,0001"), kept whole for whoever reads the file and never taken
                // for a nearby amount. The program shows it empty and names it (a foreign value),
                // and keeps it until the clerk types another.
                session.exec(QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %2 % 10000 = 0 THEN %2 / 10000 "
                                            "WHEN %2 > -%3 AND %2 < %3 THEN %2 / 10000.0 "
                                            "ELSE (CASE WHEN %2 < 0 THEN '-' ELSE '' END) || abs(%2 / 10000) || ',' "
                                            "|| substr('000' || abs(%2 % 10000), -4) END WHERE typeof(%2) = 'integer'")
                                 .arg(quotedName(table.table), quotedName(column))
                                 .arg(kExactFractionLimit * com::Currency::Scale)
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
                if (read.step()) sql = columnText(read.get(), 0);
            }
            for (const QString& column : table.columns)
                if (!replaceColumnType(sql, column, declaration))
                    com::raise(err::DatabaseError,
                               describe(Description::DeclarationUnreadable).arg(column, table.table));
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
            while (info.step())
                if (table.columns.contains(columnText(info.get(), 0), Qt::CaseInsensitive)
                    && columnText(info.get(), 1) == declaration)
                    ++converted;
            if (converted != table.columns.size())
                com::raise(err::DatabaseError, describe(Description::MoneyColumnsNotConverted).arg(table.table));
        }
        session.exec("COMMIT");
    } catch (...) {
        // The connection is closed next: the setting dies with it whatever this answers.
        static_cast<void>(sqlite3_exec(session.db(), "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr));
        detail::rollBack(session.db());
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
    if (State() == adStateOpen) com::raise(err::ObjectOpen, describe(Description::ConnectionAlreadyOpen));
    const QString path = dataSourcePath(connectionString);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        com::raise(err::DatabaseNotFound, describe(Description::DatabaseFileNotFound).arg(path));

    auto session = std::make_shared<detail::Session>(path);
    sqlite3* db = nullptr;
    const auto cannotOpen = [&](int32_t number, const QString& reason) {
        sqlite3_close_v2(db);
        com::raise(number, describe(Description::CannotOpen).arg(path, reason));
    };
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wait a little for the other program that shares the file instead of failing at once.
    if (rc == SQLITE_OK) rc = sqlite3_busy_handler(db, &detail::Session::onBusy, session.get());
    if (rc == SQLITE_OK) rc = sqlite3_extended_result_codes(db, 1);
    if (rc == SQLITE_OK) rc = detail::registerExtensions(db);
    if (rc != SQLITE_OK)
        cannotOpen(err::CannotOpenDatabase, db ? detail::engineReason(db) : describe(Description::OutOfMemory));
    auto check = [&](const char* sql) {
        const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        session->endWait();
        if (result == SQLITE_OK) return;
        const bool busy = (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
        cannotOpen(busy ? err::DatabaseInUse : err::CannotOpenDatabase, detail::engineReason(db));
    };
    // Reading the schema tells a database from any other file.
    check("SELECT count(*) FROM sqlite_master");
    requireTables(db, path, required);
    // A rollback journal: the file may sit on a shared folder, where a write-ahead log fails.
    // Set only once the file is known to be ours, so a foreign database is left as it was.
    check("PRAGMA journal_mode=DELETE");
    check("PRAGMA synchronous=FULL");
    session->db_ = db;
    try {
        // A first look without the write lock: a file converted already (every open but the
        // first) opens as any other, a read-only one too.
        if (!formerMoneyColumns(*session, required).empty()) convertFormerMoney(*session, required);
    } catch (const com::RuntimeError& e) {
        session->close();
        com::raise(e.number(), describe(Description::MoneyConversionFailed).arg(path, e.description()));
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
    if (session_->isOpen() && session_->level > 0) detail::rollBack(session_->db());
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
    if (w.scopes++ == 0) w.spent = {};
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
    if (!sqlite3_get_autocommit(db)) detail::rollBack(db);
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
        detail::rollBack(session_->require());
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
            detail::rollBack(s->db());
            s->level = 0;
        }
    }
}

}  // namespace talvex::data
