// The report file's item records (text, picture, line, shape): the byte image of each kind,
// built from a page-store item, with the data and the next record's position.
#pragma once

#include "PageItemRecord.h"

#include <cstdint>

namespace folhara {

// Item records: each writes its bytes (its Size of them) into `out`.
namespace ExportItemRecord {
inline constexpr int TextSize = 50, TextDataGap = 56;
inline constexpr int PictureSize = 31, PictureDataGap = 36;
inline constexpr int LineSize = 29, LineStep = 36;
inline constexpr int ShapeSize = 35, ShapeStep = 48;
inline constexpr int MaxSize = TextSize;

void text(char* out, const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset);
void picture(char* out, const PageItemRecord& item, int32_t dataLength, int32_t dataOffset, int32_t nextOffset);
void line(char* out, const PageItemRecord& item, int32_t nextOffset);
void shape(char* out, const PageItemRecord& item, int32_t nextOffset);
}  // namespace ExportItemRecord

}  // namespace folhara
