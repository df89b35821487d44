// The Nth write of a save fails on the real I/O path (a full disk, an I/O error, once or for
// good): the save reports the failure by its number, and the database, opened again, holds
// exactly what it held before the save or exactly what the save wrote, never a mixture.
#include "FaultyVfs.h"
#include "TestDatabase.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using talvex::com::Currency;
using talvex::com::Variant;
using talvex::data::testing::FaultyVfs;
using talvex::data::testing::ScopedFault;
using talvex::data::testing::TestDatabase;

namespace {

// Every row of every table, read with a plain connection (recovering a journal left behind).
QStringList contents(const QString& path)
{
    QStringList out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const char* table : {"banks", "people", "payments"}) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, (QByteArray("select * from ") + table + " order by id").constData(), -1, &st,
                                     nullptr),
                  SQLITE_OK)
            << table;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row{QString::fromUtf8(table)};
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out << row.join(u'|');
        }
        sqlite3_finalize(st);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    return out;
}

// A save as the forms do it: one transaction changing a row, adding two and deleting one.
void save(Connection& c)
{
    c.BeginTrans();
    Recordset rs;
    rs.Open(QStringLiteral("payments"), c, adOpenDynamic, adLockOptimistic);
    rs.MoveFirst();
    rs.setValue(u"amount", Variant(Currency::fromUnits(77)));
    rs.Update();
    for (int i = 0; i < 2; ++i) {
        rs.AddNew();
        rs.setValue(u"number", Variant(QStringLiteral("novo %1").arg(i)));
        rs.setValue(u"note", Variant(QString(3000, QChar(u'x'))));  // room for a page or two more
        rs.Update();
    }
    rs.MoveLast();
    rs.MovePrevious();
    rs.MovePrevious();
    rs.Delete();
    c.CommitTrans();
}

// The database every round starts from, made once: forty payments with some text each.
const TestDatabase& filled()
{
    static TestDatabase db;
    static const bool done = [] {
        db.connection().BeginTrans();
        for (int i = 0; i < 40; ++i)
            db.execute(QStringLiteral("insert into payments (number, amount, note) values ('%1', %2, '%3')")
                           .arg(i)
                           .arg(i * 10000)
                           .arg(QString(200, QChar(u'a' + i % 26))));
        db.connection().CommitTrans();
        db.connection().Close();
        return true;
    }();
    (void)done;
    return db;
}

// A copy of the filled database in a folder of its own.
struct Copy {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("dados.db"));
    Copy() { QFile::copy(filled().path(), path); }
    QString connectionString() const { return data::testing::connectionStringFor(path); }
};

TEST(FaultInjection, TheNthWriteOfASaveFailingLeavesTheStateBeforeOrAfter)
{
    FaultyVfs::install();
    // What a save that goes through leaves.
    QStringList before, after;
    {
        const Copy db;
        before = contents(db.path);
        Connection c;
        c.Open(db.connectionString(), TestDatabase::tables());
        save(c);
        c.Close();
        after = contents(db.path);
    }
    ASSERT_NE(before, after);

    const struct {
        FaultyVfs::Fault fault;
        bool persistent;
        int32_t error;
    } kinds[] = {
        {FaultyVfs::Fault::DiskFull, true, err::DiskFull},
        {FaultyVfs::Fault::DiskFull, false, err::DiskFull},
        {FaultyVfs::Fault::IoError, true, err::DiskOrNetworkError},
        {FaultyVfs::Fault::IoError, false, err::DiskOrNetworkError},
    };
    for (const auto& kind : kinds) {
        int failures = 0;
        for (int n = 1; n < 200; ++n) {
            SCOPED_TRACE(::testing::Message() << "write " << n << (kind.persistent ? " for good" : " once")
                                              << (kind.fault == FaultyVfs::Fault::DiskFull ? ", disk full" : ", I/O"));
            const Copy db;
            Connection c;
            c.Open(db.connectionString(), TestDatabase::tables());
            int32_t error = 0;
            bool fired = false;
            {
                const ScopedFault fault(n, kind.fault, kind.persistent);
                error = errorOf([&] { save(c); });
                fired = FaultyVfs::fired();
                if (c.transactionLevel() > 0) errorOf([&] { c.RollbackTrans(); });
            }
            c.Close();
            const QStringList now = contents(db.path);
            if (!fired) {
                // The save needed fewer writes than n: it went through whole.
                EXPECT_EQ(error, 0);
                EXPECT_EQ(now, after);
                break;
            }
            ++failures;
            // A failure after the commit reached the disk may still report; the data is whole.
            EXPECT_TRUE(now == before || now == after);
            if (now == before) {
                EXPECT_EQ(error, kind.error);
            }
            // The file opens and takes a save again.
            Connection again;
            again.Open(db.connectionString(), TestDatabase::tables());
            save(again);
        }
        EXPECT_GT(failures, 3);
    }
}

}  // namespace
