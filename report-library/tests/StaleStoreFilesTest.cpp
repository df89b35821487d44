// What page stores leave behind when their process ends without releasing them: the files of a
// store that died go at the next clean-up (its pictures and an unfinished report file with them),
// a living store's files stay however old, and young files stay. With real processes: a process
// holding a store with a preview's pages and a report file half written ends cleanly on SIGTERM
// and leaves nothing; one killed (SIGKILL) leaves its files, which the next clean-up removes.
#include "store/StaleStoreFiles.h"
#include "store/FlxFile.h"

#include "runtime/EndCleanup.h"
#include "runtime/TerminationSignal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace folhara;

namespace {

void make(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Makes a file look written `seconds` ago.
void age(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

QStringList names(const QString& folder)
{
    QStringList out = QDir(folder).entryList(QDir::Files);
    out.sort();
    return out;
}

// The temporary folder of the stores made from here on.
struct TempFolder {
    QTemporaryDir dir;
    QByteArray saved = qgetenv("TMPDIR");
    TempFolder() { qputenv("TMPDIR", QFile::encodeName(dir.path())); }
    ~TempFolder() { qputenv("TMPDIR", saved); }
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST(StaleStoreFiles, ADeadStoresFilesGoALivingStoresAndYoungFilesStay)
{
    TempFolder tmp;
    QTemporaryDir reports;
    FlxFile living;
    make(living.NewTmpFileName());
    const QStringList livingFiles = names(tmp.dir.path());
    ASSERT_EQ(livingFiles.size(), 4) << livingFiles.join(u' ').toStdString();  // items, strings, list, picture

    // A store that died: its three files, a picture and a report file half written that its
    // list names, and a file a damaged list names that is no file of a store.
    const QString unfinished = reports.filePath(QStringLiteral("cheques.qzv.0a1b2c"));
    const QString finished = reports.filePath(QStringLiteral("cheques.qzv"));
    const QString dead[] = {tmp.path("qzd0001.tmp"), tmp.path("qzs0002.tmp"), tmp.path("qzp0004.tmp"), unfinished};
    for (const QString& f : dead) make(f);
    make(finished);
    make(tmp.path("qzf0003.tmp"), "\"" + QFile::encodeName(tmp.path("qzp0004.tmp")) + "\"\r\n\""
                                      + QFile::encodeName(unfinished) + "\"\r\n\"" + QFile::encodeName(finished)
                                      + "\"\r\n");
    // Pictures no list names: one a day old, one an hour old; a store file made just now.
    make(tmp.path("qzp0005.tmp"));
    make(tmp.path("qzp0006.tmp"));
    make(tmp.path("qzd0007.tmp"));
    make(tmp.path("notes.tmp"));
    // Everything an hour old but one picture a day old; the store file made just now stays young.
    for (const QString& f : names(tmp.dir.path())) age(tmp.path(f), f == u"qzp0005.tmp" ? 25 * 3600 : 3600);
    age(unfinished, 3600);
    age(finished, 3600);
    age(tmp.path("qzd0007.tmp"), 5);

    RemoveStaleStoreFiles(tmp.dir.path(), std::chrono::minutes(1));
    QStringList expected = livingFiles;
    expected << QStringLiteral("notes.tmp") << QStringLiteral("qzd0007.tmp") << QStringLiteral("qzp0006.tmp");
    expected.sort();
    EXPECT_EQ(names(tmp.dir.path()), expected);
    EXPECT_FALSE(QFile::exists(unfinished));
    EXPECT_TRUE(QFile::exists(finished));
}

// The process the next test starts: a store with a picture and a report file half written,
// ending on a termination signal as the program does (the end clean-ups, then at once).
TEST(StaleStoreFiles, ChildHoldingAStore)
{
    if (qEnvironmentVariableIsEmpty("FOLHARA_STORE_CHILD")) GTEST_SKIP() << "run by the test below";
    talvex::runtime::onTerminationSignal([] {
        talvex::runtime::runEndCleanups();
        std::_Exit(0);
    });
    auto* store = new FlxFile;  // held until the process ends, as a preview holds it
    make(store->NewTmpFileName());
    store->QZVFileName = qEnvironmentVariable("FOLHARA_STORE_REPORT");
    ASSERT_TRUE(store->OpenText(1, 1));
    std::printf("ready\n");
    std::fflush(stdout);
    QEventLoop().exec();
}

TEST(StaleStoreFiles, AProcessEndedBySigtermLeavesNothingOneKilledLeavesWhatTheNextCleanUpRemoves)
{
    for (const int sig : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(sig);
        QTemporaryDir tmp;
        const QString report = tmp.filePath(QStringLiteral("relatorio.qzv"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FOLHARA_STORE_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("FOLHARA_STORE_REPORT"), report);
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=StaleStoreFiles.ChildHoldingAStore")});
        ASSERT_TRUE(child.waitForStarted(30000));
        QByteArray out;
        while (!out.contains("ready") && child.state() == QProcess::Running && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready")) << out.toStdString() << child.readAllStandardError().toStdString();
        QStringList held = names(tmp.path());
        ASSERT_EQ(held.size(), 5) << held.join(u' ').toStdString();  // items, strings, list, picture, report

        ::kill(pid_t(child.processId()), sig);
        ASSERT_TRUE(child.waitForFinished(30000));
        if (sig == SIGTERM) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 0);
            EXPECT_EQ(names(tmp.path()), QStringList());
            continue;
        }
        EXPECT_EQ(names(tmp.path()), held);
        for (const QString& f : held) age(tmp.filePath(f), 120);
        RemoveStaleStoreFiles(tmp.path(), std::chrono::minutes(1));
        EXPECT_EQ(names(tmp.path()), QStringList());
    }
}
