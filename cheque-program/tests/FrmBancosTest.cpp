// The bank register driven with keys and clicks, with what it writes read back by plain SQL:
// the first bank of an empty table, the number lookup on leaving the number box, the duplicate
// test, a number that starts a new bank, the header sort shared with navigation, the refused
// delete, and a change that loses against another program.
#include "testsupport/TestHelpers.h"

#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmBancos.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Forms.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <sqlite3.h>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class Bancos : public FormTest<FrmBancos> {
protected:
    QString numero() { return c<TextBox>(u"txtCodigo").Text(); }
    QString nome() { return c<TextBox>(u"txtNome").Text(); }
    QString codigo() { return c<Label>(u"lblCodigo").Caption(); }
    ListView& lista() { return c<ListView>(u"lstListagem"); }
    // The list's rows as "number name".
    QStringList linhas()
    {
        QStringList out;
        for (int i = 1; i <= lista().Count(); ++i)
            out << lista().ListItems(i)->Text() + u' ' + lista().ListItems(i)->SubItems(1);
        return out;
    }
    std::string tabela()
    {
        return sql("select codigo, cod_banco, nome from bancos order by codigo").join(u',').toStdString();
    }
    // Types a number into the emptied number box and leaves it with Enter.
    void digitarNumero(const QString& texto)
    {
        focar(u"txtCodigo");
        c<TextBox>(u"txtCodigo").setText(QString());
        typeText(texto);
        pressKey(Qt::Key_Return);
    }
    void digitarNome(const QString& texto)
    {
        focar(u"txtNome");
        c<TextBox>(u"txtNome").setText(QString());
        typeText(texto);
    }
    void clicarCabecalho(int coluna)
    {
        QHeaderView* header = lista().tree()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(coluna) + 10, header->height() / 2));
        settle();
    }
    void clicarLinha(int row) { ChequeFormsTest::clicarLinha(lista(), row); }
};

TEST_F(Bancos, AnEmptyTableGetsItsFirstBankTypedWithKeysAndTheFormIsReadyForTheNext)
{
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Cadastro de Bancos");
    EXPECT_EQ(numero(), "");
    EXPECT_EQ(lista().Count(), 0);
    EXPECT_FALSE(c(u"lblCodigo").Visible());
    EXPECT_EQ(lista().ColumnHeaders(1)->Text(), "Código");
    EXPECT_EQ(lista().ColumnHeaders(2)->Text(), "Nome");
    EXPECT_EQ(ativo(), "txtCodigo");
    EXPECT_EQ(Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").PanelText(2),
              "Código de identificação do banco.");
    // Letters never reach the number; a fourth digit does not fit.
    typeText("a1b2c34");
    EXPECT_EQ(numero(), "123");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ativo(), "txtNome");
    EXPECT_EQ(Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").PanelText(2), "Nome do banco.");
    typeText("BANCO D'OESTE");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ativo(), "cmdSalvar");
    MessageBoxRecorder boxes;
    pressKey(Qt::Key_Space);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(tabela(), "1|123|BANCO D'OESTE");
    EXPECT_EQ(numero(), "");
    EXPECT_EQ(nome(), "");
    EXPECT_EQ(codigo(), "");
    EXPECT_EQ(ativo(), "txtCodigo");
    EXPECT_EQ(linhas(), QStringList{"123 BANCO D'OESTE"});
    EXPECT_EQ(lista().ListItems(1)->Key(), "000001");
    talvex::test::saveImage(forms::testing::render(f), "cheques-bank-register.png");
    f.Unload();
    EXPECT_EQ(Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").PanelText(2), "");
}

TEST_F(Bancos, LeavingTheNumberShowsItsBankAndAnUnknownNumberStartsANewOne)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    const int32_t itau = fx->addBank(341, "ITAU");
    abrirForm();
    EXPECT_EQ(codigo(), QString::number(bb));
    EXPECT_EQ(linhas(), (QStringList{"1 BANCO DO BRASIL", "341 ITAU"}));

    digitarNumero("341");
    EXPECT_EQ(codigo(), QString::number(itau));
    EXPECT_EQ(nome(), "ITAU");
    EXPECT_EQ(ativo(), "txtNome");

    // A number no bank has, while ITAU is shown: a new bank, ITAU is not renumbered.
    digitarNumero("237");
    EXPECT_EQ(codigo(), "");
    EXPECT_EQ(numero(), "237");
    EXPECT_EQ(nome(), "");
    typeText("BRADESCO");
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(tabela(),
              QStringLiteral("%1|1|BANCO DO BRASIL,%2|341|ITAU,3|237|BRADESCO").arg(bb).arg(itau).toStdString());
    // A name the clerk typed before the number stays.
    clicar(u"btnNavegacao", 0);
    digitarNome("CAIXA");
    digitarNumero("104");
    EXPECT_EQ(codigo(), "");
    EXPECT_EQ(nome(), "CAIXA");
}

// The clerk types over the number and the name shown, by keys alone: at the opening, after
// Tab, after a save and after the duplicate's message the whole value is selected, so 33 typed
// over "1" shows bank 33 (not 331) and 756 starts bank 756 (not 751).
TEST_F(Bancos, KeysTypedOverTheShownNumberAndNameReplaceThem)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    const int32_t santander = fx->addBank(33, "SANTANDER");
    MessageBoxRecorder boxes;  // a message no step expects fails the test, never waits
    abrirForm();
    ASSERT_EQ(ativo(), "txtCodigo");
    ASSERT_EQ(numero(), "1");
    typeText("33");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(codigo(), QString::number(santander));
    EXPECT_EQ(ativo(), "txtNome");
    typeText("SANTANDER S/A");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(tabela(),
              QStringLiteral("%1|1|BANCO DO BRASIL,%2|33|SANTANDER S/A").arg(bb).arg(santander).toStdString());

    // The save shows the first bank again, the focus back in its number; 33 typed without
    // leaving the box is another bank's: refused, and the number typed next replaces it.
    ASSERT_EQ(ativo(), "txtCodigo");
    ASSERT_EQ(numero(), "1");
    typeText("33");
    pressKey(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Este banco já está cadastrado.");
    EXPECT_EQ(ativo(), "txtCodigo");
    typeText("756");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(codigo(), "");  // a number no bank has starts a new bank
    typeText("BANCOOB");
    pressKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(sql("select cod_banco, nome from bancos order by codigo"),
              (QStringList{"1|BANCO DO BRASIL", "33|SANTANDER S/A", "756|BANCOOB"}));
}

TEST_F(Bancos, AnotherBankWithTheNumberIsADuplicateButTheShownBankSavesUnchanged)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    const int32_t itau = fx->addBank(341, "ITAU");
    auto& f = abrirForm();
    const std::string antes = tabela();
    MessageBoxRecorder boxes;
    // The shown bank, saved as it is: accepted, nothing changes; the form shows the first bank.
    clicar(u"btnNavegacao", 3);
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(tabela(), antes);
    EXPECT_EQ(codigo(), QString::number(bb));

    // ITAU's number on another bank, whatever its name, is refused (the number set without
    // leaving its box, which would show ITAU instead).
    clicar(u"cmdNovo");
    EXPECT_EQ(ativo(), "txtCodigo");
    focar(u"txtNome");
    c<TextBox>(u"txtCodigo").setText("341");
    c<TextBox>(u"txtNome").setText("OUTRO NOME");
    clicar(u"cmdSalvar");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Este banco já está cadastrado.");
    EXPECT_EQ(boxes.last().title, "Advertência");
    EXPECT_EQ(boxes.last().buttons, forms::vb::Exclamation);
    EXPECT_EQ(ativo(), "txtCodigo");
    EXPECT_EQ(dbconectar().rsBancos->Filter().toString(), "0");
    // Changing the shown bank to another's number is refused too.
    clicar(u"btnNavegacao", 0);
    focar(u"txtNome");
    c<TextBox>(u"txtCodigo").setText("341");
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(tabela(), antes);

    // Required fields.
    const std::pair<const char*, const char16_t*> exigidos[] = {{"O código do banco deve ser informado.", u"txtCodigo"},
                                                                {"O nome do banco deve ser preenchido.", u"txtNome"}};
    clicar(u"cmdNovo");
    for (const auto& [mensagem, campo] : exigidos) {
        clicar(u"cmdSalvar");
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(mensagem));
        EXPECT_EQ(ativo(), QString::fromUtf16(campo));
        c<TextBox>(u"txtCodigo").setText("33");
    }
    // A change of name keeps the row and its key.
    clicar(u"btnNavegacao", 3);
    digitarNome("ITAU UNIBANCO");
    clicar(u"cmdSalvar");
    EXPECT_EQ(tabela(), QStringLiteral("%1|1|BANCO DO BRASIL,%2|341|ITAU UNIBANCO").arg(bb).arg(itau).toStdString());
    (void)f;
}

TEST_F(Bancos, TheNameHeaderSortsTheListAndTheNavigationAndAListClickShowsThatBank)
{
    fx->addBank(1, "ZETA");
    const int32_t alfa = fx->addBank(2, "alfa");
    fx->addBank(3, "Meio");
    abrirForm();
    EXPECT_EQ(linhas(), (QStringList{"1 ZETA", "2 alfa", "3 Meio"}));
    clicarCabecalho(1);
    EXPECT_EQ(linhas(), (QStringList{"2 alfa", "3 Meio", "1 ZETA"}));
    EXPECT_EQ(dbconectar().rsBancos->Sort(), "nome");
    const std::pair<int, const char*> passos[] = {{0, "alfa"}, {2, "Meio"}, {2, "ZETA"}, {2, "ZETA"}, {1, "Meio"}};
    for (const auto& [botao, esperado] : passos) {
        SCOPED_TRACE(botao);
        clicar(u"btnNavegacao", botao);
        EXPECT_EQ(nome(), esperado);
    }
    clicarCabecalho(0);
    EXPECT_EQ(linhas(), (QStringList{"1 ZETA", "2 alfa", "3 Meio"}));
    clicarLinha(2);
    EXPECT_EQ(codigo(), QString::number(alfa));
    EXPECT_EQ(nome(), "alfa");
    clicarCabecalho(1);
    // The sort stays on the shared recordset after the form closes.
    Forms::unload<FrmBancos>();
    EXPECT_EQ(dbconectar().rsBancos->Sort(), "nome");
}

TEST_F(Bancos, DeleteIsRefusedWithItsMessageAndOnAnEmptyFormOnlyFocusesTheNumber)
{
    fx->addBank(1, "BANCO DO BRASIL");
    abrirForm();
    MessageBoxRecorder boxes;
    clicar(u"cmdExcluir");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              "Não é possível excluir registros neste sistema. Tente excluir pelo sistema de Automação.");
    EXPECT_EQ(boxes.last().title, "Advertência");
    EXPECT_EQ(boxes.last().buttons, forms::vb::Exclamation);
    clicar(u"cmdNovo");
    focar(u"txtNome");
    clicar(u"cmdExcluir");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(ativo(), "txtCodigo");
    EXPECT_EQ(count("bancos"), 1);
}

TEST_F(Bancos, AChangeToABankAnotherProgramChangedOrDeletedRollsBackAndTellsTheClerk)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    fx->addBank(341, "ITAU");
    abrirForm();
    const struct {
        const char* mudanca;
        const char* conselho;
    } casos[] = {
        {"update bancos set nome='BB' where codigo=%1",
         "Outro usuário o alterou depois que ele apareceu aqui. A tela mostra agora como ele está gravado, com as "
         "suas alterações por cima; confira os dados e salve de novo.\r\nNestes campos fica o que você digitou, no "
         "lugar do que o outro usuário gravou: Nome."},
        {"delete from bancos where codigo=%1",
         "Outro usuário o excluiu depois que ele apareceu aqui; o que você digitou continua na tela."},
    };
    for (const auto& [mudanca, conselho] : casos) {
        SCOPED_TRACE(mudanca);
        clicar(u"btnNavegacao", 0);
        ASSERT_EQ(codigo(), QString::number(bb));
        fx->execute(QString::fromLatin1(mudanca).arg(bb));
        const std::string antes = tabela();
        digitarNome("BANCO DO BRASIL S/A");
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        ASSERT_TRUE(falhaAvisada(boxes, "O banco não foi gravado"));
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("O banco não foi gravado.\r\n") + QString::fromUtf8(conselho));
        EXPECT_EQ(tabela(), antes);
        EXPECT_EQ(nome(), "BANCO DO BRASIL S/A");  // the clerk's typing is still there
        fx->execute(QStringLiteral("delete from bancos where codigo=%1").arg(bb));
        fx->execute(
            QStringLiteral("insert into bancos (codigo, cod_banco, nome) values (%1, 1, 'BANCO DO BRASIL')").arg(bb));
        dbconectar().rsBancos->Requery();
    }
}

TEST_F(Bancos, ANewBankTheDatabaseRefusesIsToldInTheClerksWordsAndTheTypingStays)
{
    fx->addBank(1, "BANCO DO BRASIL");
    abrirForm();
    sqlDireto("create trigger recusa before insert on bancos begin select raise(abort, 'disco cheio'); end");
    const std::string antes = tabela();
    clicar(u"cmdNovo");
    digitarNumero("341");
    digitarNome("ITAU");
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    ASSERT_TRUE(falhaAvisada(boxes, "O banco não foi gravado: "));
    EXPECT_EQ(tabela(), antes);
    EXPECT_EQ(numero(), "341");
    EXPECT_EQ(nome(), "ITAU");
    EXPECT_EQ(codigo(), "");
}

TEST_F(Bancos, ABankSaveWaitsForAnotherProgramOnce)
{
    fx->addBank(1, "BANCO DO BRASIL");
    abrirForm();
    data::Connection::setBusyTimeout(100);
    sqlite3* outro = nullptr;
    sqlite3_open_v2(fx->path().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    digitarNumero("341");
    digitarNome("ITAU");
    const int antes = data::Connection::waitsBegun();
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    EXPECT_EQ(data::Connection::waitsBegun() - antes, 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QString::fromUtf8("O banco não foi gravado: o banco de dados está sendo "
                                                                 "usado por outro programa")))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(nome(), "ITAU");
    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outro);
    data::Connection::setBusyTimeout(2000);
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(sql("select cod_banco, nome from bancos order by cod_banco"),
              (QStringList{"1|BANCO DO BRASIL", "341|ITAU"}));
}

TEST_F(Bancos, TheMenuAndTheToolbarOpenBothRegistersModally)
{
    abrir();
    auto& mdi = Forms::get<MDICheques>();
    struct Caso {
        const char* menu;
        const char* botao;
        const char* form;
    };
    for (const Caso& k : {Caso{"mnucli", "clientes", "frmCliFor"}, Caso{"mnubancos", "bancos", "frmBancos"}}) {
        SCOPED_TRACE(k.form);
        ModalDriver driver;
        driver.then([](forms::Form& f) { f.Unload(); });
        driver.then([](forms::Form& f) { f.Unload(); });
        mdi.control<forms::MenuItem>(QString::fromLatin1(k.menu)).trigger();
        auto& bar = mdi.control<forms::Toolbar>(u"Toolbar1");
        bar.clickButton(bar.Buttons(QString::fromLatin1(k.botao))->Index());
        settle();
        EXPECT_EQ(driver.shownForms(), (std::vector<QString>{k.form, k.form}));
    }
}
