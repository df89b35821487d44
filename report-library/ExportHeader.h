// The report file's records: the 104-byte header and the four item records (text, picture,
// line, shape), each packed little-endian as the file holds them.
#pragma once

#include "PageItemRecord.h"

#include <QByteArray>
#include <cstdint>

namespace folhara {

struct ExportHeader {
    static constexpr int Size = 104;
    static constexpr int32_t PrinterNameStart = 113;   // after the header and 8 zero bytes

    double marginLeft = 0;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
    int32_t pageIni = 0;
    int32_t pageFin = 0;
    int32_t paperSize = 0;
    int32_t printerNameOffset = PrinterNameStart;
    int32_t printerNameLength = 0;
    int32_t fontListOffset = 0;
    int32_t fontListLength = 0;
    int32_t pageIndexOffset = 0;
    int32_t pageIndexLength = 0;
    bool unicode = false;
    bool fullPaper = false;
    double paperWidth = 0;
    double paperHeight = 0;
    bool userPaper = false;
    int32_t orientation = 0;
    int32_t firstDataOffset = 0;

    QByteArray toBytes() const;
    static ExportHeader fromBytes(const char* bytes);
};

// Item records: the byte image of each kind, from a page-store item.
namespace ExportItemRecord {
inline constexpr int TextSize = 50, TextDataGap = 56;
inline constexpr int PictureSize = 31, PictureDataGap = 36;
inline constexpr int LineSize = 29, LineStep = 36;
inline constexpr int ShapeSize = 35, ShapeStep = 48;

QByteArray text(const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset);
QByteArray picture(const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset);
QByteArray line(const PageItemRecord& item, int32_t nextOffset);
QByteArray shape(const PageItemRecord& item, int32_t nextOffset);
}  // namespace ExportItemRecord

}  // namespace folhara
