// ForeignValue: what a recordset tells of a value another program stored, from the session that
// reads the rows up to the connection's observer.
#pragma once

#include "com/Variant.h"

#include <QString>

namespace talvex::data {

// A value another program stored that its column's type cannot hold: text in a number or date
// column, an amount or a date outside what the type holds. It reads as Null and stays stored as
// it is unless the row's field is given a value.
struct ForeignValue {
    QString table;      // the table it is stored in ("" for a computed column)
    QString keyColumn;  // the table's key, when the rows read carry it
    com::Variant key;   // that key's value in the row (Null when not read)
    QString column;     // the column's name in the table
    QString stored;     // the stored value as text, cut to 40 characters
};

}  // namespace talvex::data
