// The customer register driven as the clerk drives it (keys and clicks on the real window, the
// money boxes, panels and buttons of the control libraries), with what it writes read back by
// plain SQL: a new customer typed across both pages, a stored one shown and changed, the CPF/CNPJ
// box, required fields, the customer "1", the refused delete, the boxes where Enter goes
// elsewhere, navigation, stored values the boxes cannot show as they are, and saves the database
// refuses (a row changed meanwhile, the database held by another program).
#include "testsupport/TestHelpers.h"

#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmCliFor.h"
#include "MDICheques.h"
#include "Tramex.h"
#include "proxies/KavenumProxy.h"

#include "FormsTesting.h"
#include "TestOutput.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QDate>
#include <QTest>

#include <sqlite3.h>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;
using com::Variant;
using forms::MaskedEdit;
using forms::SSTab;

namespace {
// Every column of cliente_fornecedor but the key, in the order the register writes them.
const char* const kColunas =
    "tipo, nome, endereco, bairro, cidade, cep, estado, cgc_cpf, inscricao_rg, fone, fax, ultima_compra_venda, "
    "observacao, dt_nascimento, \"renuneração_mensal\", vender, limite_credito, bancos_trabalha01, "
    "bancos_trabalha02, pessoa_autorizada01, pessoa_autorizada02, pai, mae, empresa, ocupacao, fone_empresa, "
    "emailcli";
}  // namespace

// Fixture shared by the register tests: each test opens FrmCliFor through FormTest, drives it by
// keys and clicks, and checks what was written by reading the table back with SQL.
class CliFor : public FormTest<FrmCliFor> {
protected:
    void SetUp() override
    {
        // The base setup must run before the row is added, because the row is written through fx.
        // The assert pins that row to code 1, so every customer a test adds gets a code above 1
        // and sits after it in "order by codigo".
        FormTest::SetUp();
        // The code 1 belongs to a row of the sister system's own (here a supplier, so the
        // register does not show it).
        ASSERT_EQ(fx->addCustomer(QStringLiteral("AUTOMACAO"), Currency(), false), 1);
    }

    // A customer with every column filled.
    static cheques::fixture::CustomerRow completo(const QString& nome)
    {
        // Every column is set to a distinct value. That way a save that drops, blanks or reformats
        // any column changes the text linha returns and fails the comparison.
        cheques::fixture::CustomerRow r;
        r.nome = nome;
        r.endereco = QStringLiteral("Rua das Flores, 12");
        r.bairro = QStringLiteral("Centro");
        r.cidade = QStringLiteral("Campinas");
        r.cep = QStringLiteral("13010-001");
        r.estado = QStringLiteral("SP");
        // Eleven bare digits: stored like this, the CPF box shows it as "123.456.789-01" once the
        // register reads the row.
        r.cgc_cpf = QStringLiteral("12345678901");
        r.inscricao_rg = QStringLiteral("12.345.678-9");
        r.fone = QStringLiteral("(019)3232-1000");
        r.fax = QStringLiteral("(019)3232-1001");
        r.ultima_compra_venda = com::Date::fromDate(QDate(2025, 11, 3));
        r.observacao = QStringLiteral("bom pagador");
        r.dt_nascimento = com::Date::fromDate(QDate(1970, 5, 17));
        // Compared later through valor, as the Currency the money box holds rather than its text.
        r.renuneracao_mensal = reais(4321.5);
        r.vender = QStringLiteral("SIM");
        r.limite_credito = reais(1500);
        r.bancos_trabalha01 = QStringLiteral("ITAU");
        r.bancos_trabalha02 = QStringLiteral("BRADESCO");
        r.pessoa_autorizada01 = QStringLiteral("JOSE");
        r.pessoa_autorizada02 = QStringLiteral("ANA");
        r.pai = QStringLiteral("PEDRO");
        r.mae = QStringLiteral("MARTA");
        r.empresa = QStringLiteral("LOJA X");
        r.ocupacao = QStringLiteral("GERENTE");
        r.fone_empresa = QStringLiteral("(019)3232-2000");
        r.emailcli = QStringLiteral("cliente@exemplo.com.br");
        return r;
    }

    // Index of the page shown: 0 is "Geral" and 1 is "Adicionais", as the captions checked in the
    // first test show.
    int pagina() { return c<SSTab>(u"tabCliFor").Tab(); }
    QString texto(const char16_t* name) { return c(name).property(u"Text").toString(); }
    // Reads the money box's value through the proxy, so the check does not depend on how the box
    // formats its text.
    Currency valor(const char16_t* name) { return proxies::KavenumProxy(c(name)).Valor(); }
    // Moves the focus the way the clerk's Tab key does. Some tests use it where Enter would go
    // somewhere else.
    void tab() { pressKey(Qt::Key_Tab); }
    // The row's columns joined by "|", as plain text for readable failures.
    std::string linha(int32_t codigo)
    {
        // The columns come out in kColunas order, one text line per row. Since codigo picks one
        // row, the result is a single line; a missing row gives an empty string.
        return sql(QStringLiteral("select %1 from cliente_fornecedor where codigo=%2").arg(kColunas).arg(codigo))
            .join(u'\n')
            .toStdString();
    }
};

// Code 1 (the supplier) and ZULMIRA are stored before the form opens, so after the save the table
// must hold exactly three rows. The new row is the one with the highest code.
TEST_F(CliFor, ANewCustomerTypedAcrossBothPagesIsSavedWithEveryColumnAndTheFormEmpties)
{
    fx->addCustomer(completo("ZULMIRA"));
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Cadastro Cliente");
    EXPECT_EQ(c<SSTab>(u"tabCliFor").Tabs(), 2);
    EXPECT_EQ(c<SSTab>(u"tabCliFor").TabCaption(0), "Geral");
    EXPECT_EQ(c<SSTab>(u"tabCliFor").TabCaption(1), "Adicionais");
    // Buttons 0 to 3 of the navigation array are first, previous, next and last. The navigation
    // test relies on the same order.
    const char* dicas[] = {"Início do Arquivo", "Registro Anterior", "Próximo Registro", "Fim do Arquivo"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c(u"btnNavegacao", i).ToolTipText(), QString::fromUtf8(dicas[i]));
    // The code box is disabled, so the clerk never types a code; the save has to supply it.
    EXPECT_FALSE(c(u"txtCódigo").Enabled());
    EXPECT_EQ(proxies::KavenumProxy(c(u"txtLimiteDeCrédito")).CasasDec(), 2);

    // "Novo" empties the form, presets Vender to "SIM" and puts the focus on the name, which the
    // checks below confirm before any typing.
    clicar(u"cmdNovo");
    EXPECT_EQ(texto(u"cboVender"), "SIM");
    EXPECT_EQ(texto(u"txtCódigo"), "");
    EXPECT_EQ(ativo(), "txtNome");
    // Enter walks the page "Geral" in its tab order.
    const std::pair<const char16_t*, const char*> geral[] = {
        {u"txtNome", "MARIA D'AJUDA"},  {u"txtCGCCPF", "98765432100"},  {u"txtEndereço", "Av. Brasil, 500"},
        {u"txtBairro", "Jardim"},       {u"txtcep", "13015000"},        {u"txtCidade", "Campinas"},
        {u"cmbEstado", "SP"},           {u"txttelefone", "0193333444"}, {u"txtfax", "01933334445"},
        {u"txtInscriçãoRG", "RG 1234"},
    };
    // Each box is checked to hold the focus before it is typed into. A wrong tab order therefore
    // fails at the first box where it departs, and SCOPED_TRACE names that box.
    for (const auto& [campo, digitado] : geral) {
        SCOPED_TRACE(QString::fromUtf16(campo).toStdString());
        EXPECT_EQ(ativo(), QString::fromUtf16(campo));
        typeText(QString::fromUtf8(digitado));
        enter();
    }
    // The date pickers are given their dates directly rather than by keys; key entry of dates is
    // covered by the empty-dates test.
    EXPECT_EQ(ativo(), "txtUltCompVend");
    c<DTPicker>(u"txtUltCompVend").setDate(QDate(2026, 2, 1));
    enter();
    EXPECT_EQ(ativo(), "txtdatanasc");
    c<DTPicker>(u"txtdatanasc").setDate(QDate(1980, 3, 15));
    enter();
    EXPECT_EQ(ativo(), "txtRemuneração");
    // Typed with the decimal comma the clerk uses; the row must hold 2500.75.
    typeText("2500,75");
    enter();
    EXPECT_EQ(ativo(), "cboVender");
    // Enter on Vender keeps the "SIM" preset by "Novo", which the stored row shows.
    enter();
    EXPECT_EQ(ativo(), "txtLimiteDeCrédito");
    typeText("3000");
    enter();
    EXPECT_EQ(ativo(), "txtEMailCli");
    typeText("maria@exemplo.com");
    // Tab, not Enter: Enter in the e-mail box goes to the save button, as a later test shows.
    tab();
    EXPECT_EQ(ativo(), "txtObservação");
    typeText("cliente antiga");
    // A Tab into the other page shows it.
    tab();
    EXPECT_EQ(ativo(), "txtBancos01");
    EXPECT_EQ(pagina(), 1);
    const std::pair<const char16_t*, const char*> adicionais[] = {
        {u"txtBancos01", "CAIXA"},     {u"txtBancos02", "ITAU"},  {u"txtNomePessoa01", "JOAO"},
        {u"txtNomePessoa02", "PEDRO"}, {u"txtPai", "ANTONIO"},    {u"txtMae", "ROSA"},
        {u"txtEmpresa", "PADARIA"},    {u"txtOcupacao", "CAIXA"}, {u"txtfonetrabalho", "01932321111"},
    };
    for (const auto& [campo, digitado] : adicionais) {
        SCOPED_TRACE(QString::fromUtf16(campo).toStdString());
        EXPECT_EQ(ativo(), QString::fromUtf16(campo));
        typeText(QString::fromUtf8(digitado));
        enter();
    }
    // Enter on the last box of "Adicionais" ends on the save button without saving.
    EXPECT_EQ(ativo(), "cmdSalvar");
    talvex::test::saveImage(forms::testing::render(f), "cheques-customer-adicionais.png");
    // After the box is left, the eleven typed digits show as 3.3.3-2 with dots and a dash, yet the
    // row stores them bare.
    EXPECT_EQ(texto(u"txtCGCCPF"), "987.654.321-00");

    // The recorder captures every message box the save raises; a count of zero means it saved
    // without a word.
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    // The mouse pointer must be back to default after the save.
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vb::Default);
    const QStringList novo = sql(QStringLiteral("select codigo from cliente_fornecedor order by codigo"));
    ASSERT_EQ(novo.size(), 3);
    // The masks shape what is stored. For example, "13015000" becomes "13015-000", "0193333444"
    // becomes "(019)3333-444" and "01932321111" becomes "(019)3232-1111"; the leading "1" is tipo.
    // The dates are compared through dia so their stored text need not be spelled here.
    EXPECT_EQ(linha(novo.last().toInt()),
              QStringLiteral("1|MARIA D'AJUDA|Av. Brasil, 500|Jardim|Campinas|13015-000|SP|98765432100|"
                             "RG 1234|(019)3333-444|(019)3333-4445|%1|cliente antiga|%2|2500.75|SIM|"
                             "3000|CAIXA|ITAU|JOAO|PEDRO|ANTONIO|ROSA|PADARIA|CAIXA|(019)3232-1111|"
                             "maria@exemplo.com")
                  .arg(dia(QDate(2026, 2, 1)), dia(QDate(1980, 3, 15)))
                  .toStdString());
    // The form is empty for the next customer, "Vender" too, and the register is on its first row.
    EXPECT_EQ(texto(u"txtNome"), "");
    // Unlike after "Novo", Vender is left empty here too.
    EXPECT_EQ(texto(u"cboVender"), "");
    EXPECT_EQ(texto(u"txtCódigo"), "");
    EXPECT_EQ(texto(u"txtfonetrabalho"), "");
    EXPECT_EQ(valor(u"txtLimiteDeCrédito"), Currency());
    // The register's recordset counts two rows: ZULMIRA and MARIA. The code-1 supplier is not
    // among them.
    auto& rs = *dbconectar().rsCliente;
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
}

TEST_F(CliFor, AStoredCustomerIsShownWholeAndAChangeKeepsItsCodeAndItsOtherColumns)
{
    // The supplier is added after ANA, and the form opens on ANA's code. The register shows
    // customers only, so ANA is its one row.
    const int32_t ana = fx->addCustomer(completo("ANA"));
    fx->addCustomer(QStringLiteral("FORNECEDOR"), reais(10), false);
    // The row is taken before the form opens, so a write done merely by showing or saving an
    // unchanged customer would show up as a difference.
    const std::string antes = linha(ana);
    auto& f = abrirForm();
    EXPECT_EQ(texto(u"txtCódigo"), QString::number(ana));
    const std::pair<const char16_t*, const char*> mostrados[] = {
        {u"txtNome", "ANA"},
        {u"txtCGCCPF", "123.456.789-01"},
        {u"txtEndereço", "Rua das Flores, 12"},
        {u"txtcep", "13010-001"},
        {u"cmbEstado", "SP"},
        {u"txttelefone", "(019)3232-1000"},
        {u"cboVender", "SIM"},
        {u"txtObservação", "bom pagador"},
        {u"txtNomePessoa02", "ANA"},
        {u"txtfonetrabalho", "(019)3232-2000"},
        {u"txtEMailCli", "cliente@exemplo.com.br"},
    };
    for (const auto& [campo, esperado] : mostrados) EXPECT_EQ(texto(campo), QString::fromUtf8(esperado));
    EXPECT_EQ(c<DTPicker>(u"txtdatanasc").date(), QDate(1970, 5, 17));
    EXPECT_EQ(c<DTPicker>(u"txtUltCompVend").date(), QDate(2025, 11, 3));
    EXPECT_EQ(valor(u"txtRemuneração"), reais(4321.5));
    EXPECT_EQ(valor(u"txtLimiteDeCrédito"), reais(1500));
    EXPECT_EQ(pagina(), 0);
    talvex::test::saveImage(forms::testing::render(f), "cheques-customer-geral.png");

    // Saved unchanged, the row stays as it was.
    clicar(u"cmdSalvar");
    EXPECT_EQ(linha(ana), antes);
    // A change keeps the code and every other column.
    clicar(u"btnNavegacao", 0);
    focar(u"txtNome");
    // The box is emptied first, so the typed name replaces the old one instead of being added to
    // it.
    c<TextBox>(u"txtNome").setText(QString());
    typeText("ANA MARIA");
    clicar(u"cmdSalvar");
    // Three rows: code 1, ANA and the supplier. The change adds no row.
    EXPECT_EQ(count("cliente_fornecedor"), 3);
    std::string esperado = antes;
    // "|ANA|" occurs twice in the row, as the name and as the second authorised person. find takes
    // the first, the name, so only that is replaced with "|ANA MARIA|".
    esperado.replace(esperado.find("|ANA|"), 5, "|ANA MARIA|");
    EXPECT_EQ(linha(ana), esperado);
    (void)f;
}

// By keys alone the clerk types over what a box shows: the name at the opening, the CPF and the
// address after Tab and Shift+Tab, the name the search left after it closed (Alt+L from that
// very box); each whole value is replaced, not added to.
TEST_F(CliFor, KeysTypedOverTheShownValuesReplaceThem)
{
    // Codes and order for the final check. BRUNO keeps completo's CPF and address, so only his
    // name should change.
    const int32_t ana = fx->addCustomer(completo("ANA"));
    const int32_t bruno = fx->addCustomer(completo("BRUNO"));
    MessageBoxRecorder boxes;  // a message no step expects fails the test, never waits
    abrirForm();
    ASSERT_EQ(ativo(), "txtNome");
    ASSERT_EQ(texto(u"txtNome"), "ANA");
    typeText("ANA MARIA");
    tab();
    EXPECT_EQ(ativo(), "txtCGCCPF");
    typeText("98765432100");
    tab();
    EXPECT_EQ(ativo(), QStringLiteral("txtEndereço"));
    typeText("Rua Nova, 1");
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ativo(), "txtCGCCPF");
    // This second CPF replaces "98765432100" typed before. The saved row must hold "11122233344",
    // not a mix of the two.
    typeText("11122233344");
    // Alt+S saves from the keyboard; the query at the end shows both rows written.
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 0);

    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(ativo(), "txtNome");
    {
        ModalDriver driver;
        driver.then([](forms::Form& busca) {
            settle();
            auto& lista = busca.control<ListView>(u"LstEncontrado");
            // Row 2 of the search list is BRUNO, as the name shown after the search confirms.
            for (int i = 0; i < 2; ++i) clicarLinha(lista, 2);  // the first click marks, the second picks
        });
        pressKey(Qt::Key_L, Qt::AltModifier);
        ASSERT_EQ(driver.shownForms().size(), 1u);
    }
    // The register's window is active again once the search has gone, as on a desktop.
    forms::testing::activate(form().window());
    ASSERT_EQ(ativo(), "txtNome");
    ASSERT_EQ(texto(u"txtNome"), "BRUNO");
    typeText("BRUNO LIMA");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 0);
    // "where tipo" keeps out the code-1 supplier, leaving only the two customers in code order.
    EXPECT_EQ(sql("select codigo, nome, cgc_cpf, endereco from cliente_fornecedor where tipo order by codigo")
                  .join(u'\n')
                  .toStdString(),
              QStringLiteral("%1|ANA MARIA|11122233344|Rua Nova, 1\n%2|BRUNO LIMA|12345678901|Rua das Flores, 12")
                  .arg(ana)
                  .arg(bruno)
                  .toStdString());
}

TEST_F(CliFor, TheCpfBoxTakesDigitsOnlyShowsThemPunctuatedAndStoresThemBare)
{
    fx->addCustomer(completo("ANA"));
    abrirForm();
    struct Caso {
        const char* digitado;
        const char* mostrado;  // after leaving the box
        const char* mensagem;  // "" : none
    };
    // Eleven digits form a CPF (3.3.3-2) and fourteen a CNPJ (2.3.3/4-2). "123" is neither, so it
    // raises the message and the box is emptied. An empty box is accepted silently.
    const Caso casos[] = {
        {"12345678901", "123.456.789-01", ""},
        {"12345678000199", "12.345.678/0001-99", ""},
        {"1a2b3c4d5e6f7g8h9i0j1", "123.456.789-01", ""},  // letters never reach the box
        {"123", "", "CGC/CPF Inválido !"},
        {"", "", ""},
    };
    // The box is focused and emptied before each case, so each one starts bare.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitado);
        focar(u"txtCGCCPF");
        c<TextBox>(u"txtCGCCPF").setText(QString());
        typeText(QString::fromUtf8(k.digitado));
        // The recorder is created after the typing, so it counts only what leaving the box raises.
        MessageBoxRecorder boxes;
        tab();
        EXPECT_EQ(texto(u"txtCGCCPF"), QString::fromUtf8(k.mostrado));
        if (*k.mensagem) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(k.mensagem));
            EXPECT_EQ(boxes.last().title, "Mensagem");
            EXPECT_EQ(boxes.last().buttons, forms::vb::OKOnly);
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }
    // Entering the box again shows the bare digits.
    focar(u"txtCGCCPF");
    typeText("12345678000199");
    tab();
    focar(u"txtCGCCPF");
    // Re-entering the box drops the punctuation and shows the bare digits again.
    EXPECT_EQ(texto(u"txtCGCCPF"), "12345678000199");
    tab();
    clicar(u"cmdSalvar");
    // tipo=1 picks the customer row; code 1 is the supplier in this fixture.
    EXPECT_EQ(sql("select cgc_cpf from cliente_fornecedor where tipo=1"), QStringList{"12345678000199"});
}

TEST_F(CliFor, RequiredFieldsAreCheckedInOrderOnPageGeralAndANegativeLimitPasses)
{
    cheques::fixture::CustomerRow semLimite = completo("SEM LIMITE");
    // A null limit is shown as a zero Currency, yet it still counts as not filled in.
    semLimite.limite_credito = Variant::null();
    const int32_t id = fx->addCustomer(semLimite);
    auto& f = abrirForm();
    EXPECT_EQ(valor(u"txtLimiteDeCrédito"), Currency());
    struct Passo {
        std::function<void()> preparar;
        const char* mensagem;
        const char16_t* foco;
    };
    // Each step adds one more missing field and keeps the earlier ones missing: first the limit
    // only, then also Vender, then also the name. Each expected message names the newest gap, so
    // the checks run name first, then Vender, then the limit.
    const Passo passos[] = {
        {[&] {}, "O limite de crédito deve ser preenchido.", u"txtLimiteDeCrédito"},
        {[&] { c<ComboBox>(u"cboVender").setText(QString()); }, "O campo vender deve ser preenchido.", u"cboVender"},
        {[&] { c<TextBox>(u"txtNome").setText(QString()); }, "O nome deve ser preenchido.", u"txtNome"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.mensagem);
        p.preparar();
        // From the other page: a missing field brings page "Geral" back.
        c<SSTab>(u"tabCliFor").setTab(1);
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(p.mensagem));
        EXPECT_EQ(boxes.last().title, "Advertência");
        EXPECT_EQ(boxes.last().buttons, forms::vb::Exclamation);
        EXPECT_EQ(pagina(), 0);
        EXPECT_EQ(f.ActiveControl()->Name(), QString::fromUtf16(p.foco));
        // The limit stays null after each refused save: nothing is written.
        EXPECT_EQ(sql(QStringLiteral("select limite_credito from cliente_fornecedor where codigo=%1").arg(id)),
                  QStringList{"<null>"});
    }
    MessageBoxRecorder boxes;
    digitar(u"txtNome", "SEM LIMITE");
    // A single "n" makes the combo show "NÃO".
    digitar(u"cboVender", "n");
    EXPECT_EQ(texto(u"cboVender"), QString::fromUtf8("NÃO"));
    // A negative limit is accepted and stored as "-10".
    digitar(u"txtLimiteDeCrédito", "-10");
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql(QStringLiteral("select vender, limite_credito from cliente_fornecedor where codigo=%1").arg(id)),
              QStringList{QString::fromUtf8("NÃO|-10")});
}

TEST_F(CliFor, TheCustomerOneIsNeverWrittenOrDeletedAndOthersAreNeverDeleted)
{
    // Code 1 is turned into a customer here, so the register opens on it.
    fx->execute(QStringLiteral("update cliente_fornecedor set tipo=1, nome='CONSUMIDOR' where codigo=1"));
    const int32_t outro = fx->addCustomer(completo("OUTRO"));
    // The whole table is kept, and it must be unchanged at the end despite the save and the three
    // deletes.
    const QStringList antes = sql("select * from cliente_fornecedor order by codigo");
    auto& f = abrirForm();
    ASSERT_EQ(texto(u"txtCódigo"), "1");
    MessageBoxRecorder boxes;
    c<TextBox>(u"txtMae").setText(QString());
    digitar(u"txtMae", "TROCADA");
    // The save of code 1 raises no message and writes nothing. It returns to page 0 with the focus
    // on the name, and the typed mother's name stays on the screen.
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(pagina(), 0);
    EXPECT_EQ(ativo(), "txtNome");
    EXPECT_EQ(texto(u"txtMae"), "TROCADA");  // the edits stay on screen
    clicar(u"cmdExcluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ativo(), "txtNome");

    // Next from code 1 goes to the other customer.
    clicar(u"btnNavegacao", 2);
    EXPECT_EQ(texto(u"txtCódigo"), QString::number(outro));
    // Deleting any other customer is refused with a message pointing to the other system.
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(
        boxes.last().prompt,
        QString::fromUtf8("Não é possível excluir clientes neste sistema. Tente excluir pelo sistema de Automação."));
    EXPECT_EQ(boxes.last().title, QString::fromUtf8("Informação"));
    EXPECT_EQ(boxes.last().buttons, forms::vb::Exclamation);
    // On an empty form Delete only moves the focus to the name.
    clicar(u"cmdNovo");
    focar(u"txtPai");
    clicar(u"cmdExcluir");
    // On the empty form the delete raises no new box, so the count stays 1.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(ativo(), "txtNome");
    EXPECT_EQ(sql("select * from cliente_fornecedor order by codigo"), antes);
    (void)f;
}

TEST_F(CliFor, EnterInTheEMailGoesToSaveAndInTheRemarksToTheOtherPage)
{
    fx->addCustomer(completo("ANA"));
    abrirForm();
    // The table is kept to prove that Enter in the e-mail box moves to the save button without
    // saving.
    const QStringList antes = sql("select * from cliente_fornecedor");
    MessageBoxRecorder boxes;
    focar(u"txtEMailCli");
    enter();
    EXPECT_EQ(ativo(), "cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select * from cliente_fornecedor"), antes);

    focar(u"txtObservação");
    enter();
    // Enter in the remarks switches to page 1 and keeps the remarks; the bank box still shows
    // completo's "ITAU".
    EXPECT_EQ(pagina(), 1);
    EXPECT_EQ(ativo(), "txtBancos01");
    EXPECT_EQ(texto(u"txtObservação"), "bom pagador");
    EXPECT_EQ(texto(u"txtBancos01"), "ITAU");

    // The second authorised person moves on like the other boxes, to the parents.
    focar(u"txtNomePessoa02");
    enter();
    EXPECT_EQ(ativo(), "txtPai");
    EXPECT_EQ(pagina(), 1);
}

TEST_F(CliFor, NavigationFallsBackAtBothEndsAndFindOnAnEmptyRegisterOpensNothing)
{
    {
        // Only the code-1 supplier exists here, so the register opens on an empty form, with
        // Vender already "SIM".
        abrirForm();
        EXPECT_EQ(texto(u"txtNome"), "");
        EXPECT_EQ(texto(u"cboVender"), "SIM");
        ModalDriver driver;
        clicar(u"cmdLocalizar");
        EXPECT_TRUE(driver.shownForms().empty());
        EXPECT_EQ(ativo(), "txtNome");
        clicar(u"btnNavegacao", 2);
        EXPECT_EQ(texto(u"txtCódigo"), "");
        // The form and the data environment are both released, so the form opened below reads the
        // three customers added after.
        Forms::unload<FrmCliFor>();
        releaseDbconectar();
    }
    const int32_t a = fx->addCustomer(completo("A"));
    const int32_t b = fx->addCustomer(completo("B"));
    const int32_t cc = fx->addCustomer(completo("C"));
    abrirForm();
    struct Passo {
        int botao;
        int32_t codigo;
        const char* nome;
    };
    // Traced: first gives A, previous at the first stays on A, next gives B, then C, and next at
    // the last stays on C. Previous then gives B, last gives C and first gives A again.
    const Passo passos[] = {{0, a, "A"},  {1, a, "A"}, {2, b, "B"},  {2, cc, "C"},
                            {2, cc, "C"}, {1, b, "B"}, {3, cc, "C"}, {0, a, "A"}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.botao);
        clicar(u"btnNavegacao", p.botao);
        EXPECT_EQ(texto(u"txtCódigo"), QString::number(p.codigo));
        EXPECT_EQ(texto(u"txtNome"), QString::fromLatin1(p.nome));
    }
}

TEST_F(CliFor, StoredValuesTheBoxesCannotShowAsTheyAreStayUnlessTheClerkChangesThem)
{
    cheques::fixture::CustomerRow r = completo("ANTIGO");
    // Seven digits: on opening, the box shows them as stored, without punctuation and without the
    // invalid-CPF message.
    r.cgc_cpf = QStringLiteral("1234567");      // neither a CPF nor a CNPJ
    r.fone = QStringLiteral("(11) 5555-0101");  // written another way than the mask
    r.fax = QStringLiteral("5555-0102");
    const int32_t id = fx->addCustomer(r);
    MessageBoxRecorder boxes;
    abrirForm();
    EXPECT_EQ(texto(u"txtCGCCPF"), "1234567");
    const std::string antes = linha(id);
    // Passing through the boxes changes nothing.
    focar(u"txtCGCCPF");
    tab();
    EXPECT_EQ(texto(u"txtCGCCPF"), "1234567");
    focar(u"txttelefone");
    tab();
    // Leaving the CPF and phone boxes untouched and saving must write the row back exactly as
    // read.
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(linha(id), antes);

    // What the clerk changes is written from the box.
    clicar(u"btnNavegacao", 0);
    focar(u"txtCGCCPF");
    // Emptied before typing, so the new CPF replaces the stored seven digits.
    c<TextBox>(u"txtCGCCPF").setText(QString());
    typeText("12345678901");
    digitar(u"txtfax", "01955550102");
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    // The changed boxes are written through their masks: "01955550102" becomes "(019)5555-0102".
    // The untouched phone keeps its stored form "(11) 5555-0101".
    EXPECT_EQ(sql(QStringLiteral("select cgc_cpf, fone, fax from cliente_fornecedor where codigo=%1").arg(id)),
              QStringList{"12345678901|(11) 5555-0101|(019)5555-0102"});
}

TEST_F(CliFor, ASaveOfACustomerAnotherProgramChangedOrDeletedRollsBackAndTellsTheClerk)
{
    const int32_t id = fx->addCustomer(completo("ANA"));
    abrirForm();
    const struct {
        const char* mudanca;
        const char* conselho;
    } casos[] = {
        {"update cliente_fornecedor set nome='OUTRA' where codigo=%1",
         "Outro usuário o alterou depois que ele apareceu aqui. A tela mostra agora como ele está gravado, com as "
         "suas alterações por cima; confira os dados e salve de novo."},
        {"delete from cliente_fornecedor where codigo=%1",
         "Outro usuário o excluiu depois que ele apareceu aqui; o que você digitou continua na tela."},
    };
    // In each case another program changes or deletes the row after the form has shown it. The
    // save must then write nothing, keep the typing and say why.
    for (const auto& [mudanca, conselho] : casos) {
        SCOPED_TRACE(mudanca);
        clicar(u"btnNavegacao", 0);
        ASSERT_EQ(texto(u"txtCódigo"), QString::number(id));
        // The change goes straight to the database behind the form, so the register still holds
        // the row as it was shown.
        fx->execute(QString::fromLatin1(mudanca).arg(id));
        // Taken after the outside change, so it is the state the refused save must leave
        // untouched.
        const QStringList antes = sql("select * from cliente_fornecedor order by codigo");
        digitar(u"txtPai", "NOVO PEDRO");  // typed over the name shown
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        EXPECT_TRUE(
            falhaAvisada(boxes, QStringLiteral("O cliente não foi gravado.\r\n") + QString::fromUtf8(conselho)));
        EXPECT_EQ(sql("select * from cliente_fornecedor order by codigo"), antes);
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vb::Default);
        EXPECT_EQ(texto(u"txtPai"), "NOVO PEDRO");  // the clerk's typing is still there
        EXPECT_EQ(texto(u"txtCódigo"), QString::number(id));
        // The row is put back as ANA under the same code, and the register requeries it. The next
        // case then starts from the same code, as its first assert requires.
        fx->execute(QStringLiteral("delete from cliente_fornecedor where codigo=%1").arg(id));
        fx->addCustomer(completo("ANA"));
        fx->execute(QStringLiteral("update cliente_fornecedor set codigo=%1 where nome='ANA'").arg(id));
        dbconectar().rsCliente->Requery();
    }
}

TEST_F(CliFor, EmptyDatesAreShownEmptyAndStoredAsNoneUntilTheClerkSetsOne)
{
    cheques::fixture::CustomerRow r = completo("SEM DATAS");
    // Both dates are left empty so they are stored as null.
    r.ultima_compra_venda = Variant();
    r.dt_nascimento = Variant();
    const int32_t semDatas = fx->addCustomer(r);
    const int32_t comDatas = fx->addCustomer(completo("COM DATAS"));
    const QString datas =
        QStringLiteral("select ultima_compra_venda, dt_nascimento from cliente_fornecedor where codigo=%1");
    MessageBoxRecorder boxes;
    abrirForm();
    ASSERT_EQ(texto(u"txtNome"), "SEM DATAS");
    EXPECT_TRUE(c<DTPicker>(u"txtUltCompVend").isEmpty());
    EXPECT_TRUE(c<DTPicker>(u"txtdatanasc").isEmpty());
    EXPECT_TRUE(c<DTPicker>(u"txtdatanasc").property(u"Value").isNull());

    // Saved as it is shown: no date is invented.
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    // An empty picker is saved as null, not as some default date.
    EXPECT_EQ(sql(datas.arg(semDatas)), QStringList{"<null>|<null>"});

    // The clerk sets the birth date with the keys: that one is stored, the other stays none.
    clicar(u"btnNavegacao", 0);
    focar(u"txtdatanasc");
    // The Up key gives the empty picker a date. Which date is not fixed, so it is read back and
    // compared through dia.
    pressKey(Qt::Key_Up);
    settle();
    ASSERT_FALSE(c<DTPicker>(u"txtdatanasc").isEmpty());
    const QDate escolhida = c<DTPicker>(u"txtdatanasc").date();
    clicar(u"cmdSalvar");
    EXPECT_EQ(sql(datas.arg(semDatas)), QStringList{"<null>|" + dia(escolhida)});

    // A stored date shows, and the clerk can clear it with Delete.
    clicar(u"btnNavegacao", 3);
    ASSERT_EQ(texto(u"txtNome"), "COM DATAS");
    EXPECT_EQ(c<DTPicker>(u"txtUltCompVend").date(), QDate(2025, 11, 3));
    focar(u"txtUltCompVend");
    pressKey(Qt::Key_Delete);
    settle();
    EXPECT_TRUE(c<DTPicker>(u"txtUltCompVend").isEmpty());
    clicar(u"cmdSalvar");
    // Only the cleared purchase date turns null; the birth date keeps 1970-05-17.
    EXPECT_EQ(sql(datas.arg(comDatas)), QStringList{"<null>|" + dia(QDate(1970, 5, 17))});

    // A new customer starts without dates.
    clicar(u"cmdNovo");
    EXPECT_TRUE(c<DTPicker>(u"txtUltCompVend").isEmpty());
    EXPECT_TRUE(c<DTPicker>(u"txtdatanasc").isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CliFor, ASaveWhileAnotherProgramHoldsTheDatabaseTellsWhyAndKeepsTheTyping)
{
    const int32_t id = fx->addCustomer(completo("ANA"));
    // A short busy timeout makes the save give up quickly while the other connection holds the
    // database.
    data::Connection::setBusyTimeout(300);
    abrirForm();
    const QStringList antes = sql("select * from cliente_fornecedor order by codigo");
    sqlite3* outro = nullptr;
    sqlite3_open_v2(fx->path().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr);
    // BEGIN IMMEDIATE takes the write lock on this second connection, so the register's save
    // cannot write until it is rolled back.
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    digitar(u"txtPai", "NOVO PEDRO");  // typed over the name shown
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    EXPECT_TRUE(falhaAvisada(
        boxes, QString::fromUtf8("O cliente não foi gravado: o banco de dados está sendo usado por outro programa.")));
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vb::Default);
    EXPECT_EQ(texto(u"txtPai"), "NOVO PEDRO");
    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outro);
    // The timeout goes back to 2000 so the save below waits normally.
    data::Connection::setBusyTimeout(2000);
    // The refused save left every row as it was.
    EXPECT_EQ(sql("select * from cliente_fornecedor order by codigo"), antes);

    // Once the other program lets go, the same typing is saved.
    clicar(u"cmdSalvar");
    // The count stays at 1: the second save raised no new message and stored the father's name.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(sql(QStringLiteral("select pai from cliente_fornecedor where codigo=%1").arg(id)),
              QStringList{"NOVO PEDRO"});
}

// The demonstration database keeps code 1, which the register never saves, for the shop's
// generic customer: the named demo customers are edited and saved as real ones.
TEST(CliForDemo, TheDemoDatabaseGivesCode1ToTheGenericCustomerAndItsNamedCustomersSave)
{
    // The true flag gives the demonstration database. Its code 1 is CONSUMIDOR, a customer (tipo
    // true), and no cheque points at it.
    cheques::fixture::DataFixture demo(true);
    data::Recordset um;
    um.Open(QStringLiteral("select nome, tipo from cliente_fornecedor where codigo=1"), demo.connection(),
            data::adOpenStatic, data::adLockReadOnly);
    ASSERT_EQ(um.RecordCount(), 1);
    EXPECT_EQ(um.value(u"nome").toString(), "CONSUMIDOR");
    EXPECT_TRUE(um.value(u"tipo").toBool());
    data::Recordset cheques1;
    cheques1.Open(QStringLiteral("select * from cheques where cliente=1"), demo.connection(), data::adOpenStatic,
                  data::adLockReadOnly);
    EXPECT_EQ(cheques1.RecordCount(), 0);  // the demonstration cheques are the named customers'
}

TEST_F(CliFor, ANamedDemoCustomerEditedIsSaved)
{
    // The fixture is swapped for the demonstration database, and CaminhoDados points at its folder
    // before the form opens, so the register reads the demo data.
    fx = std::make_unique<cheques::fixture::DataFixture>(true);
    CaminhoDados = fx->folder();
    abrirForm();
    EXPECT_EQ(c<TextBox>(u"txtNome").Text(), "CONSUMIDOR");
    // Next from code 1 reaches the first named demo customer, whose code must not be 1.
    clicar(u"btnNavegacao", 2);
    ASSERT_EQ(c<TextBox>(u"txtNome").Text(), "José da Silva");
    const QString codigo = c<TextBox>(u"txtCódigo").Text();
    EXPECT_NE(codigo, "1");
    focar(u"txtBairro");
    // End keeps the stored "Centro", so the typing appends to it and the row must read "Centro
    // Novo".
    pressKey(Qt::Key_End);
    typeText(" Novo");
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select bairro from cliente_fornecedor where codigo=" + codigo), QStringList{"Centro Novo"});
}
