// TovanCopyFile as a host uses it: paths set, BeginCopyFile called, Done or Error heard (a pipe
// as target refused); the bar and percentage it shows while idle, at design time and after a
// copy; its saved keys.
#include "CopyFiles.h"
#include "HostedControl.h"
#include "copier/TovanCopyFile.h"

#include "testsupport/TestHelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvex;
using namespace talvex::pack;
using talvex::pack::test::CopyFolder;
using talvex::pack::test::HostedControl;

namespace {

// Used as the background colour: every colour here, this one included, goes through win::toQRgb
// before it is compared with a pixel of the control's image.
constexpr uint32_t kWindow = 0x80000005;
// ForeColor for the tests that set it, red so that its pixels never match the window colour.
constexpr uint32_t kFore = win::rgb(200, 0, 0);

// Hosts one TovanCopyFile on a 200 by 24 pixel surface, so the column ranges counted below are
// parts of that width: 60 to 140 is the middle 80 columns.
struct Copier : HostedControl<TovanCopyFile> {
    // With userMode false the control shows its design-time face; a bag, when given, is loaded
    // before the first picture is drawn, which is how IdlePictures sets StartCaption and
    // ForeColor.
    explicit Copier(bool userMode = true, const com::PropertyBag* bag = nullptr)
        : HostedControl(QSize(200, 24), bag, userMode)
    {}
    // The paths and block size are put before BeginCopyFile is called. The tests read the events
    // and the target right after this returns, so the copy and its Done or Error event happen
    // inside the call.
    void copy(const QString& source, const QString& target, int16_t blockSize = Block_1K)
    {
        control->put(u"SourceFile", source);
        control->put(u"NewFile", target);
        control->put(u"BlockSize", com::Variant::integer(blockSize));
        control->call(u"BeginCopyFile");
    }
    // Pixels of one colour in a column range of the surface.
    int count(uint32_t colour, int fromX, int toX) const
    {
        // Scans every row of the image; the column range is half open, so count(c, 60, 140) looks
        // at 80 columns per row.
        int n = 0;
        const QImage& img = control->image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = fromX; x < toX; ++x) n += img.pixel(x, y) == win::toQRgb(colour);
        return n;
    }
};

}  // namespace

// Each case gets a new Copier, so the events of one case never mix into the next.
TEST(CopyFile, CopiesAndTellsTheOutcome)
{
    CopyFolder f;
    // As the first case's name gives it, 1 KiB blocks hold 25,000 bytes as 24 full blocks (24,576
    // bytes) and a short one of 424, so the final partial block is covered.
    const QByteArray big = CopyFolder::pattern(25000);
    const QString source = f.write(QStringLiteral("source.bin"), big);
    // An empty byte array still creates the file, giving a source that exists with zero length.
    const QString empty = f.write(QStringLiteral("empty.bin"), {});
    // Written into the block-size-0 target to show that the refused copy leaves an existing target
    // untouched.
    const QByteArray before("what the target held");
    // The longer target holds 40,000 bytes of a differently salted pattern; expecting the 25,000
    // source bytes afterwards proves it is cut to the source length. The case with the source as
    // its own target must end with Done and the source intact.
    struct Case {
        const char* name;
        QString source, target;
        int16_t blockSize;
        QStringList events;
        // An empty array means either an empty or an absent file, since CopyFolder::read returns
        // empty when the open fails; the exists checks after the loop tell which.
        QByteArray targetAfter;
    } cases[] = {
        {"25,000 bytes in 1 KiB blocks", source, f.path(QStringLiteral("t1.bin")), Block_1K, {"Done"}, big},
        {"empty source", empty, f.path(QStringLiteral("t2.bin")), Block_1K, {"Error(53)"}, {}},
        {"missing source",
         f.path(QStringLiteral("gone.bin")),
         f.path(QStringLiteral("t3.bin")),
         Block_1K,
         {"Error(53)"},
         {}},
        {"block size 0", source, f.write(QStringLiteral("t4.bin"), before), 0, {"Error(94)"}, before},
        {"target longer than the source",
         source,
         f.write(QStringLiteral("t5.bin"), CopyFolder::pattern(40000, 9)),
         Block_10K,
         {"Done"},
         big},
        {"source equal to the target", source, source, Block_5K, {"Done"}, big},
        {"target folder missing", source, f.path(QStringLiteral("no/t7.bin")), Block_1K, {"Error(76)"}, {}},
    };
    for (const Case& c : cases) {
        Copier copier;
        copier.copy(c.source, c.target, c.blockSize);
        EXPECT_EQ(copier.events, c.events) << c.name;
        EXPECT_EQ(CopyFolder::read(c.target), c.targetAfter) << c.name;
        // The source is checked in every case, including the one where it is also the target.
        EXPECT_EQ(CopyFolder::read(source), big) << c.name;
    }
    // The missing source is not created, and neither the empty nor the missing source leaves a
    // target file, so their empty targetAfter means absent.
    EXPECT_FALSE(CopyFolder::exists(f.path(QStringLiteral("gone.bin"))));
    EXPECT_FALSE(CopyFolder::exists(f.path(QStringLiteral("t2.bin"))));
    EXPECT_FALSE(CopyFolder::exists(f.path(QStringLiteral("t3.bin"))));
}

TEST(CopyFile, APipeAsTargetIsRefusedWithTheError)
{
    CopyFolder f;
    const QString source = f.write(QStringLiteral("source.bin"), CopyFolder::pattern(2000));
    const QString pipe = f.path(QStringLiteral("pipe"));
    // A named pipe with owner-only access; the test stops if the system cannot make one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A reader held here, so a copy that wrongly writes into the pipe cannot wait for one.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Copier copier;
    copier.copy(source, pipe);
    // Error(75) is the only event: no Done follows the refusal.
    EXPECT_EQ(copier.events, QStringList{QStringLiteral("Error(75)")});
    char byte = 0;
    // On a non-blocking FIFO with no data, read returns 0 only when no writer holds it open, so
    // this also shows the control left no write end open.
    EXPECT_EQ(::read(reader, &byte, 1), 0);  // nothing was written into it
    ::close(reader);
}

TEST(CopyFile, DoneHandlerFindsTheCopyCompleteAndTheBarFull)
{
    CopyFolder f;
    const QByteArray bytes = CopyFolder::pattern(25000);
    const QString source = f.write(QStringLiteral("source.bin"), bytes);
    const QString target = f.path(QStringLiteral("copy.bin"));
    Copier copier;
    QByteArray seen;
    // Starts at -1 so that a Done that never fires fails the check below.
    int64_t percent = -1;
    // The handler runs when Done is raised, so it shows that the target is whole and the bar reads
    // 100 before the host is told, not only later.
    copier.site.onEvent([&](com::DispId id, std::span<com::Variant>) {
        if (id != copyevent::Done) return;
        seen = CopyFolder::read(target);
        percent = copier.control->percentShown();
    });
    copier.copy(source, target);
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(percent, 100);
    // The bar covers the whole width: no window colour is left but the inverted digits.
    EXPECT_EQ(copier.count(kWindow, 0, 200), copier.count(kWindow, 60, 140));
    // The top right and bottom left corners both hold the colour expected for the full bar, so it
    // reaches both ends.
    EXPECT_EQ(copier.control->image().pixel(199, 1), win::toQRgb(0x8000000D));
    EXPECT_EQ(copier.control->image().pixel(2, 22), win::toQRgb(0x8000000D));

    // A resize redraws the idle state.
    copier.w()->resize(220, 24);
    // After the resize the percentage drops to 0 and a column inside the old bar shows the window
    // colour again.
    EXPECT_EQ(copier.control->percentShown(), 0);
    EXPECT_EQ(copier.control->image().pixel(150, 1), win::toQRgb(kWindow));
}

TEST(CopyFile, IdlePictures)
{
    struct Case {
        const char* name;
        bool userMode, startCaption;
        // -1 is what percentShown gives when no percentage is drawn, as the blank case expects.
        int64_t percent;
    } cases[] = {
        {"design time: a half bar", false, true, 50},
        {"run time: 0%", true, true, 0},
        {"run time without the start caption: blank", true, false, -1},
    };
    for (const Case& c : cases) {
        // A new bag per case; both keys are written before the control exists, so its first
        // picture uses them.
        com::PropertyBag bag;
        bag.write(QStringLiteral("StartCaption"), c.startCaption);
        bag.write(QStringLiteral("ForeColor"), int32_t(kFore));
        Copier copier(c.userMode, &bag);
        EXPECT_EQ(copier.control->percentShown(), c.percent) << c.name;
        const QImage& img = copier.control->image();
        // Half of 200 columns puts the bar's end at column 100, which is why column 99 is in
        // ForeColor and column 101 is in the window colour.
        if (c.percent == 50) {
            // ForeColor up to the middle, the window colour after it, away from the digits.
            EXPECT_EQ(img.pixel(5, 2), win::toQRgb(kFore)) << c.name;
            EXPECT_EQ(img.pixel(99, 2), win::toQRgb(kFore)) << c.name;
            EXPECT_EQ(img.pixel(101, 2), win::toQRgb(kWindow)) << c.name;
            EXPECT_EQ(img.pixel(195, 21), win::toQRgb(kWindow)) << c.name;
            // "50%" straddles the bar's end: its digits show in the window colour inside the
            // bar and in ForeColor outside it.
            EXPECT_GT(copier.count(kWindow, 60, 100), 0) << c.name;
            EXPECT_GT(copier.count(kFore, 101, 140), 0) << c.name;
        } else if (c.percent == 0) {
            // At 0% there is no bar: the left edge is window colour and only the digits are in
            // ForeColor.
            EXPECT_EQ(img.pixel(5, 2), win::toQRgb(kWindow)) << c.name;
            EXPECT_GT(copier.count(kFore, 60, 140), 0) << c.name;
        } else {
            // 200 × 24 = 4,800: every pixel of the surface is window colour, so nothing is drawn
            // at all.
            EXPECT_EQ(copier.count(kWindow, 0, 200), 200 * 24) << c.name;
        }
    }
}

TEST(CopyFile, PropertiesAndSavedKeys)
{
    Copier copier;
    // Clears what was recorded while the host was set up, so only the puts below count.
    copier.site.changedProperties.clear();
    copier.control->put(u"ForeColor", int32_t(kFore));
    copier.control->put(u"StartCaption", false);
    copier.control->put(u"SourceFile", QStringLiteral("a.bin"));
    // Only ForeColor and StartCaption report a change, in put order; setting SourceFile reports
    // none.
    EXPECT_EQ(copier.site.changedProperties, (QStringList{"ForeColor", "StartCaption"}));
    // The paths can be set, not read.
    EXPECT_EQ(talvex::test::errorOf([&] { copier.control->get(u"SourceFile"); }), com::err::NotSupported);
    // 70,000 lies past the range of int16_t, the type the helper's block size uses; the put fails
    // with Overflow and the earlier value stays.
    EXPECT_EQ(talvex::test::errorOf([&] { copier.control->put(u"BlockSize", 70000); }), com::err::Overflow);
    EXPECT_EQ(copier.control->get(u"BlockSize").toLong(), Block_10K);

    com::PropertyBag bag;
    copier.control->save(bag);
    // Three keys in this order; neither path is saved.
    EXPECT_EQ(bag.keys(), (QStringList{"StartCaption", "BlockSize", "ForeColor"}));
    EXPECT_FALSE(bag.read(u"StartCaption").toBool());
    // The saved number for the Block_10K value read back above is 3.
    EXPECT_EQ(bag.read(u"BlockSize").toLong(), 3);
    EXPECT_EQ(bag.read(u"ForeColor").toLong(), int32_t(kFore));
}
