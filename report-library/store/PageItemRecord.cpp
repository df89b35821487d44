// Packing and unpacking of the page store's item record.
#include "PageItemRecord.h"

#include <cstring>

namespace folhara {

void PageItemRecord::writeTo(char* b) const
{
    std::memset(b, 0, Size);
    // The kind goes in as one byte, its letter; fromBytes reads back any byte as it was.
    b[0] = static_cast<char>(kind);
    // Fields are packed end to end with no alignment: left takes bytes 1..4, top 5..8, and so on.
    le::put32(b + 1, left);
    le::put32(b + 5, top);
    le::put32(b + 9, width);
    le::put32(b + 13, height);
    le::put8(b + 17, drawStyle);
    le::put16(b + 18, drawWidth);
    le::put8(b + 20, drawMode);
    le::put32(b + 21, color);
    // A Boolean takes two bytes, -1 or 0, so stretch fills 25..26 and nameLength starts at 27.
    le::putBool(b + 25, stretch);
    le::put32(b + 27, nameLength);
    le::put32(b + 31, namePosition);
    le::put16(b + 35, fontIndex);
    le::put16(b + 37, fontSize);
    le::putBool(b + 39, bold);
    le::putBool(b + 41, italic);
    le::putBool(b + 43, strikethrough);
    le::putBool(b + 45, underline);
    le::put8(b + 47, alignment);
    le::putBool(b + 48, wordWrap);
    le::putBool(b + 50, autoSize);
    le::put32(b + 52, textLength);
    le::put32(b + 56, textPosition);
    le::put8(b + 60, shapeKind);
    le::put32(b + 61, fillColor);
    le::put8(b + 65, fillStyle);
    // The page number fills bytes 66..69, ending exactly at Size (70).
    le::put32(b + 66, page);
}

QByteArray PageItemRecord::toBytes() const
{
    // Sized to Size and zero-filled; writeTo then packs the record into it.
    QByteArray out(Size, '\0');
    writeTo(out.data());
    return out;
}

// Reads Size bytes from `b` without checking; the caller must supply all 70.
PageItemRecord PageItemRecord::fromBytes(const char* b)
{
    PageItemRecord r;
    // Any byte becomes an ItemKind, including values the enum does not name.
    r.kind = static_cast<ItemKind>(b[0]);
    r.left = le::get32(b + 1);
    r.top = le::get32(b + 5);
    r.width = le::get32(b + 9);
    r.height = le::get32(b + 13);
    r.drawStyle = le::get8(b + 17);
    r.drawWidth = le::get16(b + 18);
    r.drawMode = le::get8(b + 20);
    r.color = le::get32(b + 21);
    // Any nonzero 16-bit value reads as true, so a stored 1 comes back as true and is written
    // again as -1.
    r.stretch = le::getBool(b + 25);
    r.nameLength = le::get32(b + 27);
    r.namePosition = le::get32(b + 31);
    r.fontIndex = le::get16(b + 35);
    r.fontSize = le::get16(b + 37);
    r.bold = le::getBool(b + 39);
    r.italic = le::getBool(b + 41);
    r.strikethrough = le::getBool(b + 43);
    r.underline = le::getBool(b + 45);
    r.alignment = le::get8(b + 47);
    r.wordWrap = le::getBool(b + 48);
    r.autoSize = le::getBool(b + 50);
    r.textLength = le::get32(b + 52);
    r.textPosition = le::get32(b + 56);
    r.shapeKind = le::get8(b + 60);
    r.fillColor = le::get32(b + 61);
    r.fillStyle = le::get8(b + 65);
    r.page = le::get32(b + 66);
    return r;
}

}  // namespace folhara
