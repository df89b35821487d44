// The copier's work without a window: the blocks and the percentages they give, the checks
// made before the target is touched, a target longer than the source, a copy onto the source
// itself, a pipe or a device refused before it is opened (as source or as target), a copy that
// fails part-way (a file-size limit, a really full disk) leaving the old target whole, the
// owner, group, permissions and links of a replaced target, a target with other names refused,
// a source that shrinks while it is copied, a failing progress step, the runtime's numbers for
// the system's errors and the numbers an Error event can carry.
#include "copier/BlockCopier.h"
#include "CopyFiles.h"
#include "copier/FileErrorNumber.h"

#include "com/RuntimeError.h"
#include "runtime/FileSizeLimit.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::CopyFolder;

namespace {

struct Recorder : CopyProgress {
    int64_t total = -1;
    std::vector<int64_t> steps;
    std::function<void(int64_t)> onStep;
    void started(int64_t t) override { total = t; }
    void copied(int64_t bytes) override
    {
        steps.push_back(bytes);
        if (onStep) onStep(bytes);
    }
    std::vector<int64_t> percents() const
    {
        std::vector<int64_t> p;
        for (int64_t s : steps) p.push_back(percentOf(s, total));
        return p;
    }
};

// The permission bits of a file (of the file a link points at).
mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : ~0u;
}

// Who a file belongs to and its permission bits (of the file a link points at).
struct Ownership {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    bool operator==(const Ownership&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Ownership& o)
{
    return out << o.owner << ':' << o.group << " 0" << std::oct << o.mode << std::dec;
}
Ownership ownershipOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {~0u, ~0u, ~0u};
    return {info.st_uid, info.st_gid, info.st_mode & 07777};
}
void give(const QString& path, const Ownership& o)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), o.owner, o.group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), o.mode), 0);
}

}  // namespace

TEST(BlockCopier, BlocksAndPercentages)
{
    CopyFolder f;
    const QByteArray big = CopyFolder::pattern(25000);
    const QString source = f.write(QStringLiteral("big.bin"), big);
    Recorder r;
    ASSERT_TRUE(copyBlocks(source, f.path(QStringLiteral("copy.bin")), Block_1K, r).ok());
    EXPECT_EQ(CopyFolder::read(f.path(QStringLiteral("copy.bin"))), big);
    EXPECT_EQ(r.total, 25000);
    ASSERT_EQ(r.steps.size(), 25u);  // 24 blocks of 1024 bytes, then 424
    EXPECT_EQ(r.steps[23], 24 * 1024);
    EXPECT_EQ(r.percents(), (std::vector<int64_t>{4,  8,  12, 16, 20, 24, 28, 32, 36, 40, 45, 49, 53,
                                                  57, 61, 65, 69, 73, 77, 81, 86, 90, 94, 98, 100}));

    // Ten bytes in 10 KiB blocks: one step, straight to 100%.
    const QString small = f.write(QStringLiteral("small.bin"), "0123456789");
    Recorder one;
    ASSERT_TRUE(copyBlocks(small, f.path(QStringLiteral("small-copy.bin")), Block_10K, one).ok());
    EXPECT_EQ(one.percents(), std::vector<int64_t>{100});
    EXPECT_EQ(CopyFolder::read(f.path(QStringLiteral("small-copy.bin"))), QByteArray("0123456789"));

    // 5 KiB blocks.
    Recorder five;
    ASSERT_TRUE(copyBlocks(source, f.path(QStringLiteral("five.bin")), Block_5K, five).ok());
    EXPECT_EQ(five.steps, (std::vector<int64_t>{5120, 10240, 15360, 20480, 25000}));
}

TEST(BlockCopier, ChecksComeBeforeTheTargetIsTouched)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(3000));
    const QString empty = f.write(QStringLiteral("empty.bin"), {});
    const QByteArray before("what the target held");
    // A pipe nobody writes to: opening it for reading the usual way would wait for ever.
    const QString pipe = f.path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString source;
        int16_t blockSize;
        int32_t error;
    } cases[] = {
        {"empty source", empty, Block_1K, com::err::FileNotFound},
        {"missing source", f.path(QStringLiteral("missing.bin")), Block_1K, com::err::FileNotFound},
        {"no source name", QString(), Block_1K, com::err::FileNotFound},
        {"source is a folder", f.path(QString()), Block_1K, com::err::PathFileAccess},
        {"source is a pipe", pipe, Block_1K, com::err::PathFileAccess},
        {"source is a device", QStringLiteral("/dev/zero"), Block_1K, com::err::PathFileAccess},
        {"block size 0", source, 0, com::err::InvalidUseOfNull},
        {"block size 4", source, 4, com::err::InvalidUseOfNull},
    };
    for (const Case& c : cases) {
        const QString target = f.write(QStringLiteral("target.bin"), before);
        Recorder r;
        EXPECT_EQ(copyBlocks(c.source, target, c.blockSize, r).error, c.error) << c.name;
        EXPECT_EQ(CopyFolder::read(target), before) << c.name;
        EXPECT_TRUE(r.steps.empty()) << c.name;
    }
    // A missing source is not created, and neither is the target.
    Recorder r;
    const QString fresh = f.path(QStringLiteral("fresh.bin"));
    EXPECT_EQ(copyBlocks(f.path(QStringLiteral("missing.bin")), fresh, Block_1K, r).error, com::err::FileNotFound);
    EXPECT_FALSE(CopyFolder::exists(f.path(QStringLiteral("missing.bin"))));
    EXPECT_FALSE(CopyFolder::exists(fresh));
}

TEST(BlockCopier, TargetThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(2000));
    const QString pipe = f.path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPipe = f.path(QStringLiteral("link-to-pipe"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    struct Case {
        const char* name;
        QString target;
    } cases[] = {
        {"a pipe nobody reads", pipe},
        {"a link to that pipe", linkToPipe},
    };
    for (const Case& c : cases) {
        Recorder r;
        // A copy that opens the pipe to write waits for a reader for ever: each runs on a thread
        // of its own, and one still waiting long after it should have ended is let go by a
        // reader opened here, and fails the test instead of holding the run.
        auto copy = std::async(std::launch::async, [&] { return copyBlocks(source, c.target, Block_1K, r); });
        if (copy.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": the copy waits for a reader of the pipe";
            const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
            copy.wait();
            ::close(reader);
        }
        EXPECT_EQ(copy.get().error, com::err::PathFileAccess) << c.name;
        EXPECT_TRUE(r.steps.empty()) << c.name;
    }
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(linkToPipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(CopyFolder::names(f.path(QString())),
              (QStringList{QStringLiteral("link-to-pipe"), QStringLiteral("pipe"), QStringLiteral("source.bin")}));
}

// A disk that fills part-way through the copy (a file-size limit in a child process): the old
// target stays byte for byte with its permissions, and no partial copy is left beside it.
TEST(BlockCopier, ACopyThatFailsPartWayLeavesTheOldTargetWhole)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(25000));
    const QByteArray old = CopyFolder::pattern(9000, 3);
    const QString target = f.write(QStringLiteral("target.bin"), old);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    struct Facts {
        int32_t error = 0;
        int blocks = 0;
    };
    const auto facts = talvex::test::inChildProcess<Facts>([&] {
        talvex::runtime::refuseWritesPastFileSizeLimit();  // as the program's start does
        talvex::test::setFileSizeLimit(12 * 1024);
        Recorder r;
        const CopyResult result = copyBlocks(source, target, Block_1K, r);
        return Facts{result.error, int(r.steps.size())};
    });
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->error, com::err::DiskFull);
    EXPECT_EQ(facts->blocks, 12);  // those that fitted
    EXPECT_EQ(CopyFolder::read(target), old);
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(CopyFolder::names(f.path(QString())),
              (QStringList{QStringLiteral("source.bin"), QStringLiteral("target.bin")}));
}

// A copy onto a disk that really fills (a file system of 64 KiB of its own, in a child process):
// Error 61, the old target byte for byte, and no partial copy left beside it.
TEST(BlockCopier, ACopyOntoAFullDiskEndsWithDiskFull)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(100000));
    const QString disk = f.path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkdir(disk));
    struct Facts {
        bool mounted = false;
        int32_t error = 0;
        int blocks = 0;
        bool oldTargetKept = false, nothingBeside = false;
    };
    const auto facts = talvex::test::inChildProcess<Facts>([&] {
        Facts out;
        if (!CopyFolder::mountSmallDisk(disk, 64)) return out;
        out.mounted = true;
        const QByteArray old = CopyFolder::pattern(8000, 3);
        const QString target = disk + QStringLiteral("/target.bin");
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size()) return out;
        file.close();
        Recorder r;
        out.error = copyBlocks(source, target, Block_1K, r).error;
        out.blocks = int(r.steps.size());
        out.oldTargetKept = CopyFolder::read(target) == old;
        out.nothingBeside = CopyFolder::names(disk) == QStringList{QStringLiteral("target.bin")};
        return out;
    });
    ASSERT_TRUE(facts);
    if (!facts->mounted) GTEST_SKIP() << "this system lets the test mount no file system of its own";
    EXPECT_EQ(facts->error, com::err::DiskFull);
    EXPECT_GT(facts->blocks, 0);
    EXPECT_LT(facts->blocks, 64);  // the disk filled before the copy's 98 blocks were written
    EXPECT_TRUE(facts->oldTargetKept);
    EXPECT_TRUE(facts->nothingBeside);
}

// A copy replaces the target whole: an old target keeps its permissions, a new one gets the
// usual ones, and a link to a file elsewhere stays a link, the file it points at replaced.
TEST(BlockCopier, AReplacedTargetKeepsItsPermissionsAndALinkStaysALink)
{
    CopyFolder f, elsewhere;
    const QByteArray bytes = CopyFolder::pattern(3000);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QString old = f.write(QStringLiteral("old.bin"), CopyFolder::pattern(100, 5));
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
    const QString pointed = elsewhere.write(QStringLiteral("pointed.bin"), CopyFolder::pattern(100, 7));
    ASSERT_EQ(::chmod(QFile::encodeName(pointed).constData(), 0604), 0);
    const QString link = f.path(QStringLiteral("link.bin"));
    ASSERT_TRUE(QFile::link(pointed, link));
    struct Case {
        const char* name;
        QString target, holder;  // the name copied to, and the file that ends with the bytes
        mode_t mode;
    } cases[] = {
        {"an old target", old, old, 0640},
        {"a new target", f.path(QStringLiteral("new.bin")), f.path(QStringLiteral("new.bin")), 0666 & ~mask},
        {"a link to a file elsewhere", link, pointed, 0604},
    };
    for (const Case& c : cases) {
        Recorder r;
        ASSERT_TRUE(copyBlocks(source, c.target, Block_1K, r).ok()) << c.name;
        EXPECT_EQ(CopyFolder::read(c.holder), bytes) << c.name;
        EXPECT_EQ(modeOf(c.holder), c.mode) << c.name;
    }
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), pointed);
    EXPECT_EQ(CopyFolder::names(f.path(QString())),
              (QStringList{QStringLiteral("link.bin"), QStringLiteral("new.bin"), QStringLiteral("old.bin"),
                           QStringLiteral("source.bin")}));
    EXPECT_EQ(CopyFolder::names(elsewhere.path(QString())), QStringList{QStringLiteral("pointed.bin")});
}

// Run by the superuser over other users' files, a copy keeps each file's owner, group and every
// permission bit (read-only, set-id and sticky bits too), through a link as well.
TEST(BlockCopier, ASuperusersCopyKeepsTheTargetsOwnerGroupAndMode)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes the superuser";
    CopyFolder f, elsewhere;
    const QByteArray bytes = CopyFolder::pattern(3000);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const QString readOnly = f.write(QStringLiteral("read-only.bin"), CopyFolder::pattern(100, 5));
    const QString setId = f.write(QStringLiteral("set-id.bin"), CopyFolder::pattern(100, 6));
    const QString pointed = elsewhere.write(QStringLiteral("pointed.bin"), CopyFolder::pattern(100, 7));
    const QString link = f.path(QStringLiteral("link.bin"));
    ASSERT_TRUE(QFile::link(pointed, link));
    struct Case {
        const char* name;
        QString target, holder;
        Ownership kept;
    } cases[] = {
        {"another user's read-only file", readOnly, readOnly, {4242, 4343, 0444}},
        {"set-id and sticky bits", setId, setId, {4242, 4343, 07750}},
        {"a link to another user's file", link, pointed, {4444, 4545, 0600}},
    };
    for (const Case& c : cases) {
        give(c.holder, c.kept);
        Recorder r;
        ASSERT_TRUE(copyBlocks(source, c.target, Block_1K, r).ok()) << c.name;
        EXPECT_EQ(CopyFolder::read(c.holder), bytes) << c.name;
        EXPECT_EQ(ownershipOf(c.holder), c.kept) << c.name;
    }
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), pointed);
}

// A user who is not the superuser (in a child process that becomes user 4242, also in group
// 4343): the user's own read-only file is refused with Error 70 and kept; another user's file
// the user may write is replaced with its group and permission bits when the group is one of
// the user's, and otherwise the copy belongs to the user, as any file the user makes.
TEST(BlockCopier, AnotherUsersCopyKeepsWhatTheSystemAllows)
{
    if (::geteuid() != 0) GTEST_SKIP() << "becoming another user takes the superuser";
    CopyFolder f(QStringLiteral("/tmp/copier-test-XXXXXX"));
    ASSERT_TRUE(f.dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(f.path(QString())).constData(), 0777), 0);
    const QByteArray bytes = CopyFolder::pattern(3000);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const QByteArray old = CopyFolder::pattern(100, 5);
    struct Case {
        const char* name;
        Ownership before;
        int32_t error;
        Ownership after;
    } cases[] = {
        {"the user's own read-only file", {4242, 4242, 0444}, com::err::PermissionDenied, {4242, 4242, 0444}},
        {"another's file shared with the user's group", {4444, 4343, 0664}, 0, {4242, 4343, 0664}},
        {"another's file anyone may write", {4444, 4545, 0666}, 0, {4242, 4242, 0666}},
    };
    for (const Case& c : cases) {
        const QString target = f.write(QStringLiteral("target.bin"), old);
        give(target, c.before);
        const auto error = talvex::test::inChildProcess<int32_t>([&] {
            const gid_t groups[] = {4343};
            if (::setgroups(1, groups) != 0 || ::setgid(4242) != 0 || ::setuid(4242) != 0) return int32_t(-1);
            Recorder r;
            return copyBlocks(source, target, Block_1K, r).error;
        });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, c.error) << c.name;
        EXPECT_EQ(CopyFolder::read(target), c.error ? old : bytes) << c.name;
        EXPECT_EQ(ownershipOf(target), c.after) << c.name;
        EXPECT_EQ(CopyFolder::names(f.path(QString())),
                  (QStringList{QStringLiteral("source.bin"), QStringLiteral("target.bin")}))
            << c.name;
    }
}

// A file with a second name (a hard link), named directly or through a symbolic link: refused
// with Error 75 before anything is written, so both names keep the old contents whole.
TEST(BlockCopier, ATargetWithOtherNamesIsRefused)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(3000));
    const QByteArray old = CopyFolder::pattern(5000, 5);
    const QString target = f.write(QStringLiteral("target.bin"), old);
    const QString other = f.path(QStringLiteral("other.bin")), link = f.path(QStringLiteral("link.bin"));
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(QFile::link(target, link));
    for (const QString& name : {target, link}) {
        Recorder r;
        EXPECT_EQ(copyBlocks(source, name, Block_1K, r).error, com::err::PathFileAccess) << name.toStdString();
        EXPECT_TRUE(r.steps.empty()) << name.toStdString();
        EXPECT_EQ(CopyFolder::read(target), old) << name.toStdString();
        EXPECT_EQ(CopyFolder::read(other), old) << name.toStdString();
    }
    EXPECT_EQ(CopyFolder::names(f.path(QString())),
              (QStringList{QStringLiteral("link.bin"), QStringLiteral("other.bin"), QStringLiteral("source.bin"),
                           QStringLiteral("target.bin")}));
}

TEST(BlockCopier, TargetEndsExactlyAsLongAsTheSource)
{
    CopyFolder f;
    const QByteArray bytes = CopyFolder::pattern(1500);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const QString target = f.write(QStringLiteral("target.bin"), CopyFolder::pattern(9000, 3));
    Recorder r;
    ASSERT_TRUE(copyBlocks(source, target, Block_1K, r).ok());
    EXPECT_EQ(CopyFolder::read(target), bytes);
}

TEST(BlockCopier, CopyOntoItselfLeavesTheFileIntact)
{
    CopyFolder f;
    const QByteArray bytes = CopyFolder::pattern(4000);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const QString soft = f.path(QStringLiteral("soft.bin")), hard = f.path(QStringLiteral("hard.bin"));
    ASSERT_TRUE(QFile::link(source, soft));
    ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(hard).constData()), 0);
    for (const QString& target : {source, soft, hard, f.path(QStringLiteral("./source.bin"))}) {
        Recorder r;
        EXPECT_TRUE(copyBlocks(source, target, Block_1K, r).ok()) << target.toStdString();
        EXPECT_EQ(CopyFolder::read(source), bytes) << target.toStdString();
        EXPECT_EQ(r.percents(), std::vector<int64_t>{100}) << target.toStdString();
    }
}

TEST(BlockCopier, SourceThatShrinksWhileCopiedWritesOnlyWhatWasRead)
{
    CopyFolder f;
    const QByteArray bytes = CopyFolder::pattern(5000);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const QString target = f.path(QStringLiteral("target.bin"));
    Recorder r;
    // After the first block another program cuts the source to 1500 bytes.
    r.onStep = [&](int64_t) {
        if (r.steps.size() == 1) QFile::resize(source, 1500);
    };
    EXPECT_TRUE(copyBlocks(source, target, Block_1K, r).ok());
    EXPECT_EQ(r.steps, (std::vector<int64_t>{1024, 1500}));
    EXPECT_EQ(CopyFolder::read(target), bytes.left(1500));
}

TEST(BlockCopier, TargetFailuresCarryTheRuntimeNumbers)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(2000));
    QDir(f.path(QString())).mkdir(QStringLiteral("folder"));
    // A folder nobody may write into: as the superuser, one of the system's own (when there).
    QString locked;
    if (::geteuid() == 0) {
        if (QFileInfo(QStringLiteral("/sys/kernel")).isDir()) locked = QStringLiteral("/sys/kernel/copy-test.bin");
    } else {
        QDir(f.path(QString())).mkdir(QStringLiteral("locked"));
        QFile::setPermissions(f.path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        locked = f.path(QStringLiteral("locked/copy.bin"));
    }
    struct Case {
        const char* name;
        QString target;
        int32_t error;
    } cases[] = {
        {"missing folder", f.path(QStringLiteral("nowhere/copy.bin")), com::err::PathNotFound},
        {"a file as folder", f.path(QStringLiteral("source.bin/copy.bin")), com::err::PathNotFound},
        {"target is a folder", f.path(QStringLiteral("folder")), com::err::PathFileAccess},
        {"no target name", QString(), com::err::BadFileNameOrNumber},
        {"folder not writable", locked, com::err::PermissionDenied},
    };
    for (const Case& c : cases) {
        if (c.error == com::err::PermissionDenied && locked.isEmpty()) continue;
        Recorder r;
        EXPECT_EQ(copyBlocks(source, c.target, Block_1K, r).error, c.error) << c.name;
        EXPECT_TRUE(r.steps.empty()) << c.name;
    }
}

TEST(BlockCopier, FailingProgressEndsTheCopyWithItsNumber)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(3000));
    Recorder runtime;
    runtime.onStep = [](int64_t) { com::raise(com::err::Overflow); };
    EXPECT_EQ(copyBlocks(source, f.path(QStringLiteral("a.bin")), Block_1K, runtime).error, com::err::Overflow);
    EXPECT_EQ(runtime.steps.size(), 1u);
    Recorder other;
    other.onStep = [](int64_t) { throw std::runtime_error("drawing failed"); };
    EXPECT_EQ(copyBlocks(source, f.path(QStringLiteral("b.bin")), Block_1K, other).error, 51);
}

TEST(BlockCopier, SystemErrorsAsTheRuntimesNumbers)
{
    using enum FileRole;
    struct Case {
        int systemError;
        FileRole role;
        int32_t number;
    } cases[] = {
        {ENOSPC, Target, com::err::DiskFull},
        {EDQUOT, Target, com::err::DiskFull},
        {EFBIG, Target, com::err::DiskFull},
        {EACCES, Target, com::err::PermissionDenied},
        {EPERM, Target, com::err::PermissionDenied},
        {EROFS, Target, com::err::PermissionDenied},  // a write-protected disk
        {ETXTBSY, Target, com::err::PermissionDenied},
        {ENOENT, Source, com::err::FileNotFound},
        {ENOENT, Target, com::err::PathNotFound},  // a new target's folder is missing
        {ENOTDIR, Target, com::err::PathNotFound},
        {ENAMETOOLONG, Target, com::err::BadFileNameOrNumber},
        {EMFILE, Source, 67},  // Too many files
        {ENFILE, Source, 67},
        {EIO, Source, 57},  // Device I/O error
        {EISDIR, Target, com::err::PathFileAccess},
        {ELOOP, Target, com::err::PathFileAccess},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileErrorNumber(c.systemError, c.role), c.number)
            << strerror(c.systemError) << (c.role == Source ? " (source)" : " (target)");
}

TEST(BlockCopier, ErrorEventNumbersFitSixteenBits)
{
    struct Case {
        int32_t number;
        int16_t carried;
    } cases[] = {
        {53, 53},
        {32767, 32767},
        {static_cast<int32_t>(0x800A0035u), 53},  // a runtime error wrapped as a component code
        {com::err::user(1001), 51},
        {70000, 51},
        {-40000, 51},
    };
    for (const Case& c : cases) EXPECT_EQ(eventErrorNumber(c.number), c.carried) << c.number;
}
