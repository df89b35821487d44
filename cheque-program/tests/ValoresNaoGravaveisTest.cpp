// An amount the database cannot keep exactly (cents on 100 billion or more) is refused by every
// form that saves one before anything is written, in Portuguese, naming the field and the limit;
// a whole amount that large is saved, and an amount another program stored that way stays as it
// is while the clerk changes something else. A save the database itself refuses is told in
// Portuguese too, the database's own reason included. A negative amount meets the same limit.
#include "ChequeFormsFixture.h"

#include "FrmCliFor.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class ValoresNaoGravaveis : public ChequeFormsTest {};

TEST_F(ValoresNaoGravaveis, CentsFrom100BillionOnAreRefusedBeforeAnythingIsWrittenNamingTheFieldAndTheLimit)
{
    fx->addCustomer("CONSUMIDOR");  // code 1, the sister system's own, which the register never writes
    cheques::fixture::CustomerRow r;
    r.nome = QStringLiteral("ZULMIRA");
    r.vender = QStringLiteral("SIM");
    r.limite_credito = reais(1500);
    const int32_t zulmira = fx->addCustomer(r);
    fx->addBank(1, "BANCO DO BRASIL");
    // Kept so by another program: the register shows it and leaves it as it is.
    fx->execute(
        QStringLiteral("update cliente_fornecedor set renuneração_mensal=100000000000.5 where codigo=%1").arg(zulmira));
    abrir();

    struct Caso {
        const char* nome;
        std::function<forms::Form&()> form;
        std::function<void(forms::Form&)> preencher;  // every other field a save needs
        const char16_t* caixa;
        const char* campo;
        const char16_t* salvar;
        const char* tabela;
        const char* consulta;  // what the save writes
        const char* gravado;
    };
    const Caso casos[] = {
        {"cheque", []() -> forms::Form& { return Forms::get<FrmLancarCheques>(); },
         [&](forms::Form& f) {
             digitar(f.control(u"txtNome"), "zul");
             digitar(f.control(u"txtbanco"), "ban");
             f.control<TextBox>(u"txtnumero").setText("1");
         },
         u"txtvalor", "Valor", u"CmdIncluir", "cheques", "select numero, valor from cheques", "1|100000000000"},
        {"bounced cheque", []() -> forms::Form& { return Forms::get<FrmLancasSFundos>(); },
         [&](forms::Form& f) {
             digitar(f.control(u"txtcliente"), "zul");
             digitar(f.control(u"txtbanco"), "ban");
             f.control<TextBox>(u"txtnumero").setText("2");
             f.control<TextBox>(u"txtEmpresa").setText("Matriz");
         },
         u"txtvalor", "Valor", u"CmdIncluir", "semfundos", "select numero, valor from semfundos", "2|100000000000"},
        {"customer", []() -> forms::Form& { return Forms::get<FrmCliFor>(); },
         [&](forms::Form& f) { clicar(f.control(u"btnNavegacao", 3)); }, u"txtLimiteDeCrédito", "Lim. de Crédito",
         u"cmdSalvar", "cliente_fornecedor",
         "select limite_credito, renuneração_mensal from cliente_fornecedor where nome='ZULMIRA'",
         "100000000000|100000000000.5"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        forms::Form& f = k.form();
        forms::testing::showActive(f);
        k.preencher(f);
        digitar(f.control(k.caixa), "100000000000,5");
        const QString tabela = QString::fromLatin1(k.tabela);
        const QStringList antes = sql(QStringLiteral("select * from ") + tabela);
        MessageBoxRecorder boxes;
        clicar(f.control(k.salvar));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("Não é possível gravar o valor 100.000.000.000,50 em %1: a partir "
                                 "de 100.000.000.000,00, o banco de dados só guarda valores sem "
                                 "centavos.")
                      .arg(QString::fromUtf8(k.campo)));
        EXPECT_EQ(boxes.last().title, "Advertência");
        EXPECT_EQ(boxes.last().buttons, forms::vb::Exclamation);
        EXPECT_EQ(f.ActiveControl()->Name(), QString::fromUtf16(k.caixa));
        EXPECT_EQ(sql(QStringLiteral("select * from ") + tabela), antes);
        // The whole amount is kept exactly.
        digitar(f.control(k.caixa), "100000000000");
        clicar(f.control(k.salvar));
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(sql(QString::fromUtf8(k.consulta)), QStringList{QString::fromUtf8(k.gravado)});
        f.Unload();
    }
}

// The same limit below zero: a negative amount with cents beyond it is refused by the cheque form
// before anything is written, and the whole one is kept exactly.
TEST_F(ValoresNaoGravaveis, ANegativeAmountBeyondTheLimitWithCentsIsRefusedBeforeAnythingIsWritten)
{
    fx->addCustomer("ZULMIRA", reais(1500));
    fx->addBank(1, "BANCO DO BRASIL");
    abrir();
    auto& f = Forms::get<FrmLancarCheques>();
    forms::testing::showActive(f);
    digitar(f.control(u"txtNome"), "zul");
    digitar(f.control(u"txtbanco"), "ban");
    f.control<TextBox>(u"txtnumero").setText("1");
    digitar(f.control(u"txtvalor"), "-100000000000,5");
    MessageBoxRecorder boxes;
    clicar(f.control(u"CmdIncluir"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Não é possível gravar o valor -100.000.000.000,50 em Valor: a "
                                                  "partir de 100.000.000.000,00, o banco de dados só guarda valores "
                                                  "sem centavos."));
    EXPECT_EQ(f.ActiveControl()->Name(), "txtvalor");
    EXPECT_EQ(sql("select * from cheques"), QStringList());
    digitar(f.control(u"txtvalor"), "-100000000000");
    clicar(f.control(u"CmdIncluir"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(sql("select numero, valor from cheques"), QStringList{"1|-100000000000"});
}

TEST_F(ValoresNaoGravaveis, ASaveTheDatabaseRefusesIsToldInPortugueseWithTheDatabasesReason)
{
    fx->addCustomer("ZULMIRA", reais(1500));
    fx->addBank(1, "BANCO DO BRASIL");
    // Another program's rule: one cheque per number.
    fx->execute(QStringLiteral("create unique index um_por_numero on cheques(numero)"));
    cheques::fixture::ChequeRow outro;
    outro.cliente = 1;
    outro.banco = 1;
    outro.numero = QStringLiteral("77");
    outro.valor = reais(10);
    fx->addCheque(outro);
    abrir();
    auto& f = Forms::get<FrmLancarCheques>();
    forms::testing::showActive(f);
    f.control<ComboBox>(u"txtNome").setListIndex(0);
    f.control<ComboBox>(u"txtbanco").setListIndex(0);
    f.control<TextBox>(u"txtnumero").setText("77");
    digitar(f.control(u"txtvalor"), "150");
    MessageBoxRecorder boxes;
    clicar(f.control(u"CmdIncluir"));
    ASSERT_TRUE(falhaAvisada(boxes, "O cheque não foi gravado: o banco de dados recusou a operação (erro 3146: A "
                                    "instrução \"INSERT INTO"));
    EXPECT_TRUE(boxes.last().prompt.endsWith(
        QStringLiteral("falhou em %1: já existe um registro com o mesmo valor em cheques.numero).").arg(fx->path())))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(count("cheques"), 1);
}
