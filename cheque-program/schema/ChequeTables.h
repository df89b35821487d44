// The four tables the cheque program keeps in its database, as it requires them of the file
// (the sister system owns the file and may keep more tables and columns), and the connection
// string the program builds for a database folder.
#pragma once

#include "data/TableInfo.h"

#include <QString>

#include <vector>

namespace cheques::schema {

// cheques, semfundos, cliente_fornecedor and bancos, in the order they are created.
const std::vector<talvex::data::TableInfo>& tables();
const talvex::data::TableInfo* table(QStringView name);  // case-insensitive; null when absent

// "Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=" folder
// "\automacao.mdb".
QString connectionStringFor(const QString& folder);

}  // namespace cheques::schema
