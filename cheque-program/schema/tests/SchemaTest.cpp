// The program's four tables: a new file holds every column, an existing file is never touched,
// the four shared recordsets of start-up open on them, and a database lacking a table or a
// column the program uses is refused when it is opened.
#include "ChequeTables.h"
#include "DataFixture.h"
#include "NewDatabase.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"

#include "ValueAssert.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using namespace cheques;
using talvex::com::Currency;
using talvex::com::Variant;
using cheques::fixture::DataFixture;

namespace {

TEST(Schema, CreatedTablesHaveEveryColumn)
{
    DataFixture db;
    // Every declared table is opened whole by name on the fixture's fresh file. The column count
    // is asserted first, so the loop by index below never reads past the declared list. Names and
    // types must then match in declaration order, not merely as a set.
    for (const TableInfo& t : schema::tables()) {
        Recordset rs;
        rs.Open(t.name, db.connection(), adOpenStatic, adLockReadOnly);
        ASSERT_EQ(rs.fieldCount(), int(t.columns.size())) << t.name.toStdString();
        for (int i = 0; i < rs.fieldCount(); ++i) {
            EXPECT_EQ(rs.fieldName(i), t.columns[i].name);
            // The data layer reads each column's type from its declaration.
            EXPECT_EQ(rs.columnType(i), t.columns[i].type) << t.columns[i].name.toStdString();
        }
    }
    // The accented column is looked up with a UTF-16 literal, and a negative index would mean the
    // name did not come back intact from the file.
    Recordset rs;
    rs.Open(QStringLiteral("cliente_fornecedor"), db.connection());
    EXPECT_GE(rs.fieldIndex(u"renuneração_mensal"), 0);
}

TEST(Schema, CreateRefusesAnExistingFileAndLeavesItAlone)
{
    QTemporaryDir root;
    // The target name is made to exist first with known bytes, so the check after the refused call
    // can show the file was neither truncated nor rewritten.
    const QString path = root.filePath(QStringLiteral("automacao.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    // errorOf runs the call and yields the error code it failed with, here FileExists, rather than
    // letting the failure end the test.
    EXPECT_EQ(errorOf([&] { schema::createDatabase(path); }), err::FileExists);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    // A folder that does not exist: nothing is created anywhere.
    EXPECT_EQ(errorOf([&] { schema::createDatabase(root.filePath(QStringLiteral("no/such/automacao.mdb"))); }),
              err::CannotOpenDatabase);
    // Checking the first missing folder, not the file, shows createDatabase made no directories on
    // the way.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("no"))));
}

TEST(Schema, ADatabaseWithoutATableOrColumnOfTheProgramIsRefusedAtOpen)
{
    // Each case holds the SQL that removes one table or column, the code Open must fail with, and
    // the name the error text must contain.
    const struct {
        const char* change;
        int32_t error;
        const char* named;
    } cases[] = {
        {"drop table semfundos", err::TableNotFound, "semfundos"},
        {"alter table cheques drop column bompara", err::FieldNotFound, "bompara"},
        {"alter table cliente_fornecedor drop column limite_credito", err::FieldNotFound, "limite_credito"},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, so each removal is tested alone against an otherwise complete
        // schema.
        DataFixture db;
        db.execute(QString::fromUtf8(c.change));
        // The fixture's own connection is closed before a new Connection opens the same file with
        // the program's table list, which is what checks the schema.
        db.connection().Close();
        Connection connection;
        QString text;
        EXPECT_EQ(errorOf([&] { connection.Open(db.connectionString(), schema::tables()); }, &text), c.error)
            << c.change;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.named))) << text.toStdString();
    }
}

TEST(Schema, TheFourSharedRecordsetsOpenInOrderAndHoldNoSupplier)
{
    DataFixture db;
    // Two banks, three customers, one of them a supplier (the false last argument), and one cheque
    // for ana. The counts expected below follow from this: 2 banks, 1 cheque, 2 customers.
    db.addBank(1, QStringLiteral("Banco do Brasil"));
    const int32_t bank = db.addBank(237, QStringLiteral("Bradesco"));
    const int32_t ana = db.addCustomer(QStringLiteral("ana paula"));
    const int32_t supplier = db.addCustomer(QStringLiteral("Fornecedor"), Currency::fromUnits(0), false);
    const int32_t elza = db.addCustomer(QStringLiteral("Elza"));
    fixture::ChequeRow row;
    row.cliente = ana;
    row.banco = bank;
    row.numero = QStringLiteral("1");
    db.addCheque(row);

    Connection c;
    c.Open(db.connectionString(), schema::tables());
    Recordset rsBancos, rsCliente, rsCheques, rsSemFundos;
    rsBancos.Open(QStringLiteral("bancos"), c, adOpenDynamic, adLockOptimistic, -1);
    rsCliente.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), c, adOpenDynamic,
                   adLockOptimistic, -1);
    // The name is given as "Cheques" while the schema uses "cheques", so table lookup must ignore
    // case.
    rsCheques.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic, -1);
    rsSemFundos.Open(QStringLiteral("semfundos"), c, adOpenDynamic, adLockOptimistic, -1);
    EXPECT_EQ(rsBancos.RecordCount(), 2);
    EXPECT_EQ(rsCheques.RecordCount(), 1);
    EXPECT_EQ(rsCheques.CursorType(), adOpenStatic);  // a dynamic cursor is served as static
    // An empty table leaves Bof and Eof true together.
    EXPECT_TRUE(rsSemFundos.Bof() && rsSemFundos.Eof());
    EXPECT_EQ(rsCliente.RecordCount(), 2);
    for (rsCliente.MoveFirst(); !rsCliente.Eof(); rsCliente.MoveNext()) {
        EXPECT_NE(rsCliente.value(u"codigo").toLong(), supplier);
        EXPECT_TRUE(rsCliente.value(u"tipo").toBool());
    }
    // A row the sister system wrote with another non-zero true is a customer too.
    db.execute(QStringLiteral("update cliente_fornecedor set tipo=-1 where codigo=%1").arg(elza));
    // Requery re-reads after the outside write. tipo=-1 still passes the tipo=true filter, so the
    // count stays 2, and the value reads back as boolean true.
    rsCliente.Requery();
    EXPECT_EQ(rsCliente.RecordCount(), 2);
    rsCliente.Find(QStringLiteral("codigo=%1").arg(elza));
    EXPECT_VALUE(rsCliente.value(u"tipo"), Variant(true));

    // The customer register saves through the statement, the accented column included.
    c.BeginTrans();
    // The row is added through the select-based recordset inside a transaction, and codigo is read
    // back after the commit as the row's key.
    rsCliente.AddNew();
    rsCliente.setValue(u"nome", Variant(QString::fromUtf8("Conceição D'Ávila")));
    rsCliente.setValue(u"tipo", Variant(true));
    // The raw amount 123456 is compared raw for raw when read back, so any rounding on the way
    // would fail the check.
    rsCliente.setValue(u"renuneração_mensal", Variant(Currency::fromRaw(123456)));
    rsCliente.Update();
    c.CommitTrans();
    const int32_t key = rsCliente.value(u"codigo").toLong();
    rsCliente.Requery();
    rsCliente.Find(QStringLiteral("codigo=%1").arg(key));
    ASSERT_FALSE(rsCliente.Eof());
    // The field is named in upper case, so field lookup must also fold accented letters (Ç against
    // ç).
    EXPECT_VALUE(rsCliente.field(u"RENUNERAÇÃO_MENSAL").Value(), Variant(Currency::fromRaw(123456)));
}

// The columns carry no collation of the program's own: a plain sqlite3 (the shop's other
// programs, the shell) compares and sorts them, while the program still sorts case-blind.
TEST(Schema, AnotherProgramsSQLiteComparesAndSortsTheTextColumns)
{
    DataFixture db;
    // The names are chosen so that binary order and case-blind order differ: byte-wise, lower
    // "ana" and accented "Élcio" sort after the capitals.
    for (const char* nome : {"Zeca", "ana", "Élcio", "Bruno"}) db.addCustomer(QString::fromUtf8(nome));
    QStringList plain;
    {
        sqlite3* other = nullptr;
        // A second, plain sqlite3 handle on the same file plays the other program, with nothing of
        // the program registered on it.
        ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // The statement must prepare on the plain handle, so no column may name a collation it
        // lacks. Byte-wise, all four names are >= 'B': "ana" because lower case sorts after
        // capitals, and "Élcio" because its first UTF-8 byte is above ASCII.
        ASSERT_EQ(sqlite3_prepare_v2(other, "select nome from cliente_fornecedor where nome >= 'B' order by nome", -1,
                                     &st, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(other);
        while (sqlite3_step(st) == SQLITE_ROW)
            plain << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // The write from the plain handle must succeed too; its change is read back below through
        // the program's own connection.
        EXPECT_EQ(sqlite3_exec(other, "update cliente_fornecedor set cidade = 'Santos' where nome = 'ana'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    EXPECT_EQ(plain, (QStringList{"Bruno", "Zeca", "ana", QString::fromUtf8("Élcio")}));  // its own binary order

    Recordset rs;
    // The program's connection orders the same names case-blind, with É among the Es: ana, Bruno,
    // Élcio, Zeca.
    rs.Open(QStringLiteral("select * from cliente_fornecedor order by nome"), db.connection(), adOpenStatic,
            adLockReadOnly);
    QStringList ours;
    for (; !rs.Eof(); rs.MoveNext()) ours << rs.value(u"nome").toString();
    EXPECT_EQ(ours, (QStringList{"ana", "Bruno", QString::fromUtf8("Élcio"), "Zeca"}));
    rs.Close();
    // Equality is case-blind as well: 'ANA' finds the row the plain handle updated, and its city
    // shows that outside write.
    rs.Open(QStringLiteral("select * from cliente_fornecedor where nome = 'ANA'"), db.connection(), adOpenStatic,
            adLockReadOnly);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.value(u"cidade").toString(), "Santos");
}

}  // namespace
