/*
 * Sets up and tears down the form tests and gives them helpers for driving forms and checking
 * results. SetUp registers the three control libraries and builds a fresh data fixture, and
 * CaminhoDados is pointed at the fixture's folder. TearDown unloads each form before the base
 * teardown, then drops the fixture. The SQL helpers open a separate raw sqlite3 handle on the
 * fixture's file on each call, away from the program's own connection. The input helpers end with
 * settle, so queued events run before the test looks, and the assertion helpers inspect the
 * recorder's last box and the open transaction level.
 */
#include "ChequeFormsFixture.h"

#include "DataEnvironment.h"
#include "FrmApagar.h"
#include "FrmBancos.h"
#include "FrmCliFor.h"
#include "FrmConsultaCH.h"
#include "FrmFiltroRelat.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "FrmLocCHTerceiros.h"
#include "FrmLocalizar.h"
#include "FrmRenegociar.h"
#include "MDICheques.h"
#include "Tramex.h"
#include "frmcaminho.h"

#include "FormsTesting.h"

#include "com/ClassRegistry.h"
#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "testsupport/TestLibraries.h"

#include <sqlite3.h>

namespace cheques::testing {

void registerLibraries()
{
    // Each library path is registered in turn in the test's own registry, before any form using
    // their controls is loaded.
    for (const char* path : {KAVENUM_LIBRARY_PATH, PACK_LIBRARY_PATH, REPORT_LIBRARY_PATH})
        talvex::test::registerLibrary(path);
}

void ChequeFormsTest::SetUp()
{
    ProgramTest::SetUp();
    registerLibraries();
    // The fixture is made before CaminhoDados is set, because the folder the program opens comes
    // from it.
    fx = std::make_unique<cheques::fixture::DataFixture>(false);
    CaminhoDados = fx->folder();
}

void ChequeFormsTest::TearDown()
{
    {
        // The forms go before the main window closes the data objects.
        talvex::forms::testing::MessageBoxRecorder boxes;
        // Each form is unloaded while the data objects are still open. The recorder catches any
        // box an unload shows, and the count check fails the test with the last prompt.
        talvex::forms::Forms::unload<FrmLocCHTerceiros>();
        talvex::forms::Forms::unload<FrmLancarCheques>();
        talvex::forms::Forms::unload<FrmLancasSFundos>();
        talvex::forms::Forms::unload<FrmConsultaCH>();
        talvex::forms::Forms::unload<FrmRenegociar>();
        talvex::forms::Forms::unload<FrmApagar>();
        talvex::forms::Forms::unload<FrmLocalizar>();
        talvex::forms::Forms::unload<FrmCliFor>();
        talvex::forms::Forms::unload<FrmBancos>();
        talvex::forms::Forms::unload<FrmFiltroRelat>();
        talvex::forms::Forms::unload<frmcaminho>();
        EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().prompt.toStdString() : std::string());
    }
    ProgramTest::TearDown();
    // The fixture is released last, after the base teardown has run.
    fx.reset();
}

void ChequeFormsTest::abrir() { dbconectar().abrir(); }

QStringList ChequeFormsTest::sql(const QString& statement) const
{
    QStringList rows;
    sqlite3* db = nullptr;
    // The file is opened read-only on each call, so a statement that tries to write fails instead
    // of changing the data the test checks.
    if (sqlite3_open_v2(fx->path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << fx->path().toStdString();
        // sqlite3_close is called even after a failed open, since sqlite3_open_v2 may still hand
        // back a handle. The empty list is returned so the caller goes on.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << statement.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // NULL becomes <null> so it differs from an empty string; other values come as
                // their text form, so a row (1, NULL, 'x') yields "1|<null>|x".
                if (sqlite3_column_type(st, i) == SQLITE_NULL) cols << QStringLiteral("<null>");
                else cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            rows << cols.join(u'|');
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void ChequeFormsTest::sqlDireto(const QString& statements) const
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fx->path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << fx->path().toStdString();
    } else {
        char* error = nullptr;
        // sqlite3_exec runs the statements in order and stops at the first error, whose message is
        // reported; sqlite3_free accepts a null pointer.
        if (sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << error << " in " << statements.toStdString();
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

ChequeFormsTest::DatasDeOutroPrograma ChequeFormsTest::gravarDatasEmVoltaDeDezembro(const QString& tabela,
                                                                                    const QString& coluna,
                                                                                    int32_t cliente,
                                                                                    int32_t banco) const
{
    DatasDeOutroPrograma numeros;
    QString sqls;
    int i = 0;
    for (const DataEmVolta& d : kDatasEmVoltaDeDezembro) {
        // Numbers are zero-padded to two digits from D01, and the amount is the row's position.
        // The fourth date, "2026-12-01", becomes D04 with valor 4.
        const QString numero = QStringLiteral("D%1").arg(++i, 2, 10, QLatin1Char('0'));
        // The date text goes in verbatim in the form the table lists, bypassing the program's own
        // date writing. All inserts are joined and run by one sqlDireto call.
        sqls += QStringLiteral("insert into %1 (cliente, banco, numero, %2, valor) values (%3, %4, '%5', '%6', %7);")
                    .arg(tabela, coluna)
                    .arg(cliente)
                    .arg(banco)
                    .arg(numero, QLatin1String(d.guardada))
                    .arg(i);
        (d.noPeriodo ? numeros.dentro : numeros.fora) << numero;
    }
    sqlDireto(sqls);
    return numeros;
}

int ChequeFormsTest::count(const QString& table) const
{
    const QStringList r = sql(QStringLiteral("select count(*) from ") + table);
    // -1 marks a failed query, since otherwise count(*) always yields one row.
    return r.isEmpty() ? -1 : r.first().toInt();
}

void ChequeFormsTest::clicar(talvex::forms::Control& control)
{
    // The click lands at (10,10) inside the control's widget, near its top-left corner.
    QTest::mouseClick(control.widget(), Qt::LeftButton, {}, QPoint(10, 10));
    talvex::forms::testing::settle();
}

void ChequeFormsTest::focar(talvex::forms::Control& control)
{
    control.SetFocus();
    talvex::forms::testing::settle();
}

void ChequeFormsTest::digitar(talvex::forms::Control& campo, const QString& texto)
{
    focar(campo);
    talvex::forms::testing::typeText(texto);
    talvex::forms::testing::pressKey(Qt::Key_Tab);
    talvex::forms::testing::settle();
}

void ChequeFormsTest::esperarFoco(talvex::forms::Control& control)
{
    // Polls for up to 10 seconds until the focus widget belongs to this control and the control's
    // window is the active one. A timeout records a failure, but the test goes on.
    const bool chegou = QTest::qWaitFor(
        [&] {
            QWidget* foco = QApplication::focusWidget();
            return foco && talvex::forms::Control::of(foco) == &control
                   && QApplication::activeWindow() == control.widget()->window();
        },
        10000);
    EXPECT_TRUE(chegou) << control.Name().toStdString() << " never got the focus";
    talvex::forms::testing::settle();
}

void ChequeFormsTest::clicarLinha(talvex::forms::ListView& lista, int linha)
{
    QTreeView* tree = lista.tree();
    // Callers count rows from 1 while listRowRect counts from 0, hence linha - 1. The click goes
    // to the row's centre on the viewport, which takes the tree's mouse events.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      talvex::forms::testing::listRowRect(tree, linha - 1).center());
    talvex::forms::testing::settle();
}

void ChequeFormsTest::enter()
{
    talvex::forms::testing::pressKey(Qt::Key_Return);
    talvex::forms::testing::settle();
}

int ChequeFormsTest::escolherCheque(talvex::forms::Form& lista, const QString& cliente)
{
    auto& clientes = lista.control<talvex::forms::ComboBox>(u"txtcliente");
    // Choosing the customer is what fills the list, so the row count is read after the choice and
    // before the clicks.
    clientes.setListIndex(clientes.FindStringExact(cliente));
    auto& itens = lista.control<talvex::forms::ListView>(u"lstterceiros");
    const int linhas = itens.Count();
    // The first click marks the row, the second picks it.
    for (int i = 0; i < 2; ++i) clicarLinha(itens, 1);
    return linhas;
}

::testing::AssertionResult ChequeFormsTest::perguntouExclusao(const MessageBoxRecorder& boxes)
{
    if (boxes.count() == 0) return ::testing::AssertionFailure() << "no message box";
    const auto& b = boxes.last();
    // The buttons must equal YesNo combined with Critical exactly; a box with other flags added
    // also fails.
    if (b.prompt != u"Deseja realmente excluir este registro ?" || b.title != u"Exclusão"
        || b.buttons != (talvex::forms::vb::YesNo | talvex::forms::vb::Critical))
        return ::testing::AssertionFailure()
               << "asked: " << b.prompt.toStdString() << " (" << b.title.toStdString() << ", " << b.buttons << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ChequeFormsTest::falhaAvisada(const talvex::forms::testing::MessageBoxRecorder& boxes,
                                                         const QString& inicio)
{
    // Exactly one box is required, so an extra warning before or after the expected one fails too.
    if (boxes.count() != 1) return ::testing::AssertionFailure() << boxes.count() << " message boxes";
    if (!boxes.last().prompt.startsWith(inicio))
        return ::testing::AssertionFailure() << "told: " << boxes.last().prompt.toStdString();
    if (boxes.last().title != u"Advertência")
        return ::testing::AssertionFailure() << "title: " << boxes.last().title.toStdString();
    // The level is read from the data environment's Automacao connection; a non-zero value means a
    // transaction was begun and never committed or rolled back.
    if (const int nivel = dbconectar().Automacao.transactionLevel(); nivel != 0)
        return ::testing::AssertionFailure() << "transactions left open: " << nivel;
    return ::testing::AssertionSuccess();
}

QString ChequeFormsTest::dica()
{
    return talvex::forms::Forms::get<MDICheques>().control<talvex::forms::StatusBar>(u"StatusBar1").PanelText(2);
}

}  // namespace cheques::testing
