// Byte image of the report file's header.
#include "ExportHeader.h"

#include <cstring>

namespace folhara {

// Starts from a zeroed array of Size bytes, so any byte that no put writes stays zero. After the
// 6-byte signature the fields are packed with no padding: four doubles at 6, 14, 22 and 30 (8
// apart), nine Longs from 38 to 70 (4 apart), then the flags, the paper's width and height, and
// two Longs; the last of these ends at 100 + 4 = 104, which is Size.
QByteArray ExportHeader::toBytes() const
{
    QByteArray out(Size, '\0');
    char* b = out.data();
    std::memcpy(b, "QZV001", 6);  // NOLINT(bugprone-not-null-terminated-result): a signature, not a C string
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

// Reads at the same offsets toBytes writes, so each field round-trips. `b` must point at Size
// readable bytes; the signature bytes are not read.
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

}  // namespace folhara
