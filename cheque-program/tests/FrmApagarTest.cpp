// The period deletion driven as the clerk drives it: the period's cheques of the chosen bank go,
// both days included, in one transaction that a failure undoes whole; bounced cheques are never
// touched; an unknown bank is refused; the status bar counts the cheques as they go, and the
// count ends the run.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmApagar.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "data/Recordset.h"

#include <QDate>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class Apagar : public FormTest<FrmApagar> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        brasil = fx->addBank(1, "BANCO DO BRASIL");
        brasilSA = fx->addBank(2, "BANCO DO BRASIL S/A");  // a similar name
        ouro = fx->addBank(3, "D'OURO");
        cliente = fx->addCustomer("ANA", Currency::fromUnits(9000));
        // Due on the 9th (before), the 10th and 20th (both ends), the 15th (inside), the 21st (after).
        for (int32_t banco : {brasil, brasilSA, ouro})
            for (int d : {9, 10, 15, 20, 21}) cheque(banco, QDate(2026, 1, d));
        cheque(brasil, QDate());  // no due date
        fx->addBounced(linha(brasil, QDate(2026, 1, 15)));
    }
    cheques::fixture::ChequeRow linha(int32_t banco, const QDate& bompara)
    {
        cheques::fixture::ChequeRow r;
        r.cliente = cliente;
        r.banco = banco;
        r.numero = QStringLiteral("%1-%2").arg(banco).arg(bompara.isValid() ? bompara.day() : 0);
        r.data = com::Date::fromDate(QDate(2026, 1, 2));
        r.bompara = bompara.isValid() ? com::Variant(com::Date::fromDate(bompara)) : com::Variant::null();
        r.valor = Currency::fromUnits(10);
        return r;
    }
    void cheque(int32_t banco, const QDate& bompara) { fx->addCheque(linha(banco, bompara)); }

    void periodo(const QDate& inicio, const QDate& fim)
    {
        c<DTPicker>(u"txtdtinicial").setDate(inicio);
        c<DTPicker>(u"txtdtfinal").setDate(fim);
    }
    // The numbers left in cheques, in order.
    QStringList restantes() { return sql("select numero from cheques order by banco, numero collate binary"); }
    QStringList sem(QStringList todos, const QStringList& fora)
    {
        for (const QString& n : fora) todos.removeAll(n);
        return todos;
    }

    int32_t brasil = 0, brasilSA = 0, ouro = 0, cliente = 0;
};

TEST_F(Apagar, ThePeriodsChequesOfTheChosenBankGoBothDaysIncludedAndNothingElse)
{
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Apagar cheques ");
    EXPECT_EQ(c<DTPicker>(u"txtdtinicial").date(), QDate::currentDate());
    EXPECT_EQ(c<DTPicker>(u"txtdtfinal").date(), QDate::currentDate());
    EXPECT_EQ(c<ComboBox>(u"txtbanco").ListCount(), 3);
    const QStringList todos = restantes();
    const QStringList semfundos = sql("select * from semfundos");

    // Enter walks the dates to the bank; the similar name is chosen by completing it.
    focar(u"txtdtinicial");
    EXPECT_EQ(dica(), "Informe data incial");
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(f.ActiveControl()->Name(), "txtdtfinal");
    EXPECT_EQ(dica(), "Informe data final");
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(f.ActiveControl()->Name(), "txtbanco");
    EXPECT_EQ(dica(), "Informe nome do banco (opcional)");
    typeText("banco do brasil s");
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "BANCO DO BRASIL S/A");
    periodo(QDate(2026, 1, 10), QDate(2026, 1, 20));
    talvex::test::saveImage(forms::testing::render(f), "cheques-period-deletion.png");
    {
        MessageBoxRecorder boxes;
        clicar(u"cmdExcluir");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 3 cheque(s) excluído(s).");
        EXPECT_EQ(boxes.last().title, "Mensagem");
        EXPECT_EQ(boxes.last().buttons, forms::vb::Information);
    }
    EXPECT_EQ(restantes(), sem(todos, {"2-10", "2-15", "2-20"}));
    EXPECT_EQ(sql("select * from semfundos"), semfundos);
    // The form is back to its opening state, and the other forms see the deletion.
    EXPECT_EQ(dica(), "");
    EXPECT_EQ(c<DTPicker>(u"txtdtinicial").date(), QDate::currentDate());
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "");
    EXPECT_EQ(dbconectar().rsCheques->RecordCount(), todos.size() - 3);

    // A second run in the same opening, the bank chosen from the list by its key: a namesake's
    // cheques stay, and so do the other banks'.
    const int32_t outroBrasil = fx->addBank(9, "BANCO DO BRASIL");
    cheque(outroBrasil, QDate(2026, 1, 15));
    f.Unload();
    forms::testing::showActive(f);
    auto& banco = c<ComboBox>(u"txtbanco");
    for (int i = 0; i < banco.ListCount(); ++i)
        if (banco.ItemData(i) == brasil) banco.setListIndex(i);
    periodo(QDate(2026, 1, 10), QDate(2026, 1, 20));
    MessageBoxRecorder boxes;
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 3 cheque(s) excluído(s).");
    QStringList esperado = sem(todos, {"2-10", "2-15", "2-20", "1-10", "1-15", "1-20"});
    esperado << QStringLiteral("%1-15").arg(outroBrasil);
    EXPECT_EQ(restantes(), esperado);

    // Without a bank every bank's cheques of the period go; the cheque without a due date stays.
    periodo(QDate(2026, 1, 9), QDate(2026, 1, 21));
    clicar(u"cmdExcluir");
    EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 10 cheque(s) excluído(s).");
    EXPECT_EQ(restantes(), QStringList{"1-0"});
    EXPECT_EQ(sql("select * from semfundos"), semfundos);
}

// The status bar counts the cheques as they go, one by one to the last, and is cleared after.
TEST_F(Apagar, TheStatusBarCountsTheChequesOneByOneAsTheyGo)
{
    abrirForm();
    dica();  // the main window, which takes the status line when it loads, is up
    auto& banco = c<ComboBox>(u"txtbanco");
    banco.setListIndex(banco.FindStringExact(QStringLiteral("D'OURO")));
    periodo(QDate(2026, 1, 1), QDate(2026, 1, 31));
    QStringList mostrados;
    setPainelStatus([&mostrados](const QString& texto) { mostrados << texto; });
    mostrados.clear();
    MessageBoxRecorder boxes;
    clicar(u"cmdExcluir");
    setPainelStatus({});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 5 cheque(s) excluído(s).");
    EXPECT_EQ(mostrados.join(u'|').toStdString(),
              "Registros excluídos..:1|Registros excluídos..:2|Registros excluídos..:3|"
              "Registros excluídos..:4|Registros excluídos..:5|");
}

TEST_F(Apagar, AnUnknownBankIsRefusedATypedNameIsFoundWithItsApostropheAndAnEmptyPeriodEndsWithZero)
{
    auto& f = abrirForm();
    const QStringList todos = restantes();
    periodo(QDate(2026, 1, 1), QDate(2026, 1, 31));
    {
        MessageBoxRecorder boxes;
        focar(u"txtbanco");
        typeText("BANCO X");
        clicar(u"cmdExcluir");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Banco não cadastrado !");
        EXPECT_EQ(boxes.last().title, "Mensagem");
        EXPECT_EQ(boxes.last().buttons, forms::vb::Exclamation);
        EXPECT_EQ(f.ActiveControl()->Name(), "txtbanco");
        EXPECT_EQ(restantes(), todos);
    }
    // A name typed whole without choosing it from the list: a slip taken back leaves the text
    // equal to an item with nothing chosen.
    c<ComboBox>(u"txtbanco").setText("");
    typeText("d'ourox");
    pressKey(Qt::Key_Backspace);
    settle();
    ASSERT_EQ(c<ComboBox>(u"txtbanco").Text(), "D'OURO");
    ASSERT_EQ(c<ComboBox>(u"txtbanco").ListIndex(), -1);
    {
        MessageBoxRecorder boxes;
        clicar(u"cmdExcluir");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 5 cheque(s) excluído(s).");
        EXPECT_EQ(sql(QStringLiteral("select count(*) from cheques where banco=%1").arg(ouro)), QStringList{"0"});
    }
    // A reversed period, and one without cheques: nothing goes, and the message says so.
    for (const auto& [inicio, fim] :
         {std::pair{QDate(2026, 1, 20), QDate(2026, 1, 10)}, std::pair{QDate(2025, 1, 1), QDate(2025, 12, 31)}}) {
        MessageBoxRecorder boxes;
        periodo(inicio, fim);
        clicar(u"cmdExcluir");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 0 cheque(s) excluído(s).");
    }
    EXPECT_EQ(count("cheques"), todos.size() - 5);
}

// Due dates another program wrote, in every form the program reads, around both ends of the
// period: each one the period holds goes (its last day whole), every other stays, and the
// message counts what went.
TEST_F(Apagar, APeriodDeletesDueDatesInEveryFormAtBothEndsAndNoOther)
{
    const DatasDeOutroPrograma numeros = gravarDatasEmVoltaDeDezembro("cheques", "bompara", cliente, ouro);
    abrirForm();
    const int antes = count("cheques");
    periodo(kDezembroInicio, kDezembroFim);
    MessageBoxRecorder boxes;
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Operação concluída ! %1 cheque(s) excluído(s).").arg(numeros.dentro.size()));
    EXPECT_EQ(sql("select numero from cheques where numero like 'D%' order by numero"), numeros.fora);
    EXPECT_EQ(count("cheques"), antes - numeros.dentro.size());
}

TEST_F(Apagar, ARunThatFailsHalfWayDeletesNothing)
{
    abrirForm();
    const QStringList todos = restantes();
    // The database refuses one row of the period.
    sqlDireto("create trigger recusa before delete on cheques when old.numero='3-15' "
              "begin select raise(abort, 'registro bloqueado'); end");
    periodo(QDate(2026, 1, 10), QDate(2026, 1, 20));
    MessageBoxRecorder boxes;
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith("Nenhum cheque foi excluído")) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(boxes.last().prompt.contains("registro bloqueado")) << boxes.last().prompt.toStdString();
    EXPECT_EQ(restantes(), todos);
    EXPECT_EQ(dbconectar().Automacao.transactionLevel(), 0);
    EXPECT_EQ(dica(), "");
    // The period stays for another try.
    EXPECT_EQ(c<DTPicker>(u"txtdtinicial").date(), QDate(2026, 1, 10));
    sqlDireto("drop trigger recusa");
    clicar(u"cmdExcluir");
    EXPECT_EQ(boxes.last().prompt, "Operação concluída ! 9 cheque(s) excluído(s).");
}
