// The report file's header: 104 bytes at its start, packed little-endian, naming where the
// printer name, the font list, the page index and the first record lie.
#pragma once

#include "PageItemRecord.h"

#include <QByteArray>
#include <cstdint>

namespace folhara {

struct ExportHeader {
    static constexpr int Size = 104;
    static constexpr int32_t PrinterNameStart = 113;  // after the header and 8 zero bytes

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

}  // namespace folhara
