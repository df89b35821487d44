// ShownRows: the rows a recordset shows, in its order, kept readable by position whatever the
// recordset does next (moves, Sort, Filter, Requery, Close). A list that shows a big result
// reads its rows through it only when it shows them, long after the walk that filled it would
// have ended. The rows are shared with the recordset, not copied: a row it changes afterwards
// through Update reads as changed; rows it adds later are not among them.
#pragma once

#include "com/Variant.h"

#include <memory>
#include <vector>

namespace talvex::data {

namespace detail {
class RowStore;
}

class ShownRows {
public:
    ShownRows(std::shared_ptr<const detail::RowStore> rows, std::vector<int> order, int columns);

    int size() const { return static_cast<int>(order_.size()); }
    int columnCount() const { return columns_; }
    // row 0-based in the order shown, column as Recordset::fieldIndex gives it; err::NoCurrentRecord
    // or err::FieldNotFound outside them.
    com::Variant value(int row, int column) const;

private:
    std::shared_ptr<const detail::RowStore> rows_;
    std::vector<int> order_;  // rows of the store
    int columns_ = 0;
};

}  // namespace talvex::data
