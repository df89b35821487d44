// Start-up from a program folder through init.ini: the folder read, the data environment
// created and opened in order, failures reported without creating anything, and the hand-over
// to the main window after a second.
#include "ProgramFixture.h"

#include "DataEnvironment.h"
#include "FrmSplash.h"
#include "IconeDoPrograma.h"
#include "Inicio.h"
#include "MDICheques.h"
#include "Tramex.h"

#include "DataFixture.h"
#include "FormsTesting.h"
#include "TestOutput.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWidget>

using namespace talvex;
using namespace cheques;
using cheques::testing::ProgramTest;
using talvex::forms::Forms;
using talvex::forms::testing::MessageBoxRecorder;

namespace {

const QStringList kOpenOrder{"+Automacao", "+rsBancos", "+rsCliente", "+rsCheques", "+rsSemFundos"};

// A minute at most, so that a slow run waits longer instead of failing.
bool waitForMainWindow(int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (Forms::isLoaded<MDICheques>() && Forms::instance<MDICheques>().Visible()) return true;
        QTest::qWait(20);
    }
    return false;
}

}  // namespace

class Startup : public ProgramTest {};

TEST_F(Startup, FirstLineOfInitIniOpensTheFourRecordsetsInOrderAndShowsTheMainWindowAfterASecond)
{
    cheques::fixture::DataFixture fx(true);
    writeInit(QDir::toNativeSeparators(fx.folder()).toLocal8Bit() + "\r\nC:\\outra\\pasta\r\n\r\n");
    MessageBoxRecorder boxes;

    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(Main());
    EXPECT_EQ(CaminhoDados, fx.folder());
    EXPECT_EQ(dbconectar().connectionString(),
              "Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=" + fx.folder()
                  + "\\automacao.mdb");
    EXPECT_EQ(dataEvents, kOpenOrder);
    EXPECT_TRUE(Forms::instance<FrmSplash>().Visible());
    EXPECT_FALSE(Forms::isLoaded<MDICheques>());
    // Grabbed at once: letting events run would start the splash's hand-over.
    talvex::test::saveImage(Forms::instance<FrmSplash>().window()->grab().toImage(), "cheques-splash.png");
    // No caption and no task-bar entry of its own, as the wait message: a frameless tool window,
    // which the window system keeps with the program.
    QWidget* splash = Forms::instance<FrmSplash>().window();
    EXPECT_EQ(splash->windowType(), Qt::Tool);
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));

    auto& env = dbconectar();
    EXPECT_EQ(env.rsBancos->Source(), "bancos");
    EXPECT_EQ(env.rsCliente->Source(), "select * from cliente_fornecedor where tipo=true");
    EXPECT_EQ(env.rsCheques->Source(), "Cheques");
    EXPECT_EQ(env.rsSemFundos->Source(), "semfundos");
    for (auto* rs : {env.rsBancos.get(), env.rsCliente.get(), env.rsCheques.get(), env.rsSemFundos.get()}) {
        EXPECT_EQ(rs->LockType(), data::adLockOptimistic);
        EXPECT_TRUE(rs->RecordCount() == 0 || rs->AbsolutePosition() == 1) << rs->Source().toStdString();
    }

    ASSERT_TRUE(waitForMainWindow());
    EXPECT_GE(sinceStart.elapsed(), 1000);
    EXPECT_FALSE(Forms::isLoaded<FrmSplash>());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dataEvents, kOpenOrder);  // nothing opened again, nothing closed
}

TEST_F(Startup, EveryWindowShowsTheProgramsIcon)
{
    cheques::fixture::DataFixture fx(true);
    writeInit(QDir::toNativeSeparators(fx.folder()).toLocal8Bit() + "\r\n");
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Main());
    const QImage nosso = IconeDoPrograma().pixmap(16, 16).toImage();
    const auto mostra = [&](QWidget* w) { return w && w->windowIcon().pixmap(16, 16).toImage() == nosso; };
    EXPECT_FALSE(IconeDoPrograma().isNull());
    EXPECT_TRUE(mostra(Forms::instance<FrmSplash>().window()));
    ASSERT_TRUE(waitForMainWindow());
    EXPECT_TRUE(mostra(Forms::instance<MDICheques>().window()));
    // The windows the program opens later, the library windows among them, find it there.
    EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage(), nosso);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Startup, CustomersOnlyInTheSharedCustomerRecordset)
{
    cheques::fixture::DataFixture fx;
    fx.addCustomer("Cliente Um");
    fx.addCustomer("Fornecedor", com::Currency::fromUnits(10), false);
    writeInit(fx.folder().toLocal8Bit() + "\r\n");
    ASSERT_TRUE(Main());
    auto& rs = *dbconectar().rsCliente;
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.value(u"nome").toString(), "Cliente Um");
}

TEST_F(Startup, TrailingBlanksOfTheFirstLineArePartOfTheFolder)
{
    cheques::fixture::DataFixture fx;
    const QString folder = appFolder() + "/dados  ";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(fx.path(), folder + "/automacao.mdb"));
    writeInit(folder.toLocal8Bit() + "\r\n");
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Main());
    EXPECT_EQ(CaminhoDados, folder);
    EXPECT_EQ(dataEvents, kOpenOrder);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Startup, AFolderWithTrailingBlanksThatDoesNotExistFailsClearlyAndCreatesNothing)
{
    cheques::fixture::DataFixture fx;
    const QString folder = fx.folder() + "   ";
    writeInit(folder.toLocal8Bit() + "\r\n");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Main());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("\"" + QDir::toNativeSeparators(folder + "/automacao.mdb") + "\""))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(boxes.last().icon(), forms::vb::Critical);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(Forms::isLoaded<FrmSplash>());
    EXPECT_FALSE(dbconectarExists());
}

TEST_F(Startup, FailuresEndStartUpWithAMessageNamingWhatAndWhereAndCreateNoFile)
{
    struct Case {
        const char* name;
        bool writeIni;
        QByteArray ini;  // %DATA% stands for the fixture's folder
        const char* mentions;
    };
    const Case cases[] = {
        {"empty init.ini", true, "", "init.ini"},
        {"missing database in the named folder", true, "%DATA%/nada\r\n", "nada"},
        {"missing init.ini and no database beside the program", false, "", "automacao.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cheques::fixture::DataFixture fx;
        QFile::remove(appFolder() + "/init.ini");
        if (c.writeIni) writeInit(QByteArray(c.ini).replace("%DATA%", fx.folder().toLocal8Bit()));
        const QStringList before = QDir(appFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        MessageBoxRecorder boxes;
        dataEvents.clear();
        EXPECT_FALSE(Main());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().prompt.contains(c.mentions)) << boxes.last().prompt.toStdString();
        EXPECT_EQ(boxes.last().icon(), forms::vb::Critical);
        EXPECT_FALSE(Forms::isLoaded<FrmSplash>());
        EXPECT_FALSE(Forms::isLoaded<MDICheques>());
        EXPECT_FALSE(dbconectarExists());
        EXPECT_TRUE(dataEvents.filter("+rs").isEmpty());
        EXPECT_EQ(QDir(appFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        EXPECT_FALSE(QFileInfo::exists(fx.folder() + "/nada"));
    }
}

TEST_F(Startup, ADatabaseThatCannotBeOpenedIsToldWithTheFileAndTheFolderToChange)
{
    cheques::fixture::DataFixture fx;
    const QString ini = QDir::toNativeSeparators(appFolder() + "/init.ini");
    // The folder named in init.ini holds no database.
    const QString folder = fx.folder() + "/nada";
    writeInit(folder.toLocal8Bit() + "\r\n");
    {
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Main());
        ASSERT_EQ(boxes.count(), 1);
        const QString& prompt = boxes.last().prompt;
        EXPECT_TRUE(prompt.contains("\"" + ini + "\"")) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains("\"" + QDir::toNativeSeparators(folder) + "\"")) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QString::fromUtf8("primeira linha"))) << prompt.toStdString();
    }
    // Without init.ini the program's own folder was read.
    QFile::remove(appFolder() + "/init.ini");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Main());
    ASSERT_EQ(boxes.count(), 1);
    const QString& prompt = boxes.last().prompt;
    EXPECT_TRUE(prompt.contains("\"" + ini + "\"")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QString::fromUtf8("não existe"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("\"" + QDir::toNativeSeparators(appFolder()) + "\"")) << prompt.toStdString();
}

TEST_F(Startup, WithoutInitIniTheProgramsFolderHoldsTheDatabase)
{
    cheques::fixture::DataFixture fx;
    ASSERT_TRUE(QFile::copy(fx.path(), appFolder() + "/automacao.mdb"));
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Main());
    EXPECT_EQ(CaminhoDados, appFolder());
    EXPECT_EQ(dataEvents, kOpenOrder);
}

TEST_F(Startup, TheMainWindowNeverFollowsAFailureWhileItsMessageIsUp)
{
    writeInit(appFolder().toLocal8Bit() + "/nada\r\n");
    int shown = 0;
    // The message box runs its own event loop for as long as the user takes to read it.
    forms::setMessageBoxHandler([&](const forms::MessageBoxRequest&) {
        ++shown;
        QTest::qWait(1300);
        return forms::vb::OK;
    });
    EXPECT_FALSE(Main());
    forms::setMessageBoxHandler({});
    EXPECT_EQ(shown, 1);
    QTest::qWait(50);
    EXPECT_FALSE(Forms::isLoaded<MDICheques>());
    EXPECT_FALSE(Forms::isLoaded<FrmSplash>());
}

// A save of the data folder that a crash cut short leaves its unfinished copy beside init.ini
// ("init.ini" and six letters or digits): the next start removes it. One younger than a minute
// (another program saving now) and files that are no such copy stay.
TEST_F(Startup, UnfinishedCopiesOfInitIniACrashLeftAreRemovedAtTheNextStart)
{
    cheques::fixture::DataFixture fx;
    writeInit(QDir::toNativeSeparators(fx.folder()).toLocal8Bit() + "\r\n");
    const auto criar = [&](const char* nome, int idadeSegundos) {
        QFile f(appFolder() + u'/' + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("C:\\pasta\\cortada");
        ASSERT_TRUE(f.flush());  // else the close writes the bytes and the file is young again
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-idadeSegundos), QFileDevice::FileModificationTime));
    };
    criar("init.ini.Ab12Cd", 3600);
    criar("init.ini.zz99YY", 120);
    criar("init.ini.Novo12", 5);
    criar("init.ini.bak", 3600);
    criar("init.ini.Ab12C", 3600);
    criar("meu.ini.Ab12Cd", 3600);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Main());
    QStringList sobras = QDir(appFolder()).entryList({QStringLiteral("*.ini*")}, QDir::Files);
    sobras.sort();
    EXPECT_EQ(sobras, (QStringList{"init.ini", "init.ini.Ab12C", "init.ini.Novo12", "init.ini.bak", "meu.ini.Ab12Cd"}));
    EXPECT_EQ(CaminhoDados, fx.folder());
}
