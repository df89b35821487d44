// A new database file with the program's four tables.
#include "NewDatabase.h"

#include "ChequeTables.h"

#include "com/RuntimeError.h"
#include "data/Connection.h"
#include "data/DataErrors.h"

#include <QFile>
#include <QFileInfo>

namespace cheques::schema {

using namespace talvex;

void createDatabase(const QString& path)
{
    // Creating the file exclusively means an existing one is never touched.
    QFile file(path);
    if (QFileInfo::exists(path) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            com::raise(data::err::FileExists,
                       QStringLiteral("The file '%1' already exists; it was left untouched").arg(path));
        com::raise(data::err::CannotOpenDatabase,
                   QStringLiteral("Cannot create the database '%1': %2").arg(path, file.errorString()));
    }
    file.close();
    // An empty file is an empty database: the connection opens it and the tables go in at once.
    try {
        data::Connection connection;
        connection.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=")
                        + QFileInfo(path).absoluteFilePath());
        connection.BeginTrans();
        for (const data::TableInfo& table : tables()) connection.Execute(data::createTableStatement(table));
        connection.CommitTrans();
        connection.Close();
    } catch (const com::RuntimeError& e) {
        QFile::remove(path);
        com::raise(data::err::CannotOpenDatabase,
                   QStringLiteral("Cannot create the database '%1': %2").arg(path, e.description()));
    }
}

}  // namespace cheques::schema
