// The texts of the cheque list's rows, made from the rows its query read when the list first
// shows or reads each row (a filter may list 50,000 cheques, of which the clerk sees a page):
// entry number, cheque number, the customer's or the bank's name, branch, due date and amount,
// with the amount itself in the tag for the running total of the ticked cheques.
#pragma once

#include "forms/controls/ListView.h"

#include <QString>

namespace talvex::data {
class Recordset;
}

namespace cheques {

// The fill of the list's rows from the rows `rs` shows now, in its order; `campoNome` is the
// column shown third and `campoData` the date shown fifth. The rows stay readable after `rs`
// closes. Raises the recordset's own error when a column is missing.
talvex::forms::ListView::RowFill LinhasDaLista(const talvex::data::Recordset& rs, const QString& campoNome,
                                               const QString& campoData);

}  // namespace cheques
