// Report files checked byte for byte, read back and replayed; an existing file survives a
// cancel or a failure.
#include "FileBytes.h"
#include "QzvReader.h"
#include "RecordingTarget.h"
#include "StoreHelpers.h"
#include "store/FlxFile.h"

#include "com/RuntimeError.h"
#include "runtime/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace folhara;
using namespace folhara::test;

namespace {

// Fields at the 1-based positions the file's layout is written in.
int32_t l32AtPos(const QByteArray& b, int pos) { return qFromLittleEndian<int32_t>(b.constData() + pos - 1); }
// Like the 32-bit reader, pos 1 is byte 0 of the array, so l16AtPos(f, 75) reads bytes 74 and 75;
// pos + 1 must stay inside b.
int16_t l16AtPos(const QByteArray& b, int pos) { return qFromLittleEndian<int16_t>(b.constData() + pos - 1); }
// The eight bytes are read as a little-endian integer and their bits copied into a double, so the
// IEEE value stored in the file comes back on any host byte order; memcpy avoids reading the
// buffer through a double pointer.
double dblAtPos(const QByteArray& b, int pos)
{
    double v;
    const uint64_t bits = qFromLittleEndian<uint64_t>(b.constData() + pos - 1);
    std::memcpy(&v, &bits, 8);
    return v;
}

// Both values go to the persistent settings under folhara/file, so they outlast a test: "1" gives
// UTF-16 texts and embedded pictures, "0" single-byte texts and no picture records, as the first
// two tests show.
void setFileSettings(const QString& unicode, const QString& images)
{
    talvex::runtime::SaveSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("unicode"), unicode);
    talvex::runtime::SaveSetting(QStringLiteral("folhara"), QStringLiteral("file"), QStringLiteral("images"), images);
}

// Three pages: a line and a shape; a text and a picture; the same picture and a text.
struct SmallReport {
    // Holds the report files; QTemporaryDir removes it with its contents when the SmallReport goes
    // away.
    QTemporaryDir dir;
    // Named by the store; a later test renames this file to make the picture unreadable.
    QString picturePath;
    // The BMP exactly as written to disk, compared against the copy embedded in the report file.
    QByteArray pictureBytes;

    // Items inserted before NewPage(2) make up page 1, and so on; page 4 is left empty, and
    // SetPaper's margins and sizes show up in the header: 567.5, 600, 720 and 800.25 at positions
    // 7 to 31, 11906 and 16838 at 79 and 87.
    void fill(FlxFile& store)
    {
        QImage logo(7, 5, QImage::Format_RGB32);
        logo.fill(QColor(10, 200, 30));
        picturePath = store.NewTmpFileName();
        ASSERT_TRUE(logo.save(picturePath, "BMP"));
        pictureBytes = readAll(picturePath);
        // Written as the 10-byte field at position 113, padded with zeros; the header holds its
        // position and length at 51 and 55.
        store.PrinterDeviceName = QStringLiteral("HP 01");
        store.InsertLine(lineItem(100, 200, 3000, 200, 1, 1, 13, 0x112233));
        store.InsertShape(shapeItem(150, 300, 900, 600, 2, 0, 0x00FFFF, 0x445566, 0, 2));
        store.NewPage(2);
        // Four characters, so 8 bytes in UTF-16 and 4 in single-byte form; Arial becomes the first
        // font in the list.
        store.InsertText(items({400, 500, "Arial", 11, true, false, false, true, 0x0000FF, 1, true, false,
                                QStringLiteral("Olá€"), 2400, 300}));
        store.InsertPicture(pictureItem(600, 900, 105, 75, false, picturePath));
        store.NewPage(3);
        // The same picture file again, so the exported record reuses the bytes embedded for page 2
        // instead of storing them twice.
        store.InsertPicture(pictureItem(700, 1000, 210, 150, true, picturePath));
        // Three characters ending the file: 6 bytes after the last record's 56-byte head in
        // Unicode, 3 in single-byte form; Times New Roman becomes the second font.
        store.InsertText(textItem(100, 100, QStringLiteral("fim"), QStringLiteral("Times New Roman"), 9));
        store.NewPage(4);
        store.SetPaper(9, 11906, 16838, 567.5, 600, 720, 800.25, false, true, 2);
    }
};

// Drives an export in the order the store expects: OpenText for the range, SavePageText for the
// first page, then NewPageText before each later SavePageText, and CloseText to finish. With first
// == last the loop is skipped. Returns false when opening fails or when CloseText reports failure.
bool exportAll(FlxFile& store, int first, int last)
{
    if (!store.OpenText(first, last)) return false;
    store.SavePageText(first);
    for (int p = first + 1; p <= last; ++p) {
        store.NewPageText(p);
        store.SavePageText(p);
    }
    return store.CloseText();
}

}  // namespace

TEST(ReportFile, LayoutByteForByte)
{
    setFileSettings(QStringLiteral("1"), QStringLiteral("1"));
    SmallReport report;
    FlxFile store;
    report.fill(store);
    // No extension given: the export appends .qzv and writes the final name back to QZVFileName.
    store.QZVFileName = report.dir.filePath(QStringLiteral("rel"));
    ASSERT_TRUE(exportAll(store, 1, 3));
    EXPECT_EQ(store.QZVFileName, report.dir.filePath(QStringLiteral("rel.qzv")));
    const QByteArray f = readAll(store.QZVFileName);
    // Byte count of the BMP, used for the picture's length field and to find where page 3 starts.
    const int32_t pic = int32_t(report.pictureBytes.size());

    // Header.
    EXPECT_EQ(f.left(6), QByteArray("QZV001"));
    EXPECT_DOUBLE_EQ(dblAtPos(f, 7), 567.5);
    EXPECT_DOUBLE_EQ(dblAtPos(f, 15), 600);
    EXPECT_DOUBLE_EQ(dblAtPos(f, 23), 720);
    EXPECT_DOUBLE_EQ(dblAtPos(f, 31), 800.25);
    EXPECT_EQ(l32AtPos(f, 39), 1);
    EXPECT_EQ(l32AtPos(f, 43), 3);
    EXPECT_EQ(l32AtPos(f, 47), 9);
    // Printer name at 113 with length 10; the font list follows at 123 = 113 + 10.
    EXPECT_EQ(l32AtPos(f, 51), 113);
    EXPECT_EQ(l32AtPos(f, 55), 10);
    EXPECT_EQ(l32AtPos(f, 59), 123);
    EXPECT_EQ(l32AtPos(f, 63), 44);  // "Arial;Times New Roman;" is 22 characters
    // Page index at 167 = 123 + 44, 12 bytes long: one 32-bit record position per exported page, 3
    // × 4.
    EXPECT_EQ(l32AtPos(f, 67), 167);
    EXPECT_EQ(l32AtPos(f, 71), 12);
    EXPECT_EQ(l16AtPos(f, 75), -1);  // Unicode
    EXPECT_EQ(l16AtPos(f, 77), 0);
    EXPECT_DOUBLE_EQ(dblAtPos(f, 79), 11906);
    EXPECT_DOUBLE_EQ(dblAtPos(f, 87), 16838);
    EXPECT_EQ(l16AtPos(f, 95), -1);
    EXPECT_EQ(l32AtPos(f, 97), 2);
    EXPECT_EQ(l32AtPos(f, 101), 179);
    // QByteArray::mid is 0-based: this covers 1-based positions 105 to 112, the zero-filled end of
    // the 112-byte fixed header.
    EXPECT_EQ(f.mid(104, 8), QByteArray(8, '\0'));
    EXPECT_EQ(f.mid(112, 10), QByteArray("HP 01\0\0\0\0\0", 10));
    // The field is 44 bytes though the names take 22: the single-byte characters, each name ending
    // in ';', then 22 zero bytes.
    EXPECT_EQ(f.mid(122, 44), QByteArray("Arial;Times New Roman;") + QByteArray(22, '\0'));

    // Page index and records: line at P, shape at P + 36, page 2 at P + 84.
    EXPECT_EQ(l32AtPos(f, 167), 179);
    // Page 2 begins 84 bytes after page 1: the 36-byte line plus the 48-byte shape.
    EXPECT_EQ(l32AtPos(f, 171), 179 + 84);
    // 179 = 167 + 12: records start right after the page index.
    const int p1 = 179;
    // f[x - 1] turns a 1-based position into the array index; each record starts with a one-letter
    // kind.
    EXPECT_EQ(f[p1 - 1], 'L');
    EXPECT_EQ(l32AtPos(f, p1 + 1), 100);
    EXPECT_EQ(l32AtPos(f, p1 + 9), 3000);
    EXPECT_EQ(uint8_t(f[p1 + 17 - 1]), 1);
    EXPECT_EQ(l16AtPos(f, p1 + 18), 1);
    EXPECT_EQ(uint8_t(f[p1 + 20 - 1]), 13);
    EXPECT_EQ(l32AtPos(f, p1 + 21), 0x112233);
    // Each record holds the position of the next one; the line record is 36 bytes, its last 7
    // zeros.
    EXPECT_EQ(l32AtPos(f, p1 + 25), p1 + 36);
    EXPECT_EQ(f.mid(p1 - 1 + 29, 7), QByteArray(7, '\0'));
    const int s = p1 + 36;
    EXPECT_EQ(f[s - 1], 'S');
    EXPECT_EQ(l32AtPos(f, s + 5), 300);
    EXPECT_EQ(l16AtPos(f, s + 18), 2);
    EXPECT_EQ(l32AtPos(f, s + 21), 0x445566);
    EXPECT_EQ(uint8_t(f[s + 25 - 1]), 2);
    EXPECT_EQ(l32AtPos(f, s + 26), 0x00FFFF);
    EXPECT_EQ(uint8_t(f[s + 30 - 1]), 0);
    // The shape is 48 bytes, and its next position is page 2's first record: the chain runs on
    // across pages.
    EXPECT_EQ(l32AtPos(f, s + 31), s + 48);
    EXPECT_EQ(f.mid(s - 1 + 35, 13), QByteArray(13, '\0'));

    // Page 2: a text of 4 characters (8 bytes at P + 56), then the picture's first use.
    const int t = p1 + 84;
    EXPECT_EQ(f[t - 1], 'T');
    EXPECT_EQ(l32AtPos(f, t + 17), 0x0000FF);
    // 1 here and 2 for page 3's Times New Roman text, following the order of the font list.
    EXPECT_EQ(l16AtPos(f, t + 21), 1);
    EXPECT_EQ(l16AtPos(f, t + 23), 11);
    EXPECT_EQ(l16AtPos(f, t + 25), -1);
    EXPECT_EQ(l16AtPos(f, t + 31), -1);
    EXPECT_EQ(uint8_t(f[t + 33 - 1]), 1);
    EXPECT_EQ(l16AtPos(f, t + 34), -1);
    EXPECT_EQ(l16AtPos(f, t + 36), 0);
    // Text length in bytes, not characters: 4 characters × 2.
    EXPECT_EQ(l32AtPos(f, t + 38), 8);
    // The characters sit after the record's 56-byte head, and the next record follows them at 56 +
    // 8 = 64.
    EXPECT_EQ(l32AtPos(f, t + 42), t + 56);
    EXPECT_EQ(l32AtPos(f, t + 46), t + 64);
    EXPECT_EQ(f.mid(t - 1 + 50, 6), QByteArray(6, '\0'));
    // UTF-16 little-endian: O, l and á as one unit each, then € as 0x20AC stored low byte first.
    EXPECT_EQ(f.mid(t - 1 + 56, 8), QByteArray("O\0l\0\xE1\0\xAC\x20", 8));
    const int i1 = t + 64;
    EXPECT_EQ(f[i1 - 1], 'I');
    EXPECT_EQ(l16AtPos(f, i1 + 17), 0);
    // Picture length, then where its bytes are (right after this 36-byte record) and where the
    // next record is (right after the bytes).
    EXPECT_EQ(l32AtPos(f, i1 + 19), pic);
    EXPECT_EQ(l32AtPos(f, i1 + 23), i1 + 36);
    EXPECT_EQ(l32AtPos(f, i1 + 27), i1 + 36 + pic);
    EXPECT_EQ(f.mid(i1 - 1 + 36, pic), report.pictureBytes);

    // Page 3: the same picture points at the bytes already in the file.
    const int p3 = i1 + 36 + pic;
    EXPECT_EQ(l32AtPos(f, 175), p3);
    EXPECT_EQ(f[p3 - 1], 'I');
    EXPECT_EQ(l16AtPos(f, p3 + 17), -1);
    EXPECT_EQ(l32AtPos(f, p3 + 19), pic);
    // The data position points back to page 2's copy, and the next record follows at once since no
    // bytes are added.
    EXPECT_EQ(l32AtPos(f, p3 + 23), i1 + 36);
    EXPECT_EQ(l32AtPos(f, p3 + 27), p3 + 36);
    const int t3 = p3 + 36;
    EXPECT_EQ(f[t3 - 1], 'T');
    EXPECT_EQ(l16AtPos(f, t3 + 21), 2);
    // The file ends with page 3's text: its 56-byte head and 6 bytes for "fim".
    EXPECT_EQ(f.size(), t3 - 1 + 56 + 6);
    EXPECT_EQ(f.indexOf(report.pictureBytes, i1 + 36 + pic), -1);  // embedded once
}

TEST(ReportFile, AnsiTextsAndLeftOutPictures)
{
    // Single-byte texts and no pictures; both are put back to "1" at the end because the settings
    // persist.
    setFileSettings(QStringLiteral("0"), QStringLiteral("0"));
    SmallReport report;
    FlxFile store;
    report.fill(store);
    store.QZVFileName = report.dir.filePath(QStringLiteral("ansi.QZV"));
    ASSERT_TRUE(exportAll(store, 1, 3));
    // A name already ending in .QZV, upper case included, is kept as given.
    EXPECT_EQ(store.QZVFileName, report.dir.filePath(QStringLiteral("ansi.QZV")));
    const QByteArray f = readAll(store.QZVFileName);
    // 0 in place of -1 marks the single-byte texts.
    EXPECT_EQ(l16AtPos(f, 75), 0);
    const int t = 179 + 84;
    EXPECT_EQ(l32AtPos(f, t + 38), 4);
    EXPECT_EQ(l32AtPos(f, t + 46), t + 60);
    // One byte per character, with € stored as 0x80.
    EXPECT_EQ(f.mid(t - 1 + 56, 4), QByteArray("Ol\xE1\x80", 4));
    // No picture records: page 3 starts right after the text, and holds only its text.
    EXPECT_EQ(l32AtPos(f, 175), t + 60);
    EXPECT_EQ(f[t + 60 - 1], 'T');
    EXPECT_EQ(f.size(), t + 60 - 1 + 56 + 3);
    // BMP data begins with "BM", so its absence shows no picture bytes were embedded.
    EXPECT_EQ(f.indexOf("BM"), -1);
    setFileSettings(QStringLiteral("1"), QStringLiteral("1"));
}

TEST(ReportFile, ReadsBackAndReplaysToTheSameImage)
{
    setFileSettings(QStringLiteral("1"), QStringLiteral("1"));
    SmallReport report;
    FlxFile store;
    report.fill(store);
    store.QZVFileName = report.dir.filePath(QStringLiteral("again.qzv"));
    // Only pages 2 and 3, so store page n becomes page n - 1 of the reloaded copy.
    ASSERT_TRUE(exportAll(store, 2, 3));
    // parseQzv is the tests' own reader, separate from the store's writer.
    const QzvFile parsed = parseQzv(readAll(store.QZVFileName));
    EXPECT_EQ(parsed.signature, QStringLiteral("QZV001"));
    EXPECT_EQ(parsed.printerName, QStringLiteral("HP 01"));
    EXPECT_EQ(parsed.fonts, (QStringList{"Arial", "Times New Roman"}));
    ASSERT_EQ(parsed.pages.size(), 2u);
    ASSERT_EQ(parsed.pages[0].size(), 2u);
    EXPECT_EQ(parsed.pages[0][0].text, QStringLiteral("Olá€"));

    FlxFile copy;
    // Rebuilds a store from the parsed items; its two pages must draw exactly like the originals.
    loadIntoStore(parsed, copy);
    ASSERT_EQ(copy.LastPage(), 2);
    for (int page = 2; page <= 3; ++page) {
        ImageTarget original(QSize(300, 200));
        store.PrintPage(original, page);
        ImageTarget replayed(QSize(300, 200));
        copy.PrintPage(replayed, page - 1);
        EXPECT_EQ(original.image(), replayed.image()) << "page " << page;
    }

    // A second file from the same store holds the picture's bytes too.
    store.QZVFileName = report.dir.filePath(QStringLiteral("second.qzv"));
    ASSERT_TRUE(exportAll(store, 3, 3));
    const QzvFile second = parseQzv(readAll(store.QZVFileName));
    ASSERT_EQ(second.pages.size(), 1u);
    EXPECT_EQ(second.pages[0][0].picture, report.pictureBytes);
}

TEST(ReportFile, AnExistingFileIsReplacedOnlyByACompleteOne)
{
    setFileSettings(QStringLiteral("1"), QStringLiteral("1"));
    SmallReport report;
    FlxFile store;
    report.fill(store);
    const QString path = report.dir.filePath(QStringLiteral("keep.qzv"));
    // 100000 bytes, longer than any export of this report, so a file written over it in place
    // would leave 'x' bytes behind.
    const QByteArray old(100000, 'x');
    writeFile(path, old);
    store.QZVFileName = path;
    // Also catches any leftover temporary or partial file beside the target, hidden ones included.
    auto onlyFile = [&] {
        return QDir(report.dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{"keep.qzv"};
    };

    // Cancelled after two pages.
    ASSERT_TRUE(store.OpenText(1, 3));
    store.SavePageText(1);
    store.NewPageText(2);
    store.SavePageText(2);
    EXPECT_TRUE(store.KillText());
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(onlyFile());

    // A picture that cannot be read fails the page, and the file is not replaced.
    QFile::rename(report.picturePath, report.picturePath + QStringLiteral(".away"));
    ASSERT_TRUE(store.OpenText(1, 3));
    store.SavePageText(1);
    store.NewPageText(2);
    // The read failure surfaces as a RuntimeError from SavePageText; the export is still ended
    // with CloseText, which then reports false.
    EXPECT_THROW(store.SavePageText(2), talvex::com::RuntimeError);
    EXPECT_FALSE(store.CloseText());
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(onlyFile());

    // A store released in the middle of an export leaves the old file too.
    QFile::rename(report.picturePath + QStringLiteral(".away"), report.picturePath);
    {
        // Destroyed at the closing brace with its export still open and no CloseText.
        FlxFile other;
        other.InsertLine(lineItem(0, 0, 1, 1));
        other.NewPage(2);
        other.QZVFileName = path;
        ASSERT_TRUE(other.OpenText(1, 1));
        other.SavePageText(1);
    }
    EXPECT_EQ(readAll(path), old);
    EXPECT_TRUE(onlyFile());

    // Completed: the new, shorter file holds nothing of the old one.
    ASSERT_TRUE(exportAll(store, 1, 3));
    const QByteArray now = readAll(path);
    EXPECT_TRUE(now.startsWith("QZV001"));
    EXPECT_LT(now.size(), old.size());
    // No run of 'x' survives, so the old contents were replaced whole rather than overwritten in
    // place.
    EXPECT_EQ(now.indexOf("xxxx"), -1);
    EXPECT_TRUE(onlyFile());
}

TEST(ReportFile, OpeningNeedsANameAndARange)
{
    FlxFile store;
    store.InsertLine(lineItem(0, 0, 1, 1));
    store.NewPage(2);
    store.SavePageText(1);  // nothing open: nothing happens
    // No QZVFileName is set yet, so opening fails.
    EXPECT_FALSE(store.OpenText(1, 1));
    QTemporaryDir dir;
    store.QZVFileName = dir.filePath(QStringLiteral("r.qzv"));
    // A reversed range is refused and creates no file.
    EXPECT_FALSE(store.OpenText(3, 2));
    EXPECT_FALSE(QFile::exists(store.QZVFileName));
    store.QZVFileName = dir.filePath(QStringLiteral("missing/r.qzv"));
    EXPECT_FALSE(store.OpenText(1, 1));
    // After the open failed on a missing directory, CloseText reports false.
    EXPECT_FALSE(store.CloseText());

    // Ranges whose page index the file's 32-bit positions cannot reach: refused before anything
    // is allocated or written.
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    // The last pair needs 536870912 × 4 = 2147483648 bytes of page index, one past the largest
    // int32; the other pairs span even more pages.
    const std::pair<int32_t, int32_t> absurd[] = {{1, most}, {least, most}, {least, 0}, {1, 536870912}};
    store.QZVFileName = dir.filePath(QStringLiteral("r.qzv"));
    for (const auto& [first, last] : absurd) {
        EXPECT_FALSE(store.OpenText(first, last)) << first << ".." << last;
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // After all the refusals the same store still exports.
    EXPECT_TRUE(exportAll(store, 1, 1));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.qzv"});
}

TEST(ReportFile, APictureWithoutPathPointsAtNoBytes)
{
    setFileSettings(QStringLiteral("1"), QStringLiteral("1"));
    FlxFile store;
    store.InsertPicture(pictureItem(10, 20, 300, 400, true, QString()));
    store.InsertLine(lineItem(0, 0, 1, 1));
    store.NewPage(2);
    QTemporaryDir dir;
    store.QZVFileName = dir.filePath(QStringLiteral("empty.qzv"));
    ASSERT_TRUE(exportAll(store, 1, 1));
    const QByteArray f = readAll(store.QZVFileName);
    const int p = 113 + 0 + 0 + 4;  // no printer name, no fonts, one page
    EXPECT_EQ(l32AtPos(f, 101), p);
    EXPECT_EQ(f[p - 1], 'I');
    // Length 0 and data position 0; the next record follows right after the 36-byte head.
    EXPECT_EQ(l32AtPos(f, p + 19), 0);
    EXPECT_EQ(l32AtPos(f, p + 23), 0);
    EXPECT_EQ(l32AtPos(f, p + 27), p + 36);
    EXPECT_EQ(f[p + 36 - 1], 'L');
}

// The tests' reader of report files rejects a damaged file, never reading outside its bytes nor
// going round for ever: positions and lengths outside the file, a record that names itself or
// an earlier one as the next, an unknown record kind, a short file; and any single byte changed
// or the file cut anywhere gives a file read or rejected, nothing else.
TEST(ReportFile, TheTestReaderRejectsDamagedFiles)
{
    setFileSettings(QStringLiteral("1"), QStringLiteral("1"));
    SmallReport report;
    FlxFile store;
    report.fill(store);
    store.QZVFileName = report.dir.filePath(QStringLiteral("good.qzv"));
    ASSERT_TRUE(exportAll(store, 1, 3));
    const QByteArray good = readAll(store.QZVFileName);
    QString why;
    const std::optional<QzvFile> parsed = tryParseQzv(good, &why);
    ASSERT_TRUE(parsed) << why.toStdString();
    ASSERT_EQ(parsed->pages.size(), 3u);
    // pages[1] is page 2, whose first item is the text record checked in the layout test.
    const QzvItem& text = parsed->pages[1][0];
    ASSERT_EQ(text.item.kind, ItemKind::Text);
    // position is 1-based, so array index textAt + k is 1-based position + k + 1.
    const int textAt = text.position - 1;  // 0-based

    // Decodes the fixed header, lets the case change one field, and writes the re-encoded header
    // back over the first ExportHeader::Size bytes, leaving the rest of the file as it was.
    const auto withHeader = [&](auto change) {
        ExportHeader h = ExportHeader::fromBytes(good.constData());
        change(h);
        QByteArray b = good;
        b.replace(0, ExportHeader::Size, h.toBytes());
        return b;
    };
    // Writes a little-endian int32 at a 0-based index into a copy of the good file.
    const auto with32 = [&](int at, int32_t value) {
        QByteArray b = good;
        qToLittleEndian<int32_t>(value, b.data() + at);
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // textAt + 37, + 41 and + 45 are 1-based text positions + 38, + 42 and + 46: its length, data
    // position and next record. pageIndexOffset - 1 is page 1's index entry. 0x7FFFFFFC is a
    // multiple of 4, so only a bounds check can refuse it, and 167 plus it passes the int32 limit.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(ExportHeader::Size)},
        {"no signature", QByteArray("QZV999") + good.mid(6)},
        {"printer name beyond the end", withHeader([](ExportHeader& h) { h.printerNameOffset = 1 << 30; })},
        {"negative font list length", withHeader([](ExportHeader& h) { h.fontListLength = -5; })},
        {"page index beyond the end", withHeader([&](ExportHeader& h) { h.pageIndexOffset = good.size(); })},
        {"page index of a huge length", withHeader([](ExportHeader& h) { h.pageIndexLength = 0x7FFFFFFC; })},
        {"page index length not whole entries", withHeader([](ExportHeader& h) { h.pageIndexLength -= 1; })},
        {"a page before the file", with32(parsed->header.pageIndexOffset - 1, -7)},
        {"text beyond the end", with32(textAt + 41, good.size())},
        {"text of a negative length", with32(textAt + 37, -1)},
        {"a record naming itself next", with32(textAt + 45, text.position)},
        {"a record naming an earlier one next", with32(textAt + 45, 1)},
        {"an unknown record kind",
         [&] {
             QByteArray b = good;
             b[textAt] = 'Z';
             return b;
         }()},
        {"cut inside a record", good.left(textAt + 20)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each damaged file must be refused with a reason.
        EXPECT_FALSE(tryParseQzv(k.bytes, &why));
        EXPECT_FALSE(why.isEmpty());
    }

    // Every single byte changed, and the file cut at every length: read or rejected.
    int rejected = 0;
    // Three values per byte and a cut at each length from 0 to size - 1; each try may be read or
    // refused, but must return.
    for (int at = 0; at < good.size(); ++at) {
        for (const char value : {'\x00', '\x7F', '\xFF'}) {
            QByteArray b = good;
            b[at] = value;
            if (!tryParseQzv(b)) ++rejected;
        }
        if (!tryParseQzv(good.left(at))) ++rejected;
    }
    // Of the 4 × size tries, more than size must be refused, so the reader rejects a good share of
    // damaged files rather than accepting everything.
    EXPECT_GT(rejected, good.size());
}
