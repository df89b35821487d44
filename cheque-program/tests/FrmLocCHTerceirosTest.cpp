// The cheque list: every filter with its query and column texts, the period including both
// days, the pick by two clicks on one row (handing the cheque to the entry form), the pick of a
// bounced cheque, and the settlement with its running total and deletion of the ticked rows;
// and the main window opening each cheque form by its menu entry and toolbar button.
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "FrmLocCHTerceiros.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "FormsTesting.h"
#include "TestOutput.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"

#include <QDate>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include <sqlite3.h>

using namespace talvex;
using namespace cheques;
using namespace cheques::testing;

class LocCHTerceiros : public FormTest<FrmLocCHTerceiros> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        bradesco = fx->addBank(237, "BRADESCO");
        itau = fx->addBank(341, "ITAU");
        ana = fx->addCustomer("ANA", Currency::fromUnits(9000));
        bruno = fx->addCustomer("BRUNO", Currency::fromUnits(9000));
        c1 = add(ana, bradesco, "N1", QDate(2026, 1, 10), Currency::fromRaw(12345600), true, {});
        c2 = add(ana, itau, "N2", QDate(2026, 1, 20), Currency::fromUnits(100), false, "0002");
        c3 = add(bruno, bradesco, "N3", QDate(2026, 1, 21), Currency::fromUnits(50), true, "0003");
        c4 = add(bruno, itau, "N4", QDate(), Currency::fromUnits(7), false, "0004");
        c0 = add(ana, itau, "N0", QDate(2026, 1, 9), Currency::fromUnits(1), true, "0000");
    }
    int32_t add(int32_t cliente, int32_t banco, const QString& numero, const QDate& bompara, Currency valor,
                bool descontar, const com::Variant& agencia)
    {
        cheques::fixture::ChequeRow r;
        r.cliente = cliente;
        r.banco = banco;
        r.numero = numero;
        r.data = com::Date::fromDate(QDate(2026, 1, 2));
        r.bompara = bompara.isValid() ? com::Variant(com::Date::fromDate(bompara)) : com::Variant::null();
        r.valor = valor;
        r.agencia = agencia.isEmpty() ? com::Variant::null() : agencia;
        r.descontar = descontar;
        return fx->addCheque(r);
    }
    // The list opens in the mode the form that shows it sets.
    FrmLocCHTerceiros& abrirLista(const QString& modo)
    {
        Modo = modo;
        return abrirForm();
    }
    ListView& lista() { return c<ListView>(u"lstterceiros"); }
    // Each row as its six texts joined by "|".
    QStringList linhas()
    {
        QStringList out;
        for (int i = 1; i <= lista().Count(); ++i) {
            auto* item = lista().ListItems(i);
            QStringList cols{item->Text()};
            for (int k = 1; k < 6; ++k) cols << item->SubItems(k);
            out << cols.join(u'|');
        }
        return out;
    }
    QStringList lancamentos()
    {
        QStringList out;
        for (int i = 1; i <= lista().Count(); ++i) out << lista().ListItems(i)->Text();
        return out;
    }
    static QStringList ids(std::initializer_list<int32_t> v)
    {
        QStringList out;
        for (int32_t i : v) out << QString::number(i);
        return out;
    }
    QPoint centroDaLinha(int row, int column = 1)
    {
        QTreeView* tree = lista().tree();
        QRect r = talvex::forms::testing::listRowRect(tree, row - 1);
        const int x = tree->header()->sectionViewportPosition(column) + 10;
        return QPoint(x, r.center().y());
    }
    void clicarLinha(int row)
    {
        QTest::mouseClick(lista().tree()->viewport(), Qt::LeftButton, {}, centroDaLinha(row));
        settle();
    }
    // A click on the row's check box.
    void marcarLinha(int row)
    {
        QTreeView* tree = lista().tree();
        QStyleOptionViewItem opt;
        opt.initFrom(tree->viewport());
        opt.rect = talvex::forms::testing::listRowRect(tree, row - 1);
        opt.rect.setWidth(tree->header()->sectionSize(0));
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        opt.decorationSize = tree->iconSize();
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
        settle();
    }
    QString total() { return c<Label>(u"lbltotal").Caption(); }

    int32_t bradesco = 0, itau = 0, ana = 0, bruno = 0, c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

TEST_F(LocCHTerceiros, EachFilterFillsTheListWithItsRowsColumnsAndHeader)
{
    MessageBoxRecorder boxes;
    auto& f = abrirLista("localizarCH");
    EXPECT_EQ(f.Caption(), "Localizar Cheque Recebidos");
    EXPECT_EQ(c<Label>(u"selecao").Caption(), "Localizar cheques recebidos:");
    EXPECT_FALSE(c(u"lbltotal").Visible());
    EXPECT_FALSE(c(u"cmdSalvar").Visible());
    EXPECT_FALSE(lista().Checkboxes());
    const char* headers[] = {"", "Nº  Cheque", "Nome do Cliente", "Agência", "Dt.Vencto", "Valor R$"};
    const int widths[] = {300, 1000, 2500, 1000, 1100, 1160};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(lista().ColumnHeaders(i)->Text(), QString::fromUtf8(headers[i - 1]));
        EXPECT_NEAR(lista().ColumnHeaders(i)->Width(), widths[i - 1], 8);  // whole pixels
    }
    EXPECT_EQ(lista().ColumnHeaders(6)->Alignment(), 1);
    EXPECT_EQ(lista().Count(), 0);

    // The discount flag: unticked, then ticked again.
    QTest::mouseClick(c(u"chkdescontar").widget(), Qt::LeftButton, {}, QPoint(8, 8));
    settle();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("%1|N2|ANA|0002|20/01/2026|100,00").arg(c2),
                                     QStringLiteral("%1|N4|BRUNO|0004||7,00").arg(c4)}));
    QTest::mouseClick(c(u"chkdescontar").widget(), Qt::LeftButton, {}, QPoint(8, 8));
    settle();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("%1|N0|ANA|0000|09/01/2026|1,00").arg(c0),
                                     QStringLiteral("%1|N1|ANA||10/01/2026|1.234,56").arg(c1),
                                     QStringLiteral("%1|N3|BRUNO|0003|21/01/2026|50,00").arg(c3)}));

    // A bank, chosen by typing: the list follows keystroke by keystroke.
    c(u"txtcliente").SetFocus();
    typeText("b");
    EXPECT_EQ(lista().ColumnHeaders(3)->Text(), "Nome do Banco");
    // By name, then due date; a cheque without a due date comes first.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("%1|N4|ITAU|0004||7,00").arg(c4),
                                     QStringLiteral("%1|N3|BRADESCO|0003|21/01/2026|50,00").arg(c3)}));
    c(u"txtbanco").SetFocus();
    typeText("i");
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "ITAU");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "");
    EXPECT_EQ(lista().ColumnHeaders(3)->Text(), "Nome do Cliente");
    EXPECT_EQ(lancamentos(), ids({c0, c2, c4}));

    // A customer filter, then the discount flag brings back the header over column 3.
    c<ComboBox>(u"txtcliente").setListIndex(0);
    EXPECT_EQ(lista().ColumnHeaders(3)->Text(), "Nome do Banco");
    EXPECT_EQ(lancamentos(), ids({c0, c1, c2}));
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "");
    c<CheckBox>(u"chkdescontar").setValue(0);
    EXPECT_EQ(lista().ColumnHeaders(3)->Text(), "Nome do Cliente");

    // "Mostrar datas entre:" switches the two pickers on and off.
    auto& mostrar = c<CheckBox>(u"chkmostrar");
    EXPECT_TRUE(c(u"txtinicio").Enabled());
    mostrar.setValue(1);
    mostrar.setValue(0);
    EXPECT_FALSE(c(u"txtinicio").Enabled());
    EXPECT_FALSE(c(u"txtfim").Enabled());
    mostrar.setValue(1);
    EXPECT_TRUE(c(u"txtfim").Enabled());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LocCHTerceiros, APeriodIncludesBothOfItsDaysAndAReversedOneIsEmpty)
{
    abrirLista("localizarCH");
    struct Case {
        QDate inicio, fim;
        QStringList esperado;
    };
    const Case cases[] = {
        {QDate(2026, 1, 10), QDate(2026, 1, 20), ids({c1, c2})},
        {QDate(2026, 1, 9), QDate(2026, 1, 21), ids({c0, c1, c2, c3})},
        {QDate(2026, 1, 21), QDate(2026, 1, 10), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.inicio.toString().toStdString());
        c<DTPicker>(u"txtinicio").setDate(k.inicio);
        c<DTPicker>(u"txtfim").setDate(k.fim);
        c(u"txtfim").SetFocus();
        settle();
        pressKey(Qt::Key_Tab);
        settle();
        EXPECT_EQ(lancamentos(), k.esperado);
        EXPECT_EQ(lista().ColumnHeaders(3)->Text(), "Nome do Cliente");
    }
}

// Due dates another program wrote, in every form the program reads, around both ends of the
// period: the settlement list takes each one the period holds (its last day whole) and no
// other, and settles them.
TEST_F(LocCHTerceiros, APeriodListsAndSettlesDueDatesInEveryFormAtBothEndsAndNoOther)
{
    const DatasDeOutroPrograma numeros = gravarDatasEmVoltaDeDezembro("cheques", "bompara", ana, itau);
    abrirLista("Baixar");
    c<DTPicker>(u"txtinicio").setDate(kDezembroInicio);
    c<DTPicker>(u"txtfim").setDate(kDezembroFim);
    c(u"txtfim").SetFocus();
    settle();
    pressKey(Qt::Key_Tab);
    settle();
    QStringList listados;
    for (int i = 1; i <= lista().Count(); ++i) listados << lista().ListItems(i)->SubItems(1);
    listados.sort();
    EXPECT_EQ(listados, numeros.dentro);

    // Every row ticked with the keys, as the clerk reaches the rows below the first page.
    lista().SetFocus();
    clicarLinha(1);
    for (int i = 1; i <= lista().Count(); ++i) {
        pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        pressKey(Qt::Key_Down);
    }
    int soma = 0;  // each row's amount is its number
    for (const QString& numero : numeros.dentro) soma += numero.mid(1).toInt();
    EXPECT_EQ(total(), QStringLiteral("Total Selecionado:%1,00").arg(soma));
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(sql("select numero from cheques where numero like 'D%' order by numero"), numeros.fora);
    EXPECT_EQ(count("cheques"), 5 + numeros.fora.size());
}

// Dates another program wrote in other forms: one customer's cheques (by due date) and bounced
// cheques (by date) are listed by the moment each date names, not by its text, in which
// '2026-12-01 10:00:00' would come before '2026-12-01T09:00'.
TEST_F(LocCHTerceiros, OneCustomersRowsGoByTheMomentTheirDatesNameWhateverTheirForm)
{
    const int32_t carlos = fx->addCustomer("CARLOS", Currency::fromUnits(9000));
    const char* const emOrdem[] = {"2026-11-30T23:59:59", "2026-12-01",          "2026-12-01T09:00", "2026-12-01 09:30",
                                   "2026-12-01 10:00:00", "2026-12-01T10:30:00", "2026-12-02"};
    QStringList numeros;
    QString sqls;
    // Written last first, so the table's own order is no help.
    for (int i = int(std::size(emOrdem)) - 1; i >= 0; --i) {
        const QString numero = QStringLiteral("O%1").arg(i);
        numeros.prepend(numero);
        for (const auto& [tabela, coluna] : {std::pair{"cheques", "bompara"}, std::pair{"semfundos", "data"}})
            sqls += QStringLiteral("insert into %1 (cliente, banco, numero, %2, valor) values (%3, %4, '%5', '%6', 1);")
                        .arg(QLatin1String(tabela), QLatin1String(coluna))
                        .arg(carlos)
                        .arg(itau)
                        .arg(numero, QLatin1String(emOrdem[i]));
    }
    sqlDireto(sqls);
    abrir();
    for (const char* modo : {"Baixar", "localizarCH", "localizarSF"}) {
        SCOPED_TRACE(modo);
        Modo = QString::fromLatin1(modo);
        talvex::forms::testing::showActive(form());
        auto& cliente = c<ComboBox>(u"txtcliente");
        ASSERT_EQ(cliente.List(2), "CARLOS");
        cliente.setListIndex(2);
        QStringList listados;
        for (int i = 1; i <= lista().Count(); ++i) listados << lista().ListItems(i)->SubItems(1);
        EXPECT_EQ(listados, numeros);
        Forms::unload<FrmLocCHTerceiros>();
    }
}

TEST_F(LocCHTerceiros, TwoClicksOnTheSameRowPickItAndTheEntryFormShowsIt)
{
    abrir();
    auto& entrada = Forms::get<FrmLancarCheques>();
    forms::testing::showActive(entrada);
    ModalDriver driver;
    QImage shot;
    driver.then([&](forms::Form& f) {
        EXPECT_EQ(f.Name(), "FrmLocCHTerceiros");
        EXPECT_EQ(Modo, "localizarCH");
        c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0, c1, c2
        ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
        // A, then B, then A: nothing is picked.
        clicarLinha(1);
        clicarLinha(2);
        clicarLinha(1);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_FALSE(Selecionou);
        shot = forms::testing::render(f);
        // Then B twice.
        clicarLinha(2);
        clicarLinha(2);
        if (f.isLoaded()) f.Unload();
    });
    QTest::mouseClick(entrada.control(u"cmdLocalizar").widget(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    ASSERT_EQ(driver.shownForms().size(), 1u);
    talvex::test::saveImage(shot, "cheques-list-pick.png");
    EXPECT_TRUE(Selecionou);
    EXPECT_EQ(LancamentoSelecionado, c1);
    EXPECT_FALSE(Forms::isLoaded<FrmLocCHTerceiros>());
    EXPECT_EQ(entrada.control<forms::TextBox>(u"txtlancamento").Text(), QString::number(c1));
    EXPECT_EQ(entrada.control<forms::TextBox>(u"txtnumero").Text(), "N1");
    EXPECT_EQ(entrada.control<ComboBox>(u"txtbanco").Text(), "BRADESCO");
    EXPECT_EQ(entrada.ActiveControl()->Name(), "txtNome");
}

TEST_F(LocCHTerceiros, ABouncedChequeIsPickedFromItsOwnTableWithoutTouchingTheEntryForm)
{
    cheques::fixture::ChequeRow r;
    r.cliente = bruno;
    r.banco = itau;
    r.numero = "SF1";
    r.data = com::Date::fromDate(QDate(2026, 3, 5));
    r.valor = Currency::fromUnits(42);
    r.agencia = QStringLiteral("9");
    const int32_t sf = fx->addBounced(r);
    abrirLista("localizarSF");
    c(u"chkdescontar").setVisible(false);
    c<DTPicker>(u"txtinicio").setDate(QDate(2026, 3, 5));
    c<DTPicker>(u"txtfim").setDate(QDate(2026, 3, 5));
    c(u"txtfim").SetFocus();
    settle();
    pressKey(Qt::Key_Tab);
    settle();
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("%1|SF1|BRUNO|9|05/03/2026|42,00").arg(sf)});
    clicarLinha(1);
    clicarLinha(1);
    EXPECT_TRUE(Selecionou);
    EXPECT_EQ(LancamentoSelecionado, sf);
    EXPECT_FALSE(Forms::isLoaded<FrmLocCHTerceiros>());
    EXPECT_FALSE(Forms::isLoaded<FrmLancarCheques>());
}

TEST_F(LocCHTerceiros, SettlementTotalsTheTickedAmountsAndDeletesExactlyTheTickedRows)
{
    MessageBoxRecorder boxes;
    auto& f = abrirLista("Baixar");
    EXPECT_EQ(f.Caption(), "Baixa de cheques recebidos");
    EXPECT_TRUE(c(u"cmdSalvar").Visible());
    EXPECT_TRUE(c(u"lbltotal").Visible());
    EXPECT_TRUE(lista().Checkboxes());
    EXPECT_NEAR(lista().ColumnHeaders(1)->Width(), 250, 8);
    EXPECT_EQ(total(), "Total:");

    c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0 (1,00), c1 (1.234,56), c2 (100,00)
    ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
    EXPECT_EQ(total(), "Total Selecionado :0,00");
    struct Step {
        int row;
        const char* total;
    };
    const Step steps[] = {{2, "Total Selecionado:1.234,56"}, {3, "Total Selecionado:1.334,56"},
                          {1, "Total Selecionado:1.335,56"}, {1, "Total Selecionado:1.334,56"},
                          {3, "Total Selecionado:1.234,56"}, {3, "Total Selecionado:1.334,56"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        marcarLinha(s.row);
        EXPECT_EQ(total(), QString::fromUtf8(s.total));
    }
    // A click on a row picks nothing while settling.
    EXPECT_FALSE(Selecionou);
    talvex::test::saveImage(forms::testing::render(f), "cheques-list-settlement.png");

    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 0);
    QStringList restantes = sql("select lancamento from cheques");
    restantes.sort();
    QStringList esperado = ids({c0, c3, c4});
    esperado.sort();
    EXPECT_EQ(restantes, esperado);
    EXPECT_EQ(lista().Count(), 0);
    EXPECT_EQ(total(), "Total:");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "");
    EXPECT_EQ(f.ActiveControl()->Name(), "txtbanco");
    EXPECT_EQ(dbconectar().rsCheques->Filter().toString(), "0");

    // Settling with nothing ticked deletes nothing and still clears.
    c<ComboBox>(u"txtbanco").setListIndex(1);
    ASSERT_EQ(lista().Count(), 2);
    clicar(u"cmdSalvar");
    EXPECT_EQ(count("cheques"), 3);
    EXPECT_EQ(lista().Count(), 0);
    EXPECT_EQ(c<ComboBox>(u"txtbanco").Text(), "");
}

// A settlement while another program holds the database: the cheque it stops at is rolled back
// and told in the clerk's words, nothing stays half-written, the ticked list stays for another
// try, and that try settles them once the other program lets go.
TEST_F(LocCHTerceiros, ASettlementTheDatabaseRefusesIsToldAndTheTickedListStaysForAnotherTry)
{
    talvex::data::Connection::setBusyTimeout(300);
    abrirLista("Baixar");
    c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0, c1, c2
    ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
    marcarLinha(1);
    marcarLinha(3);
    sqlite3* outro = nullptr;
    sqlite3_open_v2(fx->path().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().prompt.startsWith(
            QStringLiteral("O cheque %1 não foi baixado: o banco de dados está sendo usado por outro programa")
                .arg(c0)))
            << boxes.last().prompt.toStdString();
    }
    EXPECT_EQ(count("cheques"), 5);
    EXPECT_EQ(dbconectar().Automacao.transactionLevel(), 0);
    EXPECT_EQ(lista().Count(), 3);
    EXPECT_EQ(total(), "Total Selecionado:101,00");

    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outro);
    {
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        EXPECT_EQ(boxes.count(), 0);
    }
    QStringList restantes = sql("select lancamento from cheques");
    restantes.sort();
    QStringList esperado = ids({c1, c3, c4});
    esperado.sort();
    EXPECT_EQ(restantes, esperado);
    EXPECT_EQ(lista().Count(), 0);
    talvex::data::Connection::setBusyTimeout(2000);
}

// Another program holding the whole database (an EXCLUSIVE lock, which stops even reading the
// cheques again): the settlement is told in the clerk's words, not as the engine's error, and
// settles nothing; the ticked list stays.
TEST_F(LocCHTerceiros, ASettlementUnderAnotherProgramsExclusiveLockIsToldInTheClerksWords)
{
    talvex::data::Connection::setBusyTimeout(100);
    abrirLista("Baixar");
    c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0, c1, c2
    marcarLinha(2);
    sqlite3* outro = nullptr;
    sqlite3_open_v2(fx->path().toUtf8().constData(), &outro, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        MessageBoxRecorder boxes;
        clicar(u"cmdSalvar");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().prompt.startsWith(
            QStringLiteral("O cheque %1 não foi baixado: o banco de dados está sendo usado por outro programa")
                .arg(c1)))
            << boxes.last().prompt.toStdString();
        EXPECT_EQ(boxes.last().title, "Advertência");
    }
    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outro);
    EXPECT_EQ(count("cheques"), 5);
    EXPECT_EQ(dbconectar().Automacao.transactionLevel(), 0);
    EXPECT_EQ(lista().Count(), 3);
    EXPECT_EQ(total(), "Total Selecionado:1.234,56");
    talvex::data::Connection::setBusyTimeout(2000);
}

TEST_F(LocCHTerceiros, TheSettlementTotalAddsTheAmountsNotTheTextsShown)
{
    // Amounts the sister system stored with four decimals: each shows as 10,01, but two of
    // them make 20,01, not 20,02.
    const int32_t rui = fx->addCustomer("RUI", Currency::fromUnits(1000));
    add(rui, itau, "T1", QDate(2026, 5, 1), Currency::fromRaw(100050), true, "1");
    add(rui, itau, "T2", QDate(2026, 5, 2), Currency::fromRaw(100050), true, "2");
    abrirLista("Baixar");
    auto& cliente = c<ComboBox>(u"txtcliente");
    for (int i = 0; i < cliente.ListCount(); ++i)
        if (cliente.List(i) == "RUI") cliente.setListIndex(i);
    ASSERT_EQ(lista().Count(), 2);
    marcarLinha(1);
    EXPECT_EQ(total(), "Total Selecionado:10,01");
    marcarLinha(2);
    EXPECT_EQ(total(), "Total Selecionado:20,01");
}

TEST_F(LocCHTerceiros, ALongListShowsTicksAndSettlesItsLastChequeReachedWithTheKeys)
{
    // More cheques than the list shows at once: the rows below the first page get their texts
    // only when the clerk reaches them.
    const int32_t caio = fx->addCustomer("CAIO", Currency::fromUnits(100000));
    constexpr int cheques = 300;
    std::vector<int32_t> ids;
    fx->connection().BeginTrans();
    for (int i = 1; i <= cheques; ++i)
        ids.push_back(add(caio, itau, QStringLiteral("L%1").arg(i), QDate(2026, 2, 1).addDays(i),
                          Currency::fromUnits(i), true, QString::number(i)));
    fx->connection().CommitTrans();
    abrirLista("Baixar");
    auto& cliente = c<ComboBox>(u"txtcliente");
    for (int i = 0; i < cliente.ListCount(); ++i)
        if (cliente.List(i) == "CAIO") cliente.setListIndex(i);
    ASSERT_EQ(lista().Count(), cheques);
    lista().SetFocus();
    clicarLinha(1);
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(total(), "Total Selecionado:300,00");
    EXPECT_EQ(lista().SelectedItem()->Index(), cheques);
    const QDate vence = QDate(2026, 2, 1).addDays(cheques);
    EXPECT_EQ(
        linhas().last(),
        QStringLiteral("%1|L300|ITAU|300|%2|300,00").arg(ids.back()).arg(vence.toString(QStringLiteral("dd/MM/yyyy"))));
    // What the list shows on that row is what code reads.
    QTreeView* tree = lista().tree();
    EXPECT_EQ(tree->model()->index(cheques - 1, 5).data().toString(), "300,00");
    EXPECT_EQ(tree->model()->index(cheques - 1, 1).data().toString(), "L300");

    clicar(u"cmdSalvar");
    EXPECT_EQ(sql(QStringLiteral("select count(*) from cheques where lancamento=%1").arg(ids.back())),
              QStringList{"0"});
    EXPECT_EQ(sql(QStringLiteral("select count(*) from cheques where cliente=%1").arg(caio)),
              QStringList{QString::number(cheques - 1)});
}

TEST_F(LocCHTerceiros, ANameWithAnApostropheIsListedByItsFilters)
{
    const int32_t davila = fx->addCustomer("D'AVILA", Currency::fromUnits(10));
    const int32_t id = add(davila, itau, "X'1", QDate(2026, 5, 1), Currency::fromUnits(3), true, "7");
    abrirLista("localizarCH");
    c(u"txtcliente").SetFocus();
    typeText("d'");
    EXPECT_EQ(c<ComboBox>(u"txtcliente").Text(), "D'AVILA");
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("%1|X'1|ITAU|7|01/05/2026|3,00").arg(id)});
}

TEST_F(LocCHTerceiros, TheMainWindowOpensEachChequeFormModallyByMenuAndToolbar)
{
    abrir();
    auto& mdi = Forms::get<MDICheques>();
    mdi.Show();
    auto& barra = mdi.control<forms::Toolbar>(u"Toolbar1");
    struct Case {
        const char16_t* menu;
        const char* key;
        const char* form;
        const char* caption;
        const char* modo;
    };
    const Case cases[] = {
        {u"mnuentrada", "cheques", "FrmLancarCheques", "Cadastro de Cheques Recebidos", "antes"},
        {u"mnubaixa", "baixar", "FrmLocCHTerceiros", "Baixa de cheques recebidos", "Baixar"},
        {u"mnurenegociar", "negociar", "FrmRenegociar", "Renegociação de cheques", "antes"},
        {u"mnusfundos", "lancarsf", "FrmLancasSFundos", "Lançamento de cheques sem fundos", "antes"},
        {u"mnuconscheques", "consulta", "FrmConsultaCH", "Consultar CPF", "antes"},
        {u"mnuapagar", "", "FrmApagar", "Apagar cheques ", "antes"},  // no toolbar button
    };
    for (const Case& k : cases) {
        for (bool viaBarra : {false, true}) {
            if (viaBarra && !*k.key) continue;
            SCOPED_TRACE(std::string(k.form) + (viaBarra ? " toolbar" : " menu"));
            MessageBoxRecorder boxes;
            ModalDriver driver;
            QString caption, modo;
            driver.then([&](forms::Form& f) {
                caption = f.Caption();
                modo = Modo;
                f.Unload();
            });
            Modo = "antes";
            if (viaBarra) barra.clickButton(barra.Buttons(QString::fromLatin1(k.key))->Index());
            else mdi.control<forms::MenuItem>(k.menu).trigger();
            ASSERT_EQ(driver.shownForms(), std::vector<QString>{QString::fromLatin1(k.form)});
            EXPECT_EQ(caption, QString::fromUtf8(k.caption));
            EXPECT_EQ(modo, QString::fromLatin1(k.modo));
            EXPECT_EQ(boxes.count(), 0);
        }
    }
}

TEST_F(LocCHTerceiros, TheClerkSettlesWithTheKeyboardAndPicksWithADoubleClick)
{
    // Settling: a row reached with the keys, Space ticks it and the total follows.
    auto& f = abrirLista("Baixar");
    c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0 (1,00), c1 (1.234,56), c2 (100,00)
    ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
    lista().SetFocus();
    clicarLinha(1);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(total(), "Total Selecionado:1.234,56");
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(total(), "Total Selecionado:1.334,56");
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(total(), "Total Selecionado:100,00");
    // The row under the cursor shows its texts in the selection colours.
    const QImage shot = forms::testing::render(f);
    talvex::test::saveImage(shot, "cheques-list-settlement-by-keys.png");
    QTreeView* tree = lista().tree();
    const QRect row = talvex::forms::testing::listRowRect(tree, 1);
    const QPoint origin = tree->viewport()->mapTo(f.window(), QPoint(0, 0));
    const QColor highlight = tree->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor highlighted = tree->palette().color(QPalette::Active, QPalette::HighlightedText);
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int background = 0, letters = 0;
    for (int y = row.top() + 1; y < row.bottom() - 1; ++y)
        for (int x = tree->header()->sectionViewportPosition(2); x < tree->header()->sectionViewportPosition(3); ++x) {
            const QColor px = shot.pixelColor(origin + QPoint(x, y));
            background += distance(px, highlight) < 24;
            letters += distance(px, highlighted) < distance(px, highlight);
        }
    EXPECT_GT(background, 400);  // the bank's name on the selection colour
    EXPECT_GT(letters, 20);
    f.Unload();
    settle();

    // Picking: one real double-click on a row opens that cheque in the entry form.
    Modo = QStringLiteral("localizarCH");
    auto& entrada = Forms::get<FrmLancarCheques>();
    forms::testing::showActive(entrada);
    ModalDriver driver;
    driver.then([&](forms::Form& lista_) {
        c<ComboBox>(u"txtcliente").setListIndex(0);
        ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
        QWindow* window = lista_.window()->windowHandle();
        QTest::mouseDClick(window, Qt::LeftButton, {},
                           lista().tree()->viewport()->mapTo(lista_.window(), centroDaLinha(3)));
        settle();
        if (lista_.isLoaded()) lista_.Unload();
    });
    QTest::mouseClick(entrada.control(u"cmdLocalizar").widget(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_TRUE(Selecionou);
    EXPECT_EQ(LancamentoSelecionado, c2);
    EXPECT_EQ(entrada.control<forms::TextBox>(u"txtnumero").Text(), "N2");
}

TEST_F(LocCHTerceiros, EnterOnTheCurrentRowPicksItAndInTheSettlementPicksNothing)
{
    // Settling: Enter neither picks nor ticks.
    auto& baixa = abrirLista("Baixar");
    c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0, c1, c2
    ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
    clicarLinha(1);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(baixa.isLoaded());
    EXPECT_FALSE(Selecionou);
    EXPECT_FALSE(lista().ListItems(2)->Checked());
    baixa.Unload();
    settle();

    // Picking: the row the arrows reached, not the one clicked before, is picked by Enter.
    Modo = QStringLiteral("localizarCH");
    auto& entrada = Forms::get<FrmLancarCheques>();
    forms::testing::showActive(entrada);
    ModalDriver driver;
    driver.then([&](forms::Form& f) {
        c<ComboBox>(u"txtcliente").setListIndex(0);
        ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
        clicarLinha(1);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        settle();
        if (f.isLoaded()) f.Unload();
    });
    QTest::mouseClick(entrada.control(u"cmdLocalizar").widget(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    ASSERT_EQ(driver.shownForms().size(), 1u);
    EXPECT_TRUE(Selecionou);
    EXPECT_EQ(LancamentoSelecionado, c1);
    EXPECT_EQ(entrada.control<forms::TextBox>(u"txtnumero").Text(), "N1");
}

// A ticked cheque another program changed after the list was filled (its due date, its remarks)
// is not settled: the clerk is told which, the other ticked cheques are settled, and the list,
// filled again, shows the changed ones as they now stand, still ticked, for the clerk to settle
// after a look.
TEST_F(LocCHTerceiros, ASettlementLeavesOutAndNamesTheChequesAnotherProgramChangedAfterTheListWasFilled)
{
    abrirLista("Baixar");
    c<ComboBox>(u"txtcliente").setListIndex(0);  // ANA: c0, c1, c2
    ASSERT_EQ(lancamentos(), ids({c0, c1, c2}));
    for (int linha = 1; linha <= 3; ++linha) marcarLinha(linha);
    fx->execute(QStringLiteral("update cheques set bompara='2026-03-10 00:00:00' where lancamento=%1").arg(c1));
    fx->execute(QStringLiteral("update cheques set observacao='DEVOLVER' where lancamento=%1").arg(c2));
    MessageBoxRecorder boxes;
    clicar(u"cmdSalvar");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Estes cheques foram alterados por outro usuário depois que a lista apareceu, e não "
                             "foram baixados:\r\nlançamento %1, cheque nº N1\r\nlançamento %2, cheque nº N2\r\nOs "
                             "outros cheques marcados foram baixados. A lista mostra agora os cheques como estão "
                             "gravados, com os alterados ainda marcados: confira-os e clique em Salvar para "
                             "baixá-los.")
                  .arg(c1)
                  .arg(c2));
    EXPECT_EQ(boxes.last().title, "Advertência");
    QStringList restantes = sql("select lancamento from cheques");
    restantes.sort();
    QStringList esperado = ids({c1, c2, c3, c4});
    esperado.sort();
    EXPECT_EQ(restantes, esperado);
    EXPECT_EQ(lancamentos(), ids({c2, c1}));  // as they now stand, in due-date order
    EXPECT_EQ(lista().ListItems(2)->SubItems(4), "10/03/2026");
    EXPECT_TRUE(lista().ListItems(1)->Checked());
    EXPECT_TRUE(lista().ListItems(2)->Checked());
    EXPECT_EQ(total(), "Total Selecionado:1.334,56");

    // Looked at, they settle.
    clicar(u"cmdSalvar");
    EXPECT_EQ(boxes.count(), 1);
    restantes = sql("select lancamento from cheques");
    restantes.sort();
    esperado = ids({c3, c4});
    esperado.sort();
    EXPECT_EQ(restantes, esperado);
    EXPECT_EQ(lista().Count(), 0);
    EXPECT_EQ(total(), "Total:");
}
