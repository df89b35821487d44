// Dates another program stored in any form the program reads, compared by the program's
// statements: a row is chosen exactly when the moment the program reads from it meets the
// comparison, at both ends of a period, just inside, exactly at and just outside, in every shape
// of comparison the translation rewrites; a comparison it cannot rewrite fails the statement
// instead of comparing the date's text.
#include "TestDatabase.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>

#include "testsupport/TestHelpers.h"

using namespace talvex;
using namespace talvex::data;
using talvex::com::Date;
using talvex::data::testing::TestDatabase;

namespace {

// The due dates of the rows, as other programs write them (a number is days since 1899-12-30).
const char* const kStored[] = {
    // just before the period of December 2026
    "'2026-11-30'", "'2026-11-30 23:59'", "'2026-11-30 23:59:59'", "'2026-11-30T23:59:59'",
    // its first day
    "'2026-12-01'", "'2026-12-01 00:00'", "'2026-12-01 00:00:00'", "'2026-12-01T00:00'", "'2026-12-01T00:00:00'",
    "'2026-12-01T00:00:01'", "'2026-12-01 12:00:00'", "'2026-12-01T12:00'",
    // its last day
    "'2026-12-31'", "'2026-12-31T00:00'", "'2026-12-31 12:00'", "'2026-12-31T12:00:00'", "'2026-12-31T23:59'",
    "'2026-12-31 23:59:59'", "'2026-12-31 23:59:59.750'",
    // just after it
    "'2027-01-01'", "'2027-01-01T00:00'", "'2027-01-01 00:00:00'",
    // days as numbers: the 1st, the 31st at noon, the 1st of January
    "46357", "46387.5", "46388",
    // values the program cannot read as a date: in no period, on no side of a date
    "'ontem'", "'2026-12-15 meio-dia'", "'2026-02-30'", "'0099-12-15'", "'2026-12-1'", "''", "NULL"};

class DateComparisons : public ::testing::Test {
protected:
    void SetUp() override
    {
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        int number = 0;
        for (const char* stored : kStored) {
            const QByteArray sql = QStringLiteral("insert into payments (number, due) values ('%1', %2)")
                                       .arg(++number)
                                       .arg(stored)
                                       .toUtf8();
            ASSERT_EQ(sqlite3_exec(plain, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << stored;
            stored_[QString::number(number)] = QString::fromUtf8(stored);
        }
        sqlite3_close(plain);
        // What the program reads from each row: the moment, or nothing.
        Recordset rs;
        rs.Open(QStringLiteral("payments"), db.connection(), adOpenStatic, adLockReadOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const com::Variant due = rs.value(u"due");
            if (!due.isNull()) read_[rs.value(u"number").toString()] = due.toDate().serial();
        }
        ASSERT_EQ(read_.size(), std::size(kStored) - 7);
    }

    // The stored values a statement's where clause chooses.
    QStringList chosen(const QString& where)
    {
        Recordset rs;
        rs.Open(QStringLiteral("select number from payments where ") + where + QStringLiteral(" order by id"),
                db.connection(), adOpenStatic, adLockReadOnly);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) out << stored_[rs.value(u"number").toString()];
        return out;
    }
    // The stored values whose moment, as the program reads it, meets `test`.
    QStringList meeting(const std::function<bool(double)>& test)
    {
        QStringList out;
        for (int n = 1; n <= int(std::size(kStored)); ++n) {
            const auto read = read_.find(QString::number(n));
            if (read != read_.end() && test(read->second)) out << stored_[read->first];
        }
        return out;
    }

    TestDatabase db;
    std::map<QString, QString> stored_;  // number -> the value as written
    std::map<QString, double> read_;     // number -> the moment read
};

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return Date::fromYmd(y, mo, d, h, mi, s).serial(); }

TEST_F(DateComparisons, APeriodOfWholeDaysTakesEveryFormOfItsFirstAndLastDay)
{
    const QStringList december{"'2026-12-01'",
                               "'2026-12-01 00:00'",
                               "'2026-12-01 00:00:00'",
                               "'2026-12-01T00:00'",
                               "'2026-12-01T00:00:00'",
                               "'2026-12-01T00:00:01'",
                               "'2026-12-01 12:00:00'",
                               "'2026-12-01T12:00'",
                               "'2026-12-31'",
                               "'2026-12-31T00:00'",
                               "'2026-12-31 12:00'",
                               "'2026-12-31T12:00:00'",
                               "'2026-12-31T23:59'",
                               "'2026-12-31 23:59:59'",
                               "'2026-12-31 23:59:59.750'",
                               "46357",
                               "46387.5"};
    EXPECT_EQ(chosen(QStringLiteral("due between #12/01/2026# and #12/31/2026#")), december);
    // Named with its table, or in brackets, and beside another condition.
    EXPECT_EQ(chosen(QStringLiteral("payments.due between #12/01/2026# and #12/31/2026# and number <> '0'")), december);
    EXPECT_EQ(chosen(QStringLiteral("([due] between #12/01/2026# and #12/31/2026#)")), december);
    // One day.
    EXPECT_EQ(chosen(QStringLiteral("due between #12/31/2026# and #12/31/2026#")), december.mid(8, 7) << "46387.5");
}

TEST_F(DateComparisons, EveryComparisonWithADateMeetsTheMomentTheProgramReads)
{
    const double first = at(2026, 12, 1), noonFirst = at(2026, 12, 1, 12), last = at(2026, 12, 31);
    const double endOfLast = at(2026, 12, 31, 23, 59, 59), noonLast = at(2026, 12, 31, 12);
    struct Case {
        const char* where;
        std::function<bool(double)> test;
    };
    const Case cases[] = {
        {"due between #12/01/2026 12:00# and #12/31/2026 12:00#",
         [&](double m) { return m >= noonFirst && m <= noonLast; }},
        {"due not between #12/01/2026# and #12/31/2026#", [&](double m) { return m < first || m > endOfLast; }},
        {"due >= #12/01/2026#", [&](double m) { return m >= first; }},
        {"due > #12/01/2026#", [&](double m) { return m > first; }},
        {"due <= #12/31/2026#", [&](double m) { return m <= last; }},
        {"due < #12/31/2026#", [&](double m) { return m < last; }},
        {"due = #12/01/2026#", [&](double m) { return m == first; }},
        {"due = #12/31/2026 23:59:59#", [&](double m) { return m == endOfLast; }},
        {"due <> #12/01/2026#", [&](double m) { return m != first; }},
        {"#12/31/2026 12:00# <= due", [&](double m) { return m >= noonLast; }},
        {"#12/01/2026# > due", [&](double m) { return m < first; }},
        {"due >= #12/01/2026# and due <= #12/31/2026 23:59:59#",
         [&](double m) { return m >= first && m <= endOfLast; }},
        {"not (due < #12/01/2026# or due > #12/31/2026#)", [&](double m) { return m >= first && m <= last; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QStringList expected = meeting(c.test);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(chosen(QString::fromUtf8(c.where)), expected);
    }
}

// Sorted by a date column, every form sorts by its moment: a day written without its time ties
// with its midnight (the next sort term decides), and "T" sorts no time after " ".
TEST(DateOrder, StoredDatesSortByTheirMomentWhateverTheForm)
{
    TestDatabase db;
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(plain,
                           "insert into payments (number, due, note) values "
                           "('10:00', '2026-12-01 10:00:00', 'a'), ('09:00', '2026-12-01T09:00', 'a'), "
                           "('0h z', '2026-12-01', 'z'), ('0h y', '2026-12-01 00:00:00', 'y'), "
                           "('0h x', '2026-12-01T00:00', 'x'), ('30/11', '2026-11-30T23:59', 'a'), "
                           "('09:30', '2026-12-01 09:30', 'a')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(plain);
    Recordset rs;
    rs.Open(QStringLiteral("select number from payments order by due, note"), db.connection(), adOpenStatic,
            adLockReadOnly);
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext()) order << rs.value(u"number").toString();
    EXPECT_EQ(order, (QStringList{"30/11", "0h x", "0h y", "0h z", "09:00", "09:30", "10:00"}));
}

// Due and issue dates as other programs write them, a day apart or less, for the shapes a
// comparison with a date may take.
class DateComparisonShapes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // number, issued, due (46357 is 2026-12-01 as days)
        const char* const rows[][3] = {
            {"1", "'2026-11-01'", "'2026-11-30T23:59'"},
            {"2", "'2026-11-15 08:00'", "'2026-12-01'"},
            {"3", "'2026-12-01T00:00'", "'2026-12-01 00:00:00'"},
            {"4", "'2026-12-01'", "'2026-12-01T09:00'"},
            {"5", "'2026-12-01 10:00:00'", "'2026-12-01 10:00'"},
            {"6", "'2026-12-01T12:00'", "'2026-12-02'"},
            {"7", "'2026-11-20'", "46357"},
            {"8", "'2026-11-30'", "'ontem'"},
            {"9", "'2026-11-30'", "NULL"},
        };
        for (const auto& row : rows)
            plain(QStringLiteral("insert into payments (number, issued, due) values ('%1', %2, %3)")
                      .arg(row[0], row[1], row[2]));
    }

    // The numbers of the rows a statement reads, in its order, or the failure it raises.
    QString numbers(const QString& statement)
    {
        QStringList out;
        QString failure;
        test::errorOf(
            [&] {
                Recordset rs;
                rs.Open(statement, db.connection(), adOpenStatic, adLockReadOnly);
                for (; !rs.Eof(); rs.MoveNext()) out << rs.value(u"number").toString();
            },
            &failure);
        return failure.isEmpty() ? out.join(u' ') : failure;
    }

    // The error a statement raises as it opens, and its description in `told`.
    int failureOf(const QString& statement, QString& told)
    {
        return test::errorOf([&] { Recordset().Open(statement, db.connection(), adOpenStatic, adLockReadOnly); },
                             &told);
    }

    // A statement on a plain connection, as another program runs it; the first column of its
    // first row.
    QString plain(const QString& sql)
    {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open_v2(db.path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sql.toStdString();
        QString first;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(other);
        return first;
    }

    TestDatabase db;
};

TEST_F(DateComparisonShapes, EveryShapeTheTranslationRewritesTakesTheRowsByTheirMoment)
{
    struct Case {
        const char* where;
        const char* numbers;
    };
    const char* const fromTheFirst = "2 3 4 5 6 7";
    const Case cases[] = {
        // The column by a name of any depth, in parentheses, with a collation, on either side.
        {"main.payments.due >= #12/01/2026#", fromTheFirst},
        {"(due) >= #12/01/2026#", fromTheFirst},
        {"((payments.[due])) >= #12/01/2026#", fromTheFirst},
        {"due >= #12/01/2026# collate nocase", fromTheFirst},
        {"due collate nocase >= #12/01/2026#", fromTheFirst},
        {"#12/01/2026# <= (main.payments.due)", fromTheFirst},
        // A list of dates.
        {"due in (#12/01/2026#, #12/02/2026#)", "2 3 6 7"},
        {"[due] in (#12/01/2026 09:00#, (#12/01/2026 10:00#))", "4 5"},
        {"due not in (#12/01/2026#)", "1 4 5 6"},
        // A date between two columns, a column between a date and a column (the upper end a
        // date without a time: the whole of its day).
        {"#12/01/2026# between issued and due", "2 3 4 7"},
        {"#12/01/2026# not between issued and due", "1 5 6"},
        {"due between #12/01/2026# and issued", "3 5"},
        {"due between issued and #12/01/2026#", "1 2 3 4 5 7"},
        // Dates compared with each other are compared as written.
        {"#12/01/2026# < #12/02/2026#", "1 2 3 4 5 6 7 8 9"},
        {"#12/01/2026 10:00# between #12/01/2026# and #12/01/2026#", "1 2 3 4 5 6 7 8 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(
            numbers(QStringLiteral("select number from payments where %1 order by id").arg(c.where)).toStdString(),
            c.numbers);
    }
    // A sort term: no date, then before the first, then from it.
    EXPECT_EQ(numbers(QStringLiteral("select number from payments order by due >= #12/01/2026#, id")).toStdString(),
              "8 9 1 2 3 4 5 6 7");
}

TEST_F(DateComparisonShapes, AComparisonWithADateItCannotRewriteFailsTheStatementNamingIt)
{
    struct Case {
        const char* rest;  // of the statement, after "select number from payments "
        const char* comparison;
    };
    const Case cases[] = {
        {"group by number having max(due) >= #12/01/2026#", "max(due) >= #12/01/2026#"},
        {"where number > '0' and due + 0 >= #12/01/2026#", "due + 0 >= #12/01/2026#"},
        {"where coalesce(due, issued) >= #12/01/2026#", "coalesce(due, issued) >= #12/01/2026#"},
        {"where (select max(due) from payments) >= #12/01/2026#", "(select max(due) from payments) >= #12/01/2026#"},
        {"where due != #12/01/2026#", "due != #12/01/2026#"},
        {"where due in (#12/01/2026#, issued + 1)", "due in (#12/01/2026#, issued + 1)"},
        {"where #12/01/2026# in (select due from payments)", "#12/01/2026# in (select due from payments)"},
        {"where due between #12/01/2026# and #12/31/2026# + 1", "due between #12/01/2026# and #12/31/2026# + 1"},
        {"where due like #12/01/2026#", "due like #12/01/2026#"},
        {"where number > '0' and due not glob #12/01/2026# or number = '1'", "due not glob #12/01/2026#"},
        {"where due is #12/01/2026#", "due is #12/01/2026#"},
        {"where (#12/01/2026# is not due)", "#12/01/2026# is not due"},
    };
    for (const Case& c : cases) {
        const QString statement = QStringLiteral("select number from payments ") + QString::fromUtf8(c.rest);
        SCOPED_TRACE(statement.toStdString());
        QString told;
        EXPECT_EQ(failureOf(statement, told), err::SyntaxError);
        EXPECT_TRUE(told.contains(u'"' + QString::fromUtf8(c.comparison) + u'"')) << told.toStdString();
        EXPECT_TRUE(told.endsWith(statement)) << told.toStdString();
    }
    QString told;
    failureOf(QStringLiteral("select number from payments where due != #12/01/2026#"), told);
    EXPECT_EQ(told.toStdString(),
              "Erro de sintaxe (a comparação \"due != #12/01/2026#\" não pode comparar uma data pelo momento que ela "
              "indica: uma data só se compara com uma coluna, nomeada sozinha ou entre parênteses, ou com outra data) "
              "na instrução: select number from payments where due != #12/01/2026#");
}

// A date inserted or assigned is no comparison: it is written as the stored text of its moment.
TEST_F(DateComparisonShapes, ADateThatIsNotComparedIsWrittenAsTheProgramWritesADate)
{
    db.execute(
        QStringLiteral("insert into payments (number, issued, due) values ('10', #12/01/2026#, #12/01/2026 09:30#)"));
    EXPECT_EQ(plain(QStringLiteral("select issued || '|' || due from payments where number = '10'")).toStdString(),
              "2026-12-01 00:00:00|2026-12-01 09:30:00");
    // Each assignment of a set, the comparison of its where rewritten.
    EXPECT_EQ(db.execute(QStringLiteral("update payments set issued = #11/30/2026 08:00#, due = #12/02/2026# "
                                        "where due = #12/01/2026 09:30#")),
              1);
    EXPECT_EQ(plain(QStringLiteral("select issued || '|' || due from payments where number = '10'")).toStdString(),
              "2026-11-30 08:00:00|2026-12-02 00:00:00");
}

}  // namespace
