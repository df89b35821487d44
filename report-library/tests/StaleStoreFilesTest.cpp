// What page stores leave behind when their process ends without releasing them: the files of a
// store that died go at the next clean-up, however young (its pictures and an unfinished report
// file of the same folder with them); a living store's files stay however old, in this process
// or another, and even when the clean-up comes between a store file's creation and its lock.
// Only this user's own files of the store's folder ever go: what another user planted there (a
// list naming files elsewhere, links, a pipe, files of theirs) leaves everything in place. With
// real processes: a process holding a store ends cleanly on SIGTERM and leaves nothing; one
// killed (SIGKILL) leaves its files, which the next clean-up removes at once.
#include "store/StaleStoreFiles.h"
#include "StoreHelpers.h"
#include "store/FileLayer.h"
#include "store/FlxFile.h"
#include "testsupport/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace folhara;

namespace {

void make(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A list as a store writes it: one quoted name a line.
QByteArray listOf(const QStringList& paths)
{
    QByteArray bytes;
    for (const QString& p : paths) bytes += "\"" + QFile::encodeName(p) + "\"\r\n";
    return bytes;
}

// Makes a file look written `seconds` ago.
void age(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// Every name in the folder, links and pipes included.
QStringList names(const QString& folder)
{
    QStringList out = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    out.sort();
    return out;
}

// The temporary folder of the stores made from here on.
struct TempFolder {
    QTemporaryDir dir;
    talvex::test::TemporaryFolderSetTo setTo{dir.path()};
    QString path(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

TEST(StaleStoreFiles, ADeadStoresFilesGoAtOnceALivingStoresStay)
{
    TempFolder tmp;
    FlxFile living;
    make(living.NewTmpFileName());
    const QStringList livingFiles = names(tmp.dir.path());
    ASSERT_EQ(livingFiles.size(), 4) << livingFiles.join(u' ').toStdString();  // items, strings, list, picture
    for (const QString& f : livingFiles) age(tmp.path(f), 2 * 24 * 3600);

    // A store that died a moment ago: its three files, and a picture and a report file half
    // written that its list names, with a finished report file a damaged list names.
    const QString unfinished = tmp.path(QStringLiteral("cheques.qzv.0a1b2c"));
    const QString finished = tmp.path(QStringLiteral("cheques.qzv"));
    for (const QString& f : {tmp.path("qzd0001.tmp"), tmp.path("qzs0002.tmp"), tmp.path("qzp0004.tmp"), unfinished})
        make(f);
    make(finished);
    make(tmp.path("qzf0003.tmp"), listOf({tmp.path("qzp0004.tmp"), unfinished, finished}));
    // Pictures no list names: one a day old, one an hour old; a file of no store.
    make(tmp.path("qzp0005.tmp"));
    make(tmp.path("qzp0006.tmp"));
    make(tmp.path("notes.tmp"));
    age(tmp.path("qzp0005.tmp"), 25 * 3600);
    age(tmp.path("qzp0006.tmp"), 3600);

    RemoveStaleStoreFiles(tmp.dir.path());
    QStringList expected = livingFiles;
    expected << QStringLiteral("cheques.qzv") << QStringLiteral("notes.tmp") << QStringLiteral("qzp0006.tmp");
    expected.sort();
    EXPECT_EQ(names(tmp.dir.path()), expected);
}

TEST(StaleStoreFiles, OnlyThisUsersOwnFilesOfTheStoresFolderGo)
{
    QTemporaryDir elsewhere;
    TempFolder tmp;
    const auto there = [&](const char* name) { return elsewhere.filePath(QString::fromLatin1(name)); };
    const auto here = [&](const char* name) { return tmp.path(QString::fromLatin1(name)); };
    // The clerk's own files in another folder, with names a store would give them.
    for (const char* name : {"qzp1001.tmp", "cheques.qzv.0a1b2c", "qzd1002.tmp", "victim.txt", "list.txt"})
        make(there(name));

    // A list planted as a dead store's, naming files in the other folder (directly and through
    // ".."), a link in the folder to a file elsewhere, and a second name of a file elsewhere;
    // beside it one picture of this folder, which shows the list was read.
    const QString hardLink = here("qzp2003.tmp");
    ASSERT_EQ(::link(QFile::encodeName(there("victim.txt")).constData(), QFile::encodeName(hardLink).constData()), 0);
    ASSERT_TRUE(QFile::link(there("victim.txt"), here("qzp2001.tmp")));
    make(here("qzp2002.tmp"));
    make(here("qzf2000.tmp"), listOf({there("qzp1001.tmp"), there("cheques.qzv.0a1b2c"),
                                      here("../") + QFileInfo(elsewhere.path()).fileName() + "/qzd1002.tmp",
                                      here("qzp2001.tmp"), hardLink, here("qzp2002.tmp")}));
    // Links and a pipe in place of store files; a list that is a link.
    ASSERT_TRUE(QFile::link(there("qzd1002.tmp"), here("qzd3001.tmp")));
    ASSERT_TRUE(QFile::link(there("victim.txt"), here("qzp3002.tmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(here("qzs3003.tmp")).constData(), 0600), 0);
    make(here("qzp3005.tmp"));
    make(there("list.txt"), listOf({here("qzp3005.tmp")}));
    ASSERT_TRUE(QFile::link(there("list.txt"), here("qzf3004.tmp")));
    // Another user's list naming a picture of the clerk's, and files of that user's.
    const passwd* nobody = ::getpwnam("nobody");
    const bool asRoot = ::geteuid() == 0 && nobody;
    if (asRoot) {
        make(here("qzp4001.tmp"));
        make(here("qzf4000.tmp"), listOf({here("qzp4001.tmp")}));
        make(here("qzs4002.tmp"));
        make(here("qzp4003.tmp"));
        age(here("qzp4003.tmp"), 2 * 24 * 3600);
        for (const char* name : {"qzf4000.tmp", "qzs4002.tmp", "qzp4003.tmp"})
            ASSERT_EQ(::chown(QFile::encodeName(here(name)).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const QStringList elsewhereBefore = names(elsewhere.path());
    QStringList expected = names(tmp.dir.path());
    expected.removeAll(QStringLiteral("qzf2000.tmp"));
    expected.removeAll(QStringLiteral("qzp2002.tmp"));

    RemoveStaleStoreFiles(tmp.dir.path());
    EXPECT_EQ(names(tmp.dir.path()), expected);
    EXPECT_EQ(names(elsewhere.path()), elsewhereBefore);
    for (const char* name : {"qzp1001.tmp", "cheques.qzv.0a1b2c", "qzd1002.tmp", "victim.txt"})
        EXPECT_EQ(QFile(there(name)).size(), 1) << name;
    if (!asRoot) RecordProperty("another user's files", "not planted: that needs the superuser");
}

namespace {
// A clean-up of the store's folder run as the store opens the Nth file it made, just before the
// open or just after it (before the store's lock): as another process's clean-up may.
struct CleanUpAtOpen : FileLayer {
    QString folder;
    int at = 1;
    bool afterOpen = false;
    int opens = 0;
    int open(const QByteArray& path, int flags, int mode) override
    {
        const bool now = ++opens == at;
        if (now && !afterOpen) RemoveStaleStoreFiles(folder);
        const int fd = FileLayer::open(path, flags, mode);
        if (now && afterOpen) RemoveStaleStoreFiles(folder);
        return fd;
    }
};
}  // namespace

TEST(StaleStoreFiles, AStoreKeepsEveryFileThoughACleanUpComesBeforeItsLock)
{
    for (const bool afterOpen : {false, true})
        for (const int at : {1, 2, 3}) {  // the item file, the string heap, the list
            SCOPED_TRACE(testing::Message() << "open " << at << (afterOpen ? " after" : " before"));
            TempFolder tmp;
            CleanUpAtOpen layer;
            layer.folder = tmp.dir.path();
            layer.at = at;
            layer.afterOpen = afterOpen;
            const ScopedFileLayer installed(layer);
            FlxFile store;
            const QString picture = store.NewTmpFileName();
            ASSERT_EQ(names(tmp.dir.path()).size(), 4) << names(tmp.dir.path()).join(u' ').toStdString();
            RemoveStaleStoreFiles(tmp.dir.path());
            for (const QString& path : {store.itemFilePath(), store.heapFilePath(), store.pictureListPath(), picture})
                EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            store.InsertLine(test::lineItem(0, 0, 100, 100));
            store.NewPage(2);
            EXPECT_EQ(store.pageItems(1).size(), 1u);
        }
}

TEST(StaleStoreFiles, AStoreInAnotherProcessStaysEndedBySigtermLeavesNothingKilledGoesAtTheNextCleanUp)
{
    for (const int sig : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(sig);
        QTemporaryDir tmp;
        const QString report = tmp.filePath(QStringLiteral("relatorio.qzv"));
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FOLHARA_STORE_REPORT"), report);
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        holder.setProcessEnvironment(env);
        holder.start(QStringLiteral(FOLHARA_STORE_HOLDER), {});
        ASSERT_TRUE(holder.waitForStarted(30000));
        // The barrier: the holder says "ready" once its store is whole.
        QByteArray out;
        while (!out.contains("ready") && holder.state() == QProcess::Running && holder.waitForReadyRead(30000))
            out += holder.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready")) << out.toStdString() << holder.readAllStandardError().toStdString();
        const QStringList held = names(tmp.path());
        ASSERT_EQ(held.size(), 5) << held.join(u' ').toStdString();  // items, strings, list, picture, report

        // However old, a living store's files stay.
        for (const QString& f : held) age(tmp.filePath(f), 2 * 24 * 3600);
        RemoveStaleStoreFiles(tmp.path());
        EXPECT_EQ(names(tmp.path()), held);

        ::kill(pid_t(holder.processId()), sig);
        ASSERT_TRUE(holder.waitForFinished(30000));
        if (sig == SIGTERM) {
            EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(holder.exitCode(), 0);
            EXPECT_EQ(names(tmp.path()), QStringList());
            continue;
        }
        EXPECT_EQ(names(tmp.path()), held);
        for (const QString& f : held) age(tmp.filePath(f), 0);
        RemoveStaleStoreFiles(tmp.path());
        EXPECT_EQ(names(tmp.path()), QStringList());
    }
}
