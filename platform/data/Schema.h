// The four tables that the program keeps in its database and how each column is stored:
// dates as text "YYYY-MM-DD HH:MM:SS", money as INTEGER ten-thousandths, Booleans as 0/1,
// keys as INTEGER PRIMARY KEY AUTOINCREMENT, text with the case-blind collation UNOCASE.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace talvex::data {

class Connection;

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

// The tables in the order they are created.
const std::vector<TableInfo>& knownTables();
const TableInfo* knownTable(QStringView name);  // case-insensitive

// Type of a column declared with the given type text in a table we do not know.
ColumnType typeFromDeclaration(QStringView declared);

// CREATE TABLE statements for the four tables.
QStringList createTableStatements();

// Creates a new database file holding the four empty tables. Fails (err::FileExists) when
// anything exists at the path; never touches an existing file.
void createDatabase(const QString& path);

// Fills a small demonstration set: customers (one with an apostrophe, accented names), a
// supplier, banks, cheques spread over the months around today, bounced cheques.
void fillDemoData(Connection& connection);

// The connection string the program builds for a database folder.
QString connectionStringFor(const QString& folder);

}  // namespace talvex::data
