// The page store's files, appends, font table, string heap and item cursor.
#include "FlxFile.h"

#include "Principal.h"

#include "com/RuntimeError.h"
#include "runtime/Conversion.h"
#include "runtime/Settings.h"

#include <QSaveFile>
#include <QtEndian>

namespace folhara {

namespace com = talvex::com;
using com::Variant;

namespace {

// Element k of an item's array, counted from the array's own lower bound.
const Variant& element(const com::Array& values, int k) { return values[values.lBound() + k]; }

const com::Array& itemArray(const Variant& propriedades) { return propriedades.toArray(); }

// Each UTF-16 code unit becomes two little-endian bytes, so the result is always twice the length:
// "AB" gives 4 bytes. A surrogate pair stays as two units.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i) qToLittleEndian<uint16_t>(text[i].unicode(), bytes.data() + i * 2);
    return bytes;
}

// "1" (as a number) turns a setting on; anything else, a word or an empty text included, off.
bool settingOn(const QString& key)
{
    // The default "1" means a setting that was never saved counts as on.
    const QString value =
        talvex::runtime::GetSetting(QStringLiteral("folhara"), QStringLiteral("file"), key, QStringLiteral("1"));
    return talvex::runtime::Val(value) == 1;
}

}  // namespace

// Entry 0 of the page index, the font names and the embedded pictures is a placeholder. This lets
// page numbers, font indexes and picture entries all start at 1.
FlxFile::FlxFile()
{
    pageIndex_.assign(1, 0);
    fontNames_.assign(1, QString());
    embedded_.assign(1, EmbeddedPicture{});
    // A folder that cannot be written leaves the store without files: appends then fail.
    try {
        // A RuntimeError from creating the name is swallowed, leaving items_ closed. append then
        // raises BadFileNameOrNumber on every item.
        itemPath_ = TempFileName(QStringLiteral("qzd"));
        items_.setFileName(itemPath_);
        items_.open(QIODevice::ReadWrite | QIODevice::Unbuffered);  // a refused write fails its append
    } catch (const com::RuntimeError&) {}
    try {
        heapPath_ = TempFileName(QStringLiteral("qzs"));
        heap_.setFileName(heapPath_);
        // The heap gets the same treatment: if it is not open, StoreString and ReadString raise
        // instead of writing or reading.
        heap_.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    } catch (const com::RuntimeError&) {}
    // The item and heap files must be opened first, because NewPage flushes them. Page 1 starts at
    // record 1, so the index becomes {0, 1} and LastPage is 0 until page 2 begins.
    NewPage(1);
    try {
        listPath_ = TempFileName(QStringLiteral("qzf"));
        list_.setFileName(listPath_);
        // The list is only written here, one quoted name per line, and is read back by the
        // destructor.
        list_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    } catch (const com::RuntimeError&) {}
    // Both settings are read once, so a later change to them does not affect this store.
    unicodeText_ = settingOn(QStringLiteral("unicode"));
    embedImages_ = settingOn(QStringLiteral("images"));
}

FlxFile::~FlxFile()
{
    // An export still open is unfinished: it never replaces the file it was meant for.
    discardExport();
    // The list is closed first so that everything written to it can be read back through a second
    // handle.
    if (list_.isOpen()) list_.close();
    if (!listPath_.isEmpty()) {
        QFile names(listPath_);
        if (names.open(QIODevice::ReadOnly)) {
            while (!names.atEnd()) {
                // NewTmpFileName writes lines as "name" followed by CR LF. The line ending is
                // chopped, and the quotes are stripped only when a line has both of them.
                QByteArray line = names.readLine();
                while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
                if (line.startsWith('"') && line.endsWith('"') && line.size() >= 2) line = line.mid(1, line.size() - 2);
                if (!line.isEmpty()) QFile::remove(QFile::decodeName(line));
            }
            names.close();
        }
        QFile::remove(listPath_);
    }
    // Names already removed through the list simply fail to remove a second time. This pass still
    // covers pictures whose list line was never written.
    for (const QString& name : pictureFiles_) QFile::remove(name);
    items_.close();
    if (!itemPath_.isEmpty()) QFile::remove(itemPath_);
    heap_.close();
    if (!heapPath_.isEmpty()) QFile::remove(heapPath_);
}

// Shrinking pageNumber truncates the index and drops later pages' entries. The new entry is the
// first record the page will get: after three items on page 1, NewPage(2) stores 4.
void FlxFile::NewPage(int32_t pageNumber)
{
    if (pageNumber < 0) com::raise(com::err::SubscriptOutOfRange);
    pageIndex_.resize(size_t(pageNumber) + 1, 0);
    pageIndex_[size_t(pageNumber)] = nextRecord_;
    // A finished page is on disk, not only in the files' buffers.
    if (items_.isOpen()) items_.flush();
    if (heap_.isOpen()) heap_.flush();
}

// The index holds slots 0 to n for the page being filled, so the complete pages number size - 2.
int32_t FlxFile::LastPage() const { return int32_t(pageIndex_.size()) - 2; }

// Records are numbered from 1, and record n sits at byte (n - 1) × Size. The item is stamped with
// the newest page begun, which keeps each page's records contiguous.
int16_t FlxFile::append(PageItemRecord& record)
{
    record.page = int32_t(pageIndex_.size()) - 1;
    if (!items_.isOpen()) com::raise(com::err::BadFileNameOrNumber);
    const qint64 position = qint64(nextRecord_ - 1) * PageItemRecord::Size;
    // The seek is skipped when the file is already positioned, which is the case for back-to-back
    // appends.
    if (items_.pos() != position && !items_.seek(position)) com::raise(com::err::PathFileAccess);
    // A short write raises before nextRecord_ advances, so the next append overwrites the same
    // slot.
    if (items_.write(record.toBytes()) != PageItemRecord::Size) com::raise(com::err::DiskFull);
    ++nextRecord_;
    return 0;
}

namespace {
// The first eight values of a line and a shape: the box, then the pen.
PageItemRecord boxAndPen(char kind, const com::Array& v)
{
    // Elements are counted from the array's own lower bound: 0 to 3 are the box and 4 to 7 the
    // pen.
    PageItemRecord r;
    r.kind = kind;
    r.left = element(v, 0).toLong();
    r.top = element(v, 1).toLong();
    r.width = element(v, 2).toLong();
    r.height = element(v, 3).toLong();
    r.drawStyle = element(v, 4).toByte();
    r.drawWidth = element(v, 5).toInteger();
    r.drawMode = element(v, 6).toByte();
    r.color = element(v, 7).toLong();
    return r;
}
}  // namespace

int16_t FlxFile::InsertLine(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    PageItemRecord r = boxAndPen('L', v);
    return append(r);
}

int16_t FlxFile::InsertShape(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    PageItemRecord r = boxAndPen('S', v);
    r.shapeKind = element(v, 8).toByte();
    r.fillColor = element(v, 9).toLong();
    r.fillStyle = element(v, 10).toByte();
    return append(r);
}

int16_t FlxFile::InsertText(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    PageItemRecord r;
    r.kind = 'T';
    r.left = element(v, 0).toLong();
    r.top = element(v, 1).toLong();
    // The font name is replaced by its 1-based index in the font table, so a record stores a
    // 16-bit number and not the name.
    r.fontIndex = FontIndex(element(v, 2).toString());
    r.fontSize = element(v, 3).toInteger();
    r.bold = element(v, 4).toBool();
    r.italic = element(v, 5).toBool();
    r.strikethrough = element(v, 6).toBool();
    r.underline = element(v, 7).toBool();
    r.color = element(v, 8).toLong();
    r.alignment = element(v, 9).toByte();
    r.wordWrap = element(v, 10).toBool();
    r.autoSize = element(v, 11).toBool();
    const QString text = element(v, 12).toString();
    r.textPosition = StoreString(text);
    // The length is in bytes, two per UTF-16 unit: "Hi" gives 4, which ReadString halves back to 2
    // characters.
    r.textLength = int32_t(text.size() * 2);
    // Width and height come last in this array, at 13 and 14, after the text at 12.
    r.width = element(v, 13).toLong();
    r.height = element(v, 14).toLong();
    return append(r);
}

int16_t FlxFile::InsertPicture(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    PageItemRecord r;
    r.kind = 'I';
    r.left = element(v, 0).toLong();
    r.top = element(v, 1).toLong();
    r.width = element(v, 2).toLong();
    r.height = element(v, 3).toLong();
    r.stretch = element(v, 4).toBool();
    const QString path = element(v, 5).toString();
    // The picture path is kept in the heap like a text, and SavePageText reads it back to find the
    // file.
    r.namePosition = StoreString(path);
    r.nameLength = int32_t(path.size() * 2);
    return append(r);
}

// Heap positions are 1-based, and position p is file offset p - 1. The check keeps every position
// within int32. For example, the next position 2147483640 plus 10 bytes raises Overflow. An empty
// text writes nothing and returns the current position without advancing.
int32_t FlxFile::StoreString(const QString& text)
{
    const QByteArray bytes = utf16le(text);
    if (nextHeapPosition_ + bytes.size() > 2147483647) com::raise(com::err::Overflow);
    if (!heap_.isOpen()) com::raise(com::err::BadFileNameOrNumber);
    const qint64 offset = nextHeapPosition_ - 1;
    if (heap_.pos() != offset && !heap_.seek(offset)) com::raise(com::err::PathFileAccess);
    if (heap_.write(bytes) != bytes.size()) com::raise(com::err::DiskFull);
    const auto position = int32_t(nextHeapPosition_);
    nextHeapPosition_ += bytes.size();
    return position;
}

QString FlxFile::ReadString(int32_t position, int32_t length)
{
    // An empty or negative length never touches the file, so an empty text needs no valid
    // position.
    if (length <= 0) return {};
    if (!heap_.isOpen() || position < 1) com::raise(com::err::BadFileNameOrNumber);
    if (!heap_.seek(position - 1)) com::raise(com::err::PathFileAccess);
    const QByteArray bytes = heap_.read(length);
    // An odd byte count or a short read drops the trailing byte or the missing part, and the text
    // comes back shorter.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(qFromLittleEndian<uint16_t>(bytes.constData() + i * 2));
    return text;
}

int16_t FlxFile::FontIndex(const QString& name)
{
    // The search is linear from 1, so a repeated name gets its first index back. The first font
    // stored is 1.
    for (size_t i = 1; i < fontNames_.size(); ++i)
        if (fontNames_[i] == name) return int16_t(i);
    // The table stops growing past 32767 entries so that every index fits in int16_t.
    if (fontNames_.size() > 32767) com::raise(com::err::Overflow);
    fontNames_.push_back(name);
    return int16_t(fontNames_.size() - 1);
}

void FlxFile::readCurrent()
{
    // Page -1 makes IsOtherPage true for every real page, so a cursor past the last record, a
    // failed seek or a short read ends a page walk.
    currentItem_ = PageItemRecord{};
    currentItem_.page = -1;
    if (currentRecord_ < 1 || currentRecord_ >= nextRecord_ || !items_.isOpen()) return;
    const qint64 position = qint64(currentRecord_ - 1) * PageItemRecord::Size;
    if (items_.pos() != position && !items_.seek(position)) return;
    char bytes[PageItemRecord::Size];
    if (items_.read(bytes, PageItemRecord::Size) != PageItemRecord::Size) return;
    currentItem_ = PageItemRecord::fromBytes(bytes);
}

void FlxFile::GoToPage(int32_t pageNumber)
{
    // A page outside the index puts the cursor on record 0, which readCurrent treats as the end.
    currentRecord_ = pageNumber >= 0 && size_t(pageNumber) < pageIndex_.size() ? pageIndex_[size_t(pageNumber)] : 0;
    readCurrent();
}

void FlxFile::NextItem()
{
    ++currentRecord_;
    readCurrent();
}

std::vector<PageItemRecord> FlxFile::pageItems(int32_t pageNumber)
{
    std::vector<PageItemRecord> out;
    // Only complete pages are read: the page being filled, LastPage + 1, returns empty.
    if (pageNumber < 1 || pageNumber > LastPage()) return out;
    // The walk stops at the first record stamped with another page, because append keeps a page's
    // records together.
    for (GoToPage(pageNumber); !IsOtherPage(pageNumber); NextItem()) out.push_back(currentItem_);
    return out;
}

QString FlxFile::NewTmpFileName()
{
    QString name = TempFileName(QStringLiteral("qzp"));
    pictureFiles_.push_back(name);
    if (list_.isOpen()) {
        // Each name is flushed at once, so the list on disk always names every picture handed out
        // so far.
        list_.write("\"" + QFile::encodeName(name) + "\"\r\n");
        list_.flush();
    }
    return name;
}

}  // namespace folhara
