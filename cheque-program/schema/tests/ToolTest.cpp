// The database tool and the demonstration set it fills.
#include "ChequeTables.h"
#include "DataFixture.h"

#include "data/Recordset.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace talvex;
using namespace talvex::data;

namespace {

// Runs the built cheques-db tool and returns its exit code, or -1 when it has not finished within
// 60 seconds.
int runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(CHEQUES_DB_PATH), args);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
}

TEST(ChequesDbTool, CreatesANewDatabaseAndRefusesAnExistingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("automacao.mdb"));
    // create --demo makes a new database with demonstration rows. Opening it with the schema's
    // table list then also checks every table and column.
    ASSERT_EQ(runTool({QStringLiteral("create"), QStringLiteral("--demo"), path}), 0);
    {
        Connection c;
        c.Open(cheques::schema::connectionStringFor(dir.path()), cheques::schema::tables());
        Recordset rs;
        rs.Open(QStringLiteral("cheques"), c);
        EXPECT_GT(rs.RecordCount(), 0);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are kept so the second create can be shown to leave the file exactly as it was.
    const QByteArray before = f.readAll();
    f.close();
    // Exit codes as checked here: 1 when creation fails (the file exists, the folder is missing)
    // and 2 for a usage error (no path, an unknown command).
    EXPECT_EQ(runTool({QStringLiteral("create"), path}), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(runTool({QStringLiteral("create")}), 2);
    EXPECT_EQ(runTool({QStringLiteral("drop"), path}), 2);
    EXPECT_EQ(runTool({QStringLiteral("create"), dir.filePath(QStringLiteral("no/such/folder/automacao.mdb"))}), 1);
}

// Under a file-size limit smaller than the database (started with the limit's signal at its
// default action): the tool tells the failure and leaves no half-made file.
TEST(ChequesDbTool, AFileSizeLimitItPassesIsToldAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("automacao.mdb"));
    QProcess tool;
    // This runs in the child before the tool starts. SIGXFSZ is put back to its default action, so
    // nothing ignored is inherited from the test runner. Only the soft file-size limit drops to
    // 4096 bytes; the hard limit read by getrlimit is kept.
    tool.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;  // in bytes: a few of the database's pages
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    tool.start(QStringLiteral(CHEQUES_DB_PATH), {QStringLiteral("create"), QStringLiteral("--demo"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    // A normal exit with code 1 and a message on stderr shows the tool met the limit and reported
    // it, rather than being ended by the signal.
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().startsWith("cheques-db: error "));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ChequesDbTool, TheDemonstrationSetServesTheProgramsStatements)
{
    // The fixture is built with true, and the checks below depend on the demonstration rows being
    // present.
    cheques::fixture::DataFixture db(true);
    Connection& c = db.connection();
    Recordset customers;
    customers.Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), c, adOpenDynamic,
                   adLockOptimistic);
    EXPECT_GE(customers.RecordCount(), 4);
    // The doubled quote escapes the apostrophe inside Find's criterion, so the demonstration set
    // must hold a name with an apostrophe.
    customers.Find(QStringLiteral("nome='Antônio O''Brien'"));
    EXPECT_FALSE(customers.Eof());
    Recordset suppliers;
    suppliers.Open(QStringLiteral("select * from cliente_fornecedor where tipo=false"), c, adOpenDynamic,
                   adLockReadOnly);
    EXPECT_GE(suppliers.RecordCount(), 1);

    Recordset join;
    join.Open(
        QStringLiteral(
            "Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
            "inner join bancos on cheques.banco=bancos.codigo  order by cliente_fornecedor.nome,cheques.bompara "),
        c, adOpenDynamic, adLockOptimistic);
    Recordset all;
    all.Open(QStringLiteral("Cheques"), c, adOpenDynamic, adLockOptimistic);
    // Inner joins drop any cheque whose customer or bank row is missing. Equal counts therefore
    // show that every demonstration cheque refers to an existing customer and bank.
    EXPECT_EQ(join.RecordCount(), all.RecordCount());
    // Due dates spread over several months around today.
    QSet<int> months;
    // Months are collected by number only, so the same month in two years counts once.
    for (; !all.Eof(); all.MoveNext()) months.insert(all.value(u"bompara").toDate().date().month());
    EXPECT_GE(months.size(), 3);
    Recordset bounced;
    bounced.Open(
        QStringLiteral(
            "Select * from (semfundos inner join cliente_fornecedor on semfundos.cliente=cliente_fornecedor.codigo) "
            "inner join bancos on semfundos.banco=bancos.codigo  order by cliente_fornecedor.nome,semfundos.data "),
        c, adOpenDynamic, adLockReadOnly);
    // The same double join over semfundos must yield at least two bounced cheques with their
    // customer and bank.
    EXPECT_GE(bounced.RecordCount(), 2);
}

}  // namespace
