#include "DataFixture.h"

#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"
#include "data/Schema.h"

#include "com/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ValueAssert.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using talvex::com::Variant;
using talvex::data::fixture::ChequeRow;
using talvex::data::fixture::DataFixture;

namespace {

ChequeRow row(int32_t customer, int32_t bank, const QString& numero)
{
    ChequeRow r;
    r.cliente = customer;
    r.banco = bank;
    r.numero = numero;
    r.data = com::Date::today();
    r.bompara = Variant::null();
    r.valor = com::Currency::fromUnits(5);
    return r;
}

int countRows(Connection& c, const QString& source)
{
    Recordset rs;
    rs.Open(source, c, adOpenStatic, adLockReadOnly);
    return rs.RecordCount();
}

TEST(Connection, OpensTheProgramsConnectionStringWithAwkwardFolders)
{
    QTemporaryDir root;
    for (const QString& name : {QStringLiteral("dados da loja"), QStringLiteral("pasta  "), QStringLiteral("a;b=c")}) {
        const QString folder = root.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        createDatabase(folder + QStringLiteral("/automacao.mdb"));
        Connection c;
        // The program writes the folder with "\" before the file name.
        c.Open(connectionStringFor(folder));
        EXPECT_EQ(c.State(), adStateOpen);
        EXPECT_EQ(c.databasePath(), folder + QStringLiteral("/automacao.mdb"));
        c.Close();
        EXPECT_EQ(c.State(), adStateClosed);
    }
}

TEST(Connection, OpenFailuresNameWhatFailedAndCreateNothing)
{
    QTemporaryDir root;
    const QString missing = root.filePath(QStringLiteral("nowhere"));
    QString text;
    Connection c;
    EXPECT_EQ(errorOf([&] { c.Open(connectionStringFor(missing)); }, &text), err::DatabaseNotFound);
    EXPECT_TRUE(text.contains(missing + QStringLiteral("/automacao.mdb"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral("/automacao.mdb")));

    QFile junk(root.filePath(QStringLiteral("automacao.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(errorOf([&] { c.Open(connectionStringFor(root.path())); }, &text), err::CannotOpenDatabase);
    EXPECT_TRUE(text.contains(root.path())) << text.toStdString();

    // A database without the program's tables.
    QFile::remove(junk.fileName());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.close();
    EXPECT_EQ(errorOf([&] { c.Open(connectionStringFor(root.path())); }, &text), err::TableNotFound);
    EXPECT_TRUE(text.contains(QStringLiteral("cheques"))) << text.toStdString();

    // Another program's database in write-ahead-log mode is refused and left in that mode.
    QFile::remove(junk.fileName());
    createDatabase(junk.fileName());
    {
        Connection w;
        w.Open(connectionStringFor(root.path()));
        w.Execute(QStringLiteral("drop table bancos"));
        Recordset mode;
        mode.Open(QStringLiteral("PRAGMA journal_mode=WAL"), w, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
    }
    EXPECT_EQ(errorOf([&] { c.Open(connectionStringFor(root.path())); }), err::TableNotFound);
    ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
    EXPECT_EQ(junk.read(20).at(18), 2);  // header: write-ahead log
    junk.close();

    EXPECT_EQ(errorOf([&] { c.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=") + root.path()); }),
              err::ProviderNotFound);
    EXPECT_EQ(c.State(), adStateClosed);
}

TEST(Connection, UsesRollbackJournalAndFullSync)
{
    DataFixture db;
    Recordset rs;
    rs.Open(QStringLiteral("PRAGMA journal_mode"), db.connection(), adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("delete"));
    rs.Close();
    rs.Open(QStringLiteral("PRAGMA synchronous"), db.connection(), adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.value(0).toLong(), 2);
}

TEST(Connection, RollbackRestoresTheStateBeforeBeginTrans)
{
    DataFixture db;
    const int32_t bank = db.addBank(1, QStringLiteral("Banco"));
    const int32_t customer = db.addCustomer(QStringLiteral("Cliente"));
    Connection& c = db.connection();
    EXPECT_EQ(c.BeginTrans(), 1);
    db.addCheque(row(customer, bank, QStringLiteral("1")));
    EXPECT_EQ(c.BeginTrans(), 2);
    c.Execute(QStringLiteral("update bancos set nome='Outro'"));
    c.RollbackTrans();  // the inner level only
    EXPECT_EQ(countRows(c, QStringLiteral("select * from bancos where nome='Banco'")), 1);
    EXPECT_EQ(countRows(c, QStringLiteral("cheques")), 1);
    c.RollbackTrans();
    EXPECT_EQ(countRows(c, QStringLiteral("cheques")), 0);
    EXPECT_EQ(errorOf([&] { c.CommitTrans(); }), err::NoTransaction);
    EXPECT_EQ(errorOf([&] { c.RollbackTrans(); }), err::NoTransaction);

    // The general failure guard rolls back whatever a failed handler left open.
    c.BeginTrans();
    c.Execute(QStringLiteral("delete from bancos"));
    Connection::rollbackOpenTransactions();
    EXPECT_EQ(c.transactionLevel(), 0);
    EXPECT_EQ(countRows(c, QStringLiteral("bancos")), 1);

    // Closing with a transaction open writes nothing of it.
    c.BeginTrans();
    c.Execute(QStringLiteral("delete from bancos"));
    c.Close();
    Connection again;
    again.Open(db.connectionString());
    EXPECT_EQ(countRows(again, QStringLiteral("bancos")), 1);
}

// The Nth write of a save fails: after the rollback the tables hold exactly what they held.
TEST(Connection, AFailedWriteInsideATransactionLeavesNothingHalfWritten)
{
    for (int failAt = 1; failAt <= 4; ++failAt) {
        DataFixture db;
        const int32_t bank = db.addBank(1, QStringLiteral("Banco"));
        const int32_t customer = db.addCustomer(QStringLiteral("Cliente"));
        db.addCheque(row(customer, bank, QStringLiteral("0")));
        Connection& c = db.connection();
        Recordset rs;
        rs.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic);
        c.BeginTrans();
        const int number = errorOf([&] {
            rs.MoveFirst();
            rs.setValue(u"valor", Variant(com::Currency::fromUnits(99)));
            rs.Update();
            for (int i = 1; i <= 4; ++i) {
                rs.AddNew();
                rs.setValue(u"cliente", Variant(customer));
                rs.setValue(u"numero", Variant(QString::number(i)));
                // A Boolean column refuses Null: this write fails in the database itself.
                rs.setValue(u"descontar", i == failAt ? Variant::null() : Variant(true));
                rs.Update();
            }
        });
        EXPECT_EQ(number, err::DatabaseError) << failAt;
        c.RollbackTrans();
        Recordset check;
        check.Open(QStringLiteral("cheques"), c, adOpenStatic, adLockReadOnly);
        ASSERT_EQ(check.RecordCount(), 1) << failAt;
        EXPECT_EQ(check.value(u"valor").toCurrency(), com::Currency::fromUnits(5)) << failAt;
    }
}

// When the database ends a transaction on its own after a failure, the writes that follow
// must not commit one by one: they fail until the caller rolls back.
TEST(Connection, WritesAfterTheDatabaseEndedTheTransactionFail)
{
    DataFixture db;
    const int32_t bank = db.addBank(1, QStringLiteral("Banco"));
    const int32_t customer = db.addCustomer(QStringLiteral("Cliente"));
    Connection& c = db.connection();
    Recordset rs;
    rs.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic);
    c.BeginTrans();
    c.Execute(QStringLiteral("rollback"));  // as SQLite does after a full disk or an I/O error
    rs.AddNew();
    rs.setValue(u"cliente", Variant(customer));
    rs.setValue(u"banco", Variant(bank));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::DatabaseError);
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { c.Execute(QStringLiteral("delete from bancos")); }), err::DatabaseError);
    c.RollbackTrans();
    EXPECT_EQ(countRows(c, QStringLiteral("cheques")), 0);
    EXPECT_EQ(countRows(c, QStringLiteral("bancos")), 1);
    // Once rolled back, writes go through again.
    db.addCheque(row(customer, bank, QStringLiteral("1")));
    EXPECT_EQ(countRows(c, QStringLiteral("cheques")), 1);
    // Nested levels unwind too.
    c.BeginTrans();
    c.BeginTrans();
    c.Execute(QStringLiteral("rollback"));
    EXPECT_EQ(errorOf([&] { c.RollbackTrans(); }), 0);
    EXPECT_EQ(errorOf([&] { c.RollbackTrans(); }), 0);
    EXPECT_EQ(c.transactionLevel(), 0);
}

TEST(Connection, CreateRefusesAnExistingFileAndLeavesItAlone)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("automacao.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    EXPECT_EQ(errorOf([&] { createDatabase(path); }), err::FileExists);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST(Connection, CreatedTablesHaveEveryColumn)
{
    DataFixture db;
    for (const TableInfo& t : knownTables()) {
        Recordset rs;
        rs.Open(t.name, db.connection(), adOpenStatic, adLockReadOnly);
        ASSERT_EQ(rs.fieldCount(), int(t.columns.size())) << t.name.toStdString();
        for (int i = 0; i < rs.fieldCount(); ++i) EXPECT_EQ(rs.fieldName(i), t.columns[i].name);
    }
    Recordset rs;
    rs.Open(QStringLiteral("cliente_fornecedor"), db.connection());
    EXPECT_GE(rs.fieldIndex(u"renuneração_mensal"), 0);
}

}  // namespace
