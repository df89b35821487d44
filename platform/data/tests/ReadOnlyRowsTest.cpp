// A read-only recordset of many rows (more than the row store keeps in memory, the rest waiting
// in a temporary file) reads as the same statement opened for changes does: every value in
// order, moved backwards and to any position, sorted, filtered, found, its shown rows after it
// closed; also when the temporary folder cannot be written. Only the rows of the block being
// filled stay in memory; a write the file refuses keeps the rows from there on in memory, and a
// read it fails is told in the user's language and hands out no value of another row.
#include "FaultyRowsFile.h"
#include "TestDatabase.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"
#include "com/Variant.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <utility>
#include <vector>

#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace talvex::data;
using talvex::com::Variant;
using talvex::data::testing::FaultyRowsFile;
using talvex::data::testing::TestDatabase;
using talvex::test::errorOf;

namespace {

constexpr int kPayments = 6000;  // about 4 MB of rows: several blocks of the store
const QString kStatement =
    QStringLiteral("select * from payments inner join people on payments.person=people.id where payments.id > 0");

// kPayments payments of 40 people.
void fillPayments(TestDatabase& db)
{
    for (int i = 1; i <= 40; ++i)
        db.addRow(QStringLiteral("people"),
                  {{u"customer", Variant(i % 3 != 0)}, {u"name", Variant(QStringLiteral("Pessoa %1").arg(i))}});
    sqlite3* s = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray fill =
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + QByteArray::number(kPayments)
        + ") insert into payments (person, bank, number, issued, due, amount, note, branch, flagged) "
          "select 1 + i % 40, i % 7, 'Nº ' || i, date('2024-01-01', '+' || (i % 366) || ' days') || ' 00:00:00', "
          "case when i % 5 = 0 then null else date('2024-02-01', '+' || (i % 300) || ' days') || ' 00:00:00' end, "
          "(i % 997) + (i % 4) * 0.25, substr(replace(hex(zeroblob(300)), '00', 'ção '), 1, 300 + i % 300), "
          "case when i % 11 = 0 then null else 'Ag. ' || (i % 13) end, i % 2 from n";
    const int filled = sqlite3_exec(s, fill.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(s);
    ASSERT_EQ(filled, SQLITE_OK);
}

// The same rows opened both ways.
class ReadOnlyRowsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        fillPayments(db);
        if (HasFatalFailure()) return;
        // Without a temporary folder to write, the rows stay in memory.
        if (!GetParam()) {
            const char* now = std::getenv("TMPDIR");
            savedTmp = now ? QByteArray(now) : QByteArray();
            hadTmp = now != nullptr;
            setenv("TMPDIR", QFile::encodeName(gone.path() + QStringLiteral("/absent")).constData(), 1);
        }
        readOnly.Open(kStatement, db.connection(), adOpenDynamic, adLockReadOnly, -1);
        changeable.Open(kStatement, db.connection(), adOpenDynamic, adLockOptimistic, -1);
    }
    void TearDown() override
    {
        if (!GetParam()) {
            if (hadTmp) setenv("TMPDIR", savedTmp.constData(), 1);
            else unsetenv("TMPDIR");
        }
    }

    // Both stand on the same row with the same values.
    void expectSameRow(const char* where)
    {
        ASSERT_EQ(readOnly.Eof(), changeable.Eof()) << where;
        ASSERT_EQ(readOnly.AbsolutePosition(), changeable.AbsolutePosition()) << where;
        if (readOnly.Eof() || readOnly.Bof()) return;
        for (int c = 0; c < changeable.fieldCount(); ++c) {
            const Variant a = readOnly.value(c), b = changeable.value(c);
            ASSERT_EQ(a.type(), b.type()) << where << " column " << c;
            if (!a.isNull()) {
                ASSERT_EQ(a.toString(), b.toString()) << where << " column " << c;
            }
        }
    }
    void expectSameWalk(const char* where)
    {
        readOnly.MoveFirst();
        changeable.MoveFirst();
        for (int n = 0; !changeable.Eof(); ++n) {
            expectSameRow(where);
            if (HasFatalFailure()) return;
            readOnly.MoveNext();
            changeable.MoveNext();
        }
        EXPECT_TRUE(readOnly.Eof()) << where;
    }

    TestDatabase db;
    QTemporaryDir gone;
    QByteArray savedTmp;
    bool hadTmp = false;
    Recordset readOnly, changeable;
};

TEST_P(ReadOnlyRowsTest, ReadsAsTheRecordsetOpenedForChanges)
{
    ASSERT_EQ(changeable.RecordCount(), kPayments);
    EXPECT_EQ(readOnly.RecordCount(), kPayments);
    expectSameWalk("in order");

    readOnly.MoveLast();
    changeable.MoveLast();
    for (int n = 0; n < 1500; ++n) {
        expectSameRow("backwards");
        readOnly.MovePrevious();
        changeable.MovePrevious();
    }
    for (const int position : {1, kPayments, kPayments / 2, 3, kPayments - 1, 4321}) {
        readOnly.setAbsolutePosition(position);
        changeable.setAbsolutePosition(position);
        expectSameRow("at a position");
    }

    for (const QString& sort : {QStringLiteral("note DESC, payments.id"), QStringLiteral("due, amount DESC")}) {
        readOnly.setSort(sort);
        changeable.setSort(sort);
        expectSameWalk("sorted");
    }
    const Variant filter(QStringLiteral("bank=3 and flagged=true and due >= #06/01/2024#"));
    readOnly.setFilter(filter);
    changeable.setFilter(filter);
    EXPECT_EQ(readOnly.RecordCount(), changeable.RecordCount());
    expectSameWalk("filtered");
    readOnly.setFilter(Variant(int32_t(0)));
    changeable.setFilter(Variant(int32_t(0)));
    readOnly.setSort(QString());
    changeable.setSort(QString());

    for (const QString& criterion : {QStringLiteral("number='Nº 5999'"), QStringLiteral("name='Pessoa 17'")}) {
        readOnly.MoveFirst();
        changeable.MoveFirst();
        readOnly.Find(criterion);
        changeable.Find(criterion);
        expectSameRow("found");
    }

    const auto rows = readOnly.shownRows();
    const int note = readOnly.fieldIndex(u"note");
    readOnly.Requery();
    readOnly.Close();
    changeable.MoveFirst();
    for (int i = 0; i < rows->size(); i += 97) {
        EXPECT_EQ(rows->value(i, note).toString(), changeable.value(note).toString()) << "shown row " << i;
        for (int n = 0; n < 97 && !changeable.Eof(); ++n) changeable.MoveNext();
    }
}

INSTANTIATE_TEST_SUITE_P(TemporaryFolder, ReadOnlyRowsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Writable" : "Missing";
                         });

// The rows' file failing under a read-only recordset, beside the same rows held in memory.
class KeptRowsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillPayments(db);
        if (HasFatalFailure()) return;
        reference.Open(kStatement, db.connection(), adOpenDynamic, adLockOptimistic, -1);
    }
    void open(Recordset& rows) { rows.Open(kStatement, db.connection(), adOpenDynamic, adLockReadOnly, -1); }

    // The value of each column of the row `rows` stands on, as the reference holds it there.
    static void expectSameValues(const Recordset& rows, const Recordset& reference)
    {
        for (int c = 0; c < reference.fieldCount(); ++c) {
            const Variant a = rows.value(c), b = reference.value(c);
            ASSERT_EQ(a.type(), b.type()) << "row " << reference.AbsolutePosition() << " column " << c;
            if (!b.isNull()) {
                ASSERT_EQ(a.toString(), b.toString()) << "row " << reference.AbsolutePosition() << " column " << c;
            }
        }
    }
    // Walks both in order; a move or a read that fails is noted (the move onto a row reads it,
    // so a row that cannot be read back fails the move), the values are read once more, and the
    // row then holds its own values.
    void expectSameWalk(Recordset& rows, std::vector<std::pair<int, QString>>* told = nullptr)
    {
        ASSERT_EQ(rows.RecordCount(), kPayments);
        const auto note = [&](const std::function<void()>& step) {
            QString text;
            const int error = errorOf(step, &text);
            if (!error) return true;
            if (!told) {
                ADD_FAILURE() << "row " << reference.AbsolutePosition() << ": error " << error;
                return false;
            }
            told->emplace_back(error, text);
            return true;
        };
        if (!note([&] { rows.MoveFirst(); })) return;
        for (reference.MoveFirst(); !reference.Eof(); reference.MoveNext()) {
            if (reference.AbsolutePosition() > 1 && !note([&] { rows.MoveNext(); })) return;
            const size_t toldBefore = told ? told->size() : 0;
            if (!note([&] { expectSameValues(rows, reference); })) return;
            if (told && told->size() > toldBefore) expectSameValues(rows, reference);
            if (HasFatalFailure()) return;
        }
        rows.MoveNext();
        EXPECT_TRUE(rows.Eof());
    }

    TestDatabase db;
    Recordset reference;
};

TEST_F(KeptRowsFileTest, OnlyTheRowsOfTheBlockBeingFilledStayInMemory)
{
    // With every read of the file failing, the rows that can still be read are those in memory.
    {
        FaultyRowsFile unreadable(FaultyRowsFile::Fault::Read, 1, true);
        Recordset rows;
        open(rows);
        EXPECT_GE(unreadable.writes(), 3) << "each full block went to the file as the rows were read";
        int inMemory = 0;
        int firstInMemory = 0;
        // Each move onto a row of the file fails (it reads the row) and leaves the recordset on it.
        for (errorOf([&] { rows.MoveFirst(); }); !rows.Eof(); errorOf([&] { rows.MoveNext(); })) {
            if (errorOf([&] { (void)rows.value(0); }) != 0) continue;
            if (inMemory++ == 0) firstInMemory = rows.AbsolutePosition();
        }
        EXPECT_GT(inMemory, 0);
        EXPECT_LT(inMemory, kPayments / 3) << "about one block of the rows' 4 MB";
        EXPECT_EQ(firstInMemory + inMemory - 1, kPayments) << "the last rows read, and no other";
    }

    // A walk in order takes its rows back from the file a window of many rows at a time.
    FaultyRowsFile counting;
    Recordset walked;
    open(walked);
    expectSameWalk(walked);
    EXPECT_GT(counting.reads(), 0);
    EXPECT_LT(counting.reads(), kPayments / 20);
}

TEST_F(KeptRowsFileTest, AWriteTheFileRefusesKeepsTheRowsFromThereOnInMemory)
{
    int writes = 0;
    {
        FaultyRowsFile counting;
        Recordset rows;
        open(rows);
        writes = counting.writes();
    }
    ASSERT_GE(writes, 3);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(::testing::Message() << "write " << n << " of " << writes);
        FaultyRowsFile full(FaultyRowsFile::Fault::Write, n);
        Recordset rows;
        open(rows);
        EXPECT_EQ(full.failures(), 1);
        EXPECT_EQ(full.writes(), n) << "nothing more goes to a file that refused a write";
        expectSameWalk(rows);
        if (HasFatalFailure()) return;
    }
}

TEST_F(KeptRowsFileTest, AReadTheFileFailsIsToldAndHandsOutNoOtherRowsValues)
{
    int reads = 0;
    {
        FaultyRowsFile counting;
        Recordset rows;
        open(rows);
        expectSameWalk(rows);
        reads = counting.reads();
    }
    ASSERT_GE(reads, 3);
    for (const int n : {1, reads / 2, reads}) {
        SCOPED_TRACE(::testing::Message() << "read " << n << " of " << reads);
        FaultyRowsFile failing(FaultyRowsFile::Fault::Read, n);
        Recordset rows;
        open(rows);
        std::vector<std::pair<int, QString>> told;
        expectSameWalk(rows, &told);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, err::DiskOrNetworkError);
        EXPECT_EQ(told[0].second,
                  QStringLiteral("Os registros guardados num arquivo temporário não podem ser lidos de volta"));
    }
}

}  // namespace
