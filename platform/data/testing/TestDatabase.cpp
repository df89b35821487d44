/*
 * Builds a fresh database file in a temporary folder holding three fixed tables, and lends tests a
 * connection to it that is opened on first use. create first makes the empty file itself, refusing
 * one that already exists, then opens a plain connection and runs one create statement per table
 * from tables(). The constructor throws if the folder cannot be made. addRow goes through a
 * Recordset's AddNew and Update, so rows take the data layer's own write path, and it returns the
 * id read back from that row.
 */
#include "TestDatabase.h"

#include "data/Recordset.h"

#include <QFile>

#include <stdexcept>

namespace talvex::data::testing {

const std::vector<TableInfo>& TestDatabase::tables()
{
    using T = ColumnType;
    // This is a function-local static, so the list is built once and the returned reference stays
    // valid for the rest of the process.
    static const std::vector<TableInfo> all{
        {QStringLiteral("banks"),
         {{QStringLiteral("id"), T::Long, true},
          {QStringLiteral("number"), T::Long},
          {QStringLiteral("name"), T::Text}}},
        {QStringLiteral("people"),
         {{QStringLiteral("id"), T::Long, true},
          {QStringLiteral("customer"), T::Boolean},
          {QStringLiteral("name"), T::Text},
          {QStringLiteral("credit"), T::Currency},
          {QStringLiteral("renda_média"), T::Currency}}},
        {QStringLiteral("payments"),
         {{QStringLiteral("id"), T::Long, true},
          {QStringLiteral("person"), T::Long},
          {QStringLiteral("bank"), T::Long},
          {QStringLiteral("number"), T::Text},
          {QStringLiteral("issued"), T::Date},
          {QStringLiteral("due"), T::Date},
          {QStringLiteral("amount"), T::Currency},
          {QStringLiteral("note"), T::Text},
          {QStringLiteral("signed_by"), T::Text},
          {QStringLiteral("branch"), T::Text},
          {QStringLiteral("flagged"), T::Boolean}}},
    };
    return all;
}

QString connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=") + path;
}

void TestDatabase::create(const QString& path)
{
    QFile file(path);
    // NewOnly makes the open fail when the file already exists, so create never overwrites an
    // existing database.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw std::runtime_error("cannot create the database");
    file.close();
    Connection c;
    c.Open(connectionStringFor(path));
    for (const TableInfo& t : tables()) c.Execute(createTableStatement(t));
}

TestDatabase::TestDatabase()
{
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
    create(path());
}

TestDatabase::~TestDatabase()
{
    if (connection_) connection_->Close();
}

QString TestDatabase::path() const { return dir_.filePath(QStringLiteral("dados.db")); }

QString TestDatabase::connectionString() const { return connectionStringFor(path()); }

Connection& TestDatabase::connection()
{
    // The connection is opened lazily, with tables() passed in so that Open checks the required
    // tables and columns the first time.
    if (!connection_) {
        connection_ = std::make_unique<Connection>();
        connection_->Open(connectionString(), tables());
    }
    return *connection_;
}

int32_t TestDatabase::addRow(const QString& table, Values values)
{
    Recordset rs;
    // The where clause only serves to open an updatable recordset over the table's columns; AddNew
    // then appends a row whatever the query matched.
    rs.Open(QStringLiteral("select * from %1 where id = 0").arg(table), connection(), adOpenStatic, adLockOptimistic);
    rs.AddNew();
    for (const auto& [column, value] : values) rs.setValue(QStringView(column), value);
    rs.Update();
    // This is read after Update, so the id is the key the database assigned to the new row.
    return rs.value(u"id").toLong();
}

int TestDatabase::execute(const QString& statement) { return connection().Execute(statement); }

}  // namespace talvex::data::testing
