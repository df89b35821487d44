// CellSource: how the criteria of Filter, Find and Sort read the values of the rows held,
// without knowing how the rows are stored.
#pragma once

#include "com/Variant.h"

namespace talvex::data::detail {

class CellSource {
public:
    virtual com::Variant cell(int row, int column) const = 0;
    // A text cell as UTF-8 where the store holds it so (compared without a conversion); false
    // when the value is not text.
    virtual bool text(int row, int column, const char*& utf8, int& bytes) const = 0;

protected:
    ~CellSource() = default;
};

}  // namespace talvex::data::detail
