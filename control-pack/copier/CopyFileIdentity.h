// Identity of the file copier TovanCopyFile: class and interface ids, prog-id, its properties
// with their dispatch ids and values at creation (the two paths are set-only and never saved),
// the method BeginCopyFile, the property-bag keys in the order they are saved, and its events.
#pragma once

#include "common/PropertyTable.h"

namespace talvex::pack {

enum class CopyFileProp : int { StartCaption, BlockSize, ForeColor, SourceFile, NewFile };

inline constexpr com::DispId beginCopyFileId = 0x60030000;

namespace copyevent {
inline constexpr com::DispId Done = 1;
inline constexpr com::DispId Error = 2;  // (ErrNumber)
}  // namespace copyevent

const com::ClassInfo& copyFileClassInfo();
const PropertyTable<CopyFileProp>& copyFileProperties();

}  // namespace talvex::pack
