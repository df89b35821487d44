/*
 * Reads a report file's bytes into a QzvFile for the tests, and replays one into a page store. The
 * parse checks the size and signature, decodes the header, then cuts the printer name, the font
 * list and the page index out of the bytes through slice, which throws Damaged for any span
 * outside them. Each page's records are then read one after another by following each record's
 * next offset until the next page's start. tryParseQzv turns a Damaged into an empty optional with
 * its reason, parseQzv turns it into a test failure, and loadIntoStore hands every parsed item to
 * the store's insert call for its kind, opening a new page after each page.
 */
#include "QzvReader.h"

#include "runtime/Cp1252.h"
#include "store/ExportItemRecord.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace folhara::test {

namespace {

// The text ends at the first NUL byte if there is one, otherwise the whole slot is decoded as code
// page 1252; "HP\0\0\0" gives "HP".
QString fromAnsiSlot(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return talvex::runtime::fromCp1252(nul < 0 ? bytes : bytes.left(nul));
}

// Reads little-endian 16-bit units two bytes at a time; an odd trailing byte is dropped, so 5
// bytes give 2 characters.
QString fromUtf16(const QByteArray& bytes)
{
    QString s;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        s.append(QChar(qFromLittleEndian<uint16_t>(bytes.constData() + i)));
    return s;
}

}  // namespace

namespace {

// Thrown inside the parse for a damaged file; caught at its end.
struct Damaged {
    // The reason handed back through tryParseQzv's `why`.
    QString why;
};

// A run of bytes named by a 1-based position and a length, checked to lie inside the file.
QByteArray slice(const QByteArray& bytes, int64_t position, int64_t length, const char* what)
{
    // In a 100-byte file, position 95 with length 6 ends on byte 100 and passes, while length 7
    // throws; position 101 with length 0 also passes and gives no bytes.
    if (position < 1 || length < 0 || position - 1 + length > bytes.size())
        throw Damaged{QStringLiteral("%1 at %2 (%3 bytes) lies outside the file of %4 bytes")
                          .arg(QString::fromLatin1(what))
                          .arg(position)
                          .arg(length)
                          .arg(bytes.size())};
    // Positions count from 1, so the run starts at index position - 1.
    return bytes.mid(position - 1, length);
}

// The bytes a record of this kind takes, from its kind byte on.
int recordSize(ItemKind kind)
{
    // Any kind byte other than the four known kinds gives 0, which parse reports as an unknown
    // record.
    switch (kind) {
    case ItemKind::Text: return ExportItemRecord::TextSize;
    case ItemKind::Picture: return ExportItemRecord::PictureSize;
    case ItemKind::Line: return ExportItemRecord::LineSize;
    case ItemKind::Shape: return ExportItemRecord::ShapeSize;
    default: return 0;
    }
}

QzvFile parse(const QByteArray& bytes)
{
    QzvFile f;
    // The length is checked before ExportHeader::fromBytes reads from the raw buffer.
    if (bytes.size() < 112) throw Damaged{QStringLiteral("file too short (%1 bytes)").arg(bytes.size())};
    f.signature = QString::fromLatin1(bytes.left(6));
    // The first six bytes are compared as Latin-1 text.
    if (f.signature != u"QZV001") throw Damaged{QStringLiteral("no report file signature")};
    f.header = ExportHeader::fromBytes(bytes.constData());
    const ExportHeader& h = f.header;
    f.printerName = fromAnsiSlot(slice(bytes, h.printerNameOffset, h.printerNameLength, "printer name"));
    const QString fonts = fromAnsiSlot(slice(bytes, h.fontListOffset, h.fontListLength, "font list"));
    // Each name is followed by ';', so the piece after the last ';' is dropped: "Arial;Courier;"
    // gives two fonts, and an empty list gives none.
    f.fonts = fonts.split(QLatin1Char(';'));
    if (!f.fonts.isEmpty()) f.fonts.removeLast();
    // Each index entry is a 4-byte start position, so the count below is only taken for a length
    // that divides by 4.
    if (h.pageIndexLength % 4 != 0) throw Damaged{QStringLiteral("page index length not a multiple of 4")};
    const QByteArray index = slice(bytes, h.pageIndexOffset, h.pageIndexLength, "page index");
    const int pages = h.pageIndexLength / 4;
    for (int i = 0; i < pages; ++i) {
        const int32_t start = le::get32(index.constData() + i * 4);
        // Starts lie from 1 to one past the last byte and never go down; equal starts, or a start
        // one past the end, make an empty page.
        if (start < 1 || start > bytes.size() + 1 || (i > 0 && start < f.pageIndex.back()))
            throw Damaged{QStringLiteral("page %1 starts at %2").arg(i + 1).arg(start)};
        f.pageIndex.push_back(start);
    }
    for (int i = 0; i < pages; ++i) {
        std::vector<QzvItem> items;
        // A page ends where the next one starts, the last one past the final byte: starts {113,
        // 200} in a 300-byte file give pages 113..199 and 200..300.
        const int64_t end = i + 1 < pages ? f.pageIndex[size_t(i) + 1] : int64_t(bytes.size()) + 1;
        int64_t pos = f.pageIndex[size_t(i)];
        while (pos < end) {
            // The kind byte goes through slice too, so a position past the end throws instead of
            // reading out of range.
            const ItemKind kind = static_cast<ItemKind>(slice(bytes, pos, 1, "record")[0]);
            const int size = recordSize(kind);
            if (size == 0) throw Damaged{QStringLiteral("unknown record kind %1 at %2").arg(int(kind)).arg(pos)};
            // The whole record is sliced before its fields are read, so every fixed offset below
            // lies inside it.
            const QByteArray record = slice(bytes, pos, size, "record");
            const char* b = record.constData();
            QzvItem it;
            it.position = int32_t(pos);
            PageItemRecord& r = it.item;
            r.kind = kind;
            // Offsets count from the kind byte at 0; the box takes bytes 1 to 16 in every kind.
            r.left = le::get32(b + 1);
            r.top = le::get32(b + 5);
            r.width = le::get32(b + 9);
            r.height = le::get32(b + 13);
            switch (r.kind) {
            case ItemKind::Text:
                r.color = le::get32(b + 17);
                r.fontIndex = le::get16(b + 21);
                r.fontSize = le::get16(b + 23);
                r.bold = le::getBool(b + 25);
                r.italic = le::getBool(b + 27);
                r.strikethrough = le::getBool(b + 29);
                r.underline = le::getBool(b + 31);
                r.alignment = le::get8(b + 33);
                r.wordWrap = le::getBool(b + 34);
                r.autoSize = le::getBool(b + 36);
                it.dataLength = le::get32(b + 38);
                it.dataOffset = le::get32(b + 42);
                it.nextOffset = le::get32(b + 46);
                {
                    // Text and picture data are cut by their own offset and length anywhere in the
                    // file; the header's unicode flag picks UTF-16 over code page 1252.
                    const QByteArray data = slice(bytes, it.dataOffset, it.dataLength, "text");
                    it.text = h.unicode ? fromUtf16(data) : talvex::runtime::fromCp1252(data);
                }
                break;
            case ItemKind::Picture:
                r.stretch = le::getBool(b + 17);
                it.dataLength = le::get32(b + 19);
                it.dataOffset = le::get32(b + 23);
                it.nextOffset = le::get32(b + 27);
                it.picture = slice(bytes, it.dataOffset, it.dataLength, "picture");
                break;
            case ItemKind::Line:
            case ItemKind::Shape:
                r.drawStyle = le::get8(b + 17);
                r.drawWidth = le::get16(b + 18);
                r.drawMode = le::get8(b + 20);
                r.color = le::get32(b + 21);
                // A line's next offset follows its colour at 25; a shape first has its shape kind,
                // fill colour and fill style, so its next offset is at 31.
                if (r.kind == ItemKind::Line) {
                    it.nextOffset = le::get32(b + 25);
                } else {
                    r.shapeKind = le::get8(b + 25);
                    r.fillColor = le::get32(b + 26);
                    r.fillStyle = le::get8(b + 30);
                    it.nextOffset = le::get32(b + 31);
                }
                break;
            default: break;
            }
            // Each record names the next one further on: one that points back (or at itself)
            // would make the reading go round for ever.
            if (it.nextOffset <= pos)
                throw Damaged{QStringLiteral("the record at %1 names the next at %2").arg(pos).arg(it.nextOffset)};
            // The check above makes pos strictly larger on every pass, so the loop ends; a next
            // offset at or past the page's end closes the page.
            items.push_back(it);
            pos = it.nextOffset;
        }
        // A page with no records is still pushed, so pages lines up with pageIndex.
        f.pages.push_back(items);
    }
    return f;
}

}  // namespace

// `why` may be null, in which case the reason is dropped.
std::optional<QzvFile> tryParseQzv(const QByteArray& bytes, QString* why)
{
    try {
        return parse(bytes);
    } catch (const Damaged& d) {
        if (why) *why = d.why;
        return std::nullopt;
    }
}

QzvFile parseQzv(const QByteArray& bytes)
{
    QString why;
    std::optional<QzvFile> f = tryParseQzv(bytes, &why);
    if (!f) {
        ADD_FAILURE() << "damaged report file: " << why.toStdString();
        // An empty QzvFile comes back so the test can go on after the failure is recorded.
        return {};
    }
    return *f;
}

void loadIntoStore(const QzvFile& file, FlxFile& store)
{
    using talvex::com::Variant;
    // Builds a zero-based one-dimensional array of Variants, three values giving indices 0..2,
    // which is what the store's insert calls take.
    auto array = [](std::initializer_list<Variant> values) {
        auto a = talvex::com::Array::oneDimension(talvex::com::VarType::Variant, 0, int32_t(values.size()) - 1);
        int32_t i = 0;
        for (const auto& v : values) a[i++] = v;
        return Variant(std::move(a));
    };
    int page = 1;
    for (const auto& items : file.pages) {
        for (const QzvItem& it : items) {
            const PageItemRecord& r = it.item;
            switch (r.kind) {
            case ItemKind::Text:
                // Font indices count from 1; QStringList::value gives an empty name for an index
                // outside the list, such as 0.
                store.InsertText(array({r.left, r.top, file.fonts.value(r.fontIndex - 1), int32_t(r.fontSize), r.bold,
                                        r.italic, r.strikethrough, r.underline, r.color, int32_t(r.alignment),
                                        r.wordWrap, r.autoSize, it.text, r.width, r.height}));
                break;
            case ItemKind::Picture: {
                // The picture bytes go to a new temporary file of the store, whose path is passed
                // on even if opening it failed.
                const QString path = store.NewTmpFileName();
                QFile out(path);
                if (out.open(QIODevice::WriteOnly)) out.write(it.picture);
                out.close();
                store.InsertPicture(array({r.left, r.top, r.width, r.height, r.stretch, path}));
                break;
            }
            case ItemKind::Line:
                store.InsertLine(array({r.left, r.top, r.width, r.height, int32_t(r.drawStyle), int32_t(r.drawWidth),
                                        int32_t(r.drawMode), r.color}));
                break;
            case ItemKind::Shape:
                store.InsertShape(
                    array({r.left, r.top, r.width, r.height, int32_t(r.drawStyle), int32_t(r.drawWidth),
                           int32_t(r.drawMode), r.color, int32_t(r.shapeKind), r.fillColor, int32_t(r.fillStyle)}));
                break;
            default: break;
            }
        }
        // page starts at 1, so the first page's items are followed by NewPage(2); a new page
        // follows every page, the last one included.
        store.NewPage(++page);
    }
}

}  // namespace folhara::test
