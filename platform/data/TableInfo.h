// Tables as a caller declares them: each column's name and type, and which one is the key the
// database assigns. The data layer knows no table of its own: a caller hands the tables it
// requires to Connection::Open, and creates new files from the same declarations.
// How each type is stored, so that any SQLite tool reads and writes the same values: dates as
// text "YYYY-MM-DD HH:MM:SS", money as the amount itself in a DECIMAL(19,4) column (a whole
// amount an INTEGER, any other a REAL that rounds back to its four decimals), Booleans as 0/1,
// keys as INTEGER PRIMARY KEY AUTOINCREMENT, text as plain TEXT without a collation of ours.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace talvex::data {

enum class ColumnType { Long, Double, Currency, Date, Text, Boolean, Unknown };

struct ColumnInfo {
    QString name;
    ColumnType type;
    bool key = false;  // database-assigned key
};

struct TableInfo {
    QString name;
    std::vector<ColumnInfo> columns;
    const ColumnInfo* column(QStringView name) const;  // case-insensitive; null when absent
};

// The type a column declared with the given type text holds ("CURRENCY", "DATETIME" ...).
ColumnType typeFromDeclaration(QStringView declared);

// The declaration that stores a column of the given type, read back by typeFromDeclaration.
QString declarationOf(const ColumnInfo& column);

// True for the declaration money columns had while they held INTEGER ten-thousandths
// ("CURRENCY"); Connection::Open converts such columns of the tables it requires.
bool isTenThousandthsDeclaration(QStringView declared);

// CREATE TABLE for a declared table, as Connection::Execute reads it (names in brackets).
QString createTableStatement(const TableInfo& table);

}  // namespace talvex::data
