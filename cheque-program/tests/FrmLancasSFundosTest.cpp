// The bounced cheques driven as the clerk drives them (keys and clicks on the real window, the
// money box and buttons of the control libraries), with what they write read back by plain SQL:
// the five validations, a full save, the copy of a received cheque, the find through the cheque
// list, navigation and delete, saves the database refuses, and the customer and bank shown by key.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "FrmLocCHTerceiros.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "proxies/KavenumProxy.h"

#include <QDate>
#include <QTest>
#include <QTreeView>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class LancasSFundos : public FormTest<FrmLancasSFundos> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bb = fx->addBank(1, "BANCO DO BRASIL");
        caixa = fx->addBank(104, "CAIXA ECONOMICA");
        padaria = fx->addCustomer("PADARIA", reais(5000));
        central = fx->addCustomer("PADARIA CENTRAL", reais(5000));
        davila = fx->addCustomer("D'AVILA", reais(5000));
        fornecedor = fx->addCustomer("FORNECEDOR X", reais(5000), false);
    }

    Currency valor() { return proxies::KavenumProxy(c(u"txtvalor")).Valor(); }
    int32_t escolhido(const char16_t* combo)
    {
        auto& cmb = c<ComboBox>(combo);
        return cmb.ListIndex() < 0 ? -1 : cmb.ItemData(cmb.ListIndex());
    }
    void digitarValor(const QString& texto) { digitar(u"txtvalor", texto); }
    cheques::fixture::ChequeRow linha(int32_t cliente, int32_t banco, const QString& numero, double quantia)
    {
        cheques::fixture::ChequeRow r;
        r.cliente = cliente;
        r.banco = banco;
        r.numero = numero;
        r.data = com::Date::fromDate(QDate(2026, 2, 3));
        r.bompara = com::Date::fromDate(QDate(2026, 3, 3));
        r.valor = reais(quantia);
        r.observacao = QStringLiteral("obs ") + numero;
        r.agencia = QStringLiteral("0009");
        return r;
    }

    int32_t bb = 0, caixa = 0, padaria = 0, central = 0, davila = 0, fornecedor = 0;
};

TEST_F(LancasSFundos, TheFiveValidationsStopAtTheFirstMissingFieldInOrderAnEmptyCompanyLast)
{
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Lançamento de cheques sem fundos");
    EXPECT_EQ(f.ScaleWidth(), 7020);
    EXPECT_EQ(f.ScaleHeight(), 4695);
    EXPECT_EQ(f.BackColor(), 0x00E3C517u);
    EXPECT_FALSE(c(u"painelbuscar").Visible());
    EXPECT_FALSE(c(u"txtlancamento").Visible());
    EXPECT_EQ(c<ComboBox>(u"txtcliente").ListCount(), 3);  // customers only, the supplier is left out
    EXPECT_EQ(c<DTPicker>(u"txtdata").date(), QDate::currentDate());
    EXPECT_EQ(c(u"cmdNovo").ToolTipText(), "Novo Registro");
    const char* dicas[] = {"Início do Arquivo", "Registro Anterior", "Próximo Registro", "Fim do Arquivo"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c(u"btnNavegacao", i).ToolTipText(), QString::fromUtf8(dicas[i]));

    const PassoValidacao passos[] = {
        {[] {}, "É necessário preencher o nome do cliente.", u"txtcliente"},
        {[&] { escolher(u"txtcliente", "d'"); }, "É necessário preencher o nome do banco.", u"txtbanco"},
        {[&] { escolher(u"txtbanco", "cai"); }, "É necessário preencher O número do cheque.", u"txtnumero"},
        {[&] { c<TextBox>(u"txtnumero").setText("77"); }, "É necessário preencher o Valor do Cheque.", u"txtvalor"},
        {[&] { digitarValor("0"); }, "É necessário preencher o Valor do Cheque.", u"txtvalor"},
        {[&] { digitarValor("-5"); }, "É necessário preencher O nome da empresa.", u"txtEmpresa"},
    };
    validarEmOrdem(passos, u"CmdIncluir", "semfundos");
    // A negative amount passes once the company is there.
    MessageBoxRecorder boxes;
    c<TextBox>(u"txtEmpresa").setText("Loja 2");
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, numero, valor, empresa from semfundos"),
              QStringList{QStringLiteral("%1|%2|77|-5|Loja 2").arg(davila).arg(caixa)});
}

TEST_F(LancasSFundos, EnterWalksTheTabOrderAndAFullSaveWritesEveryColumnThenClears)
{
    MessageBoxRecorder boxes;
    auto& f = abrirForm();
    focar(u"txtcliente");
    EXPECT_EQ(dica(), "Digite o nome do cliente");
    typeText("padaria c");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "PADARIA CENTRAL");
    enter();
    EXPECT_EQ(ativo(), "txtbanco");
    typeText("ban");
    enter();
    EXPECT_EQ(ativo(), "txtagencia");
    EXPECT_EQ(dica(), "Informe nº da agência");
    typeText("0042");
    enter();
    typeText("12'3");
    enter();
    // The date comes last in the tab order: the amount follows the number.
    EXPECT_EQ(ativo(), "txtvalor");
    EXPECT_EQ(dica(), "Informe o valor do cheque");
    typeText("2507,5");
    enter();
    EXPECT_EQ(valor(), reais(2507.5));
    EXPECT_EQ(ativo(), "txtEmpresa");
    EXPECT_EQ(dica(), "Nome da empresa que cadastrou cliente");
    typeText("Mercado Sul");
    enter();
    EXPECT_EQ(ativo(), "txtobservacao");
    typeText("devolvido");
    enter();
    // Enter took no line break, and leaving the remarks goes to Save.
    EXPECT_EQ(c<TextBox>(u"txtobservacao").Text(), "devolvido");
    EXPECT_EQ(ativo(), "CmdIncluir");
    talvex::test::saveImage(forms::testing::render(f), "cheques-bounced-form.png");
    pressKey(Qt::Key_Space);
    settle();

    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, numero, data, valor, observacao, agencia, empresa from semfundos"),
              QStringList{QStringLiteral("%1|%2|12'3|%3|2507.5|devolvido|0042|Mercado Sul")
                              .arg(central)
                              .arg(bb)
                              .arg(dia(QDate::currentDate()))});
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").ListIndex(), -1);
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtEmpresa").Text(), "");
    EXPECT_EQ(valor(), Currency());
    EXPECT_EQ(ativo(), "txtcliente");
    f.Unload();
    EXPECT_EQ(dica(), "");
}

TEST_F(LancasSFundos, CopyByNumberFillsTheReceivedChequesFieldsAndLeavesTheCompanyToType)
{
    auto primeiro = linha(central, caixa, "77'1", 300);
    const int32_t recebido = fx->addCheque(primeiro);
    fx->addCheque(linha(davila, bb, "77'1", 5));  // the same number again: the first one is copied
    auto& f = abrirForm();

    MessageBoxRecorder boxes;
    clicar(u"CmdBuscar");
    EXPECT_TRUE(c(u"painelbuscar").Visible());
    EXPECT_EQ(ativo(), "cmbncheque");
    talvex::test::saveImage(forms::testing::render(f), "cheques-bounced-copy-panel.png");
    typeText("77'1");
    enter();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(c(u"painelbuscar").Visible());
    EXPECT_EQ(ativo(), "txtcliente");
    EXPECT_EQ(escolhido(u"txtcliente"), central);
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "PADARIA CENTRAL");
    EXPECT_EQ(escolhido(u"txtbanco"), caixa);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "77'1");
    EXPECT_EQ(valor(), reais(300));
    EXPECT_EQ(c<TextBox>(u"txtobservacao").Text(), "obs 77'1");
    EXPECT_EQ(c<TextBox>(u"txtagencia").Text(), "0009");
    EXPECT_EQ(c<DTPicker>(u"txtdata").date(), QDate(2026, 2, 3));
    EXPECT_EQ(c<TextBox>(u"txtEmpresa").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");

    // Nothing links the two: the save adds a bounced cheque and leaves the received one.
    c<TextBox>(u"txtEmpresa").setText("Matriz");
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, numero, data, valor, observacao, agencia, empresa from semfundos"),
              QStringList{QStringLiteral("%1|%2|77'1|%3|300|obs 77'1|0009|Matriz")
                              .arg(central)
                              .arg(caixa)
                              .arg(dia(QDate(2026, 2, 3)))});
    EXPECT_EQ(count("cheques"), 2);
    EXPECT_EQ(sql(QStringLiteral("select numero from cheques where lancamento=%1").arg(recebido)), QStringList{"77'1"});

    // A number nobody received, then an empty one.
    struct Case {
        const char* numero;
        const char* message;  // "" : none
    };
    for (const Case& k : {Case{"999", "Cheque não cadastrado "}, Case{"", ""}}) {
        SCOPED_TRACE(k.numero);
        MessageBoxRecorder b;
        clicar(u"CmdBuscar");
        typeText(k.numero);
        pressKey(Qt::Key_Tab);
        settle();
        ASSERT_EQ(b.count(), *k.message ? 1 : 0);
        if (*k.message) {
            EXPECT_EQ(b.last().prompt, QString::fromUtf8(k.message));
            EXPECT_EQ(b.last().title, "Mensagem");
            EXPECT_EQ(b.last().buttons, forms::vb::Exclamation);
        }
        EXPECT_FALSE(c(u"painelbuscar").Visible());
        EXPECT_EQ(ativo(), "txtcliente");
    }

    // With no received cheque at all the panel does not stay in the way either.
    fx->execute("delete from cheques");
    dbconectar().rsCheques->Requery();
    {
        MessageBoxRecorder b;
        clicar(u"CmdBuscar");
        typeText("77'1");
        enter();
        ASSERT_EQ(b.count(), 1);
        EXPECT_EQ(b.last().prompt, "Cheque não cadastrado ");
        EXPECT_FALSE(c(u"painelbuscar").Visible());
    }

    // While a row is shown the copy only says how to start one.
    clicar(u"btnNavegacao", 0);
    ASSERT_FALSE(c<TextBox>(u"txtlancamento").Text().isEmpty());
    MessageBoxRecorder b;
    clicar(u"CmdBuscar");
    ASSERT_EQ(b.count(), 1);
    EXPECT_EQ(b.last().prompt, "Clique em novo para copiar dados !");
    EXPECT_EQ(b.last().title, "Mensagem");
    EXPECT_EQ(b.last().buttons, forms::vb::Information);
    EXPECT_FALSE(c(u"painelbuscar").Visible());
    clicar(u"cmdNovo");
    clicar(u"CmdBuscar");
    EXPECT_TRUE(c(u"painelbuscar").Visible());
}

TEST_F(LancasSFundos, LocalizarPicksABouncedChequeInTheListWithoutItsDiscountBoxAndShowsIt)
{
    const int32_t s1 = fx->addBounced(linha(padaria, bb, "S1", 10), "Matriz");
    auto r2 = linha(davila, caixa, "S2", 20);
    r2.agencia = com::Variant::null();
    const int32_t s2 = fx->addBounced(r2, "Filial");
    abrirForm();
    // A filter a query left on the shared bounced cheques.
    dbconectar().rsSemFundos->setFilter(QStringLiteral("cliente=%1").arg(padaria));

    ModalDriver driver;
    driver.then([&](forms::Form& lista) {
        EXPECT_EQ(lista.Name(), "FrmLocCHTerceiros");
        EXPECT_EQ(Modo, "localizarSF");
        EXPECT_FALSE(lista.control(u"chkdescontar").Visible());
        EXPECT_EQ(escolherCheque(lista, "D'AVILA"), 1);
        if (lista.isLoaded()) lista.Unload();
    });
    clicar(u"cmdLocalizar");
    ASSERT_EQ(driver.shownForms().size(), 1u);
    // The form's window is active again once the list has gone, as on a desktop.
    forms::testing::activate(form().window());
    EXPECT_TRUE(Selecionou);
    EXPECT_EQ(LancamentoSelecionado, s2);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s2));
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "S2");
    EXPECT_EQ(escolhido(u"txtcliente"), davila);
    EXPECT_EQ(escolhido(u"txtbanco"), caixa);
    EXPECT_EQ(c<TextBox>(u"txtagencia").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtEmpresa").Text(), "Filial");
    EXPECT_EQ(valor(), reais(20));
    EXPECT_EQ(ativo(), "txtcliente");
    EXPECT_FALSE(Forms::isLoaded<FrmLancarCheques>());
    // The find took the filter away: navigation pages through every bounced cheque again.
    EXPECT_EQ(dbconectar().rsSemFundos->Filter().toString(), "0");
    clicar(u"btnNavegacao", 0);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s1));
    clicar(u"btnNavegacao", 3);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s2));

    // Leaving the list without a pick changes nothing.
    ModalDriver sair;
    sair.then([](forms::Form& lista) { lista.Unload(); });
    clicar(u"cmdLocalizar");
    ASSERT_EQ(sair.shownForms().size(), 1u);
    EXPECT_FALSE(Selecionou);
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s2));
}

// By keys alone the clerk types over a shown bounced cheque: after Enter (as Tab) the bank, the
// agency, the number and the company are replaced whole, and the row read back holds them.
TEST_F(LancasSFundos, KeysTypedOverAShownBouncedChequeReplaceItsValues)
{
    fx->addBounced(linha(padaria, bb, "55", 10), "Matriz");
    MessageBoxRecorder boxes;  // a message no step expects fails the test, never waits
    abrirForm();
    ASSERT_EQ(ativo(), "txtcliente");
    clicar(u"btnNavegacao", 0);
    ASSERT_EQ(c<TextBox>(u"txtnumero").Text(), "55");
    enter();
    ASSERT_EQ(ativo(), "txtbanco");
    typeText("cai");
    enter();
    ASSERT_EQ(ativo(), "txtagencia");
    typeText("0042");
    enter();
    ASSERT_EQ(ativo(), "txtnumero");
    typeText("56");
    enter();
    enter();
    ASSERT_EQ(ativo(), "txtEmpresa");
    typeText("Filial");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select cliente, banco, agencia, numero, empresa from semfundos"),
              QStringList{QStringLiteral("%1|%2|0042|56|Filial").arg(padaria).arg(caixa)});
}

TEST_F(LancasSFundos, NavigationFallsBackAtBothEndsAndDeleteRemovesOnlyTheShownRowOnYes)
{
    const int32_t a = fx->addBounced(linha(padaria, bb, "A", 10));
    const int32_t b = fx->addBounced(linha(central, caixa, "B", 20));
    fx->addBounced(linha(davila, bb, "C", 30));
    // Entry numbers beyond 16 bits behave like small ones.
    fx->execute("update semfundos set lancamento=70000 where numero='C'");
    const int32_t cc = 70000;
    abrirForm();
    MessageBoxRecorder boxes;
    clicar(u"cmdExcluir");  // nothing shown: nothing happens
    EXPECT_EQ(boxes.count(), 0);

    const std::pair<int, int32_t> moves[] = {{0, a}, {1, a}, {2, b}, {3, cc}, {2, cc}, {1, b}};
    navegar(moves);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "B");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "PADARIA CENTRAL");
    EXPECT_EQ(c<TextBox>(u"txtEmpresa").Text(), "Empresa");
    EXPECT_EQ(c<DTPicker>(u"txtdata").date(), QDate(2026, 2, 3));

    boxes.answer(forms::vb::No);
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(perguntouExclusao(boxes));
    EXPECT_EQ(count("semfundos"), 3);

    clicar(u"btnNavegacao", 3);
    boxes.answer(forms::vb::Yes);
    clicar(u"cmdExcluir");
    EXPECT_EQ(sql("select lancamento from semfundos order by lancamento"),
              (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(boxes.count(), 2);

    // A row another program deleted meanwhile: the clerk hears that it is gone.
    clicar(u"btnNavegacao", 0);
    fx->execute(QStringLiteral("delete from semfundos where lancamento=%1").arg(a));
    boxes.answer(forms::vb::Yes);
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 4);
    EXPECT_TRUE(boxes.last().prompt.startsWith("O cheque sem fundos não foi excluído"))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(dbconectar().Automacao.transactionLevel(), 0);
    EXPECT_EQ(sql("select lancamento from semfundos"), QStringList{QString::number(b)});
}

TEST_F(LancasSFundos, ASaveTheDatabaseRefusesRollsBackTellsTheClerkAndKeepsTheTyping)
{
    const int32_t id = fx->addBounced(linha(padaria, bb, "A", 10));
    abrirForm();
    struct Case {
        const char* mudanca;  // what another program does meanwhile
        bool novo;            // a new bounced cheque rather than the shown one
        const char* numero;   // the number shown after the refusal ("" for the one typed)
    };
    const Case cases[] = {
        // The row as it now stands, with the amount the clerk typed on top.
        {"update semfundos set numero='OUTRO' where lancamento=%1", false, "OUTRO"},
        {"create trigger recusa before insert on semfundos begin select raise(abort, 'disco cheio'); end", true, ""},
        {"delete from semfundos where lancamento=%1", false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mudanca);
        if (k.novo) {
            clicar(u"cmdNovo");
            escolher(u"txtcliente", "pad");
            escolher(u"txtbanco", "cai");
            c<TextBox>(u"txtnumero").setText("N");
            c<TextBox>(u"txtEmpresa").setText("Matriz");
        } else {
            clicar(u"btnNavegacao", 0);
        }
        const QString numero = c<TextBox>(u"txtnumero").Text();
        sqlDireto(QString::fromLatin1(k.mudanca).replace("%1", QString::number(id)));
        const QStringList antes = sql("select * from semfundos");
        digitarValor("999");
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        ASSERT_TRUE(falhaAvisada(boxes, "O cheque sem fundos não foi gravado"));
        EXPECT_EQ(sql("select * from semfundos"), antes);
        EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), *k.numero ? QString::fromLatin1(k.numero) : numero);
        EXPECT_EQ(valor(), reais(999));  // the clerk's work is still there
        sqlDireto("drop trigger if exists recusa");
    }
}

TEST_F(LancasSFundos, CustomerAndBankAreShownByKeyWhateverTheirNames)
{
    const int32_t outroBb = fx->addBank(2, "BANCO DO BRASIL");  // a namesake bank
    auto r = linha(padaria, outroBb, "P", 1);
    const int32_t p = fx->addBounced(r);
    const int32_t pc = fx->addBounced(linha(central, bb, "PC", 2));
    const int32_t d = fx->addBounced(linha(davila, bb, "D", 3));
    fx->addBounced(linha(fornecedor, bb, "F", 4));
    auto& f = abrirForm();
    struct Case {
        int32_t lancamento;
        int32_t cliente, banco;
        const char* nome;
    };
    for (const Case& k : {Case{p, padaria, outroBb, "PADARIA"}, Case{pc, central, bb, "PADARIA CENTRAL"},
                          Case{d, davila, bb, "D'AVILA"}}) {
        SCOPED_TRACE(k.nome);
        auto& rs = *dbconectar().rsSemFundos;
        rs.MoveFirst();
        rs.Find(QStringLiteral("lancamento=%1").arg(k.lancamento));
        f.Mostrar(rs);
        EXPECT_EQ(escolhido(u"txtcliente"), k.cliente);
        EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), QString::fromUtf8(k.nome));
        EXPECT_EQ(escolhido(u"txtbanco"), k.banco);
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(sql(QStringLiteral("select cliente, banco from semfundos where lancamento=%1").arg(k.lancamento)),
                  QStringList{QStringLiteral("%1|%2").arg(k.cliente).arg(k.banco)});
    }
    // A supplier's bounced cheque shows no customer, and saving it asks for one.
    clicar(u"btnNavegacao", 3);
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "F");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").ListIndex(), -1);
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "");
    MessageBoxRecorder boxes;
    clicar(u"CmdIncluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "É necessário preencher o nome do cliente.");
}

// A bounced cheque picked in the list but deleted by another program before the pick: the clerk
// is told, and the form never stays on the bounced cheque it showed before. A row without a date
// shows none and keeps none.
TEST_F(LancasSFundos, APickGoneMeanwhileClearsTheFormAndARowWithoutADateStaysWithoutOne)
{
    const int32_t s1 = fx->addBounced(linha(padaria, bb, "S1", 10), "Matriz");
    const int32_t s2 = fx->addBounced(linha(davila, caixa, "S2", 20), "Filial");
    fx->execute(QStringLiteral("update semfundos set data=null where lancamento=%1").arg(s2));
    abrirForm();
    MessageBoxRecorder boxes;
    clicar(u"btnNavegacao", 0);
    ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s1));
    EXPECT_EQ(c<DTPicker>(u"txtdata").date(), QDate(2026, 2, 3));
    clicar(u"btnNavegacao", 2);
    ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s2));
    EXPECT_TRUE(c<DTPicker>(u"txtdata").isEmpty());  // not S1's date
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql(QStringLiteral("select data from semfundos where lancamento=%1").arg(s2)), QStringList{"<null>"});

    clicar(u"btnNavegacao", 0);
    ASSERT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(s1));
    ModalDriver driver;
    driver.then([this, s2](forms::Form& lista) {
        auto& clientes = lista.control<ComboBox>(u"txtcliente");
        clientes.setListIndex(clientes.FindStringExact("D'AVILA"));
        sqlDireto(QStringLiteral("delete from semfundos where lancamento=%1").arg(s2));
        auto& itens = lista.control<ListView>(u"lstterceiros");
        ASSERT_EQ(itens.Count(), 1);
        for (int i = 0; i < 2; ++i) clicarLinha(itens, 1);
    });
    clicar(u"cmdLocalizar");
    forms::testing::activate(form().window());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "O cheque não foi encontrado: talvez outro usuário o tenha baixado ou excluído.");
    EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), "");
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "");
    EXPECT_EQ(escolhido(u"txtcliente"), -1);
}

// From the remarks the focus goes to "&Salvar", whatever control the clerk was moving to: a
// click on "No&vo" or "Sai&r" from the remarks only moves the focus there and does nothing else.
TEST_F(LancasSFundos, AClickOnAButtonFromTheRemarksOnlyMovesTheFocusToSave)
{
    abrirForm();
    escolher(u"txtcliente", "d'");
    cliqueDasObservacoesSoLevaAoSalvar(u"txtcliente", "D'AVILA", "devolvido");
    // From elsewhere the buttons act at once.
    clicar(u"cmdNovo");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "");
    EXPECT_EQ(ativo(), "txtcliente");
}
