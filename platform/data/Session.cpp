// The open SQLite database behind a connection, its prepared statements, and how a stored
// value is read back as a Variant of its column's type.
#include "Session.h"

#include "DataErrors.h"
#include "Descriptions.h"
#include "StoredDates.h"
#include "StoredMoney.h"

#include "com/Locale.h"
#include "com/RuntimeError.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <thread>

namespace talvex::data::detail {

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
    if (!db_) com::raise(err::ObjectClosed, describe(Description::ConnectionClosed));
    return db_;
}

int32_t errorNumberFor(int sqliteCode, int systemErrno)
{
    // SQLite refuses to write a file that is no longer the one it opened (deleted, renamed,
    // replaced): that is no question of permission.
    if (sqliteCode == SQLITE_READONLY_DBMOVED) return err::DatabaseMoved;
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return err::DatabaseInUse;
    case SQLITE_FULL: return err::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: return err::DatabaseReadOnly;  // a write that cannot open its journal
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return err::DatabaseDamaged;
    case SQLITE_IOERR:
        // A file-size limit or a full disk met halfway through a write.
        if (systemErrno == EFBIG || systemErrno == ENOSPC || systemErrno == EDQUOT) return err::DiskFull;
        if (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS) return err::DatabaseReadOnly;
        return err::DiskOrNetworkError;
    default: return err::DatabaseError;
    }
}

void Session::fail(const QString& sql) const
{
    if (!db_) com::raise(err::ObjectClosed, describe(Description::ConnectionClosed));
    com::raise(errorNumberFor(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_)),
               describe(Description::StatementFailed).arg(sql, path_, engineReason(db_)));
}

void rollBack(sqlite3* db) { static_cast<void>(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr)); }

void Session::exec(const char* sql)
{
    const int rc = sqlite3_exec(require(), sql, nullptr, nullptr, nullptr);
    endWait();
    if (rc != SQLITE_OK) fail(QString::fromUtf8(sql));
}

int Session::onBusy(void* data, int count)
{
    using namespace std::chrono;
    auto* session = static_cast<Session*>(data);
    SharedWait& shared = sharedWait();
    const steady_clock::time_point now = steady_clock::now();
    // Inside one save the waits share one timeout; what earlier statements took is gone.
    const steady_clock::duration timeout = milliseconds(busyTimeoutMs());
    const steady_clock::duration allowed = shared.scopes > 0 ? timeout - shared.spent : timeout;
    if (count == 0 || !session->waiting_) {
        if (allowed <= steady_clock::duration::zero()) return 0;  // the save has had its wait: fail at once
        session->waiting_ = true;
        session->waitStarted_ = now;
        ++shared.begun;
        if (const auto& observer = busyObserver()) observer(true);
    }
    const steady_clock::duration left = allowed - (now - session->waitStarted_);
    if (left <= steady_clock::duration::zero()) {
        // Given up: a later statement of the same save does not wait again.
        if (shared.scopes > 0) shared.spent = timeout;
        return 0;  // SQLITE_BUSY
    }
    // Short sleeps first: most locks of the other program last a few milliseconds. The last
    // sleep ends when the wait does, so the wait gives up at its bound, not up to a sleep later.
    const steady_clock::duration step = count < 4 ? milliseconds(2) : milliseconds(20);
    std::this_thread::sleep_for(std::min(step, left));
    return 1;
}

void Session::endWait()
{
    if (!waiting_) return;
    waiting_ = false;
    SharedWait& shared = sharedWait();
    if (shared.scopes > 0) shared.spent += std::chrono::steady_clock::now() - waitStarted_;
    if (const auto& observer = busyObserver()) observer(false);
}

SharedWait& sharedWait()
{
    static SharedWait wait;
    return wait;
}

int& busyTimeoutMs()
{
    static int ms = 2000;
    return ms;
}

std::function<void(bool)>& busyObserver()
{
    static std::function<void(bool)> observer;
    return observer;
}

void Session::requireLiveTransaction() const
{
    if (level > 0 && sqlite3_get_autocommit(require()))
        com::raise(err::DatabaseError, describe(Description::TransactionEnded).arg(path_));
}

Statement::Statement(Session& session, const QString& sql) : session_(session), sql_(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(session.require(), utf8.constData(), static_cast<int>(utf8.size()), &stmt_, &tail)
        != SQLITE_OK) {
        const QString reason = engineReason(session.db());
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        com::raise(err::SyntaxError, describe(Description::StatementCannotRun).arg(reason, sql));
    }
    if (!stmt_) com::raise(err::SyntaxError, describe(Description::EmptyStatement));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    session_.endWait();
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    session_.fail(sql_);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, const com::Variant& value, ColumnType type)
{
    // A value SQLite refused to bind (too long, say) would otherwise be written as Null.
    if (bindValue(index, value, type) != SQLITE_OK) session_.fail(sql_);
}

int Statement::bindValue(int index, const com::Variant& value, ColumnType type)
{
    if (value.isNull() || value.isEmpty()) return sqlite3_bind_null(stmt_, index);
    auto bindText = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    };
    switch (type) {
    case ColumnType::Long: return sqlite3_bind_int64(stmt_, index, value.toLong());
    case ColumnType::Boolean: return sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
    case ColumnType::Currency: return bindMoney(stmt_, index, value.toCurrency());
    case ColumnType::Double: return sqlite3_bind_double(stmt_, index, value.toDouble());
    case ColumnType::Date: return bindText(dateToStorage(value.toDate()));
    case ColumnType::Text:
    case ColumnType::Unknown: break;
    }
    switch (value.type()) {
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Byte: return sqlite3_bind_int64(stmt_, index, value.toLong());
    case com::VarType::Single:
    case com::VarType::Double:
        if (type == ColumnType::Unknown) return sqlite3_bind_double(stmt_, index, value.toDouble());
        break;
    default: break;
    }
    return bindText(value.toString());
}

int bindMoney(sqlite3_stmt* stmt, int index, com::Currency amount)
{
    const int64_t raw = amount.raw();
    if (raw % com::Currency::Scale == 0) return sqlite3_bind_int64(stmt, index, raw / com::Currency::Scale);
    // Below 10^11 an amount with its four places has at most 15 significant digits: the REAL
    // nearest it prints as the amount itself in any SQLite tool (which shows 15 digits), and it
    // lies within 2^-17 of the amount, far less than half a ten-thousandth, so moneyFromReal
    // rounds it back to the very amount.
    if (!storedExactly(amount)) {
        const QChar mark = com::Locale::user().decimal;
        com::raise(com::err::Overflow, describe(Description::AmountNotExact)
                                           .arg(amount.toInvariantString().replace(u'.', mark))
                                           .arg(kExactFractionLimit));
    }
    // raw is below 2^53, so the division gives the REAL nearest the amount.
    return sqlite3_bind_double(stmt, index, static_cast<double>(raw) / com::Currency::Scale);
}

bool moneyFromInteger(sqlite3_int64 units, com::Currency& out)
{
    if (units > INT64_MAX / com::Currency::Scale || units < INT64_MIN / com::Currency::Scale) return false;
    out = com::Currency::fromRaw(units * com::Currency::Scale);
    return true;
}

bool moneyFromReal(double value, com::Currency& out)
{
    if (!std::isfinite(value)) return false;
    // The product in extended precision is exact to far below a ten-thousandth; rounding it to
    // the nearest (ties to even) gives the four places another program meant.
    const long double scaled = std::nearbyint(static_cast<long double>(value) * com::Currency::Scale);
    if (scaled < static_cast<long double>(INT64_MIN) || scaled > static_cast<long double>(INT64_MAX)) return false;
    out = com::Currency::fromRaw(static_cast<int64_t>(scaled));
    return true;
}

bool storableSerial(double serial)
{
    static const double first = com::Date::fromYmd(100, 1, 1).serial();
    static const double last = com::Date::fromYmd(10000, 1, 1).serial();
    return std::isfinite(serial) && serial >= first && serial < last;
}

com::Variant readValue(sqlite3_stmt* stmt, int column, ColumnType type, bool* foreign)
{
    if (foreign) *foreign = false;
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) {
        // A Yes/No column is never Null for the program: Null reads false.
        return type == ColumnType::Boolean ? com::Variant(false) : com::Variant::null();
    }
    auto text = [&] {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
    };
    auto unreadable = [&] {
        if (foreign) *foreign = true;
        return com::Variant::null();
    };
    switch (type) {
    case ColumnType::Long: {
        sqlite3_int64 v = 0;
        if (storage == SQLITE_INTEGER) {
            v = sqlite3_column_int64(stmt, column);
        } else if (storage == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(stmt, column);
            if (!(d >= INT32_MIN && d <= INT32_MAX) || d != std::trunc(d)) return unreadable();
            v = static_cast<sqlite3_int64>(d);
        } else {
            bool ok = false;
            v = text().trimmed().toLongLong(&ok);
            if (!ok) return unreadable();
        }
        if (v < INT32_MIN || v > INT32_MAX) return unreadable();
        return com::Variant(static_cast<int32_t>(v));
    }
    case ColumnType::Boolean:
        if (storage == SQLITE_TEXT) {
            const QString t = text().trimmed();
            return com::Variant(!(t.isEmpty() || t == QLatin1String("0")
                                  || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0));
        }
        return com::Variant(sqlite3_column_double(stmt, column) != 0.0);
    case ColumnType::Currency: {
        com::Currency c;
        const bool read = storage == SQLITE_INTEGER ? moneyFromInteger(sqlite3_column_int64(stmt, column), c)
                          : storage == SQLITE_FLOAT ? moneyFromReal(sqlite3_column_double(stmt, column), c)
                                                    : com::Currency::tryParseInvariant(text().trimmed(), c);
        return read ? com::Variant(c) : unreadable();
    }
    case ColumnType::Date:
        if (storage == SQLITE_TEXT) {
            com::Date d;
            if (dateFromStorage(text(), d) && storableSerial(d.serial())) return com::Variant(d);
            return unreadable();
        }
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            const double serial = sqlite3_column_double(stmt, column);
            if (storableSerial(serial)) return com::Variant(com::Date::fromSerial(serial));
        }
        return unreadable();
    case ColumnType::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(stmt, column);
            if (std::isfinite(d)) return com::Variant(d);
        }
        return unreadable();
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

std::function<void(const ForeignValue&)>& foreignValueObserver()
{
    static std::function<void(const ForeignValue&)> observer;
    return observer;
}

void noteForeignValue(Session& session, const ForeignValue& value)
{
    const QString id = value.table + u'\x1f' + value.column + u'\x1f'
                       + (value.key.isNull() ? QString() : value.key.toString()) + u'\x1f' + value.stored;
    if (session.foreignTold.contains(id)) return;
    session.foreignTold.insert(id);
    if (const auto& observer = foreignValueObserver()) observer(value);
}

}  // namespace talvex::data::detail
