// ShownRows: reading the rows a recordset showed, by position.
#include "ShownRows.h"

#include "DataErrors.h"
#include "Descriptions.h"
#include "RowStore.h"

#include "com/RuntimeError.h"

namespace talvex::data {

ShownRows::ShownRows(std::shared_ptr<const detail::RowStore> rows, std::vector<int> order, int columns)
    : rows_(std::move(rows))
    , order_(std::move(order))
    , columns_(columns)
{}

com::Variant ShownRows::value(int row, int column) const
{
    // Row bounds come from order_, not from the store, so rows the recordset adds later stay out
    // of range.
    if (row < 0 || row >= size()) com::raise(err::NoCurrentRecord, describe(Description::NoRow).arg(row));
    if (column < 0 || column >= columns_)
        com::raise(err::FieldNotFound, describe(Description::NoFieldNumber).arg(column));
    // order_ maps the shown position to the store's row: with order_ {4, 0}, row 1 reads store row
    // 0.
    return rows_->get(order_[static_cast<size_t>(row)], column);
}

}  // namespace talvex::data
