// The renegotiation driven as the clerk drives it: the pick through the cheque list, the interest
// and the new amount for the new due date, the save that stores the due date alone, and saves
// whose cheque is gone or that the database refuses.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "FrmRenegociar.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "data/Recordset.h"
#include "proxies/KavenumProxy.h"

#include <QDate>
#include <QTest>
#include <QTreeView>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class Renegociar : public FormTest<FrmRenegociar> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        itau = fx->addBank(341, "ITAU");
        ana = fx->addCustomer("ANA", Currency::fromUnits(9000));
        bruno = fx->addCustomer("BRUNO", Currency::fromUnits(9000));
        cheques::fixture::ChequeRow r;
        r.cliente = ana;
        r.banco = itau;
        r.numero = "R1";
        r.data = com::Date::fromDate(QDate(2026, 2, 1));
        r.bompara = com::Date::fromDate(QDate(2026, 3, 10));
        r.valor = Currency::fromUnits(1000);
        r.observacao = "obs";
        r.autorizou = "Gerente";
        r.agencia = QStringLiteral("0001");
        r.descontar = true;
        fx->addCheque(r);
        // Entry numbers beyond 16 bits behave like small ones.
        fx->execute("update cheques set lancamento=70000 where numero='R1'");
        r.cliente = bruno;
        r.numero = "B1";
        fx->addCheque(r);
    }

    Currency quantia(const char16_t* caixa) { return proxies::KavenumProxy(c(caixa)).Valor(); }
    bool habilitado(const char16_t* caixa) { return proxies::KavenumProxy(c(caixa)).Enabled(); }
    // Picks ANA's cheque by two clicks in the cheque list (or leaves the list without a pick).
    void localizar(bool escolher = true)
    {
        ModalDriver driver;
        driver.then([escolher](forms::Form& lista) {
            EXPECT_EQ(lista.Name(), "FrmLocCHTerceiros");
            EXPECT_EQ(Modo, "localizarCH");
            if (escolher) escolherCheque(lista, "ANA");
            if (lista.isLoaded()) lista.Unload();
        });
        clicar(u"cmdLocalizar");
        ASSERT_EQ(driver.shownForms().size(), 1u);
        // The form's window is active again once the list has gone, as on a desktop.
        forms::testing::activate(form().window());
    }
    // Types the rate, then the new due date, and leaves it.
    void renegociar(const QString& taxa, const QDate& novoVencimento)
    {
        focar(u"txttaxa_juros");
        typeText(taxa);
        pressKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(ativo(), "txtnovo_vencto");
        c<DTPicker>(u"txtnovo_vencto").setDate(novoVencimento);
        pressKey(Qt::Key_Tab);
        settle();
    }

    int32_t itau = 0, ana = 0, bruno = 0;
};

TEST_F(Renegociar, APickShowsTheChequeTheInterestAndTheNewAmountAndTheSaveStoresOnlyTheDueDate)
{
    MessageBoxRecorder boxes;
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Renegociação de cheques");
    EXPECT_FALSE(habilitado(u"txttaxa_juros"));
    EXPECT_FALSE(c(u"txtnovo_vencto").Enabled());
    EXPECT_FALSE(c(u"txtNome").Enabled());
    EXPECT_FALSE(c(u"txtlancamento").Visible());

    localizar();
    EXPECT_TRUE(Selecionou);
    EXPECT_EQ(c<TextBox>(u"txtNome").Text(), "ANA");
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "R1");
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "70000");
    EXPECT_EQ(quantia(u"txtvalor"), Currency::fromUnits(1000));
    EXPECT_EQ(c<DTPicker>(u"txtbom_para").date(), QDate(2026, 3, 10));
    EXPECT_EQ(c<DTPicker>(u"txtdata").date(), QDate(2026, 2, 1));
    EXPECT_EQ(c<DTPicker>(u"txtnovo_vencto").date(), QDate::currentDate());
    EXPECT_TRUE(habilitado(u"txttaxa_juros"));
    EXPECT_TRUE(c(u"txtnovo_vencto").Enabled());
    EXPECT_EQ(ativo(), "txttaxa_juros");
    EXPECT_EQ(dica(), "Digite a taxa de juros ao mês");
    // The list handed the pick to the cheque entry too; that form does not stay behind with it.
    EXPECT_FALSE(Forms::isLoaded<FrmLancarCheques>());

    renegociar("0,5", QDate(2026, 4, 9));  // 30 days on
    EXPECT_EQ(quantia(u"txtvl_juros"), Currency::fromUnits(150));
    EXPECT_EQ(quantia(u"txtnovo_valor"), Currency::fromUnits(1150));
    EXPECT_EQ(ativo(), "CmdIncluir");
    talvex::test::saveImage(forms::testing::render(f), "cheques-renegotiation.png");

    QStringList esperado = sql("select * from cheques order by lancamento");
    ASSERT_TRUE(esperado.first().startsWith("70000|"));
    esperado.first().replace("2026-03-10 00:00:00", "2026-04-09 00:00:00");
    pressKey(Qt::Key_Space);
    settle();
    EXPECT_EQ(boxes.count(), 0);
    // Only the due date moved: the amount is still 1.000,00.
    EXPECT_EQ(sql("select * from cheques order by lancamento"), esperado);
    EXPECT_EQ(sql("select valor, bompara from cheques where lancamento=70000"),
              QStringList{"1000|2026-04-09 00:00:00"});
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtNome").Text(), "");
    EXPECT_EQ(quantia(u"txtnovo_valor"), Currency());
    EXPECT_EQ(ativo(), "txttaxa_juros");
    // With nothing picked a save does nothing.
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select * from cheques order by lancamento"), esperado);
    f.Unload();
    EXPECT_EQ(dica(), "");
}

TEST_F(Renegociar, TheInterestRunsPerDayOfTheMoveBackwardsTooAndRoundsToTheTenThousandth)
{
    abrirForm();
    localizar();
    struct Caso {
        const char* taxa;
        QDate novo;
        int64_t juros, novoValor;  // in ten-thousandths
    };
    const Caso casos[] = {
        {"0,5", QDate(2026, 2, 28), -500000, 9500000},  // ten days earlier
        {"0", QDate(2026, 4, 9), 0, 10000000},
        {"1,99", QDate(2026, 3, 17), 1393000, 11393000},  // 7 days
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.taxa);
        proxies::KavenumProxy(c(u"txttaxa_juros")).setValor(Currency());
        renegociar(k.taxa, k.novo);
        EXPECT_EQ(quantia(u"txtvl_juros").raw(), k.juros);
        EXPECT_EQ(quantia(u"txtnovo_valor").raw(), k.novoValor);
    }
    // Large amounts keep every cent, and halves of a ten-thousandth go to the even one.
    struct Conta {
        int64_t valor, taxa;  // ten-thousandths
        double dias;
        int64_t juros;
    };
    const Conta contas[] = {
        {10000000000, 5000, 30, 1500000000},  // 1.000.000,00 at 0,5 for 30 days: 150.000,00
        {1234500, 19900, 7, 171966},          // 17,196585
        {100, 5000, 1, 0},                    // 0,5 ten-thousandth
        {100, 5000, 3, 2},                    // 1,5 ten-thousandths
    };
    for (const Conta& k : contas) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(FrmRenegociar::Juros(Currency::fromRaw(k.valor), Currency::fromRaw(k.taxa), k.dias).raw(), k.juros);
    }
}

TEST_F(Renegociar, ASaveWhoseChequeIsGoneOrIsRefusedTellsTheClerkAndKeepsTheForm)
{
    abrirForm();
    struct Caso {
        const char* mudanca;  // what another program does meanwhile
        const char* inicio;   // of the message
    };
    const Caso casos[] = {
        {"create trigger recusa before update on cheques begin select raise(abort, 'disco cheio'); end",
         "O novo vencimento não foi gravado"},
        {"delete from cheques where lancamento=70000", "O novo vencimento não foi gravado"},
        {"", "O cheque não foi encontrado"},  // the next try: the cheque is known to be gone
    };
    localizar();
    renegociar("0,5", QDate(2026, 4, 9));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.inicio);
        if (*k.mudanca) sqlDireto(QString::fromLatin1(k.mudanca));
        const QStringList antes = sql("select * from cheques order by lancamento");
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        ASSERT_TRUE(falhaAvisada(boxes, QString::fromUtf8(k.inicio)));
        EXPECT_EQ(sql("select * from cheques order by lancamento"), antes);
        // What the clerk sees stays.
        EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "70000");
        EXPECT_EQ(c<TextBox>(u"txtNome").Text(), "ANA");
        EXPECT_EQ(quantia(u"txtnovo_valor"), Currency::fromUnits(1150));
        sqlDireto("drop trigger if exists recusa");
    }
}

TEST_F(Renegociar, LeavingTheListWithoutAPickLeavesTheFormCleared)
{
    abrirForm();
    localizar();
    ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), "70000");
    localizar(false);
    EXPECT_FALSE(Selecionou);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtNome").Text(), "");
    EXPECT_EQ(quantia(u"txtvalor"), Currency());
    MessageBoxRecorder boxes;
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Renegociar, AMoneyBoxLoadedDisabledIsPassedOverByTab)
{
    abrirForm();
    // The cheque's amount is loaded disabled from its design: the form holds it so too.
    EXPECT_FALSE(habilitado(u"txtvalor"));
    EXPECT_FALSE(c(u"txtvalor").Enabled());
    focar(c(u"txtdata"));
    pressKey(Qt::Key_Tab);
    settle();
    EXPECT_EQ(ativo(), "txtbom_para");
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(ativo(), "txtdata");
}
