// The statements, joins, periods and orders the program's forms and reports build, run
// against a small database whose answers are known.
#include "ChequeTables.h"
#include "DataFixture.h"

#include "data/Recordset.h"

#include "ValueAssert.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

#include "data/DataErrors.h"

using namespace talvex;
using namespace talvex::data;
using talvex::com::Currency;
using talvex::com::Date;
using talvex::com::Variant;
using cheques::fixture::ChequeRow;
using cheques::fixture::DataFixture;

namespace {

// Each test gets a fresh fixture: two banks, three customers (one a supplier), four cheques around
// May 2024 and two bounced cheques. Keys come from the database, so tests use the stored members
// rather than literal numbers.
class ProgramStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        bb = db.addBank(1, QStringLiteral("Banco do Brasil"));
        itau = db.addBank(341, QString::fromUtf8("Itaú"));
        jose = db.addCustomer(QString::fromUtf8("José"));
        obrien = db.addCustomer(QStringLiteral("O'Brien"));
        // tipo false marks the supplier, so every customer query with tipo=true leaves it out.
        // That is why the customer cases below count 2 rows.
        supplier = db.addCustomer(QStringLiteral("Fornecedor"), Currency::fromUnits(0), false);
        // Due dates on the first and last day of May (the last one with a time of day), one
        // before and one after; issue dates alike.
        add(jose, bb, QStringLiteral("A1"), Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 5, 1), true);
        // A2 is on 31 May at 16:45; the tests expect a period ending #05/31/2024# to still include
        // it.
        add(jose, itau, QStringLiteral("A2"), Date::fromYmd(2024, 5, 31, 16, 45), Date::fromYmd(2024, 5, 31, 16, 45),
            false);
        // B1 (30 April) and B2 (1 June) sit one day outside May on each side.
        add(obrien, bb, QStringLiteral("B1"), Date::fromYmd(2024, 4, 30), Date::fromYmd(2024, 4, 30), false);
        add(obrien, itau, QStringLiteral("B2"), Date::fromYmd(2024, 6, 1), Date::fromYmd(2024, 6, 1), true);
        // sf is reused for the second bounced cheque, so S2 keeps S1's valor of 50 and every field
        // not reassigned below.
        ChequeRow sf;
        sf.cliente = obrien;
        sf.banco = itau;
        sf.numero = QStringLiteral("S1");
        sf.data = Date::fromYmd(2024, 5, 31);
        sf.valor = Currency::fromUnits(50);
        db.addBounced(sf);
        sf.cliente = jose;
        sf.banco = bb;
        sf.numero = QStringLiteral("S2");
        sf.data = Date::fromYmd(2024, 5, 2);
        // S2 (José, 2 May) and S1 (O'Brien, 31 May) both fall in May; in name order José comes
        // first, so lists read S2, S1.
        db.addBounced(sf);
    }

    // Every cheque gets valor 10; the calls above pass the same date as issue and due date.
    void add(int32_t cliente, int32_t banco, const QString& numero, Date data, Date bompara, bool descontar)
    {
        ChequeRow r;
        r.cliente = cliente;
        r.banco = banco;
        r.numero = numero;
        r.data = data;
        r.bompara = Variant(bompara);
        r.valor = Currency::fromUnits(10);
        r.descontar = descontar;
        db.addCheque(r);
    }

    // Returns the numero of each row in the order the statement yields them. An empty list means
    // no rows.
    QStringList numbers(const QString& statement, int lock = adLockOptimistic)
    {
        Recordset rs;
        rs.Open(statement, db.connection(), adOpenDynamic, lock, -1);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) out << rs.value(u"numero").toString();
        return out;
    }

    DataFixture db;
    int32_t bb = 0, itau = 0, jose = 0, obrien = 0, supplier = 0;
};

// The trailing space lets a where or order clause be appended directly.
const QString chequesJoin =
    QStringLiteral("Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
                   "inner join bancos on cheques.banco=bancos.codigo ");
const QString semFundosJoin =
    QStringLiteral("Select * from (semfundos inner join cliente_fornecedor on "
                   "semfundos.cliente=cliente_fornecedor.codigo) inner join bancos on semfundos.banco=bancos.codigo ");

TEST_F(ProgramStatements, ChequeListFiltersAndOrders)
{
    // Name, then due date: José's A1 (1 May) and A2 (31 May), then O'Brien's B1 (30 April) and B2
    // (1 June), giving A1, A2, B1, B2.
    const QString order = QStringLiteral(" order by cliente_fornecedor.nome,cheques.bompara ");
    struct Case {
        QString where;
        QStringList expected;
    };
    // The expected lists also show that each filter keeps the name and due date order, e.g. itau's
    // cheques A2 (José) before B2 (O'Brien).
    const Case cases[] = {
        {QString(), {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("B2")}},
        {QStringLiteral(" where descontar=true "), {QStringLiteral("A1"), QStringLiteral("B2")}},
        {QStringLiteral(" where descontar=false "), {QStringLiteral("A2"), QStringLiteral("B1")}},
        {QStringLiteral(" where banco=%1").arg(itau), {QStringLiteral("A2"), QStringLiteral("B2")}},
        {QStringLiteral(" where cliente=%1").arg(obrien), {QStringLiteral("B1"), QStringLiteral("B2")}},
        {QStringLiteral(" where bompara between #05/01/2024# and #05/31/2024#"),
         {QStringLiteral("A1"), QStringLiteral("A2")}},
    };
    // The where clause is streamed into the failure message, so the failing case can be
    // identified.
    for (const Case& c : cases) EXPECT_EQ(numbers(chequesJoin + c.where + order), c.expected) << c.where.toStdString();
    // Only S1 (31 May) and S2 (2 May) are bounced; name order puts José's S2 first.
    EXPECT_EQ(numbers(semFundosJoin + QStringLiteral(" where data between #05/01/2024# and #05/31/2024#")
                      + QStringLiteral(" order by cliente_fornecedor.nome,semfundos.data ")),
              (QStringList{QStringLiteral("S2"), QStringLiteral("S1")}));
}

// nome exists in both cliente_fornecedor and bancos, so only table-qualified names reach those
// values.
TEST_F(ProgramStatements, JoinedColumnsKeepTheirTableWhenNamedTwice)
{
    Recordset rs;
    rs.Open(chequesJoin + QStringLiteral(" where cheques.numero='B2'"), db.connection(), adOpenDynamic, adLockReadOnly);
    ASSERT_EQ(rs.RecordCount(), 1);
    // The table prefix is written with different case than in the statement; the lookup is
    // expected to match regardless.
    EXPECT_EQ(rs.value(u"Cliente_Fornecedor.nome").toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.value(u"bancos.nome").toString(), QString::fromUtf8("Itaú"));
    // numero and bompara occur only in cheques, so their plain names still resolve.
    EXPECT_EQ(rs.value(u"numero").toString(), QStringLiteral("B2"));
    EXPECT_VALUE(rs.value(u"bompara"), Variant(Date::fromYmd(2024, 6, 1)));
    EXPECT_GE(rs.fieldIndex(u"cheques.observacao"), 0);
    EXPECT_GE(rs.fieldIndex(u"bancos.codigo"), 0);
    EXPECT_LT(rs.fieldIndex(u"nome"), 0);  // ambiguous plain name is not offered
}

// José's May cheques are A1 (Banco do Brasil, 1 May) and A2 (Itaú, 31 May). Every listed order,
// and no order at all, is expected to give A1 then A2.
TEST_F(ProgramStatements, ReportQueriesWithEveryOrder)
{
    const QString receivedWhere =
        QStringLiteral(" where  cliente=%1 and data between #05/01/2024# and #05/31/2024#").arg(jose);
    const char* receivedOrders[] = {" ORDER BY bancos.nome,bompara",
                                    " ORDER BY numero,bompara",
                                    " ORDER BY cliente_fornecedor.nome,bompara",
                                    " ORDER BY data,bompara",
                                    " ORDER BY bompara,cliente_fornecedor.nome",
                                    ""};
    for (const char* order : receivedOrders)
        EXPECT_EQ(numbers(chequesJoin + receivedWhere + QString::fromUtf8(order), adLockReadOnly),
                  (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}))
            << order;
    // May through June adds B2 (1 June) but not B1 (30 April). Bank name puts A1 first, then
    // Itaú's A2 and B2 by due date.
    EXPECT_EQ(
        numbers(chequesJoin
                    + QStringLiteral(" where  data between #05/01/2024# and #06/30/2024# ORDER BY bancos.nome,bompara"),
                adLockReadOnly),
        (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B2")}));
    // The same bank condition written twice still selects only itau's cheques, A2 and B2, over the
    // whole year.
    EXPECT_EQ(
        numbers(chequesJoin
                    + QStringLiteral(" where  banco=%1 And banco=%1 and data between #01/01/2024# and #12/31/2024#")
                          .arg(itau),
                adLockReadOnly),
        (QStringList{QStringLiteral("A2"), QStringLiteral("B2")}));

    // Only S1 is both at itau and in May; S2 is at bb.
    const QString bouncedWhere =
        QStringLiteral(" where  banco=%1 and data between #05/01/2024# and #05/31/2024#").arg(itau);
    const char* bouncedOrders[] = {" ORDER BY bancos.nome,data", " ORDER BY numero,data",
                                   " ORDER BY cliente_fornecedor.nome,data", " ORDER BY data,cliente_fornecedor.nome",
                                   ""};
    for (const char* order : bouncedOrders)
        EXPECT_EQ(numbers(semFundosJoin + bouncedWhere + QString::fromUtf8(order), adLockReadOnly),
                  QStringList{QStringLiteral("S1")})
            << order;
    // With no bank condition both bounced cheques qualify, ordered by date: S2 (2 May) before S1
    // (31 May).
    EXPECT_EQ(
        numbers(semFundosJoin
                    + QStringLiteral(
                        " where  data between #05/01/2024# and #05/31/2024# ORDER BY data,cliente_fornecedor.nome"),
                adLockReadOnly),
        (QStringList{QStringLiteral("S2"), QStringLiteral("S1")}));
}

// Both bounds are inclusive: A1 on the first day and A2 on the last day, with its time of day, are
// selected.
TEST_F(ProgramStatements, PeriodDeletionIncludesBothDays)
{
    EXPECT_EQ(numbers(QStringLiteral("select * from cheques where bompara between #05/01/2024# and #05/31/2024#")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    // Adding the bank condition leaves only A1; A2 is at itau.
    EXPECT_EQ(
        numbers(QStringLiteral("select * from cheques where bompara between #05/01/2024# and #05/31/2024# and banco=%1")
                    .arg(bb)),
        QStringList{QStringLiteral("A1")});
    // Reversed bounds select nothing; between does not swap them.
    EXPECT_TRUE(
        numbers(QStringLiteral("select * from cheques where bompara between #06/30/2024# and #05/01/2024#")).isEmpty());
}

TEST_F(ProgramStatements, TextIsAValueFoundWithoutRegardToCase)
{
    // Customer search: a prefix of the name, as a text value.
    Recordset rs;
    // 'JO' matches the first two letters of "José" despite the case difference. The supplier is
    // excluded by tipo=true.
    rs.Open(QString::fromUtf8(
                "select codigo, nome from cliente_fornecedor where tipo=true and left(nome, 2) = 'JO' order by nome"),
            db.connection(), adOpenKeyset, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.value(u"nome").toString(), QString::fromUtf8("José"));
    rs.Close();
    // 'JOSÉ' finds "José": the comparison ignores case for accented letters too.
    rs.Open(QString::fromUtf8("select * from cliente_fornecedor where nome='JOSÉ'"), db.connection(), adOpenKeyset,
            adLockOptimistic);
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.Close();
    // A doubled apostrophe inside the literal stands for one, so 'o''brien' is o'brien and matches
    // O'Brien.
    rs.Open(QStringLiteral("select * from cliente_fornecedor where nome='o''brien'"), db.connection(), adOpenKeyset,
            adLockOptimistic);
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.Close();
    // Typed text that tries to end the value stays a value.
    rs.Open(QStringLiteral("select * from cliente_fornecedor where nome='x'' or ''1''=''1'"), db.connection(),
            adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.Close();
    // Name order puts José before O'Brien, so the first row is José.
    rs.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true order by nome"), db.connection(),
            adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(rs.value(u"nome").toString(), QString::fromUtf8("José"));
}

// Rows whose every report order gives a different sequence: bank and customer names that only
// sort right without regard to case and accents, numbers that sort as text, and an issue date
// on the last day of the period with a time of day.
class ReportOrders : public ::testing::Test {
protected:
    // Each row is added both as a cheque and as a bounced cheque. Bank names "bradesco", "Caixa",
    // "Itaú" sort as written only when case is ignored. Customer names álvaro, Bruno, Zélia sort
    // right only when accents are ignored.
    void SetUp() override
    {
        caixa = db.addBank(104, QStringLiteral("Caixa"));
        bradesco = db.addBank(237, QStringLiteral("bradesco"));
        itau = db.addBank(341, QString::fromUtf8("Itaú"));
        zelia = db.addCustomer(QString::fromUtf8("Zélia"));
        alvaro = db.addCustomer(QString::fromUtf8("álvaro"));
        bruno = db.addCustomer(QStringLiteral("Bruno"));
        struct Row {
            const char* numero;
            int32_t cliente, banco;
            Date data, bompara;
        };
        // Cheque "99" is dated 1 June, outside the May period; cheque "7" is on 31 May at 18:00,
        // inside it.
        const Row rows[] = {
            {"30", bruno, caixa, Date::fromYmd(2024, 5, 10), Date::fromYmd(2024, 7, 1)},
            {"100", zelia, bradesco, Date::fromYmd(2024, 5, 3), Date::fromYmd(2024, 6, 15)},
            {"2", alvaro, itau, Date::fromYmd(2024, 5, 20), Date::fromYmd(2024, 6, 1)},
            {"45", alvaro, bradesco, Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 8, 1)},
            {"7", zelia, caixa, Date::fromYmd(2024, 5, 31, 18, 0), Date::fromYmd(2024, 6, 10)},
            {"99", bruno, itau, Date::fromYmd(2024, 6, 1), Date::fromYmd(2024, 6, 2)},
        };
        for (const Row& r : rows) {
            ChequeRow c;
            c.cliente = r.cliente;
            c.banco = r.banco;
            c.numero = QString::fromUtf8(r.numero);
            c.data = r.data;
            c.bompara = Variant(r.bompara);
            // addBounced ignores bompara and descontar, so the bounced rows differ from the
            // cheques only in their table.
            c.valor = Currency::fromUnits(1);
            db.addCheque(c);
            db.addBounced(c);
        }
    }

    // Read-only, dynamic cursor; collects numero in the order returned.
    QStringList numbers(const QString& statement)
    {
        Recordset rs;
        rs.Open(statement, db.connection(), adOpenDynamic, adLockReadOnly, -1);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) out << rs.value(u"numero").toString();
        return out;
    }

    // Collects nome values in the order returned, through a keyset cursor.
    QStringList names(const QString& statement)
    {
        Recordset rs;
        rs.Open(statement, db.connection(), adOpenKeyset, adLockOptimistic, -1);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) out << rs.value(u"nome").toString();
        return out;
    }

    DataFixture db;
    int32_t caixa = 0, bradesco = 0, itau = 0, zelia = 0, alvaro = 0, bruno = 0;
};

TEST_F(ReportOrders, EveryOrderOfBothReportsGivesItsSequence)
{
    // The May period keeps five of the six rows; "99" drops out.
    const QString period = QStringLiteral("data between #05/01/2024# and #05/31/2024#");
    struct Case {
        const QString* base;
        QString where;
        const char* order;
        QStringList expected;
    };
    // The five May numbers, used for the unordered comparison at the end.
    const QStringList all{"30", "100", "2", "45", "7"};
    // Example trace for bank order: bradesco has 100 (15 June) then 45 (1 August), Caixa has 7 (10
    // June) then 30 (1 July), and Itaú has 2. That gives 100, 45, 7, 30, 2. numero sorts as text,
    // so "100" comes before "2".
    const Case cases[] = {
        {&chequesJoin, QStringLiteral("  ") + period, " ORDER BY bancos.nome,bompara", {"100", "45", "7", "30", "2"}},
        {&chequesJoin, QStringLiteral("  ") + period, " ORDER BY numero,bompara", {"100", "2", "30", "45", "7"}},
        {&chequesJoin,
         QStringLiteral("  ") + period,
         " ORDER BY cliente_fornecedor.nome,bompara",
         {"2", "45", "30", "7", "100"}},
        {&chequesJoin, QStringLiteral("  ") + period, " ORDER BY data,bompara", {"45", "100", "30", "2", "7"}},
        {&chequesJoin,
         QStringLiteral("  ") + period,
         " ORDER BY bompara,cliente_fornecedor.nome",
         {"2", "7", "100", "30", "45"}},
        {&chequesJoin,
         QStringLiteral("  cliente=%1 And banco=%2 and ").arg(zelia).arg(caixa) + period,
         " ORDER BY bancos.nome,bompara",
         {"7"}},
        {&chequesJoin,
         QStringLiteral("  banco=%1 and ").arg(bradesco) + period,
         " ORDER BY numero,bompara",
         {"100", "45"}},
        {&chequesJoin, QStringLiteral("  cliente=%1 and ").arg(bruno) + period, "", {"30"}},
        {&semFundosJoin, QStringLiteral("  ") + period, " ORDER BY bancos.nome,data", {"45", "100", "30", "7", "2"}},
        {&semFundosJoin, QStringLiteral("  ") + period, " ORDER BY numero,data", {"100", "2", "30", "45", "7"}},
        {&semFundosJoin,
         QStringLiteral("  ") + period,
         " ORDER BY cliente_fornecedor.nome,data",
         {"45", "2", "30", "100", "7"}},
        {&semFundosJoin,
         QStringLiteral("  ") + period,
         " ORDER BY data,cliente_fornecedor.nome",
         {"45", "100", "30", "2", "7"}},
        {&semFundosJoin,
         QStringLiteral("  cliente=%1 And banco=%2 and ").arg(alvaro).arg(itau) + period,
         " ORDER BY data,cliente_fornecedor.nome",
         {"2"}},
        {&semFundosJoin,
         QStringLiteral("  data between #05/31/2024# and #05/01/2024#"),
         " ORDER BY data,cliente_fornecedor.nome",
         {}},
    };
    // Each case's clause is appended after " where ", and its order string follows it directly.
    for (const Case& c : cases)
        EXPECT_EQ(numbers(*c.base + QStringLiteral(" where ") + c.where + QString::fromUtf8(c.order)), c.expected)
            << c.where.toStdString() << c.order;
    // Without an order the report holds the same rows.
    QStringList unordered = numbers(chequesJoin + QStringLiteral(" where   ") + period);
    unordered.sort();
    QStringList expected = all;
    expected.sort();
    EXPECT_EQ(unordered, expected);
}

TEST_F(ReportOrders, ChequeListOfBouncedChequesByEveryFilter)
{
    const QString order = QStringLiteral(" order by cliente_fornecedor.nome,semfundos.data ");
    struct Case {
        QString where;
        QStringList expected;
    };
    // Over all six bounced rows, in name then date order: álvaro 45 (1 May), 2 (20 May); Bruno 30
    // (10 May), 99 (1 June); Zélia 100 (3 May), 7 (31 May).
    const Case cases[] = {
        {QString(), {"45", "2", "30", "99", "100", "7"}},
        {QStringLiteral(" where banco=%1").arg(itau), {"2", "99"}},
        {QStringLiteral(" where cliente=%1").arg(zelia), {"100", "7"}},
        {QStringLiteral(" where data between #05/31/2024# and #06/01/2024#"), {"99", "7"}},
        {QStringLiteral(" where data between #06/01/2024# and #05/31/2024#"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(semFundosJoin + c.where + order), c.expected) << c.where.toStdString();
    // Reversed bounds on the cheque list also yield no rows.
    EXPECT_TRUE(numbers(chequesJoin + QStringLiteral(" where bompara between #07/02/2024# and #06/30/2024#")
                        + QStringLiteral(" order by cliente_fornecedor.nome,cheques.bompara "))
                    .isEmpty());
}

// The customer search: customers whose name begins with the typed text, in name order, the
// text a value whatever it holds; written as a prefix of n characters or as a pattern.
TEST_F(ReportOrders, CustomerSearchByTheBeginningOfTheName)
{
    // Extra customers: an apostrophe, a supplier that tipo=true must hide, and a name holding a
    // percent sign.
    db.addCustomer(QStringLiteral("O'Brien"));
    db.addCustomer(QString::fromUtf8("ZÉLIA FORNECEDORA"), Currency::fromUnits(0), false);
    db.addCustomer(QStringLiteral("100% Real"));
    // A customer whose name is Null; the expected lists show it never matches, even for empty
    // typed text.
    db.execute(QStringLiteral("insert into cliente_fornecedor (tipo, nome) values (1, NULL)"));
    // Wraps the text in quotes and doubles each apostrophe, e.g. o'b becomes 'o''b'.
    auto quoted = [](QString t) {
        return QStringLiteral("'") + t.replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
    };
    // The prefix length is the typed length, e.g. "zé" gives left(nome, 2) = 'zé'.
    auto byLeft = [&](const QString& t) {
        return names(
            QStringLiteral(
                "select codigo, nome from cliente_fornecedor where tipo=true and left(nome, %1) = %2 order by nome")
                .arg(t.size())
                .arg(quoted(t)));
    };
    // Appends % to the typed text; characters typed inside it are passed to like unchanged.
    auto byLike = [&](const QString& t) {
        return names(
            QStringLiteral("select codigo, nome from cliente_fornecedor where tipo=true and nome like %1 order by nome")
                .arg(quoted(t + u'%')));
    };
    struct Case {
        const char* typed;
        QStringList names;
    };
    // "ze" finds nothing while "zé" and "ZÉLIA" find Zélia, so case is ignored but accents are
    // not. "100% Real" sorts ahead of the letters.
    const Case cases[] = {
        {"", {"100% Real", "álvaro", "Bruno", "O'Brien", "Zélia"}},
        {"zé", {"Zélia"}},
        {"ZÉLIA", {"Zélia"}},
        {"ze", {}},
        {"Á", {"álvaro"}},
        {"o'b", {"O'Brien"}},
        {"x' or 'a'='a", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(byLeft(QString::fromUtf8(c.typed)), c.names) << c.typed;
        // An empty text is tried only by prefix; the like form would be the bare pattern '%'.
        if (*c.typed) {
            EXPECT_EQ(byLike(QString::fromUtf8(c.typed)), c.names) << c.typed;
        }
    }
}

// Every Find, Filter and Sort form the forms use on the shared recordsets: the row it lands on
// (the value of one column) or EOF.
TEST_F(ProgramStatements, FindFilterAndSortFormsOfTheForms)
{
    // A2's key is read back because the database chose it.
    Recordset probe;
    probe.Open(QStringLiteral("select lancamento from cheques where numero='A2'"), db.connection(), adOpenStatic,
               adLockReadOnly);
    const int32_t a2 = probe.value(0).toLong();
    const QString customers = QStringLiteral("select * from cliente_fornecedor where tipo=true");
    struct Case {
        QString source, sort, filter, find;
        const char16_t* column;
        Variant expected;
        int count;
    };
    // A default Variant is Empty; as an expectation it means the Find reached EOF.
    const Variant eof;  // Empty: the search ran past the end
    // The cases cover: column names in any case and with a space before =, a supplier absent from
    // a tipo=true source, a key no row has, a Find hidden by a Filter, text compared without case,
    // no partial match on names, and a Filter joined with And that keeps one row or none. count is
    // the RecordCount after sort and filter.
    const Case cases[] = {
        {customers, {}, {}, QStringLiteral("codigo=%1").arg(jose), u"nome", Variant(QString::fromUtf8("José")), 2},
        {customers, {}, {}, QStringLiteral("CODIGO=%1").arg(obrien), u"nome", Variant(QStringLiteral("O'Brien")), 2},
        {customers, {}, {}, QStringLiteral("codigo =%1").arg(jose), u"nome", Variant(QString::fromUtf8("José")), 2},
        {customers,
         QStringLiteral("nome"),
         {},
         QStringLiteral("Codigo=%1").arg(obrien),
         u"nome",
         Variant(QStringLiteral("O'Brien")),
         2},
        {customers, {}, {}, QStringLiteral("codigo=%1").arg(supplier), u"nome", eof, 2},
        {QStringLiteral("Cheques"),
         {},
         {},
         QStringLiteral("lancamento=%1").arg(a2),
         u"numero",
         Variant(QStringLiteral("A2")),
         4},
        {QStringLiteral("Cheques"),
         {},
         {},
         QStringLiteral("Lancamento=%1").arg(a2),
         u"numero",
         Variant(QStringLiteral("A2")),
         4},
        {QStringLiteral("Cheques"), {}, {}, QStringLiteral("lancamento=2147483647"), u"numero", eof, 4},
        {QStringLiteral("Cheques"),
         {},
         QStringLiteral("cliente=%1").arg(obrien),
         QStringLiteral("lancamento=%1").arg(a2),
         u"numero",
         eof,
         2},
        {QStringLiteral("Cheques"),
         {},
         QStringLiteral("cliente=%1").arg(jose),
         QStringLiteral("lancamento=%1").arg(a2),
         u"numero",
         Variant(QStringLiteral("A2")),
         2},
        {QStringLiteral("Cheques"), {}, {}, QStringLiteral("numero='b1'"), u"numero", Variant(QStringLiteral("B1")), 4},
        {QStringLiteral("semfundos"),
         {},
         QStringLiteral("cliente=%1").arg(obrien),
         QStringLiteral("numero='S1'"),
         u"numero",
         Variant(QStringLiteral("S1")),
         1},
        {QStringLiteral("bancos"),
         {},
         {},
         QStringLiteral("cod_banco=341"),
         u"nome",
         Variant(QString::fromUtf8("Itaú")),
         2},
        {QStringLiteral("bancos"), {}, {}, QStringLiteral("cod_banco=999"), u"nome", eof, 2},
        {QStringLiteral("bancos"), {}, {}, QStringLiteral("codigo=%1").arg(bb), u"cod_banco", Variant(int32_t(1)), 2},
        {QStringLiteral("bancos"),
         QStringLiteral("nome"),
         {},
         QString::fromUtf8("nome='ITAÚ'"),
         u"codigo",
         Variant(itau),
         2},
        {QStringLiteral("bancos"), QStringLiteral("cod_banco"), {}, QStringLiteral("nome='Ita'"), u"codigo", eof, 2},
        {QStringLiteral("bancos"),
         {},
         QString::fromUtf8("cod_banco=341 And nome='itaú'"),
         {},
         u"codigo",
         Variant(itau),
         1},
        {QStringLiteral("bancos"), {}, QString::fromUtf8("cod_banco=1 And nome='Itaú'"), {}, u"codigo", eof, 0},
    };
    for (const Case& c : cases) {
        const std::string what = (c.source + u'|' + c.sort + u'|' + c.filter + u'|' + c.find).toStdString();
        Recordset rs;
        // source is either a table name or a select statement.
        rs.Open(c.source, db.connection(), adOpenDynamic, adLockOptimistic, -1);
        if (!c.sort.isEmpty()) rs.setSort(c.sort);
        if (!c.filter.isEmpty()) rs.setFilter(Variant(c.filter));
        EXPECT_EQ(rs.RecordCount(), c.count) << what;
        if (!c.find.isEmpty()) {
            // The Find starts from the first row, so the row it lands on does not depend on where
            // the recordset was left.
            rs.MoveFirst();
            rs.Find(c.find);
        }
        // Empty expectation: the Find found nothing and the cursor sits at EOF.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(rs.Eof()) << what;
        } else {
            ASSERT_FALSE(rs.Eof()) << what;
            EXPECT_VALUE(rs.value(c.column), c.expected) << what;
        }
    }

    // The sorts the forms set: names for the combo boxes, the bank's number for its list.
    Recordset banks;
    // The recordset is opened before the third bank exists; Requery must bring it in.
    banks.Open(QStringLiteral("bancos"), db.connection(), adOpenDynamic, adLockOptimistic, -1);
    db.addBank(33, QStringLiteral("banco Santander"));
    banks.Requery();
    QStringList order;
    // Ignoring case, names give Banco do Brasil, banco Santander, Itaú. Bank numbers 1, 33 and 341
    // give the same sequence, so both sorts repeat it.
    for (const QString& sort : {QStringLiteral("nome"), QStringLiteral("cod_banco")}) {
        banks.setSort(sort);
        for (banks.MoveFirst(); !banks.Eof(); banks.MoveNext()) order << banks.value(u"nome").toString();
    }
    EXPECT_EQ(order, (QStringList{"Banco do Brasil", "banco Santander", "Itaú", "Banco do Brasil", "banco Santander",
                                  "Itaú"}));
}

// The single-row delete of the shared routine in both of its forms: the first row of the
// statement goes, and a statement that finds nothing fails and deletes nothing.
TEST_F(ProgramStatements, SingleRowDeleteStatements)
{
    // Counts a table's rows through a fresh read-only recordset.
    auto count = [&](const QString& table) {
        Recordset rs;
        rs.Open(table, db.connection(), adOpenStatic, adLockReadOnly);
        return rs.RecordCount();
    };
    Recordset keys;
    keys.Open(QStringLiteral("select lancamento from semfundos where numero='S2'"), db.connection(), adOpenStatic,
              adLockReadOnly);
    const int32_t s2 = keys.value(0).toLong();
    struct Case {
        QString statement;
        QString table;
        int left;
    };
    // Each statement matches one row. Deleting it leaves semfundos 2 to 1, cheques 4 to 3 ('a1'
    // matches A1 without regard to case), customers 3 to 2.
    const Case cases[] = {
        {QStringLiteral("select * from SemFundos where lancamento = %1").arg(s2), QStringLiteral("semfundos"), 1},
        {QStringLiteral("select * from Cheques where numero ='a1'"), QStringLiteral("cheques"), 3},
        {QStringLiteral("select * from cliente_fornecedor where nome ='O''Brien'"),
         QStringLiteral("cliente_fornecedor"), 2},
    };
    for (const Case& c : cases) {
        Recordset rs;
        // Each case deletes the row the recordset is on right after opening.
        rs.Open(c.statement, db.connection(), adOpenKeyset, adLockPessimistic, -1);
        rs.Delete();
        rs.Close();
        EXPECT_EQ(count(c.table), c.left) << c.statement.toStdString();
    }
    // The key is built to match no cheque, so the recordset opens with no current row.
    Recordset none;
    none.Open(QStringLiteral("select * from Cheques where lancamento = %1").arg(s2 + 1000), db.connection(),
              adOpenKeyset, adLockPessimistic, -1);
    // Delete with no current row raises NoCurrentRecord, and the row count stays at 3.
    EXPECT_EQ(talvex::test::errorOf([&] { none.Delete(); }), err::NoCurrentRecord);
    EXPECT_EQ(count(QStringLiteral("cheques")), 3);
}

// Whatever a clerk types, doubled quotes keep it one text value: in a statement, a Filter and a
// Find it matches exactly the row that holds it and changes nothing else.
TEST_F(ProgramStatements, TypedTextIsAlwaysOneValue)
{
    // Quotes, statement fragments, comment marks, a date literal, a keyword, brackets,
    // backslashes, a line break, wildcards, accented letters, a blank, an empty string and an
    // embedded null character.
    const QString typed[] = {
        QStringLiteral("x' or '1'='1"),
        QStringLiteral("x'; delete from bancos; --"),
        QStringLiteral("a''b"),
        QStringLiteral("#05/01/2024#"),
        QStringLiteral("true"),
        QStringLiteral("[nome]"),
        QStringLiteral("\"quoted\" it's"),
        QStringLiteral("/* c */ -- d"),
        QStringLiteral("back\\slash\\'"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("100%_"),
        QStringLiteral("' And cod_banco=1 And nome='"),
        QString::fromUtf8("Ação ÉÇ '"),
        QStringLiteral(" "),
        QString(),
        QStringLiteral("nul\0x' or '1'='1"),
    };
    auto quoted = [](QString t) {
        return QStringLiteral("'") + t.replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
    };
    // Bank numbers start at 501 and rise by one per value. This keeps each filter's cod_banco
    // condition unique to the row just added.
    int number = 500;
    for (const QString& t : typed) {
        const std::string what = t.toStdString();
        // The name is stored through the recordset, not inside statement text, so the stored value
        // is exactly t.
        const int32_t key = db.addBank(++number, t);
        Recordset rs;
        rs.Open(QStringLiteral("select * from bancos where nome=") + quoted(t), db.connection(), adOpenKeyset,
                adLockOptimistic);
        ASSERT_EQ(rs.RecordCount(), 1) << what;
        EXPECT_EQ(rs.value(u"codigo").toLong(), key) << what;
        rs.Close();

        Recordset banks;
        banks.Open(QStringLiteral("bancos"), db.connection(), adOpenDynamic, adLockOptimistic);
        const int all = banks.RecordCount();
        // Both conditions must hold, so exactly the new row stays visible.
        banks.setFilter(Variant(QStringLiteral("cod_banco=%1 And nome=").arg(number) + quoted(t)));
        EXPECT_EQ(banks.RecordCount(), 1) << what;
        // A filter of 0 clears it, and the count must return to every bank.
        banks.setFilter(Variant(int32_t(0)));
        EXPECT_EQ(banks.RecordCount(), all) << what;
        // The Find starts from the first row, after the filter was cleared.
        banks.MoveFirst();
        banks.Find(QStringLiteral("nome=") + quoted(t));
        ASSERT_FALSE(banks.Eof()) << what;
        EXPECT_EQ(banks.value(u"codigo").toLong(), key) << what;
    }
}

// A cheque the sister system wrote without due date and branch is listed, renegotiated and
// settled like any other.
TEST_F(ProgramStatements, AChequeWithNullsIsListedRenegotiatedAndSettled)
{
    // The due date and branch are Null, not Empty, so addCheque stores them as Null.
    ChequeRow r;
    r.cliente = jose;
    r.banco = itau;
    r.numero = QStringLiteral("N1");
    r.data = Date::fromYmd(2024, 5, 15);
    r.bompara = Variant::null();
    r.agencia = Variant::null();
    r.valor = Currency::fromUnits(3);
    const int32_t key = db.addCheque(r);
    Recordset list;
    list.Open(chequesJoin + QStringLiteral(" where cliente=%1").arg(jose)
                  + QStringLiteral(" order by cliente_fornecedor.nome,cheques.bompara "),
              db.connection(), adOpenDynamic, adLockOptimistic, -1);
    // José now has A1, A2 and N1.
    ASSERT_EQ(list.RecordCount(), 3);
    // In due date order the Null comes before A1's 1 May.
    EXPECT_EQ(list.value(u"numero").toString(), QStringLiteral("N1"));  // Null sorts first
    EXPECT_TRUE(list.value(u"bompara").isNull());
    EXPECT_TRUE(list.value(u"agencia").isNull());

    Recordset rs;
    rs.Open(QStringLiteral("Cheques"), db.connection(), adOpenDynamic, adLockOptimistic, -1);
    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=%1").arg(key));
    ASSERT_FALSE(rs.Eof());
    // Update and Requery run inside one transaction, committed before the check.
    db.connection().BeginTrans();
    rs.setValue(u"bompara", Variant(Date::fromYmd(2024, 6, 14)));
    rs.Update();
    rs.Requery();
    db.connection().CommitTrans();
    // Equal bounds select that single day, which now holds only N1's new due date.
    EXPECT_EQ(numbers(QStringLiteral("select * from cheques where bompara between #06/14/2024# and #06/14/2024#")),
              QStringList{"N1"});

    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=%1").arg(key));
    ASSERT_FALSE(rs.Eof());
    db.connection().BeginTrans();
    // Settling deletes the row inside a transaction, as renegotiating updated it.
    rs.Delete();
    rs.Requery();
    db.connection().CommitTrans();
    EXPECT_TRUE(numbers(QStringLiteral("select * from cheques where numero='N1'")).isEmpty());
    // After Requery the open recordset sees only the four rows from SetUp.
    EXPECT_EQ(rs.RecordCount(), 4);
}

}  // namespace
