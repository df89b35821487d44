// The page store's files byte by byte: item records, string heap, font table, pages, failures
// and the deletion of every temporary file.
#include "FileBytes.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"

#include "com/RuntimeError.h"
#include "runtime/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

#include "testsupport/TestHelpers.h"

using talvex::test::errorOf;

using namespace folhara;
using namespace folhara::test;
using talvex::com::Variant;

namespace {

// Reads a little-endian signed 32-bit value starting at byte offset at, with no bounds check. The
// size assertion on the item file is what keeps the fixed offsets below inside the buffer.
int32_t l32(const QByteArray& b, int at) { return qFromLittleEndian<int32_t>(b.constData() + at); }
int16_t l16(const QByteArray& b, int at) { return qFromLittleEndian<int16_t>(b.constData() + at); }
// Going through uint8_t turns a possibly signed char into 0..255, so a stored byte such as 200
// compares as 200 rather than -56.
uint8_t u8(const QByteArray& b, int at) { return uint8_t(b[at]); }

}  // namespace

// Each item kind becomes one fixed 70-byte record, with its kind letter at offset 0, little-endian
// fields after it and the page number at offset 66. The offsets checked below pin that layout for
// line, text, picture and shape.
TEST(PageStore, EveryKindIsStoredFieldByField)
{
    FlxFile store;
    // The two values 10.5 and 11.5 are stored as 10 and 12, which shows rounding half to even. The
    // rest are written as 32-bit, 32-bit, byte, 16-bit, byte and 32-bit fields in that order.
    store.InsertLine(items({10.5, 11.5, -20, 2147483647, 2, 3, 13, 0x00FF00}));
    store.NewPage(2);
    store.InsertText(
        items({100, 200, "Arial", 12.5, true, false, 1, 0, 0x0000FF, 2, true, false, QStringLiteral("Oi"), 3000, 400}));
    store.InsertPicture(items({1, 2, 3, 4, -1, QStringLiteral("/tmp/x.bmp")}));
    store.NewPage(3);
    store.InsertShape(items({5, 6, 700, 800, 1, 2, 7, 0x123456, 3, 0x654321, 4}));
    store.NewPage(4);
    // NewPage(4) completes page 3, so LastPage is 3. Records are numbered from 1, so four records
    // leave the next one at 5.
    EXPECT_EQ(store.LastPage(), 3);
    EXPECT_EQ(store.nextRecord(), 5);

    const QByteArray f = readAll(store.itemFilePath());
    // Four records of 70 bytes make 280 bytes with no header, since record 1 starts at offset 0.
    ASSERT_EQ(f.size(), 4 * 70);
    // Line, record 1 at 0: halves rounded to even.
    EXPECT_EQ(f[0], 'L');
    EXPECT_EQ(l32(f, 1), 10);
    EXPECT_EQ(l32(f, 5), 12);
    EXPECT_EQ(l32(f, 9), -20);
    EXPECT_EQ(l32(f, 13), 2147483647);
    EXPECT_EQ(u8(f, 17), 2);
    EXPECT_EQ(l16(f, 18), 3);
    EXPECT_EQ(u8(f, 20), 13);
    EXPECT_EQ(l32(f, 21), 0x00FF00);
    // Page 1, because the line was inserted before the first NewPage.
    EXPECT_EQ(l32(f, 66), 1);
    EXPECT_EQ(f.mid(25, 41), QByteArray(41, '\0'));  // fields a line does not use

    // Text, record 2 at 70.
    const int t = 70;
    EXPECT_EQ(f[t], 'T');
    EXPECT_EQ(l32(f, t + 1), 100);
    EXPECT_EQ(l32(f, t + 5), 200);
    // Width 3000 and height 400 are the last two list elements, yet they sit at offsets 9 and 13.
    // The field order in the record is not the argument order.
    EXPECT_EQ(l32(f, t + 9), 3000);
    EXPECT_EQ(l32(f, t + 13), 400);
    EXPECT_EQ(l32(f, t + 21), 0x0000FF);
    // Index 1 is the first font added. Slot 0 of the font table is an empty name, so real fonts
    // count from 1.
    EXPECT_EQ(l16(f, t + 35), 1);   // first font
    EXPECT_EQ(l16(f, t + 37), 12);  // 12.5 to even
    EXPECT_EQ(l16(f, t + 39), -1);
    EXPECT_EQ(l16(f, t + 41), 0);
    EXPECT_EQ(l16(f, t + 43), -1);  // any nonzero is true
    EXPECT_EQ(l16(f, t + 45), 0);
    EXPECT_EQ(u8(f, t + 47), 2);
    EXPECT_EQ(l16(f, t + 48), -1);
    EXPECT_EQ(l16(f, t + 50), 0);
    // 4 is the byte length of "Oi" in UTF-16, two units of two bytes each. Heap positions start at
    // 1, so this text fills heap bytes 1 to 4.
    EXPECT_EQ(l32(f, t + 52), 4);
    EXPECT_EQ(l32(f, t + 56), 1);  // first heap position
    EXPECT_EQ(l32(f, t + 66), 2);

    // Picture, record 3 at 140: its path follows the text in the heap.
    const int p = 140;
    EXPECT_EQ(f[p], 'I');
    EXPECT_EQ(l32(f, p + 13), 4);
    EXPECT_EQ(l16(f, p + 25), -1);
    // "/tmp/x.bmp" has 10 UTF-16 units, so its length is 20 bytes. It starts at 5, right after the
    // text's 4 bytes that began at 1.
    EXPECT_EQ(l32(f, p + 27), 20);
    EXPECT_EQ(l32(f, p + 31), 5);
    EXPECT_EQ(l32(f, p + 66), 2);

    // Shape, record 4 at 210.
    const int s = 210;
    EXPECT_EQ(f[s], 'S');
    EXPECT_EQ(l32(f, s + 9), 700);
    EXPECT_EQ(u8(f, s + 17), 1);
    EXPECT_EQ(l16(f, s + 18), 2);
    EXPECT_EQ(u8(f, s + 20), 7);
    EXPECT_EQ(l32(f, s + 21), 0x123456);
    EXPECT_EQ(u8(f, s + 60), 3);
    EXPECT_EQ(l32(f, s + 61), 0x654321);
    EXPECT_EQ(u8(f, s + 65), 4);
    // Page 3, because the shape was inserted after NewPage(3).
    EXPECT_EQ(l32(f, s + 66), 3);

    const QByteArray heap = readAll(store.heapFilePath());
    // The heap holds raw UTF-16LE with no length prefix, so "O" and "i" take two bytes each.
    EXPECT_EQ(heap.left(4), QByteArray("O\0i\0", 4));
    // ReadString takes the same 1-based position and byte count that the records store.
    EXPECT_EQ(store.ReadString(5, 20), QStringLiteral("/tmp/x.bmp"));
}

TEST(PageStore, HeapKeepsUtf16AndFontsAreIndexedByExactName)
{
    FlxFile store;
    store.InsertText(textItem(0, 0, QStringLiteral("ä€"), QStringLiteral("Arial")));
    store.InsertText(textItem(0, 0, QStringLiteral("x"), QStringLiteral("arial")));
    store.InsertText(textItem(0, 0, QStringLiteral("y"), QStringLiteral("Arial")));
    store.NewPage(2);
    const QByteArray heap = readAll(store.heapFilePath());
    // ä is U+00E4 and € is U+20AC, which in little-endian UTF-16 gives E4 00 AC 20. The text is
    // kept as UTF-16, not narrowed.
    EXPECT_EQ(heap.left(4), QByteArray("\xE4\x00\xAC\x20", 4));
    const auto page = store.pageItems(1);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].textLength, 4);
    EXPECT_EQ(store.ReadString(page[0].textPosition, page[0].textLength), QStringLiteral("ä€"));
    // Font names are matched case-sensitively. "arial" gets a new index 2 although "Arial" already
    // holds 1, and the third item's "Arial" reuses 1.
    EXPECT_EQ(page[0].fontIndex, 1);
    EXPECT_EQ(page[1].fontIndex, 2);
    EXPECT_EQ(page[2].fontIndex, 1);
    // 5 = 1 + the 4 bytes of the first text.
    EXPECT_EQ(page[1].textPosition, 5);
    // Three names: the empty slot 0 plus the two distinct spellings.
    ASSERT_EQ(store.fontNames().size(), 3u);
    EXPECT_TRUE(store.fontNames()[0].isEmpty());
}

TEST(PageStore, AFailedAppendWritesNothing)
{
    FlxFile store;
    store.InsertLine(lineItem(0, 0, 10, 10));
    struct Case {
        Variant item;
        int error;
        bool text;
    };
    // Each case must fail with its error and leave no record. Overflow comes when a value exceeds
    // its field: 300 is above a byte's 255, 40000 is above a signed 16-bit field's 32767 and
    // alignment 256 is above a byte. TypeMismatch comes from a string where the colour number
    // goes, and SubscriptOutOfRange from a three-element list.
    const Case cases[] = {
        {lineItem(0, 0, 1, 1, 300), talvex::com::err::Overflow, false},       // DrawStyle beyond a byte
        {lineItem(0, 0, 1, 1, 0, 40000), talvex::com::err::Overflow, false},  // DrawWidth beyond 16 bits
        {items({0, 0, 1, 1, 0, 1, 13, QStringLiteral("red")}), talvex::com::err::TypeMismatch, false},
        {items({0, 0, QStringLiteral("Courier"), 10, 0, 0, 0, 0, 0, 256, 0, 0, QStringLiteral("t"), 1, 1}),
         talvex::com::err::Overflow, true},                                // Alignment 256
        {items({0, 0, 1}), talvex::com::err::SubscriptOutOfRange, false},  // too few elements
    };
    for (const Case& c : cases) {
        const int32_t before = store.nextRecord();
        // The ternary sends the text case through InsertText, so that error is raised by the text
        // path.
        EXPECT_EQ(errorOf([&] { c.text ? store.InsertText(c.item) : store.InsertLine(c.item); }), c.error);
        EXPECT_EQ(store.nextRecord(), before);
    }
    // The font of the failed text stays in the table, referenced by nothing.
    EXPECT_EQ(store.fontNames().size(), 2u);
    store.InsertLine(lineItem(1, 1, 2, 2));
    store.NewPage(2);
    // Only the two good lines reached the file: 2 × 70 = 140 bytes.
    EXPECT_EQ(QFileInfo(store.itemFilePath()).size(), 2 * 70);
    EXPECT_EQ(store.pageItems(1).size(), 2u);
}

TEST(PageStore, PagesAreWalkedByTheirNumbers)
{
    FlxFile store;
    // With no NewPage yet, no page is complete.
    EXPECT_EQ(store.LastPage(), 0);
    store.InsertLine(lineItem(1, 0, 0, 0));
    store.InsertLine(lineItem(2, 0, 0, 0));
    store.NewPage(2);
    store.NewPage(3);  // page 2 stays empty
    store.InsertLine(lineItem(3, 0, 0, 0));
    // Page 3 is still in progress, so its item is not returned for page 3 until NewPage(4).
    EXPECT_EQ(store.LastPage(), 2);  // page 3 is not complete yet
    EXPECT_TRUE(store.pageItems(3).empty());
    store.NewPage(4);
    EXPECT_EQ(store.LastPage(), 3);
    const auto first = store.pageItems(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].left, 1);
    EXPECT_EQ(first[1].left, 2);
    EXPECT_TRUE(store.pageItems(2).empty());
    ASSERT_EQ(store.pageItems(3).size(), 1u);
    EXPECT_EQ(store.pageItems(3)[0].page, 3);
    // Page 0, and page 4 which was begun but not completed, both give empty lists rather than
    // errors.
    EXPECT_TRUE(store.pageItems(0).empty());
    EXPECT_TRUE(store.pageItems(4).empty());
    // Appending after a walk goes on where it left off.
    store.InsertLine(lineItem(4, 0, 0, 0));
    store.NewPage(5);
    ASSERT_EQ(store.pageItems(4).size(), 1u);
    EXPECT_EQ(store.pageItems(4)[0].left, 4);
}

// A page begun again after a later one was begun (page numbers out of order) holds the items
// given after it, and the later page, begun again never, holds none.
TEST(PageStore, APageBegunAgainHoldsTheItemsGivenAfterIt)
{
    FlxFile store;
    store.InsertLine(lineItem(1, 0, 0, 0));
    store.NewPage(3);
    // Beginning page 2 after page 3 makes page 2 current again, so the next two lines carry page
    // 2.
    store.NewPage(2);
    store.InsertLine(lineItem(2, 0, 0, 0));
    store.InsertLine(lineItem(3, 0, 0, 0));
    store.NewPage(4);
    const auto second = store.pageItems(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].left, 2);
    EXPECT_EQ(second[1].left, 3);
    EXPECT_TRUE(store.pageItems(3).empty());
    ASSERT_EQ(store.pageItems(1).size(), 1u);
}

TEST(PageStore, ReleasingTheStoreDeletesEveryTemporaryFile)
{
    QStringList paths;
    {
        FlxFile store;
        // The item, heap and picture-list files already exist right after construction.
        paths << store.itemFilePath() << store.heapFilePath() << store.pictureListPath();
        const QString written = store.NewTmpFileName();
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM");
        f.close();
        // The second name is never written to, yet the loop expects it to exist, so NewTmpFileName
        // creates the file itself.
        paths << written << store.NewTmpFileName();  // one never written into
        for (const QString& p : paths) {
            const QFileInfo info(p);
            EXPECT_TRUE(info.exists()) << qPrintable(p);
            // Every file is created without read permission for group or others.
            EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        }
        EXPECT_TRUE(QFileInfo(paths[0]).fileName().startsWith(QLatin1String("qzd")));
        EXPECT_TRUE(QFileInfo(paths[1]).fileName().startsWith(QLatin1String("qzs")));
        EXPECT_TRUE(QFileInfo(paths[2]).fileName().startsWith(QLatin1String("qzf")));
        EXPECT_TRUE(QFileInfo(paths[3]).fileName().startsWith(QLatin1String("qzp")));
        const QByteArray list = readAll(paths[2]);
        // The picture list holds each name from NewTmpFileName, quoted and ended with CRLF, in
        // order of creation.
        EXPECT_EQ(list, "\"" + QFile::encodeName(paths[3]) + "\"\r\n\"" + QFile::encodeName(paths[4]) + "\"\r\n");
    }
    // Destroying the store removes all five files, including the one never written.
    for (const QString& p : paths) EXPECT_FALSE(QFile::exists(p)) << qPrintable(p);

    // The pictures go even when their list was lost on the way.
    QStringList pictures;
    {
        FlxFile store;
        pictures << store.NewTmpFileName() << store.NewTmpFileName();
        // Removing the list file before destruction shows the pictures are deleted even though the
        // store cannot read their names back from that file.
        ASSERT_TRUE(QFile::remove(store.pictureListPath()));
    }
    for (const QString& p : pictures) EXPECT_FALSE(QFile::exists(p)) << qPrintable(p);
}

TEST(PageStore, SettingsChooseTheReportFileEncoding)
{
    using talvex::runtime::SaveSetting;
    struct Case {
        QString value;
        bool on;
    };
    // Only the exact value "1" turns both options on. "2", "sim" and empty all turn them off.
    const Case cases[] = {{"1", true}, {"0", false}, {"2", false}, {"sim", false}, {"", false}};
    for (const Case& c : cases) {
        SaveSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("unicode"), c.value);
        SaveSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("images"), c.value);
        FlxFile store;
        EXPECT_EQ(store.unicodeText(), c.on) << qPrintable(c.value);
        EXPECT_EQ(store.embedImages(), c.on) << qPrintable(c.value);
    }
    talvex::runtime::DeleteSetting(QStringLiteral("folhara"), QStringLiteral("file"));
    FlxFile store;
    // With the settings section deleted, both options default to on.
    EXPECT_TRUE(store.unicodeText());
    EXPECT_TRUE(store.embedImages());
}
