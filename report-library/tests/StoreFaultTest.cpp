// Writes the disk refuses, on the real path: the Nth write failing through a test file layer,
// and a disk that fills (a file-size limit in a child process that took the program's start-up
// step against the limit's signal). The call that sent the refused write reports it, nothing
// accepted before it is lost, and a report file that cannot be completed leaves the old file as
// it was and no file of its own. A temporary folder the user may not write is told by name.
#include "FaultyFileLayer.h"
#include "FileBytes.h"
#include "FilePermissions.h"
#include "StoreHelpers.h"
#include "common/Files.h"
#include "store/FlxFile.h"

#include "com/RuntimeError.h"
#include "runtime/FileSizeLimit.h"
#include "runtime/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "testsupport/FileSizeLimit.h"
#include "testsupport/TemporaryFolder.h"
#include "testsupport/TestHelpers.h"

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;
using talvex::test::errorOf;
using talvex::test::inChildProcess;
using talvex::test::setFileSizeLimit;
namespace err = talvex::com::err;

namespace {

// What a store must hold of one item.
struct Expected {
    ItemKind kind = ItemKind::None;
    int32_t left = 0;
    int32_t top = 0;
    QString text;
};
using Pages = std::vector<std::vector<Expected>>;

// Page sizes chosen so the buffers go out inside a page (the second), at page breaks, for an
// empty page, and for a text larger than a buffer (item 5 of page 4).
const int kPageSizes[] = {10, 1200, 0, 300, 1};

Expected planned(int page, int i)
{
    Expected e;
    e.left = i;
    e.top = page;
    switch (i % 3) {
    case 0:
        e.kind = ItemKind::Text;
        e.text = page == 4 && i == 6 ? QString(40000, QLatin1Char('z'))
                                     : QStringLiteral("Página %1 item %2").arg(page).arg(i);
        break;
    case 1: e.kind = ItemKind::Line; break;
    default: e.kind = ItemKind::Shape; break;
    }
    return e;
}

void insert(FlxFile& store, const Expected& e)
{
    switch (e.kind) {
    case ItemKind::Text: store.InsertText(textItem(e.left, e.top, e.text)); break;
    case ItemKind::Line: store.InsertLine(lineItem(e.left, e.top, 100, 100)); break;
    default: store.InsertShape(shapeItem(e.left, e.top, 300, 200, 0)); break;
    }
}

struct FillOutcome {
    int refusedAppends = 0;
    int refusedBreaks = 0;
    int otherErrors = 0;
};

// Fills the store page by page as a run does; a refused page break is tried once more, as
// the disk has room again by then.
FillOutcome fill(FlxFile& store, Pages& accepted)
{
    FillOutcome out;
    for (int page = 1; page <= int(std::size(kPageSizes)); ++page) {
        accepted.emplace_back();
        for (int i = 0; i < kPageSizes[page - 1]; ++i) {
            const Expected e = planned(page, i);
            const int32_t before = store.nextRecord();
            const int error = errorOf([&] { insert(store, e); });
            if (error == 0) {
                accepted.back().push_back(e);
            } else if (error == err::DiskFull) {
                ++out.refusedAppends;
                EXPECT_EQ(store.nextRecord(), before) << "a refused append stores nothing";
            } else {
                ++out.otherErrors;
            }
        }
        const int error = errorOf([&] { store.NewPage(page + 1); });
        if (error == err::DiskFull) {
            ++out.refusedBreaks;
            EXPECT_EQ(store.LastPage(), page - 1) << "a refused page break completes no page";
            store.NewPage(page + 1);
        } else if (error) {
            ++out.otherErrors;
        }
    }
    return out;
}

void expectHolds(const FlxFile& store, const Pages& accepted)
{
    ASSERT_EQ(store.LastPage(), int(accepted.size()));
    for (int page = 1; page <= store.LastPage(); ++page) {
        const auto items = store.pageItems(page);
        const auto& want = accepted[size_t(page) - 1];
        ASSERT_EQ(items.size(), want.size()) << "page " << page;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].kind, want[i].kind);
            EXPECT_EQ(items[i].left, want[i].left);
            EXPECT_EQ(items[i].top, want[i].top);
            if (want[i].kind == ItemKind::Text) {
                EXPECT_EQ(store.ReadString(items[i].textPosition, items[i].textLength), want[i].text);
            }
        }
    }
}

// A report of 30 pages: texts, lines, shapes and a picture of 100 KB on each page.
void fillReport(FlxFile& store, const QString& picturePath)
{
    store.PrinterDeviceName = QStringLiteral("Laser");
    for (int page = 1; page <= 30; ++page) {
        for (int i = 0; i < 60; ++i) {
            if (i % 3 == 0)
                store.InsertText(textItem(i, page, QStringLiteral("Cliente %1 da página %2").arg(i).arg(page)));
            else if (i % 3 == 1) store.InsertLine(lineItem(i, page, 5000, page));
            else store.InsertShape(shapeItem(i, page, 900, 600, 2, 0, 0xFF));
        }
        store.InsertPicture(pictureItem(0, 0, 1500, 1500, true, picturePath));
        store.NewPage(page + 1);
    }
}

struct ExportRun {
    bool opened = false;
    int saveError = 0;
    int savedPages = 0;
    bool closed = false;
};

ExportRun exportPages(FlxFile& store, int first, int last)
{
    ExportRun run;
    run.opened = store.OpenText(first, last);
    if (!run.opened) return run;
    for (int page = first; page <= last; ++page) {
        if (page > first) store.NewPageText(page);
        run.saveError = errorOf([&] { store.SavePageText(page); });
        if (run.saveError) break;
        ++run.savedPages;
    }
    run.closed = store.CloseText();
    return run;
}

QStringList filesIn(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

TEST(StoreFaults, TheCallThatSendsARefusedWriteReportsItAndNothingAcceptedIsLost)
{
    int writes = 0;
    {
        FaultyFileLayer counting;
        ScopedFileLayer use(counting);
        FlxFile store;
        Pages accepted;
        const FillOutcome outcome = fill(store, accepted);
        EXPECT_EQ(outcome.refusedAppends + outcome.refusedBreaks + outcome.otherErrors, 0);
        expectHolds(store, accepted);
        writes = counting.writes;
    }
    ASSERT_GE(writes, 8);  // inside a page, at page breaks, and the large text

    for (bool partial : {false, true}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(testing::Message() << "write " << n << (partial ? " taken in half" : ""));
            FaultyFileLayer faulty;
            faulty.failWrite = n;
            faulty.partial = partial;
            ScopedFileLayer use(faulty);
            FlxFile store;
            Pages accepted;
            const FillOutcome outcome = fill(store, accepted);
            EXPECT_EQ(faulty.refused, 1);
            EXPECT_EQ(outcome.refusedAppends + outcome.refusedBreaks, 1);
            EXPECT_EQ(outcome.otherErrors, 0);
            expectHolds(store, accepted);
        }
    }
}

TEST(StoreFaults, AReportFileThatCannotBeCompletedLeavesTheOldFileAndNoOther)
{
    talvex::runtime::SaveSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("images"),
                                 QStringLiteral("1"));
    QTemporaryDir pictures;
    const QString picturePath = pictures.filePath(QStringLiteral("logo.bin"));
    QByteArray pictureBytes(100 * 1024, '\0');
    for (qsizetype i = 0; i < pictureBytes.size(); ++i) pictureBytes[i] = char(i * 7);
    writeFile(picturePath, pictureBytes);
    FlxFile store;
    fillReport(store, picturePath);

    // The complete file, and the number of writes it takes.
    QTemporaryDir reference;
    store.QZVFileName = reference.filePath(QStringLiteral("r.qzv"));
    int writes = 0;
    {
        FaultyFileLayer counting;
        counting.onlyPathsStartingWith = QFile::encodeName(store.QZVFileName);
        ScopedFileLayer use(counting);
        const ExportRun run = exportPages(store, 1, 30);
        ASSERT_TRUE(run.closed);
        writes = counting.writes;
    }
    const QByteArray complete = readAll(store.QZVFileName);
    ASSERT_GE(writes, 4);  // the buffer goes out several times in the pages, then the index

    const QByteArray old(5000, 'x');
    auto expectOldFileOnly = [&](const QTemporaryDir& dir, const QString& path) {
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(filesIn(dir), QStringList{"r.qzv"});
    };
    for (bool partial : {false, true}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(testing::Message() << "write " << n << (partial ? " taken in half" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("r.qzv"));
            writeFile(path, old);
            store.QZVFileName = path;
            FaultyFileLayer faulty;
            faulty.onlyPathsStartingWith = QFile::encodeName(path);
            faulty.failWrite = n;
            faulty.partial = partial;
            ScopedFileLayer use(faulty);
            const ExportRun run = exportPages(store, 1, 30);
            EXPECT_EQ(faulty.refused, 1);
            EXPECT_FALSE(run.closed);
            // Reported by the step that sent it: the pages while they go out, else the close.
            if (run.saveError) {
                EXPECT_EQ(run.saveError, err::DiskFull);
            } else {
                EXPECT_EQ(run.savedPages, 30);
            }
            expectOldFileOnly(dir, path);
        }
    }

    // The file on the disk or its move into place refused.
    for (int which = 0; which < 2; ++which) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.qzv"));
        writeFile(path, old);
        store.QZVFileName = path;
        FaultyFileLayer faulty;
        faulty.failSync = which == 0;
        faulty.failRename = which == 1;
        ScopedFileLayer use(faulty);
        EXPECT_FALSE(exportPages(store, 1, 30).closed);
        expectOldFileOnly(dir, path);
    }

    // An index too large for one buffer is refused while the file is opened.
    {
        QTemporaryDir dir;
        store.QZVFileName = dir.filePath(QStringLiteral("r.qzv"));
        FaultyFileLayer faulty;
        faulty.failWrite = 1;
        ScopedFileLayer use(faulty);
        EXPECT_FALSE(store.OpenText(1, 100000));
        EXPECT_TRUE(filesIn(dir).isEmpty());
    }

    // The store is unharmed: with room on the disk the same file comes out.
    QTemporaryDir again;
    store.QZVFileName = again.filePath(QStringLiteral("r.qzv"));
    ASSERT_TRUE(exportPages(store, 1, 30).closed);
    EXPECT_EQ(readAll(store.QZVFileName), complete);
}

TEST(StoreFaults, ADiskThatFillsFailsTheAppendOrPageBreakThatSendsIt)
{
    constexpr int limitRecords = 50;
    struct Facts {
        int accepted = 0;
        int error = 0;
        int32_t nextRecordAfter = 0;
        int32_t lastPageAfter = -1;
        int breakError = 0;
        int itemsOnceRoom = 0;
        bool inOrder = false;
    };

    // Appends until one must send a full buffer to the full disk.
    const auto appending = inChildProcess<Facts>([] {
        Facts f;
        talvex::runtime::refuseWritesPastFileSizeLimit();
        FlxFile store;
        setFileSizeLimit(limitRecords * PageItemRecord::Size);
        for (; f.accepted < 5000; ++f.accepted) {
            f.error = errorOf([&] { store.InsertLine(lineItem(f.accepted, 0, 1, 1)); });
            if (f.error) break;
        }
        f.nextRecordAfter = store.nextRecord();
        setFileSizeLimit(0);
        f.breakError = errorOf([&] { store.NewPage(2); });
        const auto items = store.pageItems(1);
        f.itemsOnceRoom = int(items.size());
        f.inOrder = true;
        for (size_t i = 0; i < items.size(); ++i) f.inOrder = f.inOrder && items[i].left == int32_t(i);
        return f;
    });
    ASSERT_TRUE(appending);
    EXPECT_EQ(appending->error, err::DiskFull);
    EXPECT_EQ(appending->accepted, int(BufferedFile::BufferSize / PageItemRecord::Size));
    EXPECT_EQ(appending->nextRecordAfter, appending->accepted + 1);
    EXPECT_EQ(appending->breakError, 0);
    EXPECT_EQ(appending->itemsOnceRoom, appending->accepted);  // all it accepted, none lost
    EXPECT_TRUE(appending->inOrder);

    // A page that fits the buffer is refused at its page break.
    const auto breaking = inChildProcess<Facts>([] {
        Facts f;
        talvex::runtime::refuseWritesPastFileSizeLimit();
        FlxFile store;
        setFileSizeLimit(limitRecords * PageItemRecord::Size);
        for (; f.accepted < 100; ++f.accepted)
            f.error |= errorOf([&] { store.InsertLine(lineItem(f.accepted, 0, 1, 1)); });
        f.breakError = errorOf([&] { store.NewPage(2); });
        f.lastPageAfter = store.LastPage();
        setFileSizeLimit(0);
        store.NewPage(2);
        f.itemsOnceRoom = int(store.pageItems(1).size());
        return f;
    });
    ASSERT_TRUE(breaking);
    EXPECT_EQ(breaking->error, 0);
    EXPECT_EQ(breaking->breakError, err::DiskFull);
    EXPECT_EQ(breaking->lastPageAfter, 0);
    EXPECT_EQ(breaking->itemsOnceRoom, 100);
}

TEST(StoreFaults, ADiskThatFillsMidExportKeepsTheOldFile)
{
    struct Facts {
        ExportRun run;
    };
    struct Case {
        const char* what;
        rlim_t limit;  // bytes a file may hold
        int pages;
        bool failsInPages;
    };
    const Case cases[] = {
        {"a large report fails while its pages go out", 64 * 1024, 30, true},
        {"a small report fails when it is closed", 2000, 1, false},
    };
    QTemporaryDir pictures;
    const QString picturePath = pictures.filePath(QStringLiteral("logo.bin"));
    writeFile(picturePath, QByteArray(20000, 'p'));
    const QByteArray old(300000, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.qzv"));
        writeFile(path, old);
        const auto facts = inChildProcess<Facts>([&] {
            Facts f;
            talvex::runtime::refuseWritesPastFileSizeLimit();
            FlxFile store;
            fillReport(store, picturePath);
            store.QZVFileName = path;
            setFileSizeLimit(c.limit);
            f.run = exportPages(store, 1, c.pages);
            return f;
        });
        ASSERT_TRUE(facts);
        EXPECT_TRUE(facts->run.opened);
        EXPECT_FALSE(facts->run.closed);
        if (c.failsInPages) {
            EXPECT_EQ(facts->run.saveError, err::DiskFull);
            EXPECT_LT(facts->run.savedPages, c.pages);
        } else {
            EXPECT_EQ(facts->run.saveError, 0);
            EXPECT_EQ(facts->run.savedPages, c.pages);
        }
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(filesIn(dir), QStringList{"keep.qzv"});
    }
}

TEST(StoreFaults, ATemporaryFolderTheUserMayNotWriteIsToldByName)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("somente-leitura"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const talvex::test::TemporaryFolderSetTo temporaryFolder(folder);
    const talvex::data::testing::FilePermissionsApply asTheUser;  // root too is refused the folder
    {
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) GTEST_SKIP() << "this process may write a folder of mode 0555";
    }

    const QString told = QStringLiteral("Não foi possível criar os arquivos temporários do relatório na pasta %1. "
                                        "Não há permissão para gravar nesta pasta.")
                             .arg(QDir(folder).canonicalPath());
    QString text;
    EXPECT_EQ(errorOf([] { TempFileName(QStringLiteral("qzp")); }, &text), err::PermissionDenied);
    EXPECT_EQ(text, told);

    // The store is made all the same; every item, a text or a line, is refused with that reason.
    FlxFile store;
    text.clear();
    EXPECT_EQ(errorOf([&] { store.InsertText(textItem(0, 0, QStringLiteral("Cliente"))); }, &text),
              err::PermissionDenied);
    EXPECT_EQ(text, told);
    text.clear();
    EXPECT_EQ(errorOf([&] { store.InsertLine(lineItem(0, 0, 100, 100)); }, &text), err::PermissionDenied);
    EXPECT_EQ(text, told);
    EXPECT_EQ(store.nextRecord(), 1);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
