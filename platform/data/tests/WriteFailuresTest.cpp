// Writes that cannot happen, each told by its own number: another program holding the
// database (after a short, bounded wait, the waiting told to an observer), a full disk (a
// file-size limit on the real I/O path), a read-only file or folder (found before any change),
// and a date a date column cannot hold.
#include "FilePermissions.h"
#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"
#include "runtime/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using talvex::com::Variant;
using talvex::data::testing::FilePermissionsApply;
using talvex::data::testing::TestDatabase;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another program's connection, holding the write lock while it lives (readers still get in).
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherProgram() { release(), sqlite3_close(db_); }
    // The lock is let go (a second release finds no transaction, which is no failure).
    void release() { static_cast<void>(sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr)); }

private:
    sqlite3* db_ = nullptr;
};

// Files of this process may not grow past the limit while it lives (as on a full disk). A write
// past it fails, rather than ending the process, by the step the program and the tools take at
// their start.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        talvex::runtime::refuseWritesPastFileSizeLimit();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

struct BusySettings {
    BusySettings(int timeoutMs, std::function<void(bool)> observer)
    {
        Connection::setBusyTimeout(timeoutMs);
        Connection::setBusyObserver(std::move(observer));
    }
    ~BusySettings()
    {
        Connection::setBusyTimeout(2000);
        Connection::setBusyObserver({});
    }
};

TEST(WriteFailures, AnotherProgramsLockMakesAWriteWaitABoundedTimeThenFailAsInUse)
{
    TestDatabase db;
    Connection& c = db.connection();
    std::vector<bool> told;
    const BusySettings busy(300, [&told](bool waiting) { told.push_back(waiting); });
    OtherProgram other(db.path());
    // The wait reads the same monotonic clock, from a moment after this one, and gives up only
    // once 300 ms have passed on it: no rounding and no change of the system's time can show
    // less here. The other program holds its lock for as long as the test lives, so the call
    // coming back at all shows the wait is bounded.
    const auto waitedFrom = std::chrono::steady_clock::now();
    QString text;
    EXPECT_EQ(errorOf([&] { c.BeginTrans(); }, &text), err::DatabaseInUse);
    EXPECT_GE(std::chrono::steady_clock::now() - waitedFrom, std::chrono::milliseconds(300));
    EXPECT_TRUE(text.contains(db.path())) << text.toStdString();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));  // the wait began and ended
    EXPECT_EQ(c.transactionLevel(), 0);
    // Reading goes on meanwhile; a write outside a transaction fails alike.
    Recordset rs;
    rs.Open(QStringLiteral("banks"), c, adOpenStatic, adLockOptimistic);
    rs.AddNew();
    rs.setValue(u"name", Variant(QStringLiteral("Banco")));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::DatabaseInUse);
    rs.CancelUpdate();
    // Once the other program lets go, the same work goes through.
    other.release();
    c.BeginTrans();
    c.Execute(QStringLiteral("insert into banks (number, name) values (1, 'Banco')"));
    c.CommitTrans();
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST(WriteFailures, TheStatementsOfOneSaveWaitForAnotherProgramOnce)
{
    TestDatabase db;
    Connection& c = db.connection();
    int waits = 0;
    const BusySettings busy(100, [&waits](bool waiting) { waits += waiting; });
    // The other program holds the file whole: readers wait too.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Recordset rs;
    const auto save = [&] {
        EXPECT_EQ(errorOf([&] { c.BeginTrans(); }), err::DatabaseInUse);
        EXPECT_EQ(errorOf([&] { rs.Open(QStringLiteral("banks"), c, adOpenStatic, adLockOptimistic); }),
                  err::DatabaseInUse);
        EXPECT_EQ(errorOf([&] { c.Execute(QStringLiteral("insert into banks (number, name) values (1, 'B')")); }),
                  err::DatabaseInUse);
    };
    // Each statement on its own waits.
    const int before = Connection::waitsBegun();
    save();
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(Connection::waitsBegun() - before, 3);
    // Inside one save (scopes nested as a save inside a settlement), the first waits and the
    // others fail at once.
    waits = 0;
    {
        const Connection::OneWait settlement;
        {
            const Connection::OneWait oneSave;
            save();
        }
        save();
    }
    EXPECT_EQ(waits, 1);
    // The next save waits again.
    waits = 0;
    {
        const Connection::OneWait nextSave;
        save();
    }
    EXPECT_EQ(waits, 1);
    // Once the other program lets go, the save goes through.
    EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const Connection::OneWait lastSave;
    c.BeginTrans();
    c.Execute(QStringLiteral("insert into banks (number, name) values (1, 'B')"));
    c.CommitTrans();
}

TEST(WriteFailures, AFullDiskIsToldAsSuchAndWritesNothing)
{
    TestDatabase db;
    for (int i = 0; i < 20; ++i)
        db.addRow(QStringLiteral("payments"),
                  {{u"number", Variant(QString::number(i))}, {u"note", Variant(QString(300, QChar(u'n')))}});
    Connection& c = db.connection();
    const QByteArray before = bytesOf(db.path());
    int32_t error = 0;
    {
        const FileSizeLimit full(1024);
        error = errorOf([&] {
            c.BeginTrans();
            c.Execute(QStringLiteral("update payments set note = 'changed'"));
            c.CommitTrans();
        });
    }
    EXPECT_EQ(error, err::DiskFull);
    if (c.transactionLevel() > 0) c.RollbackTrans();
    c.Close();
    EXPECT_EQ(bytesOf(db.path()), before);
}

TEST(WriteFailures, AReadOnlyFileOrFolderIsFoundBeforeAnyChange)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/dados.db");
    TestDatabase::create(path);
    const QByteArray before = bytesOf(path);
    const struct {
        const char* name;
        QFile::Permissions file, dir;
        QString named;
    } cases[] = {
        {"read-only file", QFile::ReadOwner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, path},
        {"read-only folder", QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::ExeOwner, folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(path, c.file);
        QFile::setPermissions(folder, c.dir);
        {
            const FilePermissionsApply asAClerk;
            Connection connection;
            connection.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
            QString text;
            EXPECT_EQ(errorOf([&] { connection.requireWritable(); }, &text), err::DatabaseReadOnly);
            EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
            // A change tried all the same is refused with the same number.
            EXPECT_EQ(errorOf([&] { connection.Execute(QStringLiteral("delete from banks")); }), err::DatabaseReadOnly);
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
    // Writable, and a lock of another program says nothing about permissions.
    Connection connection;
    connection.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
    connection.requireWritable();
    OtherProgram other(path);
    EXPECT_EQ(errorOf([&] { connection.requireWritable(); }), 0);
    EXPECT_EQ(bytesOf(path), before);
}

TEST(WriteFailures, DatesOutsideTheYears100To9999AreRefusedWithTheOverflowError)
{
    TestDatabase db;
    db.addRow(QStringLiteral("payments"), {{u"number", Variant(QStringLiteral("1"))}});
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    for (const com::Date d : {com::Date::fromYmd(10000, 1, 1), com::Date::fromYmd(99, 12, 31)})
        EXPECT_EQ(errorOf([&] { rs.setValue(u"due", Variant(d)); }), com::err::Overflow);
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("update payments set due = #12/31/0099#")); }),
              com::err::Overflow);
    for (const com::Date d : {com::Date::fromYmd(100, 1, 1), com::Date::fromYmd(9999, 12, 31, 23, 59, 59)}) {
        rs.setValue(u"due", Variant(d));
        rs.Update();
        rs.Requery();
        EXPECT_EQ(rs.value(u"due").toDate().serial(), d.serial());
    }
    // Stored dates keep their order as text.
    Recordset check;
    check.Open(QStringLiteral("select due from payments where due > #01/01/2000#"), db.connection(), adOpenStatic,
               adLockReadOnly);
    EXPECT_EQ(check.RecordCount(), 1);
}

}  // namespace

// The database file deleted, or replaced by another file, while the connection is open: a write
// is refused as such (the file is gone or another), not as a question of permission, and the
// file now at the path is left as it is.
TEST(WriteFailures, AFileDeletedOrReplacedWhileOpenIsToldAsSuchNotAsNoPermission)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("dados.db"));
    const QString other = root.filePath(QStringLiteral("outro.db"));
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(path)); }},
        {"replaced",
         [&] {
             TestDatabase::create(other);
             ASSERT_EQ(std::rename(other.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QFile::remove(path);
        TestDatabase::create(path);
        Connection connection;
        connection.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
        k.change();
        const QByteArray now = bytesOf(path);
        QString text;
        EXPECT_EQ(errorOf([&] { connection.requireWritable(); }, &text), err::DatabaseMoved) << text.toStdString();
        EXPECT_EQ(errorOf([&] { connection.Execute(QStringLiteral("delete from banks")); }), err::DatabaseMoved);
        EXPECT_EQ(bytesOf(path), now);
        connection.Close();
    }
}
