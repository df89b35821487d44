// What other programs leave in the file: amounts written the ordinary way, values a column's
// type cannot hold, and files whose money columns still hold ten-thousandths, opened by one
// program or by two at the same moment. Every row is written, and every result read back, with
// plain SQL on a connection of its own.
#include "FaultyVfs.h"
#include "TestDatabase.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"

#include "ValueAssert.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <limits>
#include <memory>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using talvex::com::Currency;
using talvex::com::Date;
using talvex::com::Variant;
using talvex::data::testing::FaultyVfs;
using talvex::data::testing::TestDatabase;

namespace {

// Plain SQL on a connection of its own, as another program or the sqlite3 shell runs it.
class Plain {
public:
    explicit Plain(const QString& path)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~Plain() { sqlite3_close_v2(db_); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    void exec(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // The first column of the first row as the shell prints it, with its storage class.
    QString text(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sql.toStdString();
        QString out = QStringLiteral("(no row)");
        if (st && sqlite3_step(st) == SQLITE_ROW) {
            const char* type = sqlite3_column_type(st, 0) == SQLITE_INTEGER ? "integer"
                               : sqlite3_column_type(st, 0) == SQLITE_FLOAT ? "real"
                               : sqlite3_column_type(st, 0) == SQLITE_TEXT  ? "text"
                                                                            : "null";
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + u' '
                  + QLatin1String(type);
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class ForeignValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        person = db.addRow(QStringLiteral("people"),
                           {{u"customer", Variant(true)}, {u"name", Variant(QStringLiteral("Ana"))}});
        Connection::setForeignValueObserver([this](const ForeignValue& v) { told.push_back(v); });
    }
    void TearDown() override { Connection::setForeignValueObserver(nullptr); }

    // A payment row written by another program: the columns and values as SQL text.
    int32_t foreignPayment(const QString& columns, const QString& values)
    {
        Plain(db.path()).exec(
            QStringLiteral("insert into payments (person, %1) values (%2, %3)").arg(columns).arg(person).arg(values));
        return Plain(db.path()).text(QStringLiteral("select max(id) from payments")).section(u' ', 0, 0).toInt();
    }

    TestDatabase db;
    int32_t person = 0;
    std::vector<ForeignValue> told;
};

TEST_F(ForeignValuesTest, AmountsWrittenByAnotherProgramReadAsTheAmountsTheyAre)
{
    struct Case {
        const char* sql;
        int64_t raw;
    } const cases[] = {
        {"100", 1000000},
        {"100.0", 1000000},
        {"12.5", 125000},
        {"'12.50'", 125000},
        {"-0.01", -100},
        {"0.1", 1000},
        {"0.30000000000000004", 3000},
        {"1e3", 10000000},
        {"123456789.1234", 1234567891234},
        {"922337203685477", 9223372036854770000},
    };
    for (const Case& c : cases) {
        const int32_t id = foreignPayment(QStringLiteral("amount"), QString::fromLatin1(c.sql));
        Recordset rs;
        rs.Open(QStringLiteral("select * from payments where id=%1").arg(id), db.connection(), adOpenDynamic,
                adLockOptimistic);
        EXPECT_VALUE(rs.value(u"amount"), Variant(Currency::fromRaw(c.raw))) << c.sql;
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(ForeignValuesTest, AmountsTheProgramWritesReadTheSameInPlainSql)
{
    struct Case {
        int64_t raw;
        const char* shown;  // as the sqlite3 shell prints the stored value
    } const cases[] = {
        {1500000, "150 integer"},
        {125000, "12.5 real"},
        {1, "0.0001 real"},
        {-50000, "-5 integer"},
        {1234567891234, "123456789.1234 real"},
        {9223372036854770000, "922337203685477 integer"},
        {999999999999999, "99999999999.9999 real"},
        {-999999999999999, "-99999999999.9999 real"},
        {1000000000000000, "100000000000 integer"},
    };
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    for (const Case& c : cases) {
        rs.AddNew();
        rs.setValue(u"person", Variant(person));
        rs.setValue(u"amount", Variant(Currency::fromRaw(c.raw)));
        rs.Update();
        const int32_t id = rs.value(u"id").toLong();
        Plain plain(db.path());
        EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where id=%1").arg(id)),
                  QString::fromLatin1(c.shown));
        // Another program compares and adds the amount as the number it is.
        EXPECT_EQ(plain.text(QStringLiteral("select count(*) from payments where id=%1 and amount = %2")
                                 .arg(id)
                                 .arg(QString::fromLatin1(c.shown).section(u' ', 0, 0))),
                  QStringLiteral("1 integer"));
        Recordset again;
        again.Open(QStringLiteral("select amount from payments where id=%1").arg(id), db.connection());
        EXPECT_VALUE(again.value(u"amount"), Variant(Currency::fromRaw(c.raw)));
    }
}

TEST_F(ForeignValuesTest, AFractionTooLongForAStoredNumberIsRefusedAndNothingIsWritten)
{
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    rs.setValue(u"person", Variant(person));
    rs.setValue(u"amount", Variant(Currency::fromRaw(1000000000000001)));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), com::err::Overflow);
    rs.CancelUpdate();
    EXPECT_EQ(Plain(db.path()).text(QStringLiteral("select count(*) from payments")), QStringLiteral("0 integer"));
}

// Values no column type of the row can hold: each reads as Null with the rest of its row, is
// told once with its table, key and column, and stays stored as it was.
TEST_F(ForeignValuesTest, ValuesTheColumnCannotHoldReadAsNullAreToldOnceAndAreNeverWrittenBack)
{
    struct Case {
        const char* column;
        const char* sql;
        const char* stored;  // as the stored value is told
    } const cases[] = {
        {"amount", "1e300", "1.0e+300"},
        {"amount", "-1e20", "-1.0e+20"},
        {"amount", "'doze reais'", "doze reais"},
        {"issued", "'0001-01-01'", "0001-01-01"},
        {"issued", "'ontem'", "ontem"},
        {"issued", "1e12", "1000000000000"},
        {"due", "'2024-02-30 00:00:00'", "2024-02-30 00:00:00"},
        {"bank", "'Itaú'", "Itaú"},
        {"bank", "1.5", "1.5"},
        {"bank", "5000000000", "5000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        told.clear();
        const int32_t id = foreignPayment(QStringLiteral("number, %1").arg(QLatin1String(c.column)),
                                          QStringLiteral("'N1', ") + QString::fromUtf8(c.sql));
        const QString query =
            QStringLiteral("select %1 from payments where id=%2").arg(QLatin1String(c.column)).arg(id);
        const QString before = Plain(db.path()).text(query);
        Recordset rs;
        rs.Open(QStringLiteral("select * from payments where id=%1").arg(id), db.connection(), adOpenDynamic,
                adLockOptimistic);
        EXPECT_VALUE(rs.value(QString::fromLatin1(c.column)), Variant::null());
        EXPECT_VALUE(rs.value(u"number"), Variant(QStringLiteral("N1")));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].table, QStringLiteral("payments"));
        EXPECT_EQ(told[0].keyColumn, QStringLiteral("id"));
        EXPECT_VALUE(told[0].key, Variant(id));
        EXPECT_EQ(told[0].column, QString::fromLatin1(c.column));
        EXPECT_EQ(told[0].stored, QString::fromUtf8(c.stored));

        // Saving the row with the Null it shows, or with another field changed, keeps it.
        rs.setValue(QString::fromLatin1(c.column), Variant::null());
        rs.setValue(u"note", Variant(QStringLiteral("conferido")));
        rs.Update();
        rs.Requery();
        EXPECT_EQ(Plain(db.path()).text(query), before);
        EXPECT_EQ(Plain(db.path()).text(QStringLiteral("select note from payments where id=%1").arg(id)),
                  QStringLiteral("conferido text"));
        EXPECT_EQ(told.size(), 1u) << "a row read again is not told again";
    }
}

TEST_F(ForeignValuesTest, AForeignValueGivenAValueByTheClerkIsWritten)
{
    const int32_t id = foreignPayment(QStringLiteral("amount"), QStringLiteral("1e300"));
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.Find(QStringLiteral("id=%1").arg(id));
    rs.setValue(u"amount", Variant(Currency::fromUnits(250)));
    rs.Update();
    EXPECT_EQ(Plain(db.path()).text(QStringLiteral("select amount from payments where id=%1").arg(id)),
              QStringLiteral("250 integer"));
    EXPECT_VALUE(rs.value(u"amount"), Variant(Currency::fromUnits(250)));
}

TEST_F(ForeignValuesTest, AForeignValueInAJoinNamesItsOwnTableAndKey)
{
    const int32_t other = db.addRow(QStringLiteral("people"), {{u"customer", Variant(true)}});
    Plain(db.path()).exec(QStringLiteral("update people set credit = 1e300 where id=%1").arg(other));
    foreignPayment(QStringLiteral("amount"), QStringLiteral("5"));
    Plain(db.path()).exec(QStringLiteral("update payments set person=%1").arg(other));
    Recordset rs;
    rs.Open(QStringLiteral("select * from payments inner join people on payments.person=people.id"), db.connection());
    EXPECT_VALUE(rs.value(u"credit"), Variant::null());
    EXPECT_VALUE(rs.value(u"amount"), Variant(Currency::fromUnits(5)));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].table, QStringLiteral("people"));
    EXPECT_VALUE(told[0].key, Variant(other));
    EXPECT_EQ(told[0].column, QStringLiteral("credit"));
}

// ---- files whose money columns still hold ten-thousandths

// A file as the program wrote it while money was kept in ten-thousandths: payments declared
// "CURRENCY", an index and a trigger of the sister system's, and a deleted row's key spent.
QString formerFile(const QString& folder)
{
    QString path = folder + QStringLiteral("/anterior.db");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    const char* sql =
        "CREATE TABLE [banks] ([id] INTEGER PRIMARY KEY AUTOINCREMENT, [number] INTEGER, [name] TEXT);"
        "CREATE TABLE [people] ([id] INTEGER PRIMARY KEY AUTOINCREMENT, [customer] BOOLEAN NOT NULL DEFAULT 0, "
        "[name] TEXT, [credit] CURRENCY, [renda_média] CURRENCY);"
        "CREATE TABLE [payments] ([id] INTEGER PRIMARY KEY AUTOINCREMENT, [person] INTEGER, [bank] INTEGER, "
        "[number] TEXT, [issued] DATETIME, [due] DATETIME, [amount]   currency /* o valor */ DEFAULT 0, "
        "[note] TEXT, [signed_by] TEXT, [branch] TEXT, [flagged] BOOLEAN NOT NULL DEFAULT 0, extra CURRENCY);"
        "CREATE INDEX payments_amount ON payments(amount);"
        "CREATE TABLE log (what TEXT);"
        "CREATE TRIGGER payments_log AFTER INSERT ON payments BEGIN INSERT INTO log VALUES ('novo'); END;"
        "INSERT INTO people (name, credit, [renda_média]) VALUES ('Ana', 50000000, 15);"
        "INSERT INTO payments (person, number, amount, extra) VALUES (1, 'A', 1250000, 7);"
        "INSERT INTO payments (person, number, amount) VALUES (1, 'B', 15);"
        "INSERT INTO payments (person, number, amount) VALUES (1, 'C', 12.5);"
        "INSERT INTO payments (person, number, amount) VALUES (1, 'D', '7.25x');"
        "INSERT INTO payments (person, number, amount) VALUES (1, 'E', NULL);"
        "INSERT INTO payments (person, number, amount) VALUES (1, 'F', -90000000000000000);"
        "INSERT INTO payments (person, number) VALUES (1, 'gone');"
        "DELETE FROM payments WHERE number = 'gone';";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
    return path;
}

TEST_F(ForeignValuesTest, AFileKeepingTenThousandthsIsConvertedOnOpenKeepingEveryAmount)
{
    const QString path = formerFile(db.folder());
    for (int open = 0; open < 2; ++open) {  // the second open finds nothing to convert
        SCOPED_TRACE(open);
        Connection c;
        c.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
        Recordset rs;
        rs.Open(QStringLiteral("select * from payments order by id"), c);
        const Variant expected[] = {Variant(Currency::fromUnits(125)),
                                    Variant(Currency::fromRaw(15)),
                                    Variant(Currency::fromRaw(125000)),
                                    Variant::null(),
                                    Variant::null(),
                                    Variant(Currency::fromUnits(-9000000000000))};
        for (const Variant& amount : expected) {
            EXPECT_VALUE(rs.value(u"amount"), amount) << rs.value(u"number").toString().toStdString();
            rs.MoveNext();
        }
        Recordset people;
        people.Open(QStringLiteral("people"), c);
        EXPECT_VALUE(people.value(u"credit"), Variant(Currency::fromUnits(5000)));
        EXPECT_VALUE(people.value(u"renda_média"), Variant(Currency::fromRaw(15)));
    }
    Plain plain(path);
    EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='A'")),
              QStringLiteral("125 integer"));
    EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='B'")),
              QStringLiteral("0.0015 real"));
    EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='D'")), QStringLiteral("7.25x text"));
    EXPECT_EQ(plain.text(QStringLiteral("select type from pragma_table_info('payments') where name='amount'")),
              QStringLiteral("DECIMAL(19,4) text"));
    EXPECT_EQ(plain.text(QStringLiteral("select dflt_value from pragma_table_info('payments') where name='amount'")),
              QStringLiteral("0 text"));
    // A column the program does not require is the sister system's: left as it was.
    EXPECT_EQ(plain.text(QStringLiteral("select extra from payments where number='A'")), QStringLiteral("7 integer"));
    EXPECT_EQ(plain.text(QStringLiteral("select type from pragma_table_info('payments') where name='extra'")),
              QStringLiteral("CURRENCY text"));
    EXPECT_EQ(plain.text(QStringLiteral("select count(*) from sqlite_master where name in ('payments_amount', "
                                        "'payments_log')")),
              QStringLiteral("2 integer"));
    EXPECT_EQ(plain.text(QStringLiteral("select seq from sqlite_sequence where name='payments'")),
              QStringLiteral("7 integer"));
    EXPECT_EQ(plain.text(QStringLiteral("select count(*) from log")), QStringLiteral("7 integer"));
    EXPECT_EQ(plain.text(QStringLiteral("pragma integrity_check")), QStringLiteral("ok text"));
}

// Amounts with a fraction from 100 billion up, which the earlier layout kept and showed: no stored
// number keeps one exactly, so each is kept as the text of the amount, read as a value the
// program cannot show (told once, never written back), and the file opens with every other
// amount converted.
TEST_F(ForeignValuesTest, AnAmountNoStoredNumberKeepsIsKeptAsItsTextAndTheFileOpens)
{
    const QString path = formerFile(db.folder());
    const struct {
        const char* number;
        const char* stored;  // ten-thousandths, as the earlier layout kept them
        const char* after;   // as a plain sqlite3 shell shows the converted file
    } cases[] = {
        {"G", "1000000000000001", "100000000000,0001 text"},
        {"H", "-1000000000000001", "-100000000000,0001 text"},
        {"I", "9223372036854775807", "922337203685477,5807 text"},
        {"J", "-9223372036854775808", "-922337203685477,5808 text"},
        {"K", "999999999999999", "99999999999.9999 real"},  // just below: a number keeps it
    };
    for (const auto& c : cases)
        Plain(path).exec(QStringLiteral("insert into payments (person, number, amount) values (1, '%1', %2)")
                             .arg(QLatin1String(c.number), QLatin1String(c.stored)));
    Connection c;
    c.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
    Plain plain(path);
    for (const auto& k : cases)
        EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='%1'").arg(k.number)),
                  QLatin1String(k.after))
            << k.number;
    EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='A'")),
              QStringLiteral("125 integer"));

    Recordset rs;
    rs.Open(QStringLiteral("select * from payments where number in ('G', 'H', 'I', 'J', 'K') order by number"), c,
            adOpenDynamic, adLockOptimistic);
    for (const auto& k : cases) {
        const bool kept = QLatin1String(k.after).endsWith(QLatin1String("text"));
        EXPECT_VALUE(rs.value(u"amount"), kept ? Variant::null() : Variant(Currency::fromRaw(999999999999999)))
            << k.number;
        rs.MoveNext();
    }
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0].table, QStringLiteral("payments"));
    EXPECT_EQ(told[0].column, QStringLiteral("amount"));
    EXPECT_EQ(told[0].stored, QStringLiteral("100000000000,0001"));

    // A save of another field, or of the empty field, leaves the amount as it is.
    rs.MoveFirst();
    rs.setValue(u"note", Variant(QStringLiteral("visto")));
    rs.setValue(u"amount", Variant::null());
    rs.Update();
    EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='G'")),
              QStringLiteral("100000000000,0001 text"));
    rs.Requery();
    EXPECT_EQ(told.size(), 4u);  // told once
}

// A disk that fails a write at any point of the conversion, or a read at any point of the open
// (the look at the declarations included): the open either fails, the file as it was, or
// succeeds with the file converted; never does the program go on with amounts still in
// ten-thousandths.
TEST_F(ForeignValuesTest, AConversionThatCannotFinishLeavesTheFileAsItWas)
{
    FaultyVfs::install();
    for (const FaultyVfs::Fault kind : {FaultyVfs::Fault::IoError, FaultyVfs::Fault::ReadError}) {
        SCOPED_TRACE(kind == FaultyVfs::Fault::IoError ? "a write fails" : "a read fails");
        const QString path = formerFile(db.folder());
        bool converted = false;
        for (int n = 1; n < 60 && !converted; ++n) {
            SCOPED_TRACE(n);
            {
                data::testing::ScopedFault fault(n, kind, false);
                Connection c;
                try {
                    c.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
                    converted = true;
                } catch (const com::RuntimeError&) {
                    EXPECT_TRUE(FaultyVfs::fired());
                }
            }
            // A journal left behind is the file as it was: a plain connection rolls it back.
            Plain plain(path);
            EXPECT_EQ(plain.text(QStringLiteral("select amount from payments where number='A'")),
                      converted ? QStringLiteral("125 integer") : QStringLiteral("1250000 integer"));
            EXPECT_EQ(plain.text(QStringLiteral("select type from pragma_table_info('payments') where name='amount'")),
                      converted ? QStringLiteral("DECIMAL(19,4) text") : QStringLiteral("currency text"));
        }
        EXPECT_TRUE(converted);
        ASSERT_TRUE(QFile::remove(path));
    }
}

// ---- two programs opening a file of the earlier layout at once

const QByteArray kWaiting = "former-layout-opener: waiting";
const QByteArray kOpened = "former-layout-opener: opened";

// The amounts of the file the two programs open, in ten-thousandths: whole and with a fraction,
// negative, the largest fraction a number keeps, the ends of the money range, and fractions
// from 100 billion up (kept as their text, read as values the program cannot show).
std::vector<int64_t> formerAmounts()
{
    std::vector<int64_t> raws{999999999999999,
                              1000000000000001,
                              -1000000000000001,
                              9223372036854770000,
                              std::numeric_limits<int64_t>::max(),
                              -9223372036854770000,
                              std::numeric_limits<int64_t>::min()};
    for (int64_t i = 1; i <= 3000; ++i) raws.push_back(i % 3 == 0 ? i * 10000 : i % 3 == 1 ? i * 12345 : -i * 7);
    return raws;
}

// The amount the earlier layout showed, as the data layer reads it now: itself, or Null for a
// fraction no stored number keeps.
Variant amountShown(int64_t raw)
{
    const bool kept = raw % 10000 == 0 || (raw < 1000000000000000 && raw > -1000000000000000);
    return kept ? Variant(Currency::fromRaw(raw)) : Variant::null();
}

// One of the two programs of the test below: opens the file it is given, saying that it waits
// when another program holds the file.
TEST(FormerLayoutOpener, OpensTheFileItIsGiven)
{
    const QString path = qEnvironmentVariable("FORMER_LAYOUT_FILE");
    if (path.isEmpty()) GTEST_SKIP() << "run by the test below";
    Connection::setBusyTimeout(std::numeric_limits<int>::max());  // as long as the test holds the file
    Connection::setBusyObserver([](bool waiting) {
        if (!waiting) return;
        std::printf("%s\n", kWaiting.constData());
        std::fflush(stdout);
    });
    Connection c;
    c.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
    std::printf("%s\n", kOpened.constData());
}

// Two tills start the program on the shared file just after an update. The barrier: while the
// test holds the file's write lock, each program reads the file's declarations and then waits
// for the lock (and says so through its output); the test then lets both go at once. One
// converts; the other must find nothing left to convert.
TEST_F(ForeignValuesTest, TwoProgramsOpeningAFileKeepingTenThousandthsAtOnceConvertItOnce)
{
    const std::vector<int64_t> raws = formerAmounts();
    const QString former = formerFile(db.folder());
    {
        Plain plain(former);
        plain.exec(QStringLiteral("begin"));
        for (size_t i = 0; i < raws.size(); ++i)
            plain.exec(QStringLiteral("insert into payments (person, number, amount) values (1, 'R%1', %2)")
                           .arg(i, 5, 10, QLatin1Char('0'))
                           .arg(raws[i]));
        plain.exec(QStringLiteral("commit"));
    }
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const QString path = db.folder() + QStringLiteral("/round%1.db").arg(round);
        ASSERT_TRUE(QFile::copy(former, path));
        std::array<std::unique_ptr<QProcess>, 2> programs;
        std::array<QByteArray, 2> outputs;
        {
            Plain holder(path);
            holder.exec(QStringLiteral("begin immediate"));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("FORMER_LAYOUT_FILE"), path);
            for (auto& program : programs) {
                program = std::make_unique<QProcess>();
                program->setProcessEnvironment(env);
                program->start(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--gtest_filter=FormerLayoutOpener.OpensTheFileItIsGiven")});
            }
            for (size_t p = 0; p < programs.size(); ++p)
                while (!outputs[p].contains(kWaiting) && programs[p]->waitForReadyRead(-1))
                    outputs[p] += programs[p]->readAllStandardOutput();
            for (const QByteArray& out : outputs) ASSERT_TRUE(out.contains(kWaiting)) << out.toStdString();
            holder.exec(QStringLiteral("rollback"));
        }
        for (size_t p = 0; p < programs.size(); ++p) {
            ASSERT_TRUE(programs[p]->waitForFinished(-1));
            outputs[p] += programs[p]->readAllStandardOutput();
            EXPECT_EQ(programs[p]->exitCode(), 0) << programs[p]->readAllStandardError().toStdString();
            EXPECT_TRUE(outputs[p].contains(kOpened)) << outputs[p].toStdString();
        }

        Connection c;
        c.Open(data::testing::connectionStringFor(path), TestDatabase::tables());
        Recordset rs;
        rs.Open(QStringLiteral("select number, amount from payments where number like 'R%' order by number"), c);
        ASSERT_EQ(rs.RecordCount(), static_cast<int>(raws.size()));
        int wrong = 0;
        for (const int64_t raw : raws) {
            const ::testing::AssertionResult same =
                sameValueFormat("read", "kept", rs.value(u"amount"), amountShown(raw));
            if (!same && ++wrong <= 5) ADD_FAILURE() << raw << ": " << same.message();
            rs.MoveNext();
        }
        EXPECT_EQ(wrong, 0);
        Recordset people;
        people.Open(QStringLiteral("people"), c);
        EXPECT_VALUE(people.value(u"credit"), Variant(Currency::fromUnits(5000)));
    }
}

}  // namespace
