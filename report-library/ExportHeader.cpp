// Byte images of the report file's header and item records.
#include "ExportHeader.h"

#include <cstring>

namespace folhara {

// Each field goes to a fixed offset in a zero-filled buffer of Size bytes, little-endian. The
// six-byte tag comes first, the four margin doubles fill offsets 6 to 37, and firstDataOffset ends
// at 100 + 4 = 104 = Size. Moving or widening a field means changing fromBytes at the same offset.
QByteArray ExportHeader::toBytes() const
{
    QByteArray out(Size, '\0');
    char* b = out.data();
    std::memcpy(b, "QZV001", 6);
    le::putDouble(b + 6, marginLeft);
    le::putDouble(b + 14, marginTop);
    le::putDouble(b + 22, marginRight);
    le::putDouble(b + 30, marginBottom);
    le::put32(b + 38, pageIni);
    le::put32(b + 42, pageFin);
    le::put32(b + 46, paperSize);
    le::put32(b + 50, printerNameOffset);
    le::put32(b + 54, printerNameLength);
    le::put32(b + 58, fontListOffset);
    le::put32(b + 62, fontListLength);
    le::put32(b + 66, pageIndexOffset);
    le::put32(b + 70, pageIndexLength);
    le::putBool(b + 74, unicode);
    le::putBool(b + 76, fullPaper);
    le::putDouble(b + 78, paperWidth);
    le::putDouble(b + 86, paperHeight);
    le::putBool(b + 94, userPaper);
    le::put32(b + 96, orientation);
    le::put32(b + 100, firstDataOffset);
    return out;
}

// b must hold at least Size bytes. The fields are read back from the offsets toBytes writes them
// to. The tag in bytes 0 to 5 is not read or checked.
ExportHeader ExportHeader::fromBytes(const char* b)
{
    ExportHeader h;
    h.marginLeft = le::getDouble(b + 6);
    h.marginTop = le::getDouble(b + 14);
    h.marginRight = le::getDouble(b + 22);
    h.marginBottom = le::getDouble(b + 30);
    h.pageIni = le::get32(b + 38);
    h.pageFin = le::get32(b + 42);
    h.paperSize = le::get32(b + 46);
    h.printerNameOffset = le::get32(b + 50);
    h.printerNameLength = le::get32(b + 54);
    h.fontListOffset = le::get32(b + 58);
    h.fontListLength = le::get32(b + 62);
    h.pageIndexOffset = le::get32(b + 66);
    h.pageIndexLength = le::get32(b + 70);
    h.unicode = le::getBool(b + 74);
    h.fullPaper = le::getBool(b + 76);
    h.paperWidth = le::getDouble(b + 78);
    h.paperHeight = le::getDouble(b + 86);
    h.userPaper = le::getBool(b + 94);
    h.orientation = le::get32(b + 96);
    h.firstDataOffset = le::get32(b + 100);
    return h;
}

namespace ExportItemRecord {

// Bytes 0 to 16 are shared by every item record: the kind byte, then left, top, width and height
// as four 32-bit values. Every record kind starts its own fields at byte 17.
static void geometry(char* b, const PageItemRecord& item)
{
    b[0] = item.kind;
    le::put32(b + 1, item.left);
    le::put32(b + 5, item.top);
    le::put32(b + 9, item.width);
    le::put32(b + 13, item.height);
}

// The 50-byte record ends with the nextOffset field at 46 to 49. SavePageText puts the text at
// TextDataGap (56) past the record's start, so the bytes in between stay zero. For a record at
// 1000 holding a 5-character UTF-16 text: dataOffset is 1056, dataLength is 10, and nextOffset is
// 1066.
QByteArray text(const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset)
{
    QByteArray out(TextSize, '\0');
    char* b = out.data();
    geometry(b, item);
    le::put32(b + 17, item.color);
    le::put16(b + 21, item.fontIndex);
    le::put16(b + 23, item.fontSize);
    le::putBool(b + 25, item.bold);
    le::putBool(b + 27, item.italic);
    le::putBool(b + 29, item.strikethrough);
    le::putBool(b + 31, item.underline);
    le::put8(b + 33, item.alignment);
    le::putBool(b + 34, item.wordWrap);
    le::putBool(b + 36, item.autoSize);
    le::put32(b + 38, dataLength);
    le::put32(b + 42, dataOffset);
    le::put32(b + 46, nextOffset);
    return out;
}

// The stretch flag sits at 17 and the three positions at 19 to 30, giving PictureSize 31. The
// picture bytes start PictureDataGap (36) past the record.
QByteArray picture(const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset)
{
    QByteArray out(PictureSize, '\0');
    char* b = out.data();
    geometry(b, item);
    le::putBool(b + 17, item.stretch);
    le::put32(b + 19, dataLength);
    le::put32(b + 23, dataOffset);
    le::put32(b + 27, nextOffset);
    return out;
}

// The pen takes bytes 17 to 24 of both line and shape records: style, width, mode and colour.
static void pen(char* b, const PageItemRecord& item)
{
    le::put8(b + 17, item.drawStyle);
    le::put16(b + 18, item.drawWidth);
    le::put8(b + 20, item.drawMode);
    le::put32(b + 21, item.color);
}

// A line record is geometry plus pen plus nextOffset, 29 bytes. The caller passes a nextOffset
// that is LineStep past the start, so the record is followed by zero padding.
QByteArray line(const PageItemRecord& item, int32_t nextOffset)
{
    QByteArray out(LineSize, '\0');
    char* b = out.data();
    geometry(b, item);
    pen(b, item);
    le::put32(b + 25, nextOffset);
    return out;
}

// The shape's fill fields come after the pen at bytes 25 to 30, and nextOffset ends the 35-byte
// record. The next record sits ShapeStep (48) past the start.
QByteArray shape(const PageItemRecord& item, int32_t nextOffset)
{
    QByteArray out(ShapeSize, '\0');
    char* b = out.data();
    geometry(b, item);
    pen(b, item);
    le::put8(b + 25, item.shapeKind);
    le::put32(b + 26, item.fillColor);
    le::put8(b + 30, item.fillStyle);
    le::put32(b + 31, nextOffset);
    return out;
}

}  // namespace ExportItemRecord

}  // namespace folhara
