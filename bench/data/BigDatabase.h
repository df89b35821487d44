// The database the data benchmarks read: 100,000 cheques (half of them for discount, their issue
// dates spread evenly over the days of 2024), 10,000 customers (one in twenty a supplier) and
// 200 banks, built once per run with the plain C API; or the same with another number of
// cheques, kept in a folder between runs, since a million cheques take a while to build.
#pragma once

#include "DataFixture.h"

#include <QByteArray>
#include <QString>

#include <string>

struct sqlite3;

namespace bench {

inline constexpr int Cheques = 100000;
inline constexpr int Customers = 10000;
inline constexpr int Banks = 200;

cheques::fixture::DataFixture& bigDatabase();
// The same with another number of cheques, built once per run and number.
cheques::fixture::DataFixture& bigDatabase(int count);
// The same kept in a folder of its own under `cacheFolder` (created when missing), built there
// by the first run that asks for it and reused by every later one; the folder, which holds
// automacao.mdb. Empty when the folder cannot be made or the database cannot be built.
QString keptBigDatabase(int count, const QString& cacheFolder);

// The cheque list's join as the list builds it, with a where clause (beginning with a blank).
QString chequeListStatement(const QString& where);
// Its discount filter: 50,000 rows.
QString discountStatement();

// Registers on a plain connection the collations and functions the translated statements name,
// as the data layer does on its own connections.
void registerExtensions(sqlite3* db);

// What the sqlite3 shell does with a query's rows: steps the statement and prints every column of
// every row ("|" between columns) into `out` instead of a terminal.
void shellPrintRows(sqlite3* db, const QByteArray& sql, std::string& out);

}  // namespace bench
