// The report file's item records (text, picture, line, shape): the byte image of each kind,
// built from a page-store item, with the data and the next record's position.
#pragma once

#include "PageItemRecord.h"

#include <QByteArray>
#include <cstdint>

namespace folhara {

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
