// The cheque entry driven as the clerk drives it (keys and clicks on the real window, the money
// box and buttons of the control libraries), with what it writes read back by plain SQL: the
// full save, validation, the credit warning, several cheques in a row, navigation, delete, a
// save that loses against another program, and customers whose names begin alike.
#include "Bipes.h"
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "MDICheques.h"
#include "Tramex.h"
#include "proxies/KavenumProxy.h"

#include "TestOutput.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "win/System.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class LancarCheques : public FormTest<FrmLancarCheques> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bb = fx->addBank(1, "BANCO DO BRASIL");
        caixa = fx->addBank(104, "CAIXA ECONOMICA");
        maria = fx->addCustomer("MARIA DA SILVA", reais(5000));
        joao = fx->addCustomer("JOAO PEREIRA", reais(5000));
        fx->addCustomer("FORNECEDOR X", reais(5000), false);
    }

    Currency valor() { return proxies::KavenumProxy(c(u"txtvalor")).Valor(); }
    void digitarValor(const QString& texto) { digitar(u"txtvalor", texto); }
    cheques::fixture::ChequeRow cheque(int32_t cliente, double quantia, const QString& numero = "1")
    {
        cheques::fixture::ChequeRow r = chequeComum(cliente, bb);
        r.numero = numero;
        r.valor = reais(quantia);
        return r;
    }

    int32_t bb = 0, caixa = 0, maria = 0, joao = 0;
};

TEST_F(LancarCheques, TypedPrefixCompletesAndAFullSaveWritesOneRowAsTypedThenClears)
{
    MessageBoxRecorder boxes;
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Cadastro de Cheques Recebidos");
    EXPECT_EQ(c<ComboBox>(u"txtNome").ListCount(), 2);  // customers only, the supplier is left out
    EXPECT_EQ(c<CheckBox>(u"txtdescontar").Value(), 1);
    EXPECT_EQ(c<DTPicker>(u"txtbompara").date(), QDate::currentDate().addDays(30));
    EXPECT_EQ(c(u"cmdNovo").ToolTipText(), "Novo Registro");
    const char* dicas[] = {"Início do Arquivo", "Registro Anterior", "Próximo Registro", "Fim do Arquivo"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c(u"btnNavegacao", i).ToolTipText(), QString::fromUtf8(dicas[i]));
    EXPECT_FALSE(c(u"txtlancamento").Visible());

    focar(u"txtNome");
    typeText("ma");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "MARIA DA SILVA");
    EXPECT_EQ(c<ComboBox>(u"txtNome").SelText(), "RIA DA SILVA");
    EXPECT_EQ(c<ComboBox>(u"txtNome").ItemData(c<ComboBox>(u"txtNome").ListIndex()), maria);
    // Enter walks the fields in their tab order.
    enter();
    EXPECT_EQ(ativo(), "cmbcheques");
    enter();
    EXPECT_EQ(ativo(), "txtbanco");
    typeText("cai");
    enter();
    EXPECT_EQ(ativo(), "txtagencia");
    typeText("1234-5");
    enter();
    typeText("000123");
    enter();
    EXPECT_EQ(ativo(), "txtdata");
    enter();
    EXPECT_EQ(ativo(), "txtvalor");
    EXPECT_EQ(Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").PanelText(2),
              "Digite o valor do cheque");
    typeText("1234,5");
    enter();
    EXPECT_EQ(valor(), reais(1234.5));
    EXPECT_EQ(ativo(), "txtdescontar");
    enter();
    EXPECT_EQ(ativo(), "txtbompara");
    enter();
    typeText("Gerente");
    enter();
    EXPECT_EQ(ativo(), "txtobservacao");
    typeText("troca na loja");
    enter();
    // Leaving the remarks goes to Save, and Enter took no line break.
    EXPECT_EQ(ativo(), "CmdIncluir");
    EXPECT_EQ(c<TextBox>(u"txtobservacao").Text(), "troca na loja");
    talvex::test::saveImage(forms::testing::render(f), "cheques-entry-form.png");
    pressKey(Qt::Key_Space);
    settle();

    EXPECT_EQ(boxes.count(), 0);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(sql("select cliente, banco, numero, data, bompara, valor, observacao, autorizou, agencia, descontar from "
                  "cheques"),
              QStringList{QStringLiteral("%1|%2|000123|%3|%4|1234.5|troca na loja|Gerente|1234-5|1")
                              .arg(maria)
                              .arg(caixa)
                              .arg(dia(hoje), dia(hoje.addDays(30)))});
    // The form is clear for the next cheque.
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "");
    EXPECT_EQ(c<ComboBox>(u"txtNome").ListIndex(), -1);
    EXPECT_EQ(c<ComboBox>(u"txtbanco").ListIndex(), -1);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(valor(), Currency());
    EXPECT_EQ(c<CheckBox>(u"txtdescontar").Value(), 1);
    EXPECT_EQ(c<DTPicker>(u"txtbompara").date(), hoje.addDays(30));
    EXPECT_EQ(ativo(), "txtNome");
}

TEST_F(LancarCheques, ValidationStopsAtTheFirstMissingFieldInOrderAndAcceptsANegativeAmount)
{
    abrirForm();
    const PassoValidacao passos[] = {
        {[] {}, "É necessário preencher o nome do cliente.", u"txtNome"},
        {[&] { escolher(u"txtNome", "jo"); }, "É necessário preencher o nome do banco.", u"txtbanco"},
        {[&] { escolher(u"txtbanco", "ban"); }, "É necessário preencher O número do cheque.", u"txtnumero"},
        {[&] { c<TextBox>(u"txtnumero").setText("77"); }, "É necessário preencher o Valor do Cheque.", u"txtvalor"},
        {[&] { digitarValor("0"); }, "É necessário preencher o Valor do Cheque.", u"txtvalor"},
    };
    validarEmOrdem(passos, u"CmdIncluir", "cheques");
    MessageBoxRecorder boxes;
    digitarValor("-5");
    EXPECT_EQ(valor(), reais(-5));
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, numero, valor from cheques"),
              QStringList{QStringLiteral("%1|%2|77|-5").arg(joao).arg(bb)});
}

TEST_F(LancarCheques, CreditWarningComparesTheRunningTotalWithTheLimitAndLeavesNoFilter)
{
    const int32_t alfa = fx->addCustomer("ALFA", reais(150));
    const int32_t beta = fx->addCustomer("BETA", reais(310));
    const int32_t gama = fx->addCustomer("GAMA", reais(0));
    fx->addCustomer("DELTA", reais(50));
    const int32_t epsilon = fx->addCustomer("EPSILON", reais(150));
    for (int32_t cli : {alfa, beta, gama})
        for (int i = 0; i < 3; ++i) fx->addCheque(cheque(cli, 100));
    const int32_t zeta = fx->addCustomer("ZETA", reais(150));
    fx->addCheque(cheque(zeta, 200));
    fx->addCheque(cheque(zeta, -100));  // a cheque given back
    const int32_t editado = fx->addCheque(cheque(epsilon, 100));
    auto& f = abrirForm();
    auto& rs = *dbconectar().rsCheques;

    struct Case {
        const char* cliente;
        const char* valor;  // "" : the amount of the shown cheque is left as it is
        const char* total;  // "" : no warning
    };
    const Case cases[] = {
        {"alfa", "10", "310,00"},     // passed at the second row, shown with the whole total
        {"beta", "10", ""},           // equal to the limit
        {"beta", "10,01", "310,01"},  // one cent more
        {"gama", "1000", ""},         // no limit
        {"delta", "1000", ""},        // no cheques
        {"epsilon", "", ""},          // the edited cheque's own amount is left out
        {"epsilon", "60", "160,00"},
        {"zeta", "10", ""},  // 200,00 passed the limit on the way, the whole 110,00 does not
        {"zeta", "50,01", "150,01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cliente + std::string(" ") + k.valor);
        if (*k.valor) {
            f.control(u"cmdNovo").SetFocus();
            clicar(u"cmdNovo");
        } else {
            f.Mostrar(editado);
        }
        escolher(u"txtNome", k.cliente);
        MessageBoxRecorder boxes;
        if (*k.valor) {
            digitarValor(k.valor);
        } else {
            focar(u"txtvalor");
            pressKey(Qt::Key_Tab);
            settle();
        }
        if (*k.total) {
            ASSERT_EQ(boxes.count(), 1);
            const QString limite = QString::fromUtf8(k.cliente) == "beta" ? "310,00" : "150,00";
            EXPECT_EQ(boxes.last().prompt, "Cliente ultrapassou seu Limite de crédito!\r\rLimite  Crédito :" + limite
                                               + "\rTotal em Cheques:" + QString::fromUtf8(k.total));
            EXPECT_EQ(boxes.last().title, "Limite de crédito");
            EXPECT_EQ(boxes.last().buttons, forms::vb::Critical);
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        EXPECT_EQ(rs.Filter().toString(), "0");
        EXPECT_EQ(rs.RecordCount(), 12);
    }
    // Navigation still walks the whole table.
    clicar(u"btnNavegacao", 3);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(editado));
}

TEST_F(LancarCheques, AnEditedChequesWarningShowsTheCustomersWholeTotal)
{
    // The limit is passed at the second of three cheques: the warning shows all three.
    const int32_t eta = fx->addCustomer("ETA", reais(150));
    const int32_t primeiro = fx->addCheque(cheque(eta, 100));
    fx->addCheque(cheque(eta, 100, "2"));
    fx->addCheque(cheque(eta, 1000.5, "3"));
    auto& f = abrirForm();
    f.Mostrar(primeiro);
    ASSERT_EQ(c<ComboBox>(u"txtNome").Text(), "ETA");
    focar(u"txtNome");  // leaving the customer takes its limit
    pressKey(Qt::Key_Tab);
    MessageBoxRecorder boxes;
    focar(u"txtvalor");
    pressKey(Qt::Key_Tab);
    settle();
    ASSERT_EQ(boxes.count(), 1);
    // The edited cheque's own amount counts once: 100 + 100 + 1.000,50.
    EXPECT_TRUE(boxes.last().prompt.endsWith("\rTotal em Cheques:1.200,50")) << boxes.last().prompt.toStdString();
    EXPECT_EQ(dbconectar().rsCheques->Filter().toString(), "0");
}

TEST_F(LancarCheques, ACustomerWithoutACreditLimitIsNeverWarnedAndRaisesNoFailure)
{
    const int32_t semLimite = fx->addCustomer("SEM LIMITE", reais(150));
    fx->execute(QStringLiteral("update cliente_fornecedor set limite_credito=null where codigo=%1").arg(semLimite));
    for (int i = 0; i < 3; ++i) fx->addCheque(cheque(semLimite, 100));
    abrirForm();
    MessageBoxRecorder boxes;
    escolher(u"txtNome", "sem");
    digitarValor("1000");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ativo(), "txtdescontar");
}

TEST_F(LancarCheques, SeveralChequesKeepTheCustomerAndMoveTheDueDateOnEvenAfterAnEditedOne)
{
    const int32_t existente = fx->addCheque(cheque(maria, 80, "500"));
    auto& f = abrirForm();
    f.Mostrar(existente);
    c<CheckBox>(u"cmbcheques").setValue(1);
    c<TextBox>(u"txtnumero").setText("501");
    const QDate vencimento = c<DTPicker>(u"txtbompara").date();
    clicar(u"CmdIncluir");
    // The edited cheque took the change; the next saves add new cheques.
    EXPECT_EQ(sql(QStringLiteral("select numero from cheques where lancamento=%1").arg(existente)), QStringList{"501"});
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "");
        EXPECT_EQ(ativo(), "txtnumero");
        EXPECT_EQ(c<DTPicker>(u"txtbompara").date(), vencimento.addDays(30 * i));
        EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "MARIA DA SILVA");
        EXPECT_EQ(c<TextBox>(u"txtagencia").Text(), "0001");
        EXPECT_EQ(valor(), reais(80));
        typeText(QString::number(600 + i));
        clicar(u"CmdIncluir");
    }
    EXPECT_EQ(sql("select numero, bompara, cliente, valor from cheques order by lancamento"),
              (QStringList{QStringLiteral("501|%1|%2|80").arg(dia(vencimento)).arg(maria),
                           QStringLiteral("601|%1|%2|80").arg(dia(vencimento.addDays(30))).arg(maria),
                           QStringLiteral("602|%1|%2|80").arg(dia(vencimento.addDays(60))).arg(maria),
                           QStringLiteral("603|%1|%2|80").arg(dia(vencimento.addDays(90))).arg(maria)}));
}

TEST_F(LancarCheques, NavigationFallsBackAtBothEndsAndDeleteRemovesOnlyTheShownRowOnYes)
{
    const int32_t a = fx->addCheque(cheque(maria, 10, "A"));
    const int32_t b = fx->addCheque(cheque(joao, 20, "B"));
    fx->addCheque(cheque(maria, 30, "C"));
    // Entry numbers beyond 16 bits behave like small ones.
    fx->execute("update cheques set lancamento=70000 where numero='C'");
    const int32_t cc = 70000;
    auto& f = abrirForm();
    MessageBoxRecorder boxes;
    // Delete on a new cheque does nothing.
    clicar(u"cmdExcluir");
    EXPECT_EQ(boxes.count(), 0);

    const std::pair<int, int32_t> moves[] = {{0, a}, {1, a}, {2, b}, {3, cc}, {2, cc}, {1, b}};
    navegar(moves);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "B");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "JOAO PEREIRA");
    EXPECT_EQ(valor(), reais(20));
    EXPECT_EQ(c<DTPicker>(u"txtdata").date(), QDate(2026, 1, 5));

    boxes.answer(forms::vb::No);
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(perguntouExclusao(boxes));
    EXPECT_EQ(count("cheques"), 3);

    clicar(u"btnNavegacao", 3);
    boxes.answer(forms::vb::Yes);
    clicar(u"cmdExcluir");
    EXPECT_EQ(sql("select lancamento from cheques order by lancamento"),
              (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<CheckBox>(u"txtdescontar").Value(), 0);
    clicar(u"btnNavegacao", 3);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(b));
    EXPECT_EQ(boxes.count(), 2);
    (void)f;
}

TEST_F(LancarCheques, ASaveThatLosesAgainstAnotherProgramRollsBackAndTellsTheClerk)
{
    const int32_t id = fx->addCheque(cheque(maria, 10, "A"));
    auto& f = abrirForm();
    for (const char* mudanca :
         {"update cheques set numero='OUTRO' where lancamento=%1", "delete from cheques where lancamento=%1"}) {
        SCOPED_TRACE(mudanca);
        f.Mostrar(id);
        const QString mostrado = c<TextBox>(u"txtnumero").Text();
        fx->execute(QString::fromLatin1(mudanca).arg(id));
        const QStringList antes = sql("select * from cheques");
        digitarValor("999");
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        ASSERT_TRUE(falhaAvisada(boxes, "O cheque não foi gravado"));
        EXPECT_EQ(sql("select * from cheques"), antes);
        // The clerk's work is still there; a field only the other program changed shows its value.
        const bool alterado = QString::fromLatin1(mudanca).startsWith(u"update");
        EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), alterado ? QStringLiteral("OUTRO") : mostrado);
        EXPECT_EQ(valor(), reais(999));
    }
}

TEST_F(LancarCheques, ShowingSelectsCustomerAndBankByKeyWhateverTheNamesOrTheCaret)
{
    const int32_t ana = fx->addCustomer("ANA", reais(100));
    const int32_t anaPaula = fx->addCustomer("ANA PAULA", reais(100));
    const int32_t outraAna = fx->addCustomer("ANA", reais(100));  // a namesake
    const int32_t davila = fx->addCustomer("D'AVILA", reais(100));
    const int32_t banco2 = fx->addBank(2, "BANCO DO BRASIL");  // a namesake bank
    auto r = cheque(outraAna, 10, "N1");
    r.banco = banco2;
    const int32_t c1 = fx->addCheque(r);
    const int32_t c2 = fx->addCheque(cheque(ana, 10, "N2"));
    const int32_t c3 = fx->addCheque(cheque(anaPaula, 10, "N3"));
    auto& f = abrirForm();
    struct Case {
        int32_t lancamento;
        int32_t cliente;
        int32_t banco;
    };
    for (const Case& k : {Case{c1, outraAna, banco2}, Case{c2, ana, bb}, Case{c3, anaPaula, bb}}) {
        SCOPED_TRACE(k.lancamento);
        // A caret left inside the box by the clerk.
        auto& nome = c<ComboBox>(u"txtNome");
        nome.setText("ANA P");
        nome.setSelStart(3);
        f.Mostrar(k.lancamento);
        EXPECT_EQ(nome.ItemData(nome.ListIndex()), k.cliente);
        auto& banco = c<ComboBox>(u"txtbanco");
        EXPECT_EQ(banco.ItemData(banco.ListIndex()), k.banco);
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sql(QStringLiteral("select cliente, banco from cheques where lancamento=%1").arg(k.lancamento)),
                  QStringList{QStringLiteral("%1|%2").arg(k.cliente).arg(k.banco)});
    }
    // An apostrophe in a name, a number and the remarks is stored and shown unchanged.
    clicar(u"cmdNovo");
    escolher(u"txtNome", "d'");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "D'AVILA");
    escolher(u"txtbanco", "cai");
    c<TextBox>(u"txtnumero").setText("12'3");
    c<TextBox>(u"txtobservacao").setText("it's");
    digitarValor("5");
    clicar(u"CmdIncluir");
    const QStringList novo = sql("select lancamento, cliente, numero, observacao from cheques where numero like '12%'");
    ASSERT_EQ(novo.size(), 1);
    EXPECT_TRUE(novo.first().endsWith(QStringLiteral("|%1|12'3|it's").arg(davila))) << novo.first().toStdString();
    f.Mostrar(novo.first().section('|', 0, 0).toInt());
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "D'AVILA");
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "12'3");
}

// What the clerk does in "Valor" and what is stored: a click that brings the focus selects the
// whole amount, a paste is the amount it shows or is refused with a beep, and digits typed after
// a paste keep to the decimals.
TEST_F(LancarCheques, TheAmountClickedIntoPastedAndTypedIsTheAmountStored)
{
    const int32_t livre = fx->addCustomer("LIVRE", reais(0));  // never warned
    abrirForm();
    struct Caso {
        double antes;           // the amount the box shows before the clerk comes to it
        int cliques[2];         // where the clerk clicks, in pixels from the box's left (negative:
                                // from its right); none: Tab into the box
        const char16_t* colar;  // pasted with Ctrl+V ("" none)
        bool fim;               // End pressed after the paste
        const char16_t* teclas;
        bool bipe;
        const char* gravado;  // valor as plain SQL reads it back
    };
    const Caso casos[] = {
        {0, {5, 0}, u"", false, u"10", false, "10"},                // over "0,00": not 100,00
        {1234.5, {5, 0}, u"", false, u"2", false, "2"},             // not 21.234,50
        {1234.5, {-4, 0}, u"", false, u"2", false, "2"},            // not 1.234,52
        {0, {0, 0}, u"R$ 1.234,56", false, u"", false, "1234.56"},  // not 0
        {0, {0, 0}, u"1.234,56-", false, u"", false, "-1234.56"},   // not +1.234,56
        {0, {5, 0}, u" 1.234.567,8 ", false, u"", false, "1234567.8"},
        {0, {0, 0}, u"12,5", true, u"333", false, "12.53"},   // not 12,5333 stored as 12,53 shown
        {0, {0, 0}, u"1.234", true, u",5", false, "1234.5"},  // the separator after a paste
        {0, {0, 0}, u"12,5", true, u".9", false, "12.59"},    // no second separator
        {7, {0, 0}, u"2,34567", false, u"", true, "7"},       // refused: the box keeps 7,00
        {7, {0, 0}, u"abc", false, u"", true, "7"},
        {7, {0, 0}, u"(1,00)", false, u"", true, "7"},
    };
    auto* texto = c(u"txtvalor").widget()->findChild<QLineEdit*>();
    ASSERT_NE(texto, nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    int n = 0;
    for (const Caso& k : casos) {
        const QString numero = QStringLiteral("V%1").arg(++n);
        SCOPED_TRACE(numero.toStdString());
        escolher(u"txtNome", "liv");
        escolher(u"txtbanco", "ban");
        c<TextBox>(u"txtnumero").setText(numero);
        focar(u"txtdata");  // the field before the amount
        proxies::KavenumProxy(c(u"txtvalor")).setValor(reais(k.antes));
        if (k.cliques[0] == 0) {
            pressKey(Qt::Key_Tab);
            settle();
        }
        for (int x : k.cliques) {
            if (x == 0) continue;
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(x > 0 ? x : texto->width() + x, texto->height() / 2));
            settle();
        }
        ASSERT_EQ(ativo(), "txtvalor");
        talvex::win::resetBeepCount();
        if (*k.colar) {
            clipboard->setText(QString::fromUtf16(k.colar));
            pressKey(Qt::Key_V, Qt::ControlModifier);
        }
        if (k.fim) pressKey(Qt::Key_End);
        typeText(QString::fromUtf16(k.teclas));
        EXPECT_EQ(talvex::win::beepCount(), k.bipe ? 1 : 0);
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sql(QStringLiteral("select cliente, valor from cheques where numero='%1'").arg(numero)),
                  QStringList{QStringLiteral("%1|%2").arg(livre).arg(QString::fromLatin1(k.gravado))});
    }
}

// Rows the sister system wrote without an issue or due date: the pickers show them empty,
// never the previous cheque's dates, and a save writes back only the date the clerk set.
TEST_F(LancarCheques, ADateTheRowLacksShowsEmptyAndStaysNullUnlessTheClerkSetsIt)
{
    const int32_t comDatas = fx->addCheque(cheque(maria, 10, "A"));
    const int32_t semDatas = fx->addCheque(cheque(joao, 20, "B"));
    fx->execute(QStringLiteral("update cheques set data=null, bompara=null where lancamento=%1").arg(semDatas));
    abrirForm();
    MessageBoxRecorder boxes;
    const std::pair<int, int32_t> primeiro[] = {{0, comDatas}};
    navegar(primeiro);
    EXPECT_EQ(c<DTPicker>(u"txtbompara").date(), QDate(2026, 2, 4));
    const std::pair<int, int32_t> proximo[] = {{2, semDatas}};
    navegar(proximo);
    EXPECT_TRUE(c<DTPicker>(u"txtdata").isEmpty());
    EXPECT_TRUE(c<DTPicker>(u"txtbompara").isEmpty());
    talvex::test::saveImage(forms::testing::render(form()), "cheques-entry-without-dates.png");
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    const QString linha = QStringLiteral("select data, bompara from cheques where lancamento=%1").arg(semDatas);
    EXPECT_EQ(sql(linha), QStringList{"<null>|<null>"});

    // The clerk gives the due date (an arrow key starts from today); the issue date stays Null.
    navegar(proximo);
    focar(u"txtbompara");
    pressKey(Qt::Key_Up);
    settle();
    EXPECT_FALSE(c<DTPicker>(u"txtbompara").isEmpty());
    const QDate dada = c<DTPicker>(u"txtbompara").date();
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql(linha), QStringList{"<null>|" + dia(dada)});
    // The dated cheque keeps its dates.
    EXPECT_EQ(sql(QStringLiteral("select data, bompara from cheques where lancamento=%1").arg(comDatas)),
              QStringList{dia(QDate(2026, 1, 5)) + "|" + dia(QDate(2026, 2, 4))});
}

// The cheque list reads the table itself; the form shows the cheque picked there even when the
// shared register was read before another program added it, and never stays on the cheque shown
// before when the one picked is gone.
TEST_F(LancarCheques, APickShowsAChequeAnotherProgramAddedAndAGoneOneClearsTheForm)
{
    const int32_t a = fx->addCheque(cheque(maria, 10, "A"));
    abrirForm();
    const std::pair<int, int32_t> primeiro[] = {{0, a}};
    navegar(primeiro);
    sqlDireto(QStringLiteral("insert into cheques (cliente, banco, numero, data, bompara, valor, agencia, descontar) "
                             "values (%1, %2, 'NOVO', '2026-01-05 00:00:00', '2026-02-04 00:00:00', 77, '0002', 0)")
                  .arg(joao)
                  .arg(caixa));
    MessageBoxRecorder boxes;
    {
        ModalDriver driver;
        driver.then([](forms::Form& lista) { EXPECT_EQ(escolherCheque(lista, "JOAO PEREIRA"), 1); });
        clicar(u"cmdLocalizar");
    }
    // The form's window is active again once the list has gone, as on a desktop.
    forms::testing::activate(form().window());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "NOVO");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "JOAO PEREIRA");
    EXPECT_EQ(valor(), reais(77));
    // A save changes the picked cheque, not the one shown before.
    c<TextBox>(u"txtnumero").setText("NOVO2");
    clicar(u"CmdIncluir");
    EXPECT_EQ(sql("select numero, cliente from cheques order by lancamento"),
              (QStringList{QStringLiteral("A|%1").arg(maria), QStringLiteral("NOVO2|%1").arg(joao)}));

    // Listed, then deleted by another program before the second click.
    const QStringList novo = sql("select lancamento from cheques where numero='NOVO2'");
    ASSERT_EQ(novo.size(), 1);
    form().Mostrar(novo.first().toInt());
    {
        ModalDriver driver;
        driver.then([this, a](forms::Form& lista) {
            auto& clientes = lista.control<ComboBox>(u"txtcliente");
            clientes.setListIndex(clientes.FindStringExact("MARIA DA SILVA"));
            sqlDireto(QStringLiteral("delete from cheques where lancamento=%1").arg(a));
            auto& itens = lista.control<ListView>(u"lstterceiros");
            ASSERT_EQ(itens.Count(), 1);
            for (int i = 0; i < 2; ++i) clicarLinha(itens, 1);
        });
        clicar(u"cmdLocalizar");
    }
    forms::testing::activate(form().window());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "O cheque não foi encontrado: talvez outro usuário o tenha baixado ou excluído.");
    EXPECT_EQ(boxes.last().title, "Advertência");
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "");
    EXPECT_EQ(c<ComboBox>(u"txtNome").ListIndex(), -1);
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.last().prompt, "É necessário preencher o nome do cliente.");
    EXPECT_EQ(sql("select numero from cheques order by lancamento"), QStringList{"NOVO2"});
}

// By keys alone the clerk types over a shown cheque: the bank, the agency and the number after
// Enter (as Tab), and the customer the cheque list left after it closed (Alt+L from that very
// box); each whole value is replaced, not added to, and the row read back holds what was typed.
TEST_F(LancarCheques, KeysTypedOverAShownChequeReplaceItsValues)
{
    const int32_t a = fx->addCheque(cheque(maria, 10, "100"));
    MessageBoxRecorder boxes;  // a message no step expects fails the test, never waits
    abrirForm();
    ASSERT_EQ(ativo(), "txtNome");
    clicar(u"btnNavegacao", 0);
    ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(a));
    enter();
    enter();
    ASSERT_EQ(ativo(), "txtbanco");
    typeText("cai");
    enter();
    ASSERT_EQ(ativo(), "txtagencia");
    typeText("0002");
    enter();
    ASSERT_EQ(ativo(), "txtnumero");
    typeText("200");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(sql("select cliente, banco, agencia, numero from cheques"),
              QStringList{QStringLiteral("%1|%2|0002|200").arg(maria).arg(caixa)});

    ASSERT_EQ(ativo(), "txtNome");
    {
        ModalDriver driver;
        driver.then([](forms::Form& lista) { EXPECT_EQ(escolherCheque(lista, "MARIA DA SILVA"), 1); });
        pressKey(Qt::Key_L, Qt::AltModifier);
        ASSERT_EQ(driver.shownForms().size(), 1u);
    }
    forms::testing::activate(form().window());
    ASSERT_EQ(c<ComboBox>(u"txtNome").Text(), "MARIA DA SILVA");
    typeText("jo");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "JOAO PEREIRA");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, agencia, numero from cheques"),
              QStringList{QStringLiteral("%1|%2|0002|200").arg(joao).arg(caixa)});
}

// Enter completes the prefix typed so far, after a Backspace too; Enter through an empty box
// chooses nothing.
TEST_F(LancarCheques, EnterCompletesTheTypedPrefixAndAnEmptyBoxStaysEmpty)
{
    abrirForm();
    focar(u"txtNome");
    enter();
    EXPECT_EQ(c<ComboBox>(u"txtNome").ListIndex(), -1);
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "");
    focar(u"txtNome");
    typeText("mari");
    EXPECT_EQ(c<ComboBox>(u"txtNome").SelText(), "A DA SILVA");
    pressKey(Qt::Key_Backspace);  // takes the completed part away: "mari" is left
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "MARI");
    enter();
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "MARIA DA SILVA");
    EXPECT_EQ(c<ComboBox>(u"txtNome").ItemData(c<ComboBox>(u"txtNome").ListIndex()), maria);
    EXPECT_EQ(ativo(), "cmbcheques");
    focar(u"txtbanco");
    typeText("cai");
    pressKey(Qt::Key_Backspace);
    enter();
    EXPECT_EQ(c<ComboBox>(u"txtbanco").ItemData(c<ComboBox>(u"txtbanco").ListIndex()), caixa);
    c<TextBox>(u"txtnumero").setText("E1");
    digitarValor("5");
    MessageBoxRecorder boxes;
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, numero from cheques"),
              QStringList{QStringLiteral("%1|%2|E1").arg(maria).arg(caixa)});
}

// From the remarks the focus goes to "&Salvar", whatever control the clerk was moving to: a
// click on "No&vo" or "Sai&r" from the remarks only moves the focus there.
TEST_F(LancarCheques, AClickOnAButtonFromTheRemarksOnlyMovesTheFocusToSave)
{
    abrirForm();
    escolher(u"txtNome", "jo");
    cliqueDasObservacoesSoLevaAoSalvar(u"txtNome", "JOAO PEREIRA", "troca");
    clicar(u"cmdNovo");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "");
}

// The due date saved is the date the clerk typed, whatever month the box showed before: digits
// typed with real keys, Enter to move on, a click on Save, the row read back with plain SQL. A
// due date that does not exist keeps the clerk in the box: neither Enter, nor the Save button's
// access key, nor a click on Save save the cheque; the day typed again does.
TEST_F(LancarCheques, TheDueDateSavedIsTheDateTypedWhateverTheBoxShowedBefore)
{
    abrirForm();
    MessageBoxRecorder boxes;
    Bipes bipes;
    const auto preencher = [this](const QString& numero, const QDate& vencimentoMostrado) {
        escolher(u"txtNome", "ma");
        escolher(u"txtbanco", "ban");
        digitar(u"txtnumero", numero);
        digitarValor("100");
        c<DTPicker>(u"txtbompara").setDate(vencimentoMostrado);
        focar(u"txtbompara");
    };
    struct Caso {
        QDate mostrado;
        const char* digitado;
        const char* gravado;
    };
    const Caso casos[] = {
        {QDate(2027, 1, 15), "29022028", "2028-02-29 00:00:00"},  // a leap day over a common year's January
        {QDate(2027, 4, 15), "31052027", "2027-05-31 00:00:00"},  // a 31st over a 30-day month
        {QDate(2027, 2, 15), "30032027", "2027-03-30 00:00:00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitado);
        const QString numero = QString::fromLatin1(k.digitado);
        preencher(numero, k.mostrado);
        typeText(numero);
        enter();
        EXPECT_EQ(ativo(), "txtautorizou");
        clicar(u"CmdIncluir");
        EXPECT_EQ(sql(QStringLiteral("select bompara from cheques where numero='%1'").arg(numero)),
                  QStringList{QString::fromLatin1(k.gravado)});
    }
    EXPECT_EQ(bipes.n, 0);

    preencher("31022027", QDate(2027, 2, 15));
    typeText("31022027");
    const std::pair<const char*, std::function<void()>> saidas[] = {
        {"Enter", [] { enter(); }},
        {"Alt+S", [] { pressKey(Qt::Key_S, Qt::AltModifier); }},
        {"a click on Save", [] { clicar(u"CmdIncluir"); }},
    };
    for (const auto& [como, sair] : saidas) {
        SCOPED_TRACE(como);
        bipes.n = 0;
        sair();
        EXPECT_EQ(bipes.n, 1);
        EXPECT_EQ(ativo(), "txtbompara");
        EXPECT_EQ(count("cheques"), 3);
    }
    typeText("28");
    pressKey(Qt::Key_S, Qt::AltModifier);
    settle();
    EXPECT_EQ(sql("select bompara from cheques where numero='31022027'"), QStringList{"2027-02-28 00:00:00"});
    EXPECT_EQ(boxes.count(), 0);
}
