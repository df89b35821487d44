// Recordset over the data layer's own small database: moves, Filter, Find, Sort, changes
// written through with the optimistic check, read-only and joined results, late binding.
#include "TestDatabase.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"

#include "ValueAssert.h"

#include <gtest/gtest.h>

#include <functional>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using talvex::com::Currency;
using talvex::com::Date;
using talvex::com::Variant;
using talvex::data::testing::TestDatabase;

namespace {

// People, banks and payments whose keys the tests know.
class RecordsetTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture: two banks, five people (Fornecedor is the only non-customer,
    // so four customers) and six payments whose values follow from their index i, as the loop
    // below shows.
    void SetUp() override
    {
        bankA = bank(1, QStringLiteral("Banco do Brasil"));
        bankB = bank(237, QStringLiteral("Bradesco"));
        ana = person(QStringLiteral("ana paula"));
        obrien = person(QStringLiteral("Antônio O'Brien"));
        elcio = person(QString::fromUtf8("Élcio Gonçalves"));
        supplier = person(QStringLiteral("Fornecedor"), false);
        elza = person(QStringLiteral("Elza"));
        // For i = 0..5: i < 4 belongs to ana and the rest to obrien; odd i uses bankB and even i
        // bankA; number is 100+i, except i = 5, which is "O'Brien"; issued is May 1+i and due June
        // 1+i; amount is 100*(i+1), so 100..600; branch is Null only at i = 2; flagged is true for
        // i = 0, 2 and 4.
        for (int i = 0; i < 6; ++i) {
            payments.push_back(
                db.addRow(QStringLiteral("payments"),
                          {{u"person", Variant(i < 4 ? ana : obrien)},
                           {u"bank", Variant(i % 2 ? bankB : bankA)},
                           {u"number", Variant(i == 5 ? QStringLiteral("O'Brien") : QString::number(100 + i))},
                           {u"issued", Variant(Date::fromYmd(2024, 5, 1 + i))},
                           {u"due", Variant(Date::fromYmd(2024, 6, 1 + i))},
                           {u"amount", Variant(Currency::fromUnits(100 * (i + 1)))},
                           {u"note", Variant(QString())},
                           {u"branch", i == 2 ? Variant::null() : Variant(QStringLiteral("0001"))},
                           {u"flagged", Variant(i % 2 == 0)}}));
        }
    }

    // Returns the key addRow gives back, so tests can build filters and finds from it instead of
    // assuming fixed ids.
    int32_t bank(int32_t number, const QString& name)
    {
        return db.addRow(QStringLiteral("banks"), {{u"number", Variant(number)}, {u"name", Variant(name)}});
    }
    // Every person is given a credit of 1000 here, which a row added later through a Recordset
    // does not get.
    int32_t person(const QString& name, bool customer = true)
    {
        return db.addRow(QStringLiteral("people"), {{u"customer", Variant(customer)},
                                                    {u"name", Variant(name)},
                                                    {u"credit", Variant(Currency::fromUnits(1000))}});
    }

    // The database the tests read and write; each fixture builds its own, so deletions and new
    // tables in one test do not reach the next.
    TestDatabase db;
    // Keys of the rows SetUp adds. They are 0 only until SetUp runs.
    int32_t bankA = 0, bankB = 0, ana = 0, obrien = 0, elcio = 0, supplier = 0, elza = 0;
    // Keys in insertion order, so payments[i] is the row built with index i in SetUp.
    std::vector<int32_t> payments;
};

// The last argument -1 is passed to the first three opens here; the later tests leave it out.
TEST_F(RecordsetTest, TablesAndStatementsOpenWithTheirRows)
{
    Recordset banks, customers, all;
    banks.Open(QStringLiteral("banks"), db.connection(), adOpenDynamic, adLockOptimistic, -1);
    customers.Open(QStringLiteral("select * from people where customer=true"), db.connection(), adOpenDynamic,
                   adLockOptimistic, -1);
    // The table name is given as "Payments" and still opens the payments table, so table names
    // match without regard to case.
    all.Open(QStringLiteral("Payments"), db.connection(), adOpenDynamic, adLockOptimistic, -1);
    EXPECT_EQ(banks.RecordCount(), 2);
    EXPECT_EQ(all.RecordCount(), 6);
    EXPECT_EQ(all.CursorType(), adOpenStatic);  // a dynamic cursor is served as static
    EXPECT_EQ(customers.RecordCount(), 4);
    // The statement's where clause already drops Fornecedor, so no row read here can carry the
    // supplier's key.
    for (customers.MoveFirst(); !customers.Eof(); customers.MoveNext())
        EXPECT_NE(customers.value(u"id").toLong(), supplier);
    // The rows are deleted behind the open recordset; only Requery brings that change in, and an
    // empty result leaves it at BOF and EOF together.
    db.execute(QStringLiteral("delete from payments"));
    all.Requery();
    EXPECT_TRUE(all.Bof() && all.Eof());
    EXPECT_EQ(all.AbsolutePosition(), adPosBOF);
}

TEST_F(RecordsetTest, MovesAndPositions)
{
    Recordset rs;
    // Opening positions on the first row, so AbsolutePosition starts at 1 rather than adPosBOF.
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // Moving before the first row is allowed once and gives BOF; a second MovePrevious, or reading
    // a field there, raises NoCurrentRecord.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), adPosBOF);
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.value(u"number"); }), err::NoCurrentRecord);
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 6);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), adPosEOF);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
    // Position 3 is the row with i = 2: number "102", issued May 3, branch Null and flagged true,
    // which the checks below rely on.
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.value(u"number").toString(), QStringLiteral("102"));
    EXPECT_EQ(errorOf([&] { rs.value(u"nope"); }), err::FieldNotFound);
    // Types as stored: Null kept apart from empty text.
    EXPECT_TRUE(rs.value(u"branch").isNull());
    // note was stored as an empty string, so it must read back as empty text and not be folded
    // into Null like branch.
    EXPECT_VALUE(rs.value(u"note"), Variant(QString()));
    EXPECT_FALSE(rs.value(u"note").isNull());
    // Field names match without regard to case; amount keeps the Currency type rather than
    // becoming a double.
    EXPECT_EQ(rs.value(u"AMOUNT").type(), com::VarType::Currency);
    EXPECT_VALUE(rs.value(u"issued"), Variant(Date::fromYmd(2024, 5, 3)));
    EXPECT_VALUE(rs.value(u"flagged"), Variant(true));
    EXPECT_EQ(rs.value(u"id").type(), com::VarType::Long);
}

TEST_F(RecordsetTest, FilterCountsOnePersonAndItsRemovalRestoresAll)
{
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    // ana owns payments i = 0..3, so four rows pass and every one the loop visits must carry her
    // key.
    rs.setFilter(Variant(QStringLiteral("person=%1").arg(ana)));
    EXPECT_EQ(rs.RecordCount(), 4);
    for (; !rs.Eof(); rs.MoveNext()) EXPECT_EQ(rs.value(u"person").toLong(), ana);
    rs.setFilter(Variant(QString()));
    EXPECT_EQ(rs.RecordCount(), 6);
    // Keywords and column names ignore case. ana with bankB keeps only the odd indexes below 4, i
    // = 1 and i = 3, which gives 2.
    rs.setFilter(Variant(QStringLiteral("PERSON = %1 And bank=%2").arg(ana).arg(bankB)));
    EXPECT_EQ(rs.RecordCount(), 2);
    // Both an empty string and the number 0 remove the filter. Filter() afterwards returns the 0
    // that was set.
    rs.setFilter(Variant(int32_t(0)));
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_VALUE(rs.Filter(), Variant(int32_t(0)));

    Recordset banks;
    banks.Open(QStringLiteral("banks"), db.connection(), adOpenDynamic, adLockOptimistic);
    // The stored name is "Bradesco", so the text comparison in a filter ignores case.
    banks.setFilter(Variant(QStringLiteral("number=237 And name='BRADESCO'")));
    EXPECT_EQ(banks.RecordCount(), 1);
    // Each doubled quote stands for one quote inside the literal, so the whole tail is a single
    // text value that no bank name equals; the result is empty, at BOF and EOF.
    banks.setFilter(Variant(QStringLiteral("number=237 And name='x'' or ''1''=''1'")));
    EXPECT_EQ(banks.RecordCount(), 0);
    EXPECT_TRUE(banks.Eof() && banks.Bof());
    // An unclosed quote is reported as a syntax error, and an unknown column as FieldNotFound, not
    // as an empty result.
    EXPECT_EQ(errorOf([&] { banks.setFilter(Variant(QStringLiteral("name='open"))); }), err::SyntaxError);
    EXPECT_EQ(errorOf([&] { banks.setFilter(Variant(QStringLiteral("nada=1"))); }), err::FieldNotFound);
}

TEST_F(RecordsetTest, FindLandsOrLeavesEOF)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from people where customer=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    // The same criterion in three spellings, differing in the case of the column name and the
    // spacing around =; each must land on Élcio.
    for (const QString& criterion : {QStringLiteral("ID=%1"), QStringLiteral("id =%1"), QStringLiteral("Id = %1")}) {
        rs.MoveFirst();
        rs.Find(criterion.arg(elcio));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.value(u"name").toString(), QString::fromUtf8("Élcio Gonçalves"));
    }
    rs.MoveFirst();
    // The supplier is not among the four customers, so Find runs past the last row and leaves the
    // recordset at EOF.
    rs.Find(QStringLiteral("id=%1").arg(supplier));
    EXPECT_TRUE(rs.Eof());
    rs.Find(QStringLiteral("id=%1").arg(ana));  // from EOF: nothing, no failure
    EXPECT_TRUE(rs.Eof());
    rs.MoveFirst();
    rs.Find(QString::fromUtf8("name='ÉLCIO GONÇALVES'"));
    EXPECT_FALSE(rs.Eof());
    rs.MoveFirst();
    rs.Find(QString::fromUtf8("name='elcio goncalves'"));  // an accent is a different letter
    EXPECT_TRUE(rs.Eof());

    Recordset ch;
    ch.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    // Find starts at the current row, the first one after Open, and the doubled quote matches the
    // stored O'Brien of payment i = 5.
    ch.Find(QStringLiteral("number='O''Brien'"));
    ASSERT_FALSE(ch.Eof());
    EXPECT_EQ(ch.value(u"number").toString(), QStringLiteral("O'Brien"));
    // Forward from the current row: the row itself counts.
    ch.MoveFirst();
    // Position 2 is payment i = 1, which is already ana's, so Find stays on it instead of moving
    // on to i = 2.
    ch.MoveNext();
    ch.Find(QStringLiteral("person=%1").arg(ana));
    EXPECT_EQ(ch.AbsolutePosition(), 2);
    // payments[0] lies behind position 2 and Find only searches forward, so it ends at EOF rather
    // than wrapping round.
    ch.Find(QStringLiteral("Id=%1").arg(payments[0]));
    EXPECT_TRUE(ch.Eof());
}

TEST_F(RecordsetTest, SortsByOneOrMoreColumnsAsAClerkExpects)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from people where customer=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    // Plain code-point order would put the capitals first and É after z. The expected order
    // ignores case and sorts É with E, so Élcio ("elc") comes before Elza ("elz").
    rs.setSort(QStringLiteral("name"));
    QStringList names;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names << rs.value(u"name").toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("ana paula"), QStringLiteral("Antônio O'Brien"),
                                  QString::fromUtf8("Élcio Gonçalves"), QStringLiteral("Elza")}));
    // The sort stays through a requery.
    rs.Requery();
    EXPECT_EQ(rs.value(u"name").toString(), QStringLiteral("ana paula"));

    Recordset ch;
    ch.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    // Rows are ordered by bank key, and bankA was added first. Within bankA, i = 4, 2, 0 give 500,
    // 300, 100; within bankB, i = 5, 3, 1 give 600, 400, 200.
    ch.setSort(QStringLiteral("bank, amount DESC"));
    std::vector<int64_t> order;
    // Dividing the raw value by Currency::Scale gives whole units, so 100 units compares as 100.
    for (; !ch.Eof(); ch.MoveNext()) order.push_back(ch.value(u"amount").toCurrency().raw() / Currency::Scale);
    EXPECT_EQ(order, (std::vector<int64_t>{500, 300, 100, 600, 400, 200}));
    // Clearing the sort goes back to the order the rows were read in and moves to the first row,
    // payments[0].
    ch.setSort(QString());
    EXPECT_EQ(ch.value(u"id").toLong(), payments[0]);
}

// A sort by the keys already in force is skipped only while no row changed since it ran: any
// change in between makes the next sort put the rows in order again.
TEST_F(RecordsetTest, SortingAgainAfterAChangeReSortsAndWithoutOneKeepsTheOrder)
{
    const auto namesOf = [](Recordset& rs) {
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value(u"name").toString();
        return out;
    };
    const auto find = [](Recordset& rs, const char* name) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("name='%1'").arg(QString::fromUtf8(name)));
        ASSERT_FALSE(rs.Eof());
    };
    struct Case {
        const char* what;
        std::function<void(Recordset&)> change;
        QStringList expected;
    };
    // Each case starts from the four customers sorted by name, makes one change, then sorts by the
    // same key, written differently, and states the order that must result.
    const Case cases[] = {
        {"nothing changed", [](Recordset&) {}, {"ana paula", "Antônio O'Brien", "Élcio Gonçalves", "Elza"}},
        {"a name edited",
         [&](Recordset& rs) {
             find(rs, "Elza");
             rs.setValue(u"name", Variant(QStringLiteral("Aaron")));
             rs.Update();
         },
         {"Aaron", "ana paula", "Antônio O'Brien", "Élcio Gonçalves"}},
        {"a name edited and written by the next move",
         [&](Recordset& rs) {
             find(rs, "ana paula");
             rs.setValue(u"name", Variant(QStringLiteral("Zélia")));
             // The pending edit to ana paula is written by this move, not by Update; the next sort
             // must still see it as a change and put Zélia last.
             rs.MoveLast();
         },
         {"Antônio O'Brien", "Élcio Gonçalves", "Elza", "Zélia"}},
        {"a row added",
         [](Recordset& rs) {
             rs.AddNew();
             rs.setValue(u"name", Variant(QStringLiteral("Bia")));
             rs.setValue(u"customer", Variant(true));
             rs.Update();
         },
         {"ana paula", "Antônio O'Brien", "Bia", "Élcio Gonçalves", "Elza"}},
        {"a row deleted",
         [&](Recordset& rs) {
             find(rs, "Élcio Gonçalves");
             rs.Delete();
         },
         {"ana paula", "Antônio O'Brien", "Elza"}},
        {"a filter set and removed",
         [](Recordset& rs) {
             // Setting and then clearing a filter changes no row, so the re-sort may be skipped
             // and the first order must stay.
             rs.setFilter(Variant(QStringLiteral("name <> 'Elza'")));
             rs.setFilter(Variant(int32_t(0)));
         },
         {"ana paula", "Antônio O'Brien", "Élcio Gonçalves", "Elza"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The transaction is rolled back at the end of each case, so the next case sees the same
        // four customers again.
        db.connection().BeginTrans();
        Recordset rs;
        rs.Open(QStringLiteral("select * from people where customer=true"), db.connection(), adOpenDynamic,
                adLockOptimistic);
        rs.setSort(QStringLiteral("name"));
        ASSERT_EQ(namesOf(rs).size(), 4);
        k.change(rs);
        rs.MoveLast();
        // "NAME ASC" names the same key as "name". Sort() still returns the text as given, not a
        // normalised form.
        rs.setSort(QStringLiteral("NAME ASC"));
        EXPECT_EQ(rs.Sort(), QStringLiteral("NAME ASC"));
        EXPECT_EQ(rs.AbsolutePosition(), 1);  // a sort moves to the first row, skipped or not
        EXPECT_EQ(namesOf(rs), k.expected);
        rs.Close();
        db.connection().RollbackTrans();
    }

    // Changed by another program: the requery reads and sorts the rows anew.
    Recordset rs;
    rs.Open(QStringLiteral("select * from people where customer=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    rs.setSort(QStringLiteral("name"));
    // The update goes through the fixture's own executor, not through rs. Only Requery brings it
    // in, and the sort that follows must place Abel first.
    db.execute(QStringLiteral("update people set name='Abel' where name='Elza'"));
    rs.Requery();
    rs.setSort(QStringLiteral("name"));
    EXPECT_EQ(namesOf(rs), (QStringList{"Abel", "ana paula", "Antônio O'Brien", "Élcio Gonçalves"}));
}

// The rows a list reads after the walk that would have filled it: in the order shown when they
// were taken, whatever the recordset does next.
TEST_F(RecordsetTest, ShownRowsStayReadableInTheirOrderAfterTheRecordsetMovesOnOrCloses)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from people where customer=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    // Descending by name gives Elza, Élcio Gonçalves, Antônio O'Brien, ana paula, the list taken
    // below.
    rs.setSort(QStringLiteral("name DESC"));
    const int name = rs.fieldIndex(u"name");
    // The shared pointer lets rows outlive the recordset's later moves, sorts, filters and even
    // Close, which the checks below rely on.
    const std::shared_ptr<const ShownRows> rows = rs.shownRows();
    const auto names = [&] {
        QStringList out;
        for (int i = 0; i < rows->size(); ++i) out << rows->value(i, name).toString();
        return out;
    };
    const QStringList taken{"Elza", "Élcio Gonçalves", "Antônio O'Brien", "ana paula"};
    EXPECT_EQ(names(), taken);
    EXPECT_EQ(rows->columnCount(), rs.fieldCount());

    // None of these moves, sort or filter changes alter the order or content of rows taken
    // earlier.
    rs.MoveLast();
    rs.setSort(QString());
    rs.setFilter(Variant(QStringLiteral("name='Elza'")));
    EXPECT_EQ(names(), taken);
    rs.setFilter(Variant(int32_t(0)));
    // A row the recordset changes reads as changed; a row it adds is not among them.
    rs.MoveFirst();
    rs.Find(QStringLiteral("name='Elza'"));
    rs.setValue(u"name", Variant(QStringLiteral("Elza Maria")));
    rs.Update();
    rs.AddNew();
    rs.setValue(u"name", Variant(QStringLiteral("Bia")));
    rs.Update();
    // Row 0 was Elza when taken, and the update made through rs shows in it. Bia, added
    // afterwards, is not among the rows, so the size stays 4.
    EXPECT_EQ(rows->value(0, name).toString(), "Elza Maria");
    EXPECT_EQ(rows->size(), 4);

    rs.Requery();
    rs.Close();
    EXPECT_EQ(rows->value(3, name).toString(), "ana paula");
    // Indexes run from 0 to size-1 and from 0 to columnCount-1. One past either end raises
    // NoCurrentRecord or FieldNotFound respectively.
    EXPECT_EQ(errorOf([&] { rows->value(4, name); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rows->value(0, rows->columnCount()); }), err::FieldNotFound);
    EXPECT_EQ(errorOf([&] { rs.shownRows(); }), err::ObjectClosed);
}

TEST_F(RecordsetTest, AddNewAndUpdateReadBackTheNewKey)
{
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    db.connection().BeginTrans();
    // AddNew sets the edit mode to adEditAdd until Update writes the row. The Update here runs
    // inside a transaction committed right after.
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), adEditAdd);
    rs.setValue(u"person", Variant(elcio));
    rs.setValue(u"bank", Variant(bankB));
    rs.setValue(u"number", Variant(QStringLiteral("000123")));
    rs.setValue(u"issued", Variant(Date::fromYmd(2024, 7, 1, 9, 30)));
    rs.setValue(u"due", Variant(Date::fromYmd(2024, 7, 31)));
    rs.setValue(u"amount", Variant(Currency::fromRaw(12345678)));
    rs.setValue(u"note", Variant(QString::fromUtf8("pré-datado")));
    // An empty string is stored as text, so branch reads back as empty and not as Null, as the
    // checks below confirm.
    rs.setValue(u"branch", Variant(QString()));
    rs.setValue(u"flagged", Variant(true));
    rs.Update();
    db.connection().CommitTrans();
    const int32_t key = rs.value(u"id").toLong();
    // The key assigned to the new row is read back after Update and is larger than every key SetUp
    // made.
    EXPECT_GT(key, payments.back());
    rs.Requery();
    rs.Find(QStringLiteral("id=%1").arg(key));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(u"number").toString(), QStringLiteral("000123"));
    EXPECT_VALUE(rs.value(u"issued"), Variant(Date::fromYmd(2024, 7, 1, 9, 30)));
    EXPECT_VALUE(rs.value(u"amount"), Variant(Currency::fromRaw(12345678)));
    EXPECT_VALUE(rs.value(u"branch"), Variant(QString()));
    EXPECT_FALSE(rs.value(u"branch").isNull());
    // signed_by is never set in SetUp or here, so it reads as Null.
    EXPECT_TRUE(rs.value(u"signed_by").isNull());

    // Changing the current row, then moving, writes it as Update would.
    rs.setValue(u"amount", Variant(Currency::fromUnits(7)));
    // The pending amount of 7 is written when the cursor moves. A separate read-only recordset
    // confirms that it reached the database.
    rs.MoveFirst();
    Recordset check;
    check.Open(QStringLiteral("select amount from payments where id=%1").arg(key), db.connection(), adOpenStatic,
               adLockReadOnly);
    EXPECT_VALUE(check.value(u"amount"), Variant(Currency::fromUnits(7)));

    // CancelUpdate drops an added row.
    const int count = rs.RecordCount();
    rs.AddNew();
    rs.setValue(u"number", Variant(QStringLiteral("x")));
    // CancelUpdate drops the added row and its value, so the count stays the same both in memory
    // and after a requery.
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), count);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), count);
}

TEST_F(RecordsetTest, AnUpdateOfARowChangedBehindTheRecordsetFailsAndChangesNothing)
{
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.Find(QStringLiteral("id=%1").arg(payments[1]));
    // The sister system changes the row after we read it.
    Connection other;
    other.Open(db.connectionString());
    // Only note changes, a column this recordset does not edit, yet the Update below must still
    // fail. The check therefore covers more than the edited column.
    other.Execute(QStringLiteral("update payments set note='mudou' where id=%1").arg(payments[1]));
    rs.setValue(u"amount", Variant(Currency::fromUnits(1)));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RowChanged);
    // CancelUpdate drops the pending amount so the recordset can requery. The row keeps amount 200
    // (i = 1) and the other connection's note.
    rs.CancelUpdate();
    Recordset check;
    check.Open(QStringLiteral("select * from payments where id=%1").arg(payments[1]), other, adOpenStatic,
               adLockReadOnly);
    EXPECT_VALUE(check.value(u"amount"), Variant(Currency::fromUnits(200)));
    EXPECT_VALUE(check.value(u"note"), Variant(QStringLiteral("mudou")));

    // After a requery the change goes through.
    rs.Requery();
    rs.Find(QStringLiteral("id=%1").arg(payments[1]));
    rs.setValue(u"amount", Variant(Currency::fromUnits(1)));
    rs.Update();

    // A row deleted behind the recordset: update and delete both fail.
    other.Execute(QStringLiteral("delete from payments where id=%1").arg(payments[1]));
    rs.setValue(u"amount", Variant(Currency::fromUnits(2)));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RowChanged);
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::RowChanged);
}

TEST_F(RecordsetTest, DeleteTakesTheCurrentRowAndALoopDeletesEveryRow)
{
    Recordset rs;
    // Dates in # are month/day/year, so June 2 to June 4 selects payments i = 1, 2 and 3.
    rs.Open(QStringLiteral("select * from payments where due between #06/02/2024# and #06/04/2024#"), db.connection(),
            adOpenDynamic, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 3);
    int deleted = 0;
    while (!rs.Eof()) {
        // After Delete the current row has no values until MoveNext, which goes on to the next
        // remaining row or to EOF.
        rs.Delete();
        ++deleted;
        EXPECT_EQ(errorOf([&] { rs.value(u"number"); }), err::NoCurrentRecord);
        rs.MoveNext();
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::NoCurrentRecord);
    Recordset all;
    all.Open(QStringLiteral("payments"), db.connection(), adOpenStatic, adLockReadOnly);
    // Three of six payments were deleted; i = 0, 4 and 5 remain.
    EXPECT_EQ(all.RecordCount(), 3);

    // The single-row delete of the shared routine, with a numeric and a text key.
    Recordset one;
    one.Open(QStringLiteral("select * from payments where id = %1").arg(payments[0]), db.connection(), adOpenKeyset,
             adLockPessimistic);
    one.Delete();
    one.Close();
    one.Open(QStringLiteral("select * from payments where number ='O''Brien'"), db.connection(), adOpenKeyset,
             adLockPessimistic);
    one.Delete();
    one.Close();
    all.Requery();
    // payments[0] and the O'Brien row (i = 5) are deleted, one by a numeric key and one by a text
    // key, leaving only i = 4.
    EXPECT_EQ(all.RecordCount(), 1);
}

TEST_F(RecordsetTest, ReadOnlyAndJoinedRecordsetsRefuseChanges)
{
    Recordset ro;
    ro.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockReadOnly);
    // With adLockReadOnly, setValue, AddNew and Delete each fail with ReadOnly.
    EXPECT_EQ(errorOf([&] { ro.setValue(u"number", Variant(QStringLiteral("1"))); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.AddNew(); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.Delete(); }), err::ReadOnly);
    Recordset join;
    join.Open(QStringLiteral("Select * from (payments inner join people on payments.person=people.id) "
                             "inner join banks on payments.bank=banks.id"),
              db.connection(), adOpenDynamic, adLockOptimistic);
    // The join was opened with optimistic locking, yet it still refuses Delete.
    EXPECT_EQ(errorOf([&] { join.Delete(); }), err::ReadOnly);
    Recordset rs;
    rs.Open(QStringLiteral("payments"), db.connection(), adOpenDynamic, adLockOptimistic);
    // The key column cannot be set even on an updatable recordset. Text that is not a number
    // cannot be stored in a Currency field.
    EXPECT_EQ(errorOf([&] { rs.setValue(u"id", Variant(int32_t(9))); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.setValue(u"amount", Variant(QStringLiteral("abc"))); }), com::err::TypeMismatch);
    rs.Close();
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), err::ObjectClosed);
    // Opening an unknown table fails with TableNotFound, on a recordset that was closed before.
    EXPECT_EQ(errorOf([&] { rs.Open(QStringLiteral("clients"), db.connection()); }), err::TableNotFound);
}

TEST_F(RecordsetTest, BooleansReadAnyNonZeroAsTrueAndNullAsFalse)
{
    // -1 stored in a Boolean column must read as true. The extra table's declared types are
    // unknown to the fixture.
    db.execute(QStringLiteral("update payments set flagged=-1 where id=%1").arg(payments[1]));
    db.execute(
        QStringLiteral("create table extra (id INTEGER PRIMARY KEY, flag BOOLEAN, quando DATETIME, quanto CURRENCY)"));
    db.execute(QStringLiteral("insert into extra (flag, quando, quanto) values (NULL, '2024-01-02 03:04:05', 1.5)"));
    Recordset rs;
    rs.Open(QStringLiteral("select * from payments where flagged=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    // The flagged rows are i = 0, 2 and 4, plus i = 1, which now holds -1; that makes 4.
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.Find(QStringLiteral("id=%1").arg(payments[1]));
    EXPECT_VALUE(rs.value(u"flagged"), Variant(true));
    // Declared types of a table we do not know are honoured.
    Recordset extra;
    extra.Open(QStringLiteral("extra"), db.connection(), adOpenDynamic, adLockOptimistic);
    // Null in a Boolean column reads as false, not as Null.
    EXPECT_VALUE(extra.value(u"flag"), Variant(false));
    EXPECT_VALUE(extra.value(u"quando"), Variant(Date::fromYmd(2024, 1, 2, 3, 4, 5)));
    // 1.5 reads as raw 15000, so one unit is 10000 raw. It is written and read back as 3 units.
    EXPECT_VALUE(extra.value(u"quanto"), Variant(Currency::fromRaw(15000)));
    extra.setValue(u"quanto", Variant(Currency::fromUnits(3)));
    extra.Update();
    EXPECT_VALUE(extra.value(u"quanto"), Variant(Currency::fromUnits(3)));
}

// The table changed shape behind the recordset (the sister system owns it): the filter and sort
// it keeps still name the same columns after a requery.
TEST_F(RecordsetTest, FilterAndSortFollowTheirColumnsThroughARequery)
{
    db.execute(QStringLiteral("create table outra (id INTEGER PRIMARY KEY, a TEXT, b INTEGER, name TEXT)"));
    for (const char* row : {"('x', 2, 'Bia')", "('y', 1, 'Caio')", "('z', 2, 'Ana')", "('w', 2, 'Davi')"})
        db.execute(QStringLiteral("insert into outra (a, b, name) values ") + QString::fromUtf8(row));
    Recordset rs;
    rs.Open(QStringLiteral("outra"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.setFilter(Variant(QStringLiteral("b=2")));
    rs.setSort(QStringLiteral("name DESC"));
    // Dropping column a shifts the columns that follow it. The filter and sort must still find b
    // and name by name after the requery.
    db.execute(QStringLiteral("alter table outra drop column a"));
    rs.Requery();
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext()) names << rs.value(u"name").toString();
    // b = 2 keeps Bia, Ana and Davi; name DESC orders them Davi, Bia, Ana.
    EXPECT_EQ(names, (QStringList{"Davi", "Bia", "Ana"}));
    // A column they name is gone: the requery says so and the rows read stay usable.
    db.execute(QStringLiteral("alter table outra drop column b"));
    // With b gone, the filter cannot be applied. The requery raises FieldNotFound but keeps the
    // four rows it read, unfiltered and unsorted, on Bia, the first row inserted.
    EXPECT_EQ(errorOf([&] { rs.Requery(); }), err::FieldNotFound);
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.value(u"name").toString(), QStringLiteral("Bia"));
}

TEST_F(RecordsetTest, RowsOfAStatementSaveThroughItAndOutliveTheirConnection)
{
    auto c = std::make_unique<Connection>();
    c->Open(db.connectionString());
    Recordset rs;
    rs.Open(QStringLiteral("select * from people where customer=true"), *c, adOpenDynamic, adLockOptimistic);
    c->BeginTrans();
    rs.AddNew();
    rs.setValue(u"name", Variant(QString::fromUtf8("Conceição D'Ávila")));
    rs.setValue(u"customer", Variant(true));
    // A column name with an accent, set on a recordset opened from a statement, and matched below
    // in upper case.
    rs.setValue(u"renda_média", Variant(Currency::fromRaw(123456)));
    rs.Update();
    c->CommitTrans();
    const int32_t key = rs.value(u"id").toLong();
    rs.Requery();
    rs.Find(QStringLiteral("id=%1").arg(key));
    ASSERT_FALSE(rs.Eof());
    EXPECT_VALUE(rs.field(u"RENDA_MÉDIA").Value(), Variant(Currency::fromRaw(123456)));
    // credit is not given a value here, unlike in SetUp, so the new row reads as Null.
    EXPECT_TRUE(rs.value(u"credit").isNull());

    c->Close();
    // With the connection closed and destroyed, the rows already held remain readable.
    c.reset();
    // The rows held stay readable; what needs the database fails clearly.
    EXPECT_EQ(rs.value(u"name").toString(), QString::fromUtf8("Conceição D'Ávila"));
    rs.MoveFirst();
    EXPECT_EQ(errorOf([&] { rs.Requery(); }), err::ObjectClosed);
    rs.setValue(u"name", Variant(QStringLiteral("x")));
    // Update needs the connection, so it fails with ObjectClosed. CancelUpdate then drops the
    // pending name.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::ObjectClosed);
    rs.CancelUpdate();
}

TEST_F(RecordsetTest, LateBoundUseByName)
{
    auto rs = std::make_shared<Recordset>();
    rs->Open(QStringLiteral("Select * from (payments inner join people on payments.person=people.id) "
                            "inner join banks on payments.bank=banks.id order by payments.id"),
             db.connection(), adOpenDynamic, adLockReadOnly);
    // The recordset is reached by name through ObjectRef: properties with get, methods with call,
    // and indexed properties with invoke and PropertyGet.
    com::ObjectRef obj = rs;
    EXPECT_EQ(obj->get(u"RecordCount").toLong(), 6);
    obj->call(u"MoveFirst");
    std::vector<Variant> arg{Variant(QStringLiteral("People.NAME"))};
    // The table-qualified field name matches without regard to case. The order by payments.id
    // makes the first row payments[0]: ana, at bankA.
    EXPECT_EQ(obj->invoke(u"Fields", com::PropertyGet, arg).toString(), QStringLiteral("ana paula"));
    arg = {Variant(QStringLiteral("banks.name"))};
    EXPECT_EQ(obj->invoke(u"collect", com::PropertyGet, arg).toString(), QStringLiteral("Banco do Brasil"));
    int rows = 0;
    // Loop over every row by name alone; AbsolutePosition counts 1 to 6 as the loop advances.
    for (obj->call(u"MoveFirst"); !obj->get(u"EOF").toBool(); obj->call(u"MoveNext")) {
        ++rows;
        EXPECT_EQ(obj->get(u"AbsolutePosition").toLong(), rows);
    }
    EXPECT_EQ(rows, 6);
    std::vector<Variant> find{Variant(QStringLiteral("payments.number='O''Brien'"))};
    obj->call(u"MoveFirst");
    obj->call(u"Find", find);
    arg = {Variant(QStringLiteral("amount"))};
    // O'Brien is payment i = 5, so amount is 600. The unqualified name still resolves in the
    // joined recordset.
    EXPECT_VALUE(obj->invoke(u"Fields", com::PropertyGet, arg), Variant(Currency::fromUnits(600)));
}

}  // namespace
