// A small database of the data layer's own in a temporary folder, removed with it: banks,
// people (customers and others) and payments made by people through banks. Rows are added
// through the data layer itself; each add returns the key the database gave.
#pragma once

#include "data/Connection.h"
#include "data/TableInfo.h"

#include "com/Variant.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace talvex::data::testing {

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    // A new database file at the path holding the tables below (empty).
    static void create(const QString& path);

    // banks (id, number, name), people (id, customer, name, credit, renda_média) and payments
    // (id, person, bank, number, issued, due, amount, note, signed_by, branch, flagged).
    static const std::vector<TableInfo>& tables();

    QString folder() const { return dir_.path(); }
    QString path() const;              // folder()/dados.db
    QString connectionString() const;  // the provider's connection string for path()

    // A connection of the fixture's own, opened on first use.
    Connection& connection();

    using Values = std::initializer_list<std::pair<const char16_t*, com::Variant>>;
    int32_t addRow(const QString& table, Values values);
    int execute(const QString& statement);

private:
    QTemporaryDir dir_;
    std::unique_ptr<Connection> connection_;
};

// The connection string that names a database file.
QString connectionStringFor(const QString& path);

}  // namespace talvex::data::testing
