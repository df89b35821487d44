// Two programs on one row: a save of a cheque, a bounced cheque, a customer or a bank that
// another program changed since the form showed it is refused, and the form then shows the row
// as it now stands with the clerk's own changes on top (naming the fields where the clerk's
// value replaces the other program's); the next save writes the clerk's changes and leaves
// every other field as the other program left it. A save never writes back a field the clerk
// did not change, even after the register was read again; a row the other program deleted is
// told as such.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmBancos.h"
#include "FrmCliFor.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "proxies/KavenumProxy.h"

#include "data/Recordset.h"

#include <QDate>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

namespace {

const QString kAlterado = QStringLiteral("Outro usuário o alterou depois que ele apareceu aqui. A tela mostra agora "
                                         "como ele está gravado, com as suas alterações por cima; confira os dados e "
                                         "salve de novo.");
const QString kSobrepostos = QStringLiteral("\r\nNestes campos fica o que você digitou, no lugar do que o outro "
                                            "usuário gravou: ");

// One round: the form shows the row; another program changes it; the clerk changes some fields.
struct Rodada {
    const char* nome;
    const char* outroPrograma;  // the other program's update, %1 the row's key
    bool reler;                 // the register is read again before the save (as another form may do)
    std::function<void()> escriturario;
    QString sobrepostos;         // the fields named after the refusal ("" for none)
    std::function<void()> tela;  // what the form shows after the refusal
    QString consulta;            // read back after the second save, %1 the key
    QStringList gravado;
};

}  // namespace

// ---------------------------------------------------------------- every register

class DoisProgramas : public ChequeFormsTest {};

// Each register form, in two rounds: with its register as it was read, and read again after
// the other program's change (as another form may do). The first save is refused and changes
// nothing; the second keeps the other program's change and writes the clerk's.
TEST_F(DoisProgramas, EveryRegisterKeepsAnotherProgramsChangeAndWritesTheClerksOnTheSecondSave)
{
    fx->addCustomer("CONSUMIDOR");  // code 1, the sister system's own, which the register never writes
    cheques::fixture::CustomerRow cliente;
    cliente.nome = QStringLiteral("ZULMIRA");  // last by key and by name, whatever order a form left
    cliente.bairro = QStringLiteral("CENTRO");
    cliente.cidade = QStringLiteral("CAMPINAS");
    cliente.vender = QStringLiteral("SIM");
    cliente.limite_credito = reais(1500);
    const int32_t zulmira = fx->addCustomer(cliente);
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    cheques::fixture::ChequeRow r = chequeComum(zulmira, bb);
    r.agencia = {};  // no branch: the bounced cheque's row reads it back as Null
    r.descontar = false;
    r.observacao = QStringLiteral("troca");
    const int32_t cheque = fx->addCheque(r);
    const int32_t semFundos = fx->addBounced(r, QStringLiteral("Matriz"));
    abrir();

    // The clerk's change: a text replaced in its box, an amount typed into the money box.
    const auto digitarEm = [](forms::Form& f, const char16_t* campo, const QString& texto) {
        if (auto* caixa = dynamic_cast<TextBox*>(&f.control(campo))) {
            focar(*caixa);
            caixa->setText(texto);
        } else {
            digitar(f.control(campo), texto);
        }
    };
    struct Registro {
        const char* nome;
        std::function<forms::Form&()> form;
        bool (*fechar)();
        int32_t chave;
        std::function<data::Recordset&()> registro;
        int16_t navegar;            // the navigation button that shows the row
        const char* outroPrograma;  // %1 the key, %2 the round
        const char16_t* campo;      // the field the clerk changes
        const char* digitado;       // what the clerk types, %1 the round
        const char16_t* salvar;
        const char* aviso;
        const char* tabela;
        // The other program's column, the clerk's, and one nobody changed that the field shows
        // otherwise than it is stored (Null shown empty), %1 the key.
        const char* consulta;
        const char* gravado;  // %1 the round
    };
    const Registro registros[] = {
        {"cheque", []() -> forms::Form& { return Forms::get<FrmLancarCheques>(); }, &Forms::unload<FrmLancarCheques>,
         cheque, []() -> data::Recordset& { return *dbconectar().rsCheques; }, 3,
         "update cheques set observacao='DO OUTRO %2' where lancamento=%1", u"txtvalor", "25%1", u"CmdIncluir",
         "O cheque não foi gravado", "cheques", "select observacao, valor, agencia from cheques where lancamento=%1",
         "DO OUTRO %1|25%1|<null>"},
        {"bounced cheque", []() -> forms::Form& { return Forms::get<FrmLancasSFundos>(); },
         &Forms::unload<FrmLancasSFundos>, semFundos, []() -> data::Recordset& { return *dbconectar().rsSemFundos; }, 3,
         "update semfundos set valor=70%2 where lancamento=%1", u"txtobservacao", "DEVOLVIDO %1", u"CmdIncluir",
         "O cheque sem fundos não foi gravado", "semfundos",
         "select valor, observacao, agencia from semfundos where lancamento=%1", "70%1|DEVOLVIDO %1|<null>"},
        {"customer", []() -> forms::Form& { return Forms::get<FrmCliFor>(); }, &Forms::unload<FrmCliFor>, zulmira,
         []() -> data::Recordset& { return *dbconectar().rsCliente; }, 3,
         "update cliente_fornecedor set cidade='SOROCABA %2' where codigo=%1", u"txtBairro", "JARDIM %1", u"cmdSalvar",
         "O cliente não foi gravado", "cliente_fornecedor",
         "select cidade, bairro, endereco from cliente_fornecedor where codigo=%1", "SOROCABA %1|JARDIM %1|<null>"},
        {"bank", []() -> forms::Form& { return Forms::get<FrmBancos>(); }, &Forms::unload<FrmBancos>, bb,
         []() -> data::Recordset& { return *dbconectar().rsBancos; }, 0,
         "update bancos set cod_banco=2%2 where codigo=%1", u"txtNome", "BANCO %1", u"cmdSalvar",
         "O banco não foi gravado", "bancos", "select cod_banco, nome from bancos where codigo=%1", "2%1|BANCO %1"},
    };
    for (const Registro& k : registros) {
        forms::Form& f = k.form();
        forms::testing::showActive(f);
        for (int rodada = 0; rodada < 2; ++rodada) {
            SCOPED_TRACE(::testing::Message() << k.nome << ", round " << rodada);
            clicar(f.control(u"btnNavegacao", k.navegar));
            fx->execute(QString::fromUtf8(k.outroPrograma).arg(k.chave).arg(rodada));
            if (rodada == 1) k.registro().Requery();
            digitarEm(f, k.campo, QString::fromUtf8(k.digitado).arg(rodada));
            const QString todas = QStringLiteral("select * from ") + QString::fromLatin1(k.tabela);
            const QStringList antes = sql(todas);
            MessageBoxRecorder boxes;
            clicar(f.control(k.salvar));
            ASSERT_TRUE(falhaAvisada(boxes, QString::fromUtf8(k.aviso)));
            EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(k.aviso) + QStringLiteral(".\r\n") + kAlterado);
            EXPECT_EQ(sql(todas), antes);
            clicar(f.control(k.salvar));
            EXPECT_EQ(boxes.count(), 1);
            EXPECT_EQ(sql(QString::fromLatin1(k.consulta).arg(k.chave)),
                      QStringList{QString::fromUtf8(k.gravado).arg(rodada)});
        }
        k.fechar();
    }
}

// ---------------------------------------------------------------- cheque

class DoisProgramasCheque : public FormTest<FrmLancarCheques> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bb = fx->addBank(1, "BANCO DO BRASIL");
        maria = fx->addCustomer("MARIA DA SILVA", reais(5000));
    }
    int32_t novoCheque()
    {
        cheques::fixture::ChequeRow r = chequeComum(maria, bb);
        r.observacao = QStringLiteral("troca");
        return fx->addCheque(r);
    }
    static Currency valor() { return proxies::KavenumProxy(c(u"txtvalor")).Valor(); }
    int32_t bb = 0, maria = 0;
};

TEST_F(DoisProgramasCheque, ARefusedSaveShowsTheChequeAsItNowStandsWithTheClerksChangesOnTop)
{
    auto& f = abrirForm();
    const Rodada rodadas[] = {
        {"each changes other fields", "update cheques set observacao='DO OUTRO', agencia='9999' where lancamento=%1",
         false, [&] { digitar(u"txtvalor", "250"); }, QString(),
         [&] {
             EXPECT_EQ(c<TextBox>(u"txtobservacao").Text(), "DO OUTRO");
             EXPECT_EQ(c<TextBox>(u"txtagencia").Text(), "9999");
             EXPECT_EQ(valor(), reais(250));
         },
         "select numero, valor, observacao, agencia from cheques where lancamento=%1",
         QStringList{"100|250|DO OUTRO|9999"}},
        {"both change the number", "update cheques set numero='200', observacao='DO OUTRO' where lancamento=%1", false,
         [&] {
             c<TextBox>(u"txtnumero").setText("300");
             c<TextBox>(u"txtautorizou").setText("GERENTE");
         },
         QString::fromUtf8("Nº Cheque"),
         [&] {
             EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "300");
             EXPECT_EQ(c<TextBox>(u"txtobservacao").Text(), "DO OUTRO");
             EXPECT_EQ(c<TextBox>(u"txtautorizou").Text(), "GERENTE");
         },
         "select numero, observacao, autorizou from cheques where lancamento=%1", QStringList{"300|DO OUTRO|GERENTE"}},
        {"the register read again meanwhile",
         "update cheques set bompara='2026-03-06 00:00:00', descontar=0 where lancamento=%1", true,
         [&] { c<TextBox>(u"txtagencia").setText("0002"); }, QString(),
         [&] {
             EXPECT_EQ(c<DTPicker>(u"txtbompara").date(), QDate(2026, 3, 6));
             EXPECT_EQ(c<CheckBox>(u"txtdescontar").Value(), 0);
         },
         "select agencia, bompara, descontar from cheques where lancamento=%1",
         QStringList{"0002|2026-03-06 00:00:00|0"}},
    };
    for (const Rodada& r : rodadas) {
        SCOPED_TRACE(r.nome);
        const int32_t id = novoCheque();
        dbconectar().rsCheques->Requery();
        f.Mostrar(id);
        fx->execute(QString::fromLatin1(r.outroPrograma).arg(id));
        if (r.reler) dbconectar().rsCheques->Requery();
        r.escriturario();
        const QStringList antes = sql("select * from cheques order by lancamento");
        MessageBoxRecorder boxes;
        clicar(u"CmdIncluir");
        ASSERT_TRUE(falhaAvisada(boxes, "O cheque não foi gravado"));
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("O cheque não foi gravado.\r\n") + kAlterado
                      + (r.sobrepostos.isEmpty() ? QString() : kSobrepostos + r.sobrepostos + u'.'));
        EXPECT_EQ(sql("select * from cheques order by lancamento"), antes);
        EXPECT_EQ(c<TextBox>(u"txtlancamento").Text(), QString::number(id));
        r.tela();
        clicar(u"CmdIncluir");
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(sql(r.consulta.arg(id)), r.gravado);
    }
}

TEST_F(DoisProgramasCheque, ASaveWritesOnlyWhatTheClerkChangedAndAGoneChequeIsToldAsDeleted)
{
    const int32_t id = novoCheque();
    auto& f = abrirForm();
    f.Mostrar(id);
    // A date the database holds with a time, which the picker does not show, stays as it is.
    fx->execute(QStringLiteral("update cheques set data='2026-01-05 13:45:00' where lancamento=%1").arg(id));
    dbconectar().rsCheques->Requery();
    f.Mostrar(id);
    digitar(u"txtvalor", "175");
    MessageBoxRecorder boxes;
    clicar(u"CmdIncluir");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql(QStringLiteral("select data, valor, numero from cheques where lancamento=%1").arg(id)),
              QStringList{"2026-01-05 13:45:00|175|100"});

    f.Mostrar(id);
    fx->execute(QStringLiteral("delete from cheques where lancamento=%1").arg(id));
    c<TextBox>(u"txtnumero").setText("101");
    clicar(u"CmdIncluir");
    ASSERT_TRUE(falhaAvisada(boxes, "O cheque não foi gravado"));
    EXPECT_EQ(boxes.last().prompt, QString::fromUtf8("O cheque não foi gravado.\r\nOutro usuário o excluiu depois que "
                                                     "ele apareceu aqui; o que você digitou continua na tela."));
    EXPECT_EQ(c<TextBox>(u"txtnumero").Text(), "101");
    EXPECT_EQ(count("cheques"), 0);
}

// ---------------------------------------------------------------- customer

class DoisProgramasCliente : public FormTest<FrmCliFor> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        fx->addCustomer("CONSUMIDOR");  // code 1, the sister system's own, which the register never writes
        cheques::fixture::CustomerRow r;
        r.nome = QStringLiteral("ANA");
        r.endereco = QStringLiteral("RUA A, 1");
        r.bairro = QStringLiteral("CENTRO");
        r.cidade = QStringLiteral("CAMPINAS");
        r.vender = QStringLiteral("SIM");
        r.limite_credito = reais(1500);
        id = fx->addCustomer(r);
    }
    static QString texto(const char16_t* caixa) { return c<TextBox>(caixa).Text(); }
    int32_t id = 0;
};

TEST_F(DoisProgramasCliente, ARefusedSaveShowsTheCustomerAsItNowStandsWithTheClerksChangesOnTop)
{
    abrirForm();
    clicar(u"btnNavegacao", 3);
    ASSERT_EQ(texto(u"txtCódigo"), QString::number(id));
    fx->execute(
        QStringLiteral("update cliente_fornecedor set endereco='RUA B, 2', cidade='SOROCABA' where codigo=%1").arg(id));
    c<TextBox>(u"txtCidade").setText("VALINHOS");
    c<TextBox>(u"txtBairro").setText("JARDIM");
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    ASSERT_TRUE(falhaAvisada(boxes, "O cliente não foi gravado"));
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("O cliente não foi gravado.\r\n") + kAlterado + kSobrepostos + QStringLiteral("Cidade."));
    EXPECT_EQ(texto(u"txtEndereço"), "RUA B, 2");
    EXPECT_EQ(texto(u"txtCidade"), "VALINHOS");
    EXPECT_EQ(texto(u"txtBairro"), "JARDIM");
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(
        sql(QStringLiteral("select nome, endereco, bairro, cidade from cliente_fornecedor where codigo=%1").arg(id)),
        QStringList{"ANA|RUA B, 2|JARDIM|VALINHOS"});

    // Read again by the register meanwhile: the save is refused all the same, and the other
    // program's change is never written back.
    clicar(u"btnNavegacao", 3);
    fx->execute(QStringLiteral("update cliente_fornecedor set nome='ANA MARIA' where codigo=%1").arg(id));
    dbconectar().rsCliente->Requery();
    c<TextBox>(u"txtBairro").setText("VILA NOVA");
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(texto(u"txtNome"), "ANA MARIA");
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(sql(QStringLiteral("select nome, bairro from cliente_fornecedor where codigo=%1").arg(id)),
              QStringList{"ANA MARIA|VILA NOVA"});
}

// ---------------------------------------------------------------- bank

class DoisProgramasBanco : public FormTest<FrmBancos> {};

TEST_F(DoisProgramasBanco, ARefusedSaveShowsTheBankAsItNowStandsWithTheClerksChangesOnTop)
{
    const int32_t bb = fx->addBank(1, "BANCO DO BRASIL");
    abrirForm();
    // A number typed into the number box starts a new bank: on a bank shown, the clerk changes
    // its name.
    struct Caso {
        const char* outroPrograma;
        QString nome;  // what the clerk types
        QString sobrepostos;
        QString tela;     // "number|name" shown after the refusal
        QString gravado;  // "number|name" after the second save
    };
    const Caso casos[] = {
        {"update bancos set cod_banco=9 where codigo=%1", "BANCO DO BRASIL S/A", "", "9|BANCO DO BRASIL S/A",
         "9|BANCO DO BRASIL S/A"},
        {"update bancos set nome='BRASIL' where codigo=%1", "BB", "Nome", "9|BB", "9|BB"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.outroPrograma);
        clicar(u"btnNavegacao", 0);
        ASSERT_EQ(c<Label>(u"lblCodigo").Caption(), QString::number(bb));
        fx->execute(QString::fromLatin1(k.outroPrograma).arg(bb));
        focar(u"txtNome");
        c<TextBox>(u"txtNome").setText(k.nome);
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        ASSERT_TRUE(falhaAvisada(boxes, "O banco não foi gravado"));
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("O banco não foi gravado.\r\n") + kAlterado
                      + (k.sobrepostos.isEmpty() ? QString() : kSobrepostos + k.sobrepostos + u'.'));
        EXPECT_EQ(c<TextBox>(u"txtCodigo").Text() + u'|' + c<TextBox>(u"txtNome").Text(), k.tela);
        clicar(u"cmdSalvar");
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(sql(QStringLiteral("select cod_banco, nome from bancos where codigo=%1").arg(bb)),
                  QStringList{k.gravado});
    }
}
