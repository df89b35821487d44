#include "DataFixture.h"

#include "data/DataErrors.h"
#include "data/Recordset.h"

#include "com/RuntimeError.h"

#include "ValueAssert.h"

#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace talvex;
using namespace talvex::data;
using talvex::com::Currency;
using talvex::com::Date;
using talvex::com::Variant;
using talvex::data::fixture::ChequeRow;
using talvex::data::fixture::DataFixture;

namespace {

// Customers, banks and cheques whose keys the tests know.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bankA = db.addBank(1, QStringLiteral("Banco do Brasil"));
        bankB = db.addBank(237, QStringLiteral("Bradesco"));
        ana = db.addCustomer(QStringLiteral("ana paula"));
        obrien = db.addCustomer(QStringLiteral("Antônio O'Brien"));
        elcio = db.addCustomer(QString::fromUtf8("Élcio Gonçalves"));
        supplier = db.addCustomer(QStringLiteral("Fornecedor"), Currency::fromUnits(0), false);
        elza = db.addCustomer(QStringLiteral("Elza"));
        for (int i = 0; i < 6; ++i) {
            ChequeRow r;
            r.cliente = i < 4 ? ana : obrien;
            r.banco = i % 2 ? bankB : bankA;
            r.numero = i == 5 ? QStringLiteral("O'Brien") : QString::number(100 + i);
            r.data = Date::fromYmd(2024, 5, 1 + i);
            r.bompara = Variant(Date::fromYmd(2024, 6, 1 + i));
            r.valor = Currency::fromUnits(100 * (i + 1));
            r.agencia = i == 2 ? Variant::null() : Variant(QStringLiteral("0001"));
            r.descontar = i % 2 == 0;
            cheques.push_back(db.addCheque(r));
        }
    }

    DataFixture db;
    int32_t bankA = 0, bankB = 0, ana = 0, obrien = 0, elcio = 0, supplier = 0, elza = 0;
    std::vector<int32_t> cheques;
};

TEST_F(RecordsetTest, TheFourSharedRecordsetsOpenInOrderAndHoldNoSupplier)
{
    Connection c;
    c.Open(db.connectionString());
    Recordset rsBancos, rsCliente, rsCheques, rsSemFundos;
    rsBancos.Open(QStringLiteral("bancos"), c, adOpenDynamic, adLockOptimistic, -1);
    rsCliente.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), c, adOpenDynamic,
                   adLockOptimistic, -1);
    rsCheques.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic, -1);
    rsSemFundos.Open(QStringLiteral("semfundos"), c, adOpenDynamic, adLockOptimistic, -1);
    EXPECT_EQ(rsBancos.RecordCount(), 2);
    EXPECT_EQ(rsCheques.RecordCount(), 6);
    EXPECT_EQ(rsCheques.CursorType(), adOpenStatic);  // a dynamic cursor is served as static
    EXPECT_TRUE(rsSemFundos.Bof() && rsSemFundos.Eof());
    EXPECT_EQ(rsCliente.RecordCount(), 4);
    for (rsCliente.MoveFirst(); !rsCliente.Eof(); rsCliente.MoveNext()) {
        EXPECT_NE(rsCliente.value(u"codigo").toLong(), supplier);
        EXPECT_TRUE(rsCliente.value(u"tipo").toBool());
    }
    // A row the sister system wrote with another non-zero true is a customer too.
    db.execute(QStringLiteral("update cliente_fornecedor set tipo=-1 where codigo=%1").arg(elza));
    rsCliente.Requery();
    EXPECT_EQ(rsCliente.RecordCount(), 4);
    rsCliente.Find(QStringLiteral("codigo=%1").arg(elza));
    EXPECT_VALUE(rsCliente.value(u"tipo"), Variant(true));
}

TEST_F(RecordsetTest, MovesAndPositions)
{
    Recordset rs;
    rs.Open(QStringLiteral("cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), adPosBOF);
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.value(u"numero"); }), err::NoCurrentRecord);
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 6);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), adPosEOF);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.value(u"numero").toString(), QStringLiteral("102"));
    EXPECT_EQ(errorOf([&] { rs.value(u"nope"); }), err::FieldNotFound);
    // Types as stored: Null kept apart from empty text.
    EXPECT_TRUE(rs.value(u"agencia").isNull());
    EXPECT_VALUE(rs.value(u"observacao"), Variant(QString()));
    EXPECT_FALSE(rs.value(u"observacao").isNull());
    EXPECT_EQ(rs.value(u"VALOR").type(), com::VarType::Currency);
    EXPECT_VALUE(rs.value(u"data"), Variant(Date::fromYmd(2024, 5, 3)));
    EXPECT_VALUE(rs.value(u"descontar"), Variant(true));
    EXPECT_EQ(rs.value(u"lancamento").type(), com::VarType::Long);
}

TEST_F(RecordsetTest, FilterCountsOneCustomerAndItsRemovalRestoresAll)
{
    Recordset rs;
    rs.Open(QStringLiteral("Cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.setFilter(Variant(QStringLiteral("cliente=%1").arg(ana)));
    EXPECT_EQ(rs.RecordCount(), 4);
    for (; !rs.Eof(); rs.MoveNext()) EXPECT_EQ(rs.value(u"cliente").toLong(), ana);
    rs.setFilter(Variant(QString()));
    EXPECT_EQ(rs.RecordCount(), 6);
    rs.setFilter(Variant(QStringLiteral("CLIENTE = %1 And banco=%2").arg(ana).arg(bankB)));
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.setFilter(Variant(int32_t(0)));
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_VALUE(rs.Filter(), Variant(int32_t(0)));

    Recordset banks;
    banks.Open(QStringLiteral("bancos"), db.connection(), adOpenDynamic, adLockOptimistic);
    banks.setFilter(Variant(QStringLiteral("cod_banco=237 And nome='BRADESCO'")));
    EXPECT_EQ(banks.RecordCount(), 1);
    banks.setFilter(Variant(QStringLiteral("cod_banco=237 And nome='x'' or ''1''=''1'")));
    EXPECT_EQ(banks.RecordCount(), 0);
    EXPECT_TRUE(banks.Eof() && banks.Bof());
    EXPECT_EQ(errorOf([&] { banks.setFilter(Variant(QStringLiteral("nome='open"))); }), err::SyntaxError);
    EXPECT_EQ(errorOf([&] { banks.setFilter(Variant(QStringLiteral("nada=1"))); }), err::FieldNotFound);
}

TEST_F(RecordsetTest, FindLandsOrLeavesEOF)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    for (const QString& criterion :
         {QStringLiteral("CODIGO=%1"), QStringLiteral("codigo =%1"), QStringLiteral("Codigo = %1")}) {
        rs.MoveFirst();
        rs.Find(criterion.arg(elcio));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.value(u"nome").toString(), QString::fromUtf8("Élcio Gonçalves"));
    }
    rs.MoveFirst();
    rs.Find(QStringLiteral("codigo=%1").arg(supplier));
    EXPECT_TRUE(rs.Eof());
    rs.Find(QStringLiteral("codigo=%1").arg(ana));  // from EOF: nothing, no failure
    EXPECT_TRUE(rs.Eof());
    rs.MoveFirst();
    rs.Find(QString::fromUtf8("nome='ÉLCIO GONÇALVES'"));
    EXPECT_FALSE(rs.Eof());
    rs.MoveFirst();
    rs.Find(QString::fromUtf8("nome='elcio goncalves'"));  // an accent is a different letter
    EXPECT_TRUE(rs.Eof());

    Recordset ch;
    ch.Open(QStringLiteral("Cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    ch.Find(QStringLiteral("numero='O''Brien'"));
    ASSERT_FALSE(ch.Eof());
    EXPECT_EQ(ch.value(u"numero").toString(), QStringLiteral("O'Brien"));
    // Forward from the current row: the row itself counts.
    ch.MoveFirst();
    ch.MoveNext();
    ch.Find(QStringLiteral("cliente=%1").arg(ana));
    EXPECT_EQ(ch.AbsolutePosition(), 2);
    ch.Find(QStringLiteral("Lancamento=%1").arg(cheques[0]));
    EXPECT_TRUE(ch.Eof());
}

TEST_F(RecordsetTest, SortsByOneOrMoreColumnsAsAClerkExpects)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    rs.setSort(QStringLiteral("nome"));
    QStringList names;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) names << rs.value(u"nome").toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("ana paula"), QStringLiteral("Antônio O'Brien"),
                                  QString::fromUtf8("Élcio Gonçalves"), QStringLiteral("Elza")}));
    // The sort stays through a requery.
    rs.Requery();
    EXPECT_EQ(rs.value(u"nome").toString(), QStringLiteral("ana paula"));

    Recordset ch;
    ch.Open(QStringLiteral("cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    ch.setSort(QStringLiteral("banco, valor DESC"));
    std::vector<int64_t> order;
    for (; !ch.Eof(); ch.MoveNext()) order.push_back(ch.value(u"valor").toCurrency().raw() / Currency::Scale);
    EXPECT_EQ(order, (std::vector<int64_t>{500, 300, 100, 600, 400, 200}));
    ch.setSort(QString());
    EXPECT_EQ(ch.value(u"lancamento").toLong(), cheques[0]);
}

TEST_F(RecordsetTest, AddNewAndUpdateReadBackTheNewKey)
{
    Recordset rs;
    rs.Open(QStringLiteral("Cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    db.connection().BeginTrans();
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), adEditAdd);
    rs.setValue(u"cliente", Variant(elcio));
    rs.setValue(u"banco", Variant(bankB));
    rs.setValue(u"numero", Variant(QStringLiteral("000123")));
    rs.setValue(u"data", Variant(Date::fromYmd(2024, 7, 1, 9, 30)));
    rs.setValue(u"bompara", Variant(Date::fromYmd(2024, 7, 31)));
    rs.setValue(u"valor", Variant(Currency::fromRaw(12345678)));
    rs.setValue(u"observacao", Variant(QString::fromUtf8("pré-datado")));
    rs.setValue(u"agencia", Variant(QString()));
    rs.setValue(u"descontar", Variant(true));
    rs.Update();
    db.connection().CommitTrans();
    const int32_t key = rs.value(u"lancamento").toLong();
    EXPECT_GT(key, cheques.back());
    rs.Requery();
    rs.Find(QStringLiteral("lancamento=%1").arg(key));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(u"numero").toString(), QStringLiteral("000123"));
    EXPECT_VALUE(rs.value(u"data"), Variant(Date::fromYmd(2024, 7, 1, 9, 30)));
    EXPECT_VALUE(rs.value(u"valor"), Variant(Currency::fromRaw(12345678)));
    EXPECT_VALUE(rs.value(u"agencia"), Variant(QString()));
    EXPECT_FALSE(rs.value(u"agencia").isNull());
    EXPECT_TRUE(rs.value(u"autorizou").isNull());

    // Changing the current row, then moving, writes it as Update would.
    rs.setValue(u"valor", Variant(Currency::fromUnits(7)));
    rs.MoveFirst();
    Recordset check;
    check.Open(QStringLiteral("select valor from cheques where lancamento=%1").arg(key), db.connection(), adOpenStatic,
               adLockReadOnly);
    EXPECT_VALUE(check.value(u"valor"), Variant(Currency::fromUnits(7)));

    // CancelUpdate drops an added row.
    const int count = rs.RecordCount();
    rs.AddNew();
    rs.setValue(u"numero", Variant(QStringLiteral("x")));
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), count);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), count);
}

TEST_F(RecordsetTest, AnUpdateOfARowChangedBehindTheRecordsetFailsAndChangesNothing)
{
    Recordset rs;
    rs.Open(QStringLiteral("Cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.Find(QStringLiteral("lancamento=%1").arg(cheques[1]));
    // The sister system changes the row after we read it.
    Connection other;
    other.Open(db.connectionString());
    other.Execute(QStringLiteral("update cheques set observacao='mudou' where lancamento=%1").arg(cheques[1]));
    rs.setValue(u"valor", Variant(Currency::fromUnits(1)));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RowChanged);
    rs.CancelUpdate();
    Recordset check;
    check.Open(QStringLiteral("select * from cheques where lancamento=%1").arg(cheques[1]), other, adOpenStatic,
               adLockReadOnly);
    EXPECT_VALUE(check.value(u"valor"), Variant(Currency::fromUnits(200)));
    EXPECT_VALUE(check.value(u"observacao"), Variant(QStringLiteral("mudou")));

    // After a requery the change goes through.
    rs.Requery();
    rs.Find(QStringLiteral("lancamento=%1").arg(cheques[1]));
    rs.setValue(u"valor", Variant(Currency::fromUnits(1)));
    rs.Update();

    // A row deleted behind the recordset: update and delete both fail.
    other.Execute(QStringLiteral("delete from cheques where lancamento=%1").arg(cheques[1]));
    rs.setValue(u"valor", Variant(Currency::fromUnits(2)));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::RowChanged);
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::RowChanged);
}

TEST_F(RecordsetTest, DeleteTakesTheCurrentRowAndLoopsLikeThePeriodDeletion)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from cheques where bompara between #06/02/2024# and #06/04/2024#"),
            db.connection(), adOpenDynamic, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 3);
    int deleted = 0;
    while (!rs.Eof()) {
        rs.Delete();
        ++deleted;
        EXPECT_EQ(errorOf([&] { rs.value(u"numero"); }), err::NoCurrentRecord);
        rs.MoveNext();
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::NoCurrentRecord);
    Recordset all;
    all.Open(QStringLiteral("cheques"), db.connection(), adOpenStatic, adLockReadOnly);
    EXPECT_EQ(all.RecordCount(), 3);

    // The single-row delete of the shared routine, with a numeric and a text key.
    Recordset one;
    one.Open(QStringLiteral("select * from Cheques where lancamento = %1").arg(cheques[0]), db.connection(),
             adOpenKeyset, adLockPessimistic);
    one.Delete();
    one.Close();
    one.Open(QStringLiteral("select * from cheques where numero ='O''Brien'"), db.connection(), adOpenKeyset,
             adLockPessimistic);
    one.Delete();
    one.Close();
    all.Requery();
    EXPECT_EQ(all.RecordCount(), 1);
}

TEST_F(RecordsetTest, ReadOnlyAndJoinedRecordsetsRefuseChanges)
{
    Recordset ro;
    ro.Open(QStringLiteral("cheques"), db.connection(), adOpenDynamic, adLockReadOnly);
    EXPECT_EQ(errorOf([&] { ro.setValue(u"numero", Variant(QStringLiteral("1"))); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.AddNew(); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { ro.Delete(); }), err::ReadOnly);
    Recordset join;
    join.Open(QStringLiteral(
                  "Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
                  "inner join bancos on cheques.banco=bancos.codigo"),
              db.connection(), adOpenDynamic, adLockOptimistic);
    EXPECT_EQ(errorOf([&] { join.Delete(); }), err::ReadOnly);
    Recordset rs;
    rs.Open(QStringLiteral("cheques"), db.connection(), adOpenDynamic, adLockOptimistic);
    EXPECT_EQ(errorOf([&] { rs.setValue(u"lancamento", Variant(int32_t(9))); }), err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.setValue(u"valor", Variant(QStringLiteral("abc"))); }), com::err::TypeMismatch);
    rs.Close();
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { rs.Open(QStringLiteral("clientes"), db.connection()); }), err::TableNotFound);
}

TEST_F(RecordsetTest, BooleansReadAnyNonZeroAsTrueAndNullAsFalse)
{
    db.execute(QStringLiteral("update cheques set descontar=-1 where lancamento=%1").arg(cheques[1]));
    db.execute(
        QStringLiteral("create table extra (id INTEGER PRIMARY KEY, flag BOOLEAN, quando DATETIME, quanto CURRENCY)"));
    db.execute(QStringLiteral("insert into extra (flag, quando, quanto) values (NULL, '2024-01-02 03:04:05', 15000)"));
    Recordset rs;
    rs.Open(QStringLiteral("select * from cheques where descontar=true"), db.connection(), adOpenDynamic,
            adLockOptimistic);
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.Find(QStringLiteral("lancamento=%1").arg(cheques[1]));
    EXPECT_VALUE(rs.value(u"descontar"), Variant(true));
    // Declared types of a table we do not know are honoured.
    Recordset extra;
    extra.Open(QStringLiteral("extra"), db.connection(), adOpenDynamic, adLockOptimistic);
    EXPECT_VALUE(extra.value(u"flag"), Variant(false));
    EXPECT_VALUE(extra.value(u"quando"), Variant(Date::fromYmd(2024, 1, 2, 3, 4, 5)));
    EXPECT_VALUE(extra.value(u"quanto"), Variant(Currency::fromRaw(15000)));
    extra.setValue(u"quanto", Variant(Currency::fromUnits(3)));
    extra.Update();
    EXPECT_VALUE(extra.value(u"quanto"), Variant(Currency::fromUnits(3)));
}

// The table changed shape behind the recordset (the sister system owns it): the filter and sort
// it keeps still name the same columns after a requery.
TEST_F(RecordsetTest, FilterAndSortFollowTheirColumnsThroughARequery)
{
    db.execute(QStringLiteral("create table outra (id INTEGER PRIMARY KEY, a TEXT, b INTEGER, nome TEXT)"));
    for (const char* row : {"('x', 2, 'Bia')", "('y', 1, 'Caio')", "('z', 2, 'Ana')", "('w', 2, 'Davi')"})
        db.execute(QStringLiteral("insert into outra (a, b, nome) values ") + QString::fromUtf8(row));
    Recordset rs;
    rs.Open(QStringLiteral("outra"), db.connection(), adOpenDynamic, adLockOptimistic);
    rs.setFilter(Variant(QStringLiteral("b=2")));
    rs.setSort(QStringLiteral("nome DESC"));
    db.execute(QStringLiteral("alter table outra drop column a"));
    rs.Requery();
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext()) names << rs.value(u"nome").toString();
    EXPECT_EQ(names, (QStringList{"Davi", "Bia", "Ana"}));
    // A column they name is gone: the requery says so and the rows read stay usable.
    db.execute(QStringLiteral("alter table outra drop column b"));
    EXPECT_EQ(errorOf([&] { rs.Requery(); }), err::FieldNotFound);
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.value(u"nome").toString(), QStringLiteral("Bia"));
}

TEST_F(RecordsetTest, TheCustomerRecordsetSavesThroughItsStatementAndOutlivesItsConnection)
{
    auto c = std::make_unique<Connection>();
    c->Open(db.connectionString());
    Recordset rs;
    rs.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), *c, adOpenDynamic, adLockOptimistic);
    c->BeginTrans();
    rs.AddNew();
    rs.setValue(u"nome", Variant(QString::fromUtf8("Conceição D'Ávila")));
    rs.setValue(u"tipo", Variant(true));
    rs.setValue(u"renuneração_mensal", Variant(Currency::fromRaw(123456)));
    rs.Update();
    c->CommitTrans();
    const int32_t key = rs.value(u"codigo").toLong();
    rs.Requery();
    rs.Find(QStringLiteral("codigo=%1").arg(key));
    ASSERT_FALSE(rs.Eof());
    EXPECT_VALUE(rs.field(u"RENUNERAÇÃO_MENSAL").Value(), Variant(Currency::fromRaw(123456)));
    EXPECT_TRUE(rs.value(u"limite_credito").isNull());

    c->Close();
    c.reset();
    // The rows held stay readable; what needs the database fails clearly.
    EXPECT_EQ(rs.value(u"nome").toString(), QString::fromUtf8("Conceição D'Ávila"));
    rs.MoveFirst();
    EXPECT_EQ(errorOf([&] { rs.Requery(); }), err::ObjectClosed);
    rs.setValue(u"nome", Variant(QStringLiteral("x")));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), err::ObjectClosed);
    rs.CancelUpdate();
}

TEST_F(RecordsetTest, LateBoundUseByName)
{
    auto rs = std::make_shared<Recordset>();
    rs->Open(QStringLiteral(
                 "Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
                 "inner join bancos on cheques.banco=bancos.codigo order by cheques.lancamento"),
             db.connection(), adOpenDynamic, adLockReadOnly);
    com::ObjectRef obj = rs;
    EXPECT_EQ(obj->get(u"RecordCount").toLong(), 6);
    obj->call(u"MoveFirst");
    std::vector<Variant> arg{Variant(QStringLiteral("Cliente_Fornecedor.nome"))};
    EXPECT_EQ(obj->invoke(u"Fields", com::PropertyGet, arg).toString(), QStringLiteral("ana paula"));
    arg = {Variant(QStringLiteral("bancos.nome"))};
    EXPECT_EQ(obj->invoke(u"collect", com::PropertyGet, arg).toString(), QStringLiteral("Banco do Brasil"));
    int rows = 0;
    for (obj->call(u"MoveFirst"); !obj->get(u"EOF").toBool(); obj->call(u"MoveNext")) {
        ++rows;
        EXPECT_EQ(obj->get(u"AbsolutePosition").toLong(), rows);
    }
    EXPECT_EQ(rows, 6);
    std::vector<Variant> find{Variant(QStringLiteral("numero='O''Brien'"))};
    obj->call(u"MoveFirst");
    obj->call(u"Find", find);
    arg = {Variant(QStringLiteral("valor"))};
    EXPECT_VALUE(obj->invoke(u"Fields", com::PropertyGet, arg), Variant(Currency::fromUnits(600)));
}

}  // namespace
