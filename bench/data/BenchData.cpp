// The data layer beside the plain SQLite C API doing the same work, over a database of
// 100,000 cheques (half of them for discount), 10,000 customers and 200 banks: opening the four
// shared recordsets, start-up's whole data open, Filter by customer, Sort by name, Find by key,
// the cheque-list join over all cheques (also read-only, walked in order and sorted), the
// list's discount filter against what the sqlite3 shell does to print the same rows, and a
// month's period in the list, the deletion and the report, with the list's period on a plain
// connection with and without the test that keeps it fast.
#include "BigDatabase.h"
#include "ChequeTables.h"

#include "com/Locale.h"
#include "data/Dialect.h"
#include "data/Recordset.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace talvex;
using namespace talvex::data;

namespace {

using bench::Cheques;
using bench::Customers;

const QString JoinStatement = bench::chequeListStatement(QString());
// The same statement as SQLite reads it after our translation (names sorted case-blind).
const QByteArray PlainJoin = translateStatement(JoinStatement).toUtf8();

cheques::fixture::DataFixture& database() { return bench::bigDatabase(); }

// A plain connection with the collations the translated statements name.
sqlite3* plainOpen()
{
    sqlite3* s = nullptr;
    sqlite3_open_v2(database().path().toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    bench::registerExtensions(s);
    return s;
}

// Steps a statement and reads every column of every row with the accessor of its stored type.
int64_t plainRead(sqlite3* s, const char* sql, int bindInt = -1)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(s, sql, -1, &st, nullptr);
    if (bindInt >= 0) sqlite3_bind_int(st, 1, bindInt);
    int64_t sum = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += int64_t(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: sum += int64_t(sqlite3_column_text(st, i)[0]) + sqlite3_column_bytes(st, i); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    return sum;
}

void OpenSharedRecordsets(benchmark::State& state)
{
    const QString cs = database().connectionString();
    for (auto _ : state) {
        Connection c;
        c.Open(cs);
        Recordset b, cl, ch, sf;
        b.Open(QStringLiteral("bancos"), c, adOpenDynamic, adLockOptimistic);
        cl.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), c, adOpenDynamic, adLockOptimistic);
        ch.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic);
        sf.Open(QStringLiteral("semfundos"), c, adOpenDynamic, adLockOptimistic);
        benchmark::DoNotOptimize(ch.RecordCount());
    }
}
BENCHMARK(OpenSharedRecordsets)->Unit(benchmark::kMillisecond);

void OpenSharedRecordsets_PlainSQLite(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* s = plainOpen();
        int64_t sum = plainRead(s, "SELECT * FROM bancos");
        sum += plainRead(s, "select * from cliente_fornecedor where (tipo <> 0)");
        sum += plainRead(s, "SELECT * FROM cheques");
        sum += plainRead(s, "SELECT * FROM semfundos");
        sqlite3_close(s);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(OpenSharedRecordsets_PlainSQLite)->Unit(benchmark::kMillisecond);

struct Shared {
    Connection connection;
    Recordset cheques, customers;
    Shared()
    {
        connection.Open(database().connectionString());
        cheques.Open(QStringLiteral("Cheques"), connection, adOpenDynamic, adLockOptimistic);
        customers.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), connection, adOpenDynamic,
                       adLockOptimistic);
    }
};

Shared& shared()
{
    static Shared s;
    return s;
}

// Filter of 100,000 rows by one customer, then its removal (as the credit check does).
void FilterByCustomer(benchmark::State& state)
{
    Recordset& rs = shared().cheques;
    int customer = 1;
    for (auto _ : state) {
        rs.setFilter(com::Variant(QStringLiteral("cliente=%1").arg(customer)));
        benchmark::DoNotOptimize(rs.RecordCount());
        rs.setFilter(com::Variant(QString()));
        customer = customer % Customers + 1;
    }
    state.counters["rows"] = Cheques;
}
BENCHMARK(FilterByCustomer)->Unit(benchmark::kMillisecond);

void FilterByCustomer_PlainSQLite(benchmark::State& state)
{
    sqlite3* s = plainOpen();
    int customer = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainRead(s, "select * from cheques where cliente=?1", customer));
        customer = customer % Customers + 1;
    }
    sqlite3_close(s);
}
BENCHMARK(FilterByCustomer_PlainSQLite)->Unit(benchmark::kMillisecond);

void SortCustomersByName(benchmark::State& state)
{
    Recordset& rs = shared().customers;
    for (auto _ : state) {
        rs.setSort(QStringLiteral("nome"));
        benchmark::DoNotOptimize(rs.value(u"nome"));
        rs.setSort(QString());
    }
}
BENCHMARK(SortCustomersByName)->Unit(benchmark::kMillisecond);

void SortCustomersByName_PlainSQLite(benchmark::State& state)
{
    sqlite3* s = plainOpen();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(s, "select * from cliente_fornecedor where (tipo <> 0) order by nome"));
    sqlite3_close(s);
}
BENCHMARK(SortCustomersByName_PlainSQLite)->Unit(benchmark::kMillisecond);

// Find from the first row for a key near the end: a walk over almost all 100,000 rows.
void FindByKey(benchmark::State& state)
{
    Recordset& rs = shared().cheques;
    for (auto _ : state) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("lancamento=%1").arg(Cheques - 1));
        benchmark::DoNotOptimize(rs.Eof());
    }
}
BENCHMARK(FindByKey)->Unit(benchmark::kMicrosecond);

void FindByKey_PlainSQLite(benchmark::State& state)
{
    sqlite3* s = plainOpen();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(s, "select * from cheques where lancamento=?1", Cheques - 1));
    sqlite3_close(s);
}
BENCHMARK(FindByKey_PlainSQLite)->Unit(benchmark::kMicrosecond);

void ChequeListJoin(benchmark::State& state)
{
    Connection& c = shared().connection;
    for (auto _ : state) {
        Recordset rs;
        rs.Open(JoinStatement, c, adOpenDynamic, adLockOptimistic);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(ChequeListJoin)->Unit(benchmark::kMillisecond);

void ChequeListJoin_PlainSQLite(benchmark::State& state)
{
    sqlite3* s = plainOpen();
    for (auto _ : state) benchmark::DoNotOptimize(plainRead(s, PlainJoin.constData()));
    sqlite3_close(s);
}
BENCHMARK(ChequeListJoin_PlainSQLite)->Unit(benchmark::kMillisecond);

// The cheque-list join over all 100,000 cheques opened read-only (its rows wait in a temporary
// file) and walked reading one value per row, in the statement's order (by name) and after a
// sort by cheque number, which visits the rows out of their stored order; `InMemory` opens the
// same rows for changes, all held in memory.
void JoinWalk(benchmark::State& state, LockType lock, const QString& sort)
{
    Recordset rs;
    rs.Open(JoinStatement, shared().connection, adOpenDynamic, lock);
    if (!sort.isEmpty()) rs.setSort(sort);
    for (auto _ : state) {
        qsizetype chars = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) chars += rs.value(u"numero").toString().size();
        benchmark::DoNotOptimize(chars);
    }
}
void ReadOnlyJoin_WalkInOrder(benchmark::State& state) { JoinWalk(state, adLockReadOnly, QString()); }
void ReadOnlyJoin_WalkInOrder_InMemory(benchmark::State& state) { JoinWalk(state, adLockOptimistic, QString()); }
void ReadOnlyJoin_WalkSortedByNumber(benchmark::State& state)
{
    JoinWalk(state, adLockReadOnly, QStringLiteral("numero"));
}
void ReadOnlyJoin_WalkSortedByNumber_InMemory(benchmark::State& state)
{
    JoinWalk(state, adLockOptimistic, QStringLiteral("numero"));
}
BENCHMARK(ReadOnlyJoin_WalkInOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnlyJoin_WalkInOrder_InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnlyJoin_WalkSortedByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnlyJoin_WalkSortedByNumber_InMemory)->Unit(benchmark::kMillisecond);

// The cheque list's discount filter: 50,000 of the 100,000 cheques, joined with their customer
// and bank and ordered by name and due date, as the list opens them; the list then formats only
// the rows it shows (a screenful here).
const QString DiscountStatement = bench::discountStatement();

constexpr int RowsShown = 30;

void DiscountListFill(benchmark::State& state)
{
    Connection& c = shared().connection;
    for (auto _ : state) {
        Recordset rs;
        rs.Open(DiscountStatement, c, adOpenDynamic, adLockOptimistic);
        QStringList shown;
        for (int i = 0; i < RowsShown && !rs.Eof(); ++i, rs.MoveNext())
            for (const char16_t* column :
                 {u"lancamento", u"numero", u"cliente_fornecedor.nome", u"agencia", u"bompara", u"valor"})
                shown << rs.value(column).toString();
        benchmark::DoNotOptimize(rs.RecordCount());
        benchmark::DoNotOptimize(shown);
    }
    state.counters["rows"] = Cheques / 2.0;
}
BENCHMARK(DiscountListFill)->Unit(benchmark::kMillisecond);

// Formatting every one of the 50,000 rows, as a list of widget items needs it.
void DiscountListFormatEveryRow(benchmark::State& state)
{
    Connection& c = shared().connection;
    for (auto _ : state) {
        Recordset rs;
        rs.Open(DiscountStatement, c, adOpenDynamic, adLockOptimistic);
        qsizetype chars = 0;
        for (; !rs.Eof(); rs.MoveNext())
            for (const char16_t* column :
                 {u"lancamento", u"numero", u"cliente_fornecedor.nome", u"agencia", u"bompara", u"valor"})
                chars += rs.value(column).toString().size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(DiscountListFormatEveryRow)->Unit(benchmark::kMillisecond);

// What the sqlite3 shell does for the same rows: step the statement and print every column
// of every row ("|" between columns), here into a buffer instead of a terminal.
void DiscountList_PlainSQLitePrintsEveryRow(benchmark::State& state)
{
    sqlite3* s = plainOpen();
    const QByteArray sql = translateStatement(DiscountStatement).toUtf8();
    std::string out;
    for (auto _ : state) {
        bench::shellPrintRows(s, sql, out);
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_close(s);
}
BENCHMARK(DiscountList_PlainSQLitePrintsEveryRow)->Unit(benchmark::kMillisecond);

// The periods over 100,000 cheques, a month each (about 8,300 cheques): the cheque list's due
// period as the list opens it, the same cheques as the period deletion reads them before it
// deletes them, and the report of a month's issue dates in due-date order.
const QString PeriodListStatement =
    bench::chequeListStatement(QStringLiteral(" where bompara between #06/01/2024# and #06/30/2024#"));
const QString PeriodDeletionStatement =
    QStringLiteral("select * from cheques where bompara between #06/01/2024# and #06/30/2024#");
const QString PeriodReportStatement =
    QStringLiteral("Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
                   "inner join bancos on cheques.banco=bancos.codigo  where  data between #06/01/2024# and "
                   "#06/30/2024# ORDER BY bompara,cliente_fornecedor.nome");

void openEachTime(benchmark::State& state, const QString& statement, int lock)
{
    Connection& c = shared().connection;
    int rows = 0;
    for (auto _ : state) {
        Recordset rs;
        rs.Open(statement, c, adOpenDynamic, lock);
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void PeriodListFill(benchmark::State& state) { openEachTime(state, PeriodListStatement, adLockOptimistic); }
BENCHMARK(PeriodListFill)->Unit(benchmark::kMillisecond);

void PeriodDeletionRead(benchmark::State& state) { openEachTime(state, PeriodDeletionStatement, adLockOptimistic); }
BENCHMARK(PeriodDeletionRead)->Unit(benchmark::kMillisecond);

void PeriodReportRead(benchmark::State& state) { openEachTime(state, PeriodReportStatement, adLockReadOnly); }
BENCHMARK(PeriodReportRead)->Unit(benchmark::kMillisecond);

// The list's period on a plain connection, three ways side by side, each sorted as the program
// sorts the list: as the program runs it (a test of each due date's day text, then the moment
// of the dates that pass it), comparing the stored text alone (as the program did when a period
// missed the dates other programs write), and taking the moment of every due date with no test
// of the text before it.
void plainPeriodList(benchmark::State& state, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3* s = plainOpen();
    for (auto _ : state) benchmark::DoNotOptimize(plainRead(s, utf8.constData()));
    sqlite3_close(s);
}

// The list as the program sends it to SQLite, with another where clause.
QString translatedListWhere(const QString& where)
{
    QString sql = translateStatement(bench::chequeListStatement(QString()));
    return sql.insert(sql.indexOf(QLatin1String(" order by")), where);
}

void PeriodList_PlainSQLite(benchmark::State& state)
{
    plainPeriodList(state, translateStatement(PeriodListStatement));
}
BENCHMARK(PeriodList_PlainSQLite)->Unit(benchmark::kMillisecond);

void PeriodList_PlainSQLiteComparingStoredText(benchmark::State& state)
{
    plainPeriodList(state, translatedListWhere(QStringLiteral(
                               " where bompara between '2024-06-01 00:00:00' and '2024-06-30 23:59:59' ")));
}
BENCHMARK(PeriodList_PlainSQLiteComparingStoredText)->Unit(benchmark::kMillisecond);

void PeriodList_PlainSQLiteMomentOfEveryDate(benchmark::State& state)
{
    plainPeriodList(state,
                    translatedListWhere(QStringLiteral(
                        " where date_moment(bompara) between '2024-06-01 00:00:00' and '2024-06-30 23:59:59' ")));
}
BENCHMARK(PeriodList_PlainSQLiteMomentOfEveryDate)->Unit(benchmark::kMillisecond);

// Start-up's data open: the connection with the program's tables required, the check that it
// may write, and the four shared recordsets in their order.
void StartupDataOpen(benchmark::State& state)
{
    const QString cs = database().connectionString();
    for (auto _ : state) {
        Connection c;
        c.Open(cs, cheques::schema::tables());
        c.requireWritable();
        Recordset b, cl, ch, sf;
        b.Open(QStringLiteral("bancos"), c, adOpenDynamic, adLockOptimistic);
        cl.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), c, adOpenDynamic, adLockOptimistic);
        ch.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic);
        sf.Open(QStringLiteral("semfundos"), c, adOpenDynamic, adLockOptimistic);
        benchmark::DoNotOptimize(ch.RecordCount());
    }
}
BENCHMARK(StartupDataOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The program's own locale, as the program pins it.
    talvex::com::Locale::setUser(talvex::com::Locale::brazilianPortuguese());
    benchmark::Initialize(&argc, argv);
    database();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
