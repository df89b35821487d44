// A new database file for the program: the four tables (the sister system's job in a shop,
// done here by tools/cheques-db), and a small demonstration set to try the program with.
#pragma once

#include <QString>

namespace talvex::data {
class Connection;
}

namespace cheques::schema {

// Creates a new database file holding the four empty tables. Fails (err::FileExists) when
// anything exists at the path; never touches an existing file, and leaves no file behind when
// it fails.
void createDatabase(const QString& path);

// Fills a small demonstration set: the generic customer "CONSUMIDOR" as code 1, customers (one
// with an apostrophe, accented names), a supplier, banks, cheques spread over the months around
// today, bounced cheques.
void fillDemoData(talvex::data::Connection& connection);

}  // namespace cheques::schema
