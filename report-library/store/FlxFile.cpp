// The page store's files, appends, font table and string heap.
#include "FlxFile.h"

#include "StaleStoreFiles.h"
#include "common/Files.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "runtime/Conversion.h"
#include "runtime/EndCleanup.h"
#include "runtime/Settings.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>
#include <optional>

namespace folhara {

namespace com = talvex::com;
using com::Variant;

namespace {

// Element k of an item's array, counted from the array's own lower bound.
const Variant& element(const com::Array& values, int k) { return values[values.lBound() + k]; }

const com::Array& itemArray(const Variant& propriedades) { return propriedades.toArray(); }

// "1" (as a number) turns a setting on; anything else, a word or an empty text included, off.
bool settingOn(const QString& key)
{
    const QString value =
        talvex::runtime::GetSetting(QStringLiteral("folhara"), QStringLiteral("file"), key, QStringLiteral("1"));
    return talvex::runtime::Val(value) == 1;
}

// A temporary file of the store, opened as `flags` and locked; creation errors leave it closed,
// so later writes to it fail. A temporary folder the user may not write is kept in `unwritable`.
QString openTemporary(const QString& prefix, BufferedFile& file, int flags,
                      std::optional<com::RuntimeError>& unwritable)
{
    // Another process's clean-up may take a file made a moment ago, not locked yet, for a dead
    // store's: the file then goes with it, and the store makes another.
    constexpr int attempts = 8;
    try {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            QString path = TempFileName(prefix);
            if (!file.open(path, flags | O_NOFOLLOW) && errno != ENOENT) return path;
            if (file.holdLock()) return path;
            file.close();
        }
    } catch (const com::RuntimeError& e) {
        // the temporary folder cannot be written
        if (e.number() == com::err::PermissionDenied && !unwritable) unwritable = e;
    }
    return {};  // the store has no such file
}

}  // namespace

FlxFile::FlxFile()
{
    // What stores of processes that ended without releasing them left behind.
    RemoveStaleStoreFilesOnce();
    pageIndex_.assign(1, 0);
    fontNames_.assign(1, QString());
    itemPath_ = openTemporary(QStringLiteral("qzd"), items_, O_RDWR, unwritableFolder_);
    heapPath_ = openTemporary(QStringLiteral("qzs"), heap_, O_RDWR, unwritableFolder_);
    NewPage(1);
    listPath_ = openTemporary(QStringLiteral("qzf"), list_, O_WRONLY | O_TRUNC, unwritableFolder_);
    unicodeText_ = settingOn(QStringLiteral("unicode"));
    embedImages_ = settingOn(QStringLiteral("images"));
    // The program may end at once (its End, a log-out) while a preview holds this store: its
    // files go all the same.
    endCleanup_ = talvex::runtime::addEndCleanup([this] { removeFiles(); });
}

FlxFile::~FlxFile()
{
    talvex::runtime::removeEndCleanup(endCleanup_);
    // An export still open is unfinished: it never replaces the file it was meant for.
    export_.discard();
    removeFiles();
    list_.close();
    items_.close();
    heap_.close();
}

void FlxFile::removeFiles()
{
    // The files go while their locks are held, the list before the files it names: a clean-up
    // in another process acts only on files it can lock and on names an unlocked list holds,
    // so it never takes a name this store let go of and another store made again.
    if (!listPath_.isEmpty()) {
        QStringList named;
        QFile list(listPath_);
        if (list.open(QIODevice::ReadOnly)) named = NamesInStoreList(list.readAll());
        QFile::remove(listPath_);
        for (const QString& name : named) QFile::remove(name);
    }
    for (const QString& name : pictureFiles_) QFile::remove(name);
    if (!itemPath_.isEmpty()) QFile::remove(itemPath_);
    if (!heapPath_.isEmpty()) QFile::remove(heapPath_);
}

void FlxFile::NewPage(int32_t pageNumber)
{
    if (pageNumber < 0) com::raise(com::err::SubscriptOutOfRange);
    // The page break is where the finished page reaches the disk: a write the disk refuses is
    // reported here, before the page counts.
    items_.flush();
    heap_.flush();
    try {
        pageIndex_.resize(size_t(pageNumber) + 1, 0);
    } catch (const std::bad_alloc&) {
        com::raise(com::err::OutOfMemory);
    }
    pageIndex_[size_t(pageNumber)] = nextRecord_;
}

int32_t FlxFile::LastPage() const { return int32_t(pageIndex_.size()) - 2; }

void FlxFile::requireFiles() const
{
    if (items_.isOpen() && heap_.isOpen()) return;
    // What the clerk can act on: the folder to make writable, or another to name.
    if (unwritableFolder_) throw *unwritableFolder_;
    com::raise(com::err::BadFileNameOrNumber);
}

int16_t FlxFile::append(PageItemRecord& record)
{
    record.page = int32_t(pageIndex_.size()) - 1;
    requireFiles();
    if (nextRecord_ == std::numeric_limits<int32_t>::max()) com::raise(com::err::Overflow);
    char bytes[PageItemRecord::Size];
    record.writeTo(bytes);
    items_.append(std::string_view(bytes, sizeof bytes));  // a refused flush of the full buffer raises here
    ++nextRecord_;
    return 0;
}

namespace {
// The first eight values of a line and a shape: the box, then the pen.
PageItemRecord boxAndPen(ItemKind kind, const com::Array& v)
{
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
    PageItemRecord r = boxAndPen(ItemKind::Line, v);
    return append(r);
}

int16_t FlxFile::InsertShape(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    PageItemRecord r = boxAndPen(ItemKind::Shape, v);
    r.shapeKind = element(v, 8).toByte();
    r.fillColor = element(v, 9).toLong();
    r.fillStyle = element(v, 10).toByte();
    return append(r);
}

int16_t FlxFile::InsertText(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    return insertText([&v](int k) -> const Variant& { return element(v, k); });
}

int16_t FlxFile::InsertText(std::span<const Variant> values)
{
    if (values.size() < kTextValues) com::raise(com::err::SubscriptOutOfRange);
    return insertText([values](int k) -> const Variant& { return values[size_t(k)]; });
}

template <typename ValueAt>
int16_t FlxFile::insertText(const ValueAt& valueAt)
{
    PageItemRecord r;
    r.kind = ItemKind::Text;
    r.left = valueAt(0).toLong();
    r.top = valueAt(1).toLong();
    r.fontIndex = FontIndex(valueAt(2).toString());
    r.fontSize = valueAt(3).toInteger();
    r.bold = valueAt(4).toBool();
    r.italic = valueAt(5).toBool();
    r.strikethrough = valueAt(6).toBool();
    r.underline = valueAt(7).toBool();
    r.color = valueAt(8).toLong();
    r.alignment = valueAt(9).toByte();
    r.wordWrap = valueAt(10).toBool();
    r.autoSize = valueAt(11).toBool();
    const QString text = valueAt(12).toString();
    r.textPosition = StoreString(text);
    r.textLength = int32_t(text.size() * 2);
    r.width = valueAt(13).toLong();
    r.height = valueAt(14).toLong();
    return append(r);
}

int16_t FlxFile::InsertPicture(const Variant& propriedades)
{
    const com::Array& v = itemArray(propriedades);
    PageItemRecord r;
    r.kind = ItemKind::Picture;
    r.left = element(v, 0).toLong();
    r.top = element(v, 1).toLong();
    r.width = element(v, 2).toLong();
    r.height = element(v, 3).toLong();
    r.stretch = element(v, 4).toBool();
    const QString path = element(v, 5).toString();
    r.namePosition = StoreString(path);
    r.nameLength = int32_t(path.size() * 2);
    return append(r);
}

int32_t FlxFile::StoreString(const QString& text)
{
    const int64_t bytes = int64_t(text.size()) * 2;
    if (nextHeapPosition_ + bytes > std::numeric_limits<int32_t>::max()) com::raise(com::err::Overflow);
    requireFiles();
    heap_.appendUtf16(text);  // a refused flush of the full buffer raises here
    const auto position = int32_t(nextHeapPosition_);
    nextHeapPosition_ += bytes;
    return position;
}

QString FlxFile::ReadString(int32_t position, int32_t length) const { return HeapReader(heap_).read(position, length); }

int16_t FlxFile::FontIndex(const QString& name)
{
    for (size_t i = 1; i < fontNames_.size(); ++i)
        if (fontNames_[i] == name) return int16_t(i);
    if (fontNames_.size() > 32767) com::raise(com::err::Overflow);
    fontNames_.push_back(name);
    return int16_t(fontNames_.size() - 1);
}

PageReader FlxFile::pageReader(int32_t pageNumber) const
{
    // Page 0 and the page still being filled can be walked too, as the report file writer
    // always could; replay and inspection keep to the complete pages.
    if (pageNumber < 0 || size_t(pageNumber) >= pageIndex_.size()) return PageReader(items_, pageNumber, 0, 0, 0);
    const size_t next = size_t(pageNumber) + 1;
    const int32_t expectedEnd = next < pageIndex_.size() ? pageIndex_[next] : nextRecord_;
    return PageReader(items_, pageNumber, pageIndex_[size_t(pageNumber)], nextRecord_, expectedEnd);
}

std::vector<PageItemRecord> FlxFile::pageItems(int32_t pageNumber) const
{
    std::vector<PageItemRecord> out;
    if (pageNumber < 1 || pageNumber > LastPage()) return out;
    PageReader reader = pageReader(pageNumber);
    for (PageItemRecord item; reader.next(item);) out.push_back(item);
    return out;
}

QString FlxFile::NewTmpFileName()
{
    QString name = TempFileName(QStringLiteral("qzp"));
    pictureFiles_.push_back(name);
    remember(name);
    return name;
}

void FlxFile::remember(const QString& path)
{
    if (path.isEmpty()) return;
    // The list backs up what the store deletes itself (and names it to the clean-up after a
    // process that died): a name it cannot take is still deleted by this store.
    com::ignoringErrors([&] {
        list_.append(("\"" + QFile::encodeName(path) + "\"\r\n").toStdString());
        list_.flush();
    });
}

}  // namespace folhara
