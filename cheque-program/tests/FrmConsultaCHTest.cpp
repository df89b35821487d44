// The customer query driven as the clerk drives it: the CPF, the count and total of the received
// cheques and the bounced list for the chosen customer, the answer for a customer without
// bounced cheques (which keeps the received figures), a new query, the read-only view of one
// bounced cheque opened by two clicks, and the filter taken off the shared bounced cheques only
// when the query closes.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmConsultaCH.h"
#include "FrmLancasSFundos.h"
#include "Tramex.h"

#include "TestOutput.h"
#include "data/Recordset.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QDate>
#include <QTest>
#include <QTreeView>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class ConsultaCH : public FormTest<FrmConsultaCH> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        itau = fx->addBank(341, "ITAU");
        ana = fx->addCustomer("ANA", Currency::fromUnits(1000));
        fx->execute(QStringLiteral("update cliente_fornecedor set cgc_cpf='12345678901' where codigo=%1").arg(ana));
        bruno = fx->addCustomer("BRUNO", Currency::fromUnits(1000));
        carla = fx->addCustomer("CARLA", Currency::fromUnits(1000));
        recebido(ana, Currency::fromRaw(12345600));
        recebido(ana, Currency::fromUnits(100));
        recebido(bruno, Currency::fromUnits(7));
        sfAna1 = semFundos(ana, itau, "S1", Currency::fromUnits(50), "Matriz");
        sfAna2 = semFundos(ana, 999, "S2", Currency::fromRaw(98765400), "Filial");  // its bank is gone
        sfCarla = semFundos(carla, itau, "S3", Currency::fromUnits(3), "Loja");
    }
    cheques::fixture::ChequeRow linha(int32_t cliente, int32_t banco, const QString& numero, Currency valor)
    {
        cheques::fixture::ChequeRow r;
        r.cliente = cliente;
        r.banco = banco;
        r.numero = numero;
        r.data = com::Date::fromDate(QDate(2026, 1, 2));
        r.bompara = com::Date::fromDate(QDate(2026, 2, 2));
        r.valor = valor;
        r.agencia = QStringLiteral("0001");
        return r;
    }
    void recebido(int32_t cliente, Currency valor) { fx->addCheque(linha(cliente, itau, "R", valor)); }
    int32_t semFundos(int32_t cliente, int32_t banco, const QString& numero, Currency valor, const QString& empresa)
    {
        return fx->addBounced(linha(cliente, banco, numero, valor), empresa);
    }

    ListView& lista() { return c<ListView>(u"Lstcheques"); }
    QStringList linhas()
    {
        QStringList out;
        for (int i = 1; i <= lista().Count(); ++i) {
            auto* item = lista().ListItems(i);
            QStringList cols{item->Key(), item->Text()};
            for (int k = 1; k < 5; ++k) cols << item->SubItems(k);
            out << cols.join(u'|');
        }
        return out;
    }
    // The figures shown: CPF, count and total.
    QString figuras()
    {
        return QStringList{c<TextBox>(u"txtCpf").Text(), c<TextBox>(u"txtcheques").Text(),
                           c<TextBox>(u"txttotal").Text()}
            .join(u'|');
    }
    // Types the beginning of a name and leaves the box with Enter.
    void consultar(const QString& prefixo)
    {
        focar(u"txtNome");
        typeText(prefixo);
        pressKey(Qt::Key_Return);
        settle();
    }
    void clicarLinha(int row) { ChequeFormsTest::clicarLinha(lista(), row); }
    QString filtroSemFundos() { return dbconectar().rsSemFundos->Filter().toString(); }

    int32_t itau = 0, ana = 0, bruno = 0, carla = 0, sfAna1 = 0, sfAna2 = 0, sfCarla = 0;
};

TEST_F(ConsultaCH, ShowsTheCpfTheReceivedFiguresAndTheBouncedListAndTwoClicksOpenTheReadOnlyView)
{
    MessageBoxRecorder boxes;
    auto& f = abrirForm();
    EXPECT_EQ(f.Caption(), "Consultar CPF");
    const char* headers[] = {"", "Cheque", "Nome do Banco", "Valor ", "Empresa"};
    const int widths[] = {300, 800, 1700, 900, 1800};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(lista().ColumnHeaders(i)->Text(), QString::fromUtf8(headers[i - 1]));
        EXPECT_NEAR(lista().ColumnHeaders(i)->Width(), widths[i - 1], 8);  // whole pixels
    }
    EXPECT_EQ(lista().ColumnHeaders(4)->Alignment(), 1);
    EXPECT_EQ(figuras(), "||");

    consultar("a");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "ANA");
    EXPECT_EQ(figuras(), "12345678901|2|1.334,56");
    const QString chave1 = QStringLiteral("%1").arg(QString::number(sfAna1).prepend(u' '), 8, u'0');
    const QString chave2 = QStringLiteral("%1").arg(QString::number(sfAna2).prepend(u' '), 8, u'0');
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("%1|%2|S1|ITAU|50,00|Matriz").arg(chave1).arg(sfAna1),
                                     QStringLiteral("%1|%2|S2||9.876,54|Filial").arg(chave2).arg(sfAna2)}));
    EXPECT_EQ(dbconectar().rsCheques->Filter().toString(), "0");
    EXPECT_EQ(filtroSemFundos(), QStringLiteral("cliente=%1").arg(ana));
    // Leaving the name again for the same customer lists the cheques once.
    consultar("");
    EXPECT_EQ(lista().Count(), 2);
    talvex::test::saveImage(forms::testing::render(f), "cheques-customer-query.png");

    // The first click only marks a row; a second one on it opens it read-only.
    ModalDriver driver;
    QImage vista;
    driver.then([&](forms::Form& sf) {
        EXPECT_EQ(sf.Name(), "FrmLancasSFundos");
        EXPECT_EQ(Modo, "Consulta");
        EXPECT_EQ(sf.control<TextBox>(u"txtlancamento").Text(), QString::number(sfAna1));
        EXPECT_EQ(sf.control<TextBox>(u"txtnumero").Text(), "S1");
        EXPECT_EQ(sf.control<ComboBox>(u"txtcliente").Text(), "ANA");
        EXPECT_EQ(sf.control<TextBox>(u"txtEmpresa").Text(), "Matriz");
        for (const char16_t* nome :
             {u"txtagencia", u"txtbanco", u"txtdata", u"txtEmpresa", u"txtcliente", u"txtnumero", u"txtobservacao",
              u"txtvalor", u"cmdExcluir", u"CmdIncluir", u"cmdLocalizar", u"cmdNovo"}) {
            EXPECT_FALSE(sf.control(nome).Enabled()) << QString::fromUtf16(nome).toStdString();
        }
        EXPECT_FALSE(sf.control(u"txtvalor").object()->get(u"Enabled").toBool());
        EXPECT_FALSE(sf.control(u"CmdIncluir").object()->get(u"Enabled").toBool());
        EXPECT_FALSE(sf.control(u"CmdBuscar").Visible());
        EXPECT_FALSE(sf.control(u"TovanPanel3D3").Visible());
        EXPECT_TRUE(sf.control(u"cmdsair").Enabled());
        // The disabled money box takes no click and no focus, and its ground is the ground of
        // the disabled text boxes beside it.
        QWidget* valor = sf.control(u"txtvalor").widget();
        const QString ativo = sf.ActiveControl() ? sf.ActiveControl()->Name() : QString();
        QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(valor->width() / 2, valor->height() / 2));
        settle();
        EXPECT_EQ(sf.ActiveControl() ? sf.ActiveControl()->Name() : QString(), ativo);
        EXPECT_FALSE(valor->isAncestorOf(QApplication::focusWidget()));
        const QImage desabilitados = forms::testing::render(sf);
        const auto fundo = [&](const char16_t* nome) {
            QWidget* w = sf.control(nome).widget();
            return desabilitados.pixelColor(w->mapTo(sf.window(), QPoint(4, w->height() - 4)));
        };
        EXPECT_EQ(fundo(u"txtvalor"), fundo(u"txtnumero"));
        // The customer's filter stays while the view is open.
        EXPECT_EQ(filtroSemFundos(), QStringLiteral("cliente=%1").arg(ana));
        vista = forms::testing::render(sf);
        clicar(sf.control(u"cmdsair"));
    });
    clicarLinha(1);
    EXPECT_TRUE(driver.shownForms().empty());
    clicarLinha(1);
    ASSERT_EQ(driver.shownForms(), std::vector<QString>{"FrmLancasSFundos"});
    talvex::test::saveImage(vista, "cheques-customer-query-bounced-view.png");
    EXPECT_FALSE(Forms::isLoaded<FrmLancasSFundos>());
    forms::testing::activate(f.window());
    // The query is as it was.
    EXPECT_EQ(figuras(), "12345678901|2|1.334,56");
    EXPECT_EQ(lista().Count(), 2);
    EXPECT_EQ(filtroSemFundos(), QStringLiteral("cliente=%1").arg(ana));

    // The next opening of the bounced form starts enabled again.
    {
        auto& sf = Forms::get<FrmLancasSFundos>();
        EXPECT_TRUE(sf.control(u"txtcliente").Enabled());
        EXPECT_TRUE(sf.control(u"CmdBuscar").Visible());
        EXPECT_TRUE(sf.control(u"txtvalor").object()->get(u"Enabled").toBool());
        sf.Unload();
    }

    // Leaving the query takes its filter off.
    clicar(u"cmdsair");
    EXPECT_FALSE(Forms::isLoaded<FrmConsultaCH>());
    EXPECT_EQ(Modo, "");
    EXPECT_EQ(filtroSemFundos(), "0");
    EXPECT_EQ(dbconectar().rsSemFundos->RecordCount(), 3);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ConsultaCH, ACustomerWithoutBouncedChequesKeepsTheReceivedFiguresAndTheNextCustomerReplacesThem)
{
    fx->execute(QStringLiteral("update cliente_fornecedor set cgc_cpf='98765432100' where codigo=%1").arg(bruno));
    auto& f = abrirForm();
    {
        MessageBoxRecorder boxes;
        consultar("b");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt, "Nada consta a este cliente!");
        EXPECT_EQ(boxes.last().title, "Pesquisar Cheques");
        EXPECT_EQ(boxes.last().buttons, forms::vb::Information);
        // The message speaks of bounced cheques: the received ones' count and total stay on
        // show; the name and the CPF are emptied for the next query.
        EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "");
        EXPECT_EQ(c<ComboBox>(u"txtNome").ListIndex(), -1);
        EXPECT_EQ(figuras(), "|1|7,00");
        EXPECT_EQ(lista().Count(), 0);
        EXPECT_EQ(f.ActiveControl()->Name(), "txtNome");
        // Leaving the empty name asks nothing.
        pressKey(Qt::Key_Tab);
        settle();
        EXPECT_EQ(boxes.count(), 1);
    }

    // The next name typed is a name of its own; another customer replaces everything: a
    // customer without received cheques shows zeros.
    MessageBoxRecorder boxes;
    consultar("c");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "CARLA");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(figuras(), "|0|0,00");
    ASSERT_EQ(lista().Count(), 1);
    EXPECT_EQ(lista().ListItems(1)->Text(), QString::number(sfCarla));
    c<ComboBox>(u"txtNome").setText("");
    consultar("a");
    EXPECT_EQ(lista().Count(), 2);
    EXPECT_EQ(lista().ListItems(1)->Text(), QString::number(sfAna1));

    // A name that is no customer's runs nothing.
    c<ComboBox>(u"txtNome").setText("");
    consultar("zz");
    EXPECT_EQ(lista().Count(), 2);
    EXPECT_EQ(boxes.count(), 0);

    // "No&va Pesq." clears the figures and the list and goes back to the name.
    clicar(u"cmdNovo");
    EXPECT_EQ(c<ComboBox>(u"txtNome").Text(), "");
    EXPECT_EQ(figuras(), "|0|0,00");
    EXPECT_EQ(lista().Count(), 0);
    EXPECT_EQ(f.ActiveControl()->Name(), "txtNome");
    // ... and the same customer can be asked for again.
    consultar("a");
    EXPECT_EQ(lista().Count(), 2);
    EXPECT_EQ(boxes.count(), 0);

    // Closed by its window, the query takes its filter off too.
    f.Unload();
    EXPECT_EQ(filtroSemFundos(), "0");
}
