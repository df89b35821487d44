// The renegotiation driven as the clerk drives it: the pick through the cheque list, the interest
// and the new amount for the new due date, the save that stores the due date alone, and saves
// whose cheque is gone or that the database refuses.
#include "Bipes.h"
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "FrmRenegociar.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "proxies/KavenumProxy.h"

#include <QDate>
#include <QLineEdit>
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

    renegociar("0,5", QDate(2026, 4, 9));  // 30 days on at 0,5 % a month
    EXPECT_EQ(quantia(u"txtvl_juros"), Currency::fromUnits(5));
    EXPECT_EQ(quantia(u"txtnovo_valor"), Currency::fromUnits(1005));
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

TEST_F(Renegociar, TheMonthlyRateRunsPerDayOfAThirtyDayMonthBackwardsTooAndRoundsToTheTenThousandth)
{
    abrirForm();
    localizar();
    struct Caso {
        const char* taxa;  // % a month
        QDate novo;
        int64_t juros, novoValor;  // in ten-thousandths
    };
    const Caso casos[] = {
        {"0,5", QDate(2026, 2, 28), -16667, 9983333},  // ten days earlier: -1,666..
        {"0", QDate(2026, 4, 9), 0, 10000000},
        {"1,99", QDate(2026, 3, 17), 46433, 10046433},  // 7 days: 4,6433..
        {"2", QDate(2026, 5, 9), 400000, 10400000},     // 60 days: two months at 2 %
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
        int64_t dias;
        int64_t juros;
    };
    const Conta contas[] = {
        {10000000000, 5000, 30, 50000000},  // 1.000.000,00 at 0,5 % for a month: 5.000,00
        {3000000, 20000, 30, 60000},        // 300,00 at 2 % for a month: 6,00
        {1234500, 19900, 7, 5732},          // 0,5732195
        {100, 5000, 30, 0},                 // 0,5 ten-thousandth
        {100, 5000, 90, 2},                 // 1,5 ten-thousandths
        {100, 5000, -90, -2},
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
        EXPECT_EQ(quantia(u"txtnovo_valor"), Currency::fromUnits(1005));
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

// A cheque the sister system kept without a due or issue date: both show empty, never today,
// and the interest asks for the due date rather than counting from an invented one.
TEST_F(Renegociar, AChequeWithoutDatesShowsThemEmptyAndTheInterestAsksForTheDueDate)
{
    fx->execute("update cheques set data=null, bompara=null where lancamento=70000");
    abrirForm();
    localizar();
    ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), "70000");
    EXPECT_TRUE(c<DTPicker>(u"txtbom_para").isEmpty());
    EXPECT_TRUE(c<DTPicker>(u"txtdata").isEmpty());
    {
        MessageBoxRecorder boxes;
        renegociar("2", QDate(2026, 4, 9));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Informe a data de vencimento do cheque para calcular os juros.");
        EXPECT_EQ(boxes.last().title, "Advertência");
        EXPECT_EQ(quantia(u"txtvl_juros"), Currency());
        EXPECT_EQ(ativo(), "txtbom_para");
    }
    // The clerk gives the due date; the interest runs from it: 30 days at 2 % a month.
    MessageBoxRecorder boxes;
    c<DTPicker>(u"txtbom_para").setDate(QDate(2026, 3, 10));
    focar(u"txtnovo_vencto");
    pressKey(Qt::Key_Tab);
    settle();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(quantia(u"txtvl_juros"), Currency::fromUnits(20));
    EXPECT_EQ(quantia(u"txtnovo_valor"), Currency::fromUnits(1020));
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    // Only the new due date is written: the issue date stays as the row had it.
    EXPECT_EQ(sql("select data, bompara from cheques where lancamento=70000"),
              QStringList{"<null>|2026-04-09 00:00:00"});
}

TEST_F(Renegociar, APickOfAChequeGoneMeanwhileTellsTheClerkAndLeavesTheFormEmpty)
{
    abrirForm();
    MessageBoxRecorder boxes;
    ModalDriver driver;
    driver.then([this](forms::Form& lista) {
        auto& clientes = lista.control<ComboBox>(u"txtcliente");
        clientes.setListIndex(clientes.FindStringExact("ANA"));
        sqlDireto("delete from cheques where lancamento=70000");
        auto& itens = lista.control<ListView>(u"lstterceiros");
        ASSERT_EQ(itens.Count(), 1);
        for (int i = 0; i < 2; ++i) clicarLinha(itens, 1);
    });
    clicar(u"cmdLocalizar");
    forms::testing::activate(form().window());
    ASSERT_EQ(boxes.count(), 1);  // once, though the cheque entry was handed the pick too
    EXPECT_EQ(boxes.last().prompt, "O cheque não foi encontrado: talvez outro usuário o tenha baixado ou excluído.");
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtNome").Text(), "");
    EXPECT_FALSE(Forms::isLoaded<FrmLancarCheques>());
}

// The new due date typed is the date the interest runs to and the date saved, whatever the box
// showed before: 31/05/2027 typed over 15/04/2027 is 419 days after 07/04/2026, so 557,75 at 1 %
// a month earns 77,90 (77,71 were the interest to 30/05). A new due date that does not exist
// counts no interest and saves nothing: the clerk stays in the box.
TEST_F(Renegociar, TheNewDueDateTypedIsTheDateTheInterestRunsToAndTheDateSaved)
{
    fx->execute("update cheques set valor=557.75, bompara='2026-04-07 00:00:00' where lancamento=70000");
    abrirForm();
    MessageBoxRecorder boxes;
    Bipes bipes;
    const auto digitarVencimento = [this](const char* digitos) {
        localizar();
        c<DTPicker>(u"txtnovo_vencto").setDate(QDate(2027, 4, 15));
        focar(u"txttaxa_juros");
        typeText("1");
        enter();
        ASSERT_EQ(ativo(), "txtnovo_vencto");
        typeText(QString::fromLatin1(digitos));
        enter();
    };
    auto* jurosMostrados = c(u"txtvl_juros").widget()->findChild<QLineEdit*>();
    ASSERT_NE(jurosMostrados, nullptr);

    digitarVencimento("31052027");
    EXPECT_EQ(ativo(), "CmdIncluir");
    EXPECT_EQ(quantia(u"txtvl_juros").raw(), 778991);  // 557,75 × 1 % × 419 / 30 = 77,899083
    EXPECT_EQ(jurosMostrados->text(), "77,90");
    EXPECT_EQ(quantia(u"txtnovo_valor").raw(), 6356491);
    pressKey(Qt::Key_Space);
    settle();
    EXPECT_EQ(sql("select valor, bompara from cheques where lancamento=70000"),
              QStringList{"557.75|2027-05-31 00:00:00"});

    digitarVencimento("31042027");
    EXPECT_EQ(bipes.n, 1);
    EXPECT_EQ(ativo(), "txtnovo_vencto");
    EXPECT_EQ(quantia(u"txtvl_juros"), Currency());
    pressKey(Qt::Key_S, Qt::AltModifier);
    clicar(u"CmdIncluir");
    EXPECT_EQ(bipes.n, 3);
    EXPECT_EQ(ativo(), "txtnovo_vencto");
    EXPECT_EQ(sql("select bompara from cheques where lancamento=70000"), QStringList{"2027-05-31 00:00:00"});
    // Esc gives the typing up: the date the box held shows again.
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(c<DTPicker>(u"txtnovo_vencto").widget()->findChild<QLineEdit*>()->text(), "15/04/2027");
    EXPECT_EQ(boxes.count(), 0);
}
