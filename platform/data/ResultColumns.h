// The columns of a statement's result as a recordset shows them: each column's name (a name
// that a join returns twice becomes table.column), the table and column it comes from, its type
// from the column's declaration, and whether the rows can be changed: only when every column
// that comes from a table comes from one table whose integer key is among them.
#pragma once

#include "TableInfo.h"

#include <QString>

#include <sqlite3.h>

#include <vector>

namespace talvex::data::detail {

class Session;

struct ResultColumn {
    QString name;    // as the recordset shows it
    QString table;   // the table it comes from ("" for an expression)
    QString origin;  // the column in that table
    ColumnType type = ColumnType::Unknown;
    bool writable = false;
};

struct ResultShape {
    std::vector<ResultColumn> columns;
    QString baseTable;   // the keyed table changes go to ("": read-only)
    int keyColumn = -1;  // the key's column in the result
};

ResultShape describeResult(Session& session, sqlite3_stmt* statement);

// The table's INTEGER PRIMARY KEY (the key the database assigns), or "".
QString integerKeyOf(Session& session, const QString& table);

}  // namespace talvex::data::detail
