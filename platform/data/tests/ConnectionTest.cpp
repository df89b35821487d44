// Connection over the data layer's own small database: opening by connection string, the
// tables and columns a caller requires, journal and sync settings, transactions and rollback.
#include "TestDatabase.h"

#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/Locale.h"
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
using talvex::data::testing::TestDatabase;

namespace {

// The connection string as the program writes it: the folder, "\", then the file's name.
QString folderConnectionString(const QString& folder)
{
    // Joins the folder and the file name with a backslash, as the program writes it. The
    // awkward-folders test checks that databasePath() comes back joined with a forward slash.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=") + folder
           + QStringLiteral("\\dados.db");
}

// Sets only person, bank, number, issued and amount. The amount of 5 units is what the
// write-failure test expects to survive a rollback.
int32_t addPayment(TestDatabase& db, int32_t person, int32_t bank, const QString& number)
{
    return db.addRow(QStringLiteral("payments"), {{u"person", Variant(person)},
                                                  {u"bank", Variant(bank)},
                                                  {u"number", Variant(number)},
                                                  {u"issued", Variant(com::Date::today())},
                                                  {u"amount", Variant(com::Currency::fromUnits(5))}});
}

int32_t addBank(TestDatabase& db, const QString& name)
{
    // Every bank gets number 1, so only the name tells banks apart.
    return db.addRow(QStringLiteral("banks"), {{u"number", Variant(int32_t(1))}, {u"name", Variant(name)}});
}

int32_t addPerson(TestDatabase& db, const QString& name)
{
    return db.addRow(QStringLiteral("people"), {{u"customer", Variant(true)}, {u"name", Variant(name)}});
}

// Uses a static, read-only recordset so that RecordCount gives the full count of the source, which
// may be a table name or a select.
int countRows(Connection& c, const QString& source)
{
    Recordset rs;
    rs.Open(source, c, adOpenStatic, adLockReadOnly);
    return rs.RecordCount();
}

TEST(Connection, OpensAConnectionStringWithAwkwardFolders)
{
    QTemporaryDir root;
    // The names hold spaces, trailing spaces, and the ';' and '=' a connection string is split on;
    // each must come through in Data Source intact.
    for (const QString& name : {QStringLiteral("dados da loja"), QStringLiteral("pasta  "), QStringLiteral("a;b=c")}) {
        const QString folder = root.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        TestDatabase::create(folder + QStringLiteral("/dados.db"));
        Connection c;
        c.Open(folderConnectionString(folder), TestDatabase::tables());
        EXPECT_EQ(c.State(), adStateOpen);
        // The backslash from folderConnectionString comes back as a forward slash in the stored
        // path.
        EXPECT_EQ(c.databasePath(), folder + QStringLiteral("/dados.db"));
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
    // A missing folder fails with DatabaseNotFound. The message must name the full file path, and
    // no file may be left behind.
    EXPECT_EQ(errorOf([&] { c.Open(folderConnectionString(missing)); }, &text), err::DatabaseNotFound);
    EXPECT_TRUE(text.contains(missing + QStringLiteral("/dados.db"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(missing + QStringLiteral("/dados.db")));

    QFile junk(root.filePath(QStringLiteral("dados.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that exists but is not a database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(errorOf([&] { c.Open(folderConnectionString(root.path()), TestDatabase::tables()); }, &text),
              err::CannotOpenDatabase);
    EXPECT_TRUE(text.contains(root.path())) << text.toStdString();

    // A database without the program's tables.
    QFile::remove(junk.fileName());
    // An empty file opens as an empty database, so the failure moves on to the table check. It
    // names banks, the first table in tables().
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.close();
    EXPECT_EQ(errorOf([&] { c.Open(folderConnectionString(root.path()), TestDatabase::tables()); }, &text),
              err::TableNotFound);
    EXPECT_TRUE(text.contains(QStringLiteral("banks"))) << text.toStdString();

    // Another program's database in write-ahead-log mode is refused and left in that mode.
    QFile::remove(junk.fileName());
    TestDatabase::create(junk.fileName());
    {
        // Opened with no required tables, so the database can be changed freely. The block closes
        // this connection before c tries to open.
        Connection w;
        w.Open(folderConnectionString(root.path()));
        w.Execute(QStringLiteral("drop table banks"));
        Recordset mode;
        mode.Open(QStringLiteral("PRAGMA journal_mode=WAL"), w, adOpenStatic, adLockReadOnly);
        EXPECT_EQ(mode.value(0).toString(), QStringLiteral("wal"));
    }
    // Refused because banks is missing, before anything changes the file's journal mode.
    EXPECT_EQ(errorOf([&] { c.Open(folderConnectionString(root.path()), TestDatabase::tables()); }),
              err::TableNotFound);
    ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
    // Byte 18 of the SQLite header is the write version, and 2 means WAL. So the refused open must
    // not have switched the file back.
    EXPECT_EQ(junk.read(20).at(18), 2);  // header: write-ahead log
    junk.close();

    // A provider other than the Jet one is refused with ProviderNotFound, and after all these
    // failed opens c is still closed.
    EXPECT_EQ(errorOf([&] { c.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=") + root.path()); }),
              err::ProviderNotFound);
    EXPECT_EQ(c.State(), adStateClosed);
}

// Why a file could not be opened reaches the clerk in the user's language, as the runtime's
// own error texts do: the program pins Brazilian Portuguese; a host that pins English reads
// SQLite's own words.
TEST(Connection, WhyAFileCouldNotBeOpenedIsToldInTheUsersLanguage)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("dados.db"));
    // Each case pairs an error number with a fragment of its text in each language. The name field
    // also picks how the file is prepared below.
    const struct {
        const char* name;
        int32_t number;
        const char* portuguese;
        const char* english;
    } cases[] = {
        {"no file", err::DatabaseNotFound, "não foi encontrado", "Could not find the database file"},
        {"not a database", err::CannotOpenDatabase, "o arquivo não é um banco de dados", "file is not a database"},
        {"a table missing", err::TableNotFound, "não tem a tabela \"payments\"", "has no table 'payments'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file, which is itself the state the first case needs.
        QFile::remove(path);
        if (QLatin1String(c.name) == QLatin1String("not a database")) {
            QFile junk(path);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            // junk goes out of scope and closes here, before the open below reads the file.
            junk.write(QByteArray(4096, 'x'));
        }
        if (QLatin1String(c.name) == QLatin1String("a table missing")) {
            TestDatabase::create(path);
            Connection w;
            w.Open(folderConnectionString(root.path()));
            w.Execute(QStringLiteral("drop table payments"));
        }
        // Each failure is checked under both locales, so the same error number must carry either
        // language's text.
        for (const bool portuguese : {true, false}) {
            com::Locale::setUser(portuguese ? com::Locale::brazilianPortuguese() : com::Locale::englishUs());
            QString text;
            Connection opened;
            EXPECT_EQ(errorOf([&] { opened.Open(folderConnectionString(root.path()), TestDatabase::tables()); }, &text),
                      c.number);
            EXPECT_TRUE(text.contains(QString::fromUtf8(portuguese ? c.portuguese : c.english))) << text.toStdString();
        }
        // Restores the language the program pins, so later tests see Portuguese texts.
        com::Locale::setUser(com::Locale::brazilianPortuguese());
    }
}

TEST(Connection, TheTablesAndColumnsACallerRequiresAreCheckedAtOpen)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("dados.db"));
    TestDatabase::create(path);
    {
        Connection w;
        w.Open(data::testing::connectionStringFor(path));
        // Drops only the due column, so every table is present and the column check alone fails.
        w.Execute(QStringLiteral("alter table payments drop column due"));
    }
    Connection c;
    QString text;
    EXPECT_EQ(errorOf([&] { c.Open(data::testing::connectionStringFor(path), TestDatabase::tables()); }, &text),
              err::FieldNotFound);
    // The message must name the table, the quoted column and the database file.
    for (const QString& named : {QStringLiteral("payments"), QStringLiteral("\"due\""), path})
        EXPECT_TRUE(text.contains(named)) << text.toStdString();
    EXPECT_EQ(c.State(), adStateClosed);
    // Column names are found without regard to case; a caller that requires nothing opens any database.
    std::vector<TableInfo> upper{{QStringLiteral("PAYMENTS"), {{QStringLiteral("NUMBER"), ColumnType::Text}}}};
    c.Open(data::testing::connectionStringFor(path), upper);
    c.Close();
    // With no table list, Open checks nothing, even though due is still missing.
    c.Open(data::testing::connectionStringFor(path));
    EXPECT_EQ(c.State(), adStateOpen);
}

TEST(Connection, ARequiredTableThatCannotBeReadIsReportedSoNotAsMissing)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("dados.db"));
    TestDatabase::create(path);
    {
        // Another program left "banks" a view over a table it dropped since.
        Connection w;
        // The view is created and then its base table is dropped. banks still exists by name, but
        // any read of it fails.
        w.Open(data::testing::connectionStringFor(path));
        w.Execute(QStringLiteral("drop table banks"));
        w.Execute(QStringLiteral("create table old_banks (id integer, number text, name text)"));
        w.Execute(QStringLiteral("create view banks as select id, number, name from old_banks"));
        w.Execute(QStringLiteral("drop table old_banks"));
    }
    Connection c;
    QString text;
    // The result is CannotOpenDatabase, not TableNotFound, and the message names the view and the
    // old_banks table it depends on.
    EXPECT_EQ(errorOf([&] { c.Open(data::testing::connectionStringFor(path), TestDatabase::tables()); }, &text),
              err::CannotOpenDatabase);
    for (const QString& named : {QStringLiteral("\"banks\""), QStringLiteral("old_banks"), path})
        EXPECT_TRUE(text.contains(named)) << text.toStdString();
    EXPECT_EQ(c.State(), adStateClosed);
}

TEST(Connection, UsesRollbackJournalAndFullSync)
{
    TestDatabase db;
    Recordset rs;
    rs.Open(QStringLiteral("PRAGMA journal_mode"), db.connection(), adOpenStatic, adLockReadOnly);
    // delete is the rollback-journal mode. A synchronous value of 2 is FULL.
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("delete"));
    rs.Close();
    rs.Open(QStringLiteral("PRAGMA synchronous"), db.connection(), adOpenStatic, adLockReadOnly);
    EXPECT_EQ(rs.value(0).toLong(), 2);
}

TEST(Connection, RollbackRestoresTheStateBeforeBeginTrans)
{
    TestDatabase db;
    const int32_t bank = addBank(db, QStringLiteral("Banco"));
    const int32_t customer = addPerson(db, QStringLiteral("Cliente"));
    Connection& c = db.connection();
    // BeginTrans returns the nesting level it opened, starting at 1.
    EXPECT_EQ(c.BeginTrans(), 1);
    // addPayment writes through db.connection(), which is c itself, so the payment lands inside
    // level 1.
    addPayment(db, customer, bank, QStringLiteral("1"));
    EXPECT_EQ(c.BeginTrans(), 2);
    c.Execute(QStringLiteral("update banks set name='Outro'"));
    c.RollbackTrans();  // the inner level only
    // The inner rollback undid the rename but kept the payment written at level 1.
    EXPECT_EQ(countRows(c, QStringLiteral("select * from banks where name='Banco'")), 1);
    EXPECT_EQ(countRows(c, QStringLiteral("payments")), 1);
    c.RollbackTrans();
    EXPECT_EQ(countRows(c, QStringLiteral("payments")), 0);
    // With no level open, both commit and rollback raise NoTransaction.
    EXPECT_EQ(errorOf([&] { c.CommitTrans(); }), err::NoTransaction);
    EXPECT_EQ(errorOf([&] { c.RollbackTrans(); }), err::NoTransaction);

    // The general failure guard rolls back whatever a failed handler left open.
    c.BeginTrans();
    c.Execute(QStringLiteral("delete from banks"));
    // c's open level is rolled back and its level reset, without calling anything on c itself.
    Connection::rollbackOpenTransactions();
    EXPECT_EQ(c.transactionLevel(), 0);
    EXPECT_EQ(countRows(c, QStringLiteral("banks")), 1);

    // Closing with a transaction open writes nothing of it.
    c.BeginTrans();
    c.Execute(QStringLiteral("delete from banks"));
    // Closes with a level open. A fresh connection then still sees the one bank, so the delete
    // never reached the file.
    c.Close();
    Connection again;
    again.Open(db.connectionString());
    EXPECT_EQ(countRows(again, QStringLiteral("banks")), 1);
}

// The Nth write of a save fails: after the rollback the tables hold exactly what they held.
TEST(Connection, AFailedWriteInsideATransactionLeavesNothingHalfWritten)
{
    // failAt chooses which of the four inserts carries the Null. The failure therefore comes after
    // the amount update and failAt - 1 inserts have already succeeded inside the transaction. For
    // example, with failAt 3, the update and two rows precede it.
    for (int failAt = 1; failAt <= 4; ++failAt) {
        TestDatabase db;
        const int32_t bank = addBank(db, QStringLiteral("Banco"));
        const int32_t customer = addPerson(db, QStringLiteral("Cliente"));
        addPayment(db, customer, bank, QStringLiteral("0"));
        Connection& c = db.connection();
        Recordset rs;
        // Opened before BeginTrans, so the recordset's later writes must still join the
        // transaction.
        rs.Open(QStringLiteral("payments"), c, adOpenDynamic, adLockOptimistic);
        c.BeginTrans();
        const int number = errorOf([&] {
            rs.MoveFirst();
            rs.setValue(u"amount", Variant(com::Currency::fromUnits(99)));
            rs.Update();
            for (int i = 1; i <= 4; ++i) {
                rs.AddNew();
                rs.setValue(u"person", Variant(customer));
                rs.setValue(u"number", Variant(QString::number(i)));
                // A Boolean column refuses Null: this write fails in the database itself.
                rs.setValue(u"flagged", i == failAt ? Variant::null() : Variant(true));
                rs.Update();
            }
        });
        // errorOf returns the raised error number, here the database's own refusal of the Null.
        EXPECT_EQ(number, err::DatabaseError) << failAt;
        c.RollbackTrans();
        Recordset check;
        check.Open(QStringLiteral("payments"), c, adOpenStatic, adLockReadOnly);
        // Only the setup payment is left, with its amount back at 5 rather than 99.
        ASSERT_EQ(check.RecordCount(), 1) << failAt;
        EXPECT_EQ(check.value(u"amount").toCurrency(), com::Currency::fromUnits(5)) << failAt;
    }
}

// When the database ends a transaction on its own after a failure, the writes that follow
// must not commit one by one: they fail until the caller rolls back.
TEST(Connection, WritesAfterTheDatabaseEndedTheTransactionFail)
{
    TestDatabase db;
    const int32_t bank = addBank(db, QStringLiteral("Banco"));
    const int32_t customer = addPerson(db, QStringLiteral("Cliente"));
    Connection& c = db.connection();
    Recordset rs;
    rs.Open(QStringLiteral("payments"), c, adOpenDynamic, adLockOptimistic);
    c.BeginTrans();
    c.Execute(QStringLiteral("rollback"));  // as SQLite does after a full disk or an I/O error
    rs.AddNew();
    rs.setValue(u"person", Variant(customer));
    rs.setValue(u"bank", Variant(bank));
    // With the database outside a transaction, this Update would otherwise commit alone; it must
    // fail instead.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::DatabaseError);
    // Drops the pending new row so the recordset can be used again.
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { c.Execute(QStringLiteral("delete from banks")); }), err::DatabaseError);
    // Succeeds although the database holds no transaction any more, and brings the level back to
    // zero.
    c.RollbackTrans();
    EXPECT_EQ(countRows(c, QStringLiteral("payments")), 0);
    EXPECT_EQ(countRows(c, QStringLiteral("banks")), 1);
    // Once rolled back, writes go through again.
    addPayment(db, customer, bank, QStringLiteral("1"));
    EXPECT_EQ(countRows(c, QStringLiteral("payments")), 1);
    // Nested levels unwind too.
    c.BeginTrans();
    c.BeginTrans();
    c.Execute(QStringLiteral("rollback"));
    // Both levels unwind without raising, even though the database's transaction is already gone;
    // errorOf gives 0 when nothing is raised.
    EXPECT_EQ(errorOf([&] { c.RollbackTrans(); }), 0);
    EXPECT_EQ(errorOf([&] { c.RollbackTrans(); }), 0);
    EXPECT_EQ(c.transactionLevel(), 0);
}

}  // namespace
