// Byte images of the report file's item records.
#include "ExportItemRecord.h"

#include <cstring>

namespace folhara {

namespace ExportItemRecord {

// The prefix every kind shares: the kind as one byte at 0, then left, top, width and height as
// Longs at 1, 5, 9 and 13. Each kind's own fields therefore start at 17.
static void geometry(char* b, const PageItemRecord& item)
{
    b[0] = static_cast<char>(item.kind);
    le::put32(b + 1, item.left);
    le::put32(b + 5, item.top);
    le::put32(b + 9, item.width);
    le::put32(b + 13, item.height);
}

// Zeroes the record first, so the bytes between fields stay zero. The last Long, the next record's
// position, ends at 46 + 4 = 50, which is TextSize. `out` must hold that many bytes, as the
// writer's MaxSize buffer does.
void text(char* b, const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset)
{
    std::memset(b, 0, TextSize);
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
}

void picture(char* b, const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset)
{
    std::memset(b, 0, PictureSize);
    geometry(b, item);
    le::putBool(b + 17, item.stretch);
    le::put32(b + 19, dataLength);
    le::put32(b + 23, dataOffset);
    le::put32(b + 27, nextOffset);
}

// The pen shared by lines and shapes fills bytes 17 to 24: a style byte, a two-byte width, a mode
// byte, then the colour Long. Both kinds continue at 25.
static void pen(char* b, const PageItemRecord& item)
{
    le::put8(b + 17, item.drawStyle);
    le::put16(b + 18, item.drawWidth);
    le::put8(b + 20, item.drawMode);
    le::put32(b + 21, item.color);
}

void line(char* b, const PageItemRecord& item, int32_t nextOffset)
{
    std::memset(b, 0, LineSize);
    geometry(b, item);
    pen(b, item);
    le::put32(b + 25, nextOffset);
}

void shape(char* b, const PageItemRecord& item, int32_t nextOffset)
{
    std::memset(b, 0, ShapeSize);
    geometry(b, item);
    pen(b, item);
    le::put8(b + 25, item.shapeKind);
    le::put32(b + 26, item.fillColor);
    le::put8(b + 30, item.fillStyle);
    le::put32(b + 31, nextOffset);
}

}  // namespace ExportItemRecord

}  // namespace folhara
