// Rows other programs leave in the database, written with plain SQL: Null in every column,
// text in number and date columns, dates outside any range, negative and huge amounts,
// 10,000-character names and control characters. The program starts and tells the clerk once
// which rows hold values it cannot show; every register walks every row and every list fills,
// with no failure and nothing written back.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmBancos.h"
#include "FrmCliFor.h"
#include "FrmConsultaCH.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "FrmLocCHTerceiros.h"
#include "FrmLocalizar.h"
#include "FrmRenegociar.h"
#include "FrmSplash.h"
#include "Inicio.h"
#include "Tramex.h"
#include "ValoresEstranhos.h"

#include "FormsTesting.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QDir>
#include <QMap>
#include <QTest>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

namespace {

const QString kNomeLongo = QString(10000, u'N');

// The four tables whole, as plain SQL reads them.
QStringList tudo(const std::function<QStringList(const QString&)>& sql)
{
    QStringList out;
    for (const char* tabela : {"bancos", "cliente_fornecedor", "cheques", "semfundos"})
        out << sql(QStringLiteral("select * from %1 order by 1").arg(QLatin1String(tabela)));
    return out;
}

// A failure the general guard reported ("Erro 13: ...") among the boxes shown.
::testing::AssertionResult semFalhas(const MessageBoxRecorder& boxes)
{
    for (const auto& box : boxes.shown()) {
        const QString& texto = box.prompt;
        if (texto.startsWith(QLatin1String("Erro ")) || texto.contains(QLatin1String("Invalid use of Null"))
            || texto.contains(QLatin1String("Type mismatch")) || texto.contains(QLatin1String("Overflow")))
            return ::testing::AssertionFailure() << texto.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

class LinhasEstranhas : public ChequeFormsTest {
protected:
    void SetUp() override
    {
        ChequeFormsTest::SetUp();
        banco = fx->addBank(237, "BRADESCO");
        ana = fx->addCustomer("ANA", Currency::fromUnits(9000));
        cheques::fixture::ChequeRow r;
        r.cliente = ana;
        r.banco = banco;
        r.numero = QStringLiteral("N1");
        r.data = com::Date::fromDate(QDate::currentDate());
        r.bompara = com::Date::fromDate(QDate::currentDate());
        r.valor = Currency::fromUnits(100);
        r.descontar = true;
        normal = fx->addCheque(r);
        fx->addBounced(r);
        sqlDireto(QStringLiteral(
                      // Banks: no name and no number; text for a number, a 10,000-character name;
                      // a huge number and control characters in the name.
                      "insert into bancos (codigo) values (1001);"
                      "insert into bancos (codigo, cod_banco, nome) values (1002, 'abc', '%1');"
                      "insert into bancos (codigo, cod_banco, nome) values (1003, 1e300, 'BANCO' || char(7, 27, 9) "
                      "|| 'X');"
                      // Customers: Null in every column; values out of range; text in numbers and dates.
                      "insert into cliente_fornecedor (codigo, tipo) values (2001, 1);"
                      "insert into cliente_fornecedor (codigo, tipo, nome, limite_credito, renuneração_mensal, "
                      "dt_nascimento, ultima_compra_venda, cgc_cpf) values (2002, 1, 'ZE' || char(10) || 'ESTRANHO', "
                      "1e300, -1e20, 'ontem', '0001-01-01', 'não é CPF');"
                      "insert into cliente_fornecedor (codigo, tipo, nome, limite_credito, dt_nascimento) values "
                      "(2003, 1, '%1', 'muito', 99999999);"
                      // Cheques: every column Null; text and out-of-range values; negative amounts.
                      "insert into cheques (lancamento) values (3001);"
                      "insert into cheques (lancamento, cliente, banco, numero, data, bompara, valor, descontar) "
                      "values (3002, 2002, 1003, 'X' || char(9) || 'Y', 'ontem', '99999-01-01', 1e300, 1);"
                      "insert into cheques (lancamento, cliente, banco, numero, data, bompara, valor, descontar, "
                      "agencia) values (3003, 'abc', 'def', '%1', 1e12, -5, -1e20, 'sim', '%1');"
                      "insert into cheques (lancamento, cliente, banco, numero, data, bompara, valor, descontar) "
                      "values (3004, 2001, 1001, 'N4', date('now'), date('now'), -12.5, 0);"
                      "insert into cheques (lancamento, cliente, banco, numero, data, bompara, valor, descontar) "
                      "values (3005, 2003, 1002, 'N5', date('now'), date('now'), 'doze', 1);"
                      "insert into semfundos (lancamento) values (4001);"
                      "insert into semfundos (lancamento, cliente, banco, numero, data, valor, empresa) values "
                      "(4002, 2002, 1003, 'S2', 'ontem', 1e300, '%1');"
                      "insert into semfundos (lancamento, cliente, banco, numero, data, valor) values "
                      "(4003, 2001, 1001, 'S3', date('now'), -7);")
                      .arg(kNomeLongo));
        antes = agora();
    }
    void TearDown() override
    {
        // Nothing the program showed was written back.
        EXPECT_EQ(agora(), antes);
        {
            MessageBoxRecorder boxes;
            AvisarValoresEstranhos();  // what is still waiting to be told goes with this test
        }
        ChequeFormsTest::TearDown();
    }
    QStringList agora() const
    {
        return tudo([this](const QString& s) { return sql(s); });
    }

    // A register shown, then every row in turn by its navigation buttons.
    template <class F>
    void percorrer(int linhas)
    {
        SCOPED_TRACE(typeid(F).name());
        MessageBoxRecorder boxes;
        F& f = Forms::get<F>();
        talvex::forms::testing::showActive(f);
        settle();
        clicar(f.control(u"btnNavegacao", 0));
        for (int i = 0; i < linhas; ++i) clicar(f.control(u"btnNavegacao", 2));
        clicar(f.control(u"btnNavegacao", 3));
        clicar(f.control(u"btnNavegacao", 1));
        EXPECT_TRUE(semFalhas(boxes));
        Forms::unload<F>();
        settle();
    }

    int32_t banco = 0, ana = 0, normal = 0;
    QStringList antes;
};

TEST_F(LinhasEstranhas, TheProgramStartsAndTellsOnceWhichRowsHoldValuesItCannotShow)
{
    writeInit(QDir::toNativeSeparators(fx->folder()).toLocal8Bit() + "\r\n");
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Main());
    ASSERT_EQ(boxes.count(), 1) << boxes.last().prompt.toStdString();
    const QString texto = boxes.last().prompt;
    EXPECT_EQ(boxes.last().title, "Advertência");
    EXPECT_TRUE(texto.startsWith("Há valores gravados por outro programa que este programa não consegue mostrar."));
    for (const char* linha :
         {"Banco, código 1002, campo cod_banco: \"abc\"", "Cliente, código 2002, campo limite_credito: \"1.0e+300\"",
          "Cliente, código 2002, campo dt_nascimento: \"ontem\"", "Cheque, lançamento 3002, campo valor: \"1.0e+300\"",
          "Cheque, lançamento 3003, campo cliente: \"abc\""})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
    EXPECT_LE(texto.count(u'\n'), 16);  // a dozen rows at most, then how many more

    // The shared registers read again (a save requeries them) tell nothing new.
    dbconectar().rsCheques->Requery();
    dbconectar().rsCliente->Requery();
    settle();
    EXPECT_EQ(boxes.count(), 1);
    Forms::unload<FrmSplash>();
}

TEST_F(LinhasEstranhas, EveryRegisterWalksEveryRowWithoutAFailure)
{
    abrir();
    percorrer<FrmLancarCheques>(8);
    percorrer<FrmLancasSFundos>(6);
    percorrer<FrmCliFor>(6);
    percorrer<FrmBancos>(6);
}

TEST_F(LinhasEstranhas, TheBanksListShowsANamelessBankAndTypingItsNumberShowsIt)
{
    abrir();
    MessageBoxRecorder boxes;
    auto& f = Forms::get<FrmBancos>();
    talvex::forms::testing::showActive(f);
    auto& lista = f.control<ListView>(u"lstListagem");
    EXPECT_EQ(lista.Count(), 4);
    for (int i = 1; i <= lista.Count(); ++i) lista.ListItems(i)->SubItems(1);
    for (const char* codigo : {"1001", "1002", "1003"}) {
        focar(f.control(u"txtCodigo"));
        f.control<TextBox>(u"txtCodigo").setText(QString::fromLatin1(codigo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    EXPECT_TRUE(semFalhas(boxes));
}

TEST_F(LinhasEstranhas, TheChequeListFillsByEveryFilterAndSettlesNothingUntold)
{
    abrir();
    for (const char* modo : {"Baixar", "localizarCH", "localizarSF"}) {
        SCOPED_TRACE(modo);
        MessageBoxRecorder boxes;
        Modo = QString::fromLatin1(modo);
        auto& f = Forms::get<FrmLocCHTerceiros>();
        talvex::forms::testing::showActive(f);
        settle();
        auto& descontar = f.control<CheckBox>(u"chkdescontar");
        // Bounced cheques carry no discount flag (the flag's query fails there: told apart).
        if (Modo != QLatin1String("localizarSF")) {
            descontar.setValue(1);
            settle();
            descontar.setValue(0);
            settle();
        }
        // The bank without a name is in the filter's list, shown empty, and lists its cheques.
        auto& bancos = f.control<ComboBox>(u"txtbanco");
        EXPECT_EQ(bancos.ListCount(), 4);
        for (int i = 0; i < bancos.ListCount(); ++i) {
            bancos.setListIndex(i);
            settle();
        }
        auto& clientes = f.control<ComboBox>(u"txtcliente");
        EXPECT_EQ(clientes.ListCount(), 4);
        for (int i = 0; i < clientes.ListCount(); ++i) {
            clientes.setListIndex(i);
            settle();
        }
        f.control<CheckBox>(u"chkmostrar").setValue(1);
        focar(f.control(u"txtfim"));
        focar(f.control(u"txtinicio"));
        auto& lista = f.control<ListView>(u"lstterceiros");
        for (int i = 1; i <= lista.Count(); ++i) lista.ListItems(i)->Text();
        EXPECT_TRUE(semFalhas(boxes));
        Forms::unload<FrmLocCHTerceiros>();
        settle();
    }
}

// The message says a value the program cannot show appears empty: in the list too, never as 0,00
// (which the clerk would take for a cheque of no amount); a negative amount shows as it is.
TEST_F(LinhasEstranhas, TheChequeListShowsAnAmountItCannotHoldEmpty)
{
    abrir();
    MessageBoxRecorder boxes;
    Modo = QStringLiteral("Baixar");
    auto& f = Forms::get<FrmLocCHTerceiros>();
    talvex::forms::testing::showActive(f);
    settle();
    QMap<QString, QString> valorPorLancamento;
    auto& lista = f.control<ListView>(u"lstterceiros");
    for (int marcado : {0, 1}) {
        f.control<CheckBox>(u"chkdescontar").setValue(marcado);
        settle();
        for (int i = 1; i <= lista.Count(); ++i)
            valorPorLancamento.insert(lista.ListItems(i)->Text(), lista.ListItems(i)->SubItems(5));
    }
    ASSERT_TRUE(valorPorLancamento.contains("3005"));
    EXPECT_EQ(valorPorLancamento.value("3005"), "");  // 'doze'
    EXPECT_EQ(valorPorLancamento.value("3004"), "-12,50");
    Forms::unload<FrmLocCHTerceiros>();
    settle();
}

TEST_F(LinhasEstranhas, TheCustomerQueriesAndSearchesListTheForeignRows)
{
    abrir();
    MessageBoxRecorder boxes;
    auto& consulta = Forms::get<FrmConsultaCH>();
    talvex::forms::testing::showActive(consulta);
    auto& nome = consulta.control<ComboBox>(u"txtNome");
    EXPECT_EQ(nome.ListCount(), 4);
    for (int i = 0; i < nome.ListCount(); ++i) {
        focar(nome);
        nome.setListIndex(i);
        focar(consulta.control(u"cmdNovo"));
        auto& lista = consulta.control<ListView>(u"Lstcheques");
        for (int k = 1; k <= lista.Count(); ++k) lista.ListItems(k)->SubItems(3);
    }
    Forms::unload<FrmConsultaCH>();
    settle();

    auto& localizar = Forms::get<FrmLocalizar>();
    talvex::forms::testing::showActive(localizar);
    for (const char* prefixo : {"", "Z", "N"}) {
        localizar.control<TextBox>(u"txtpesquisar").setText(QString::fromLatin1(prefixo));
        settle();
    }
    Forms::unload<FrmLocalizar>();
    settle();
    auto& renegociar = Forms::get<FrmRenegociar>();
    talvex::forms::testing::showActive(renegociar);
    Forms::unload<FrmRenegociar>();
    EXPECT_TRUE(semFalhas(boxes));
}
