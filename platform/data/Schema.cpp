/*
 * Describes the four tables the program keeps and builds the database from that description.
 * knownTables is the one list: knownTable and TableInfo::column search it, and
 * createTableStatements turns it into SQL. createDatabase runs those statements in one transaction
 * on a file it creates itself. fillDemoData then adds rows through Recordsets inside a connection
 * transaction that is rolled back on any exception. typeFromDeclaration maps the declared type
 * text of a column in a table outside the list to a ColumnType.
 */
#include "Schema.h"

#include "Connection.h"
#include "DataErrors.h"
#include "Recordset.h"
#include "Session.h"

#include "com/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

namespace talvex::data {

// A linear search that ignores case and returns the first match, so "Nome" finds the column stored
// as "nome".
const ColumnInfo* TableInfo::column(QStringView name) const
{
    for (const ColumnInfo& c : columns)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const std::vector<TableInfo>& knownTables()
{
    using T = ColumnType;
    // Built once on the first call and kept for the program's life. In each table only the first
    // column is flagged as the key.
    static const std::vector<TableInfo> tables{
        {QStringLiteral("cheques"),
         {{QStringLiteral("lancamento"), T::Long, true},
          {QStringLiteral("cliente"), T::Long},
          {QStringLiteral("banco"), T::Long},
          {QStringLiteral("numero"), T::Text},
          {QStringLiteral("data"), T::Date},
          {QStringLiteral("bompara"), T::Date},
          {QStringLiteral("valor"), T::Currency},
          {QStringLiteral("observacao"), T::Text},
          {QStringLiteral("autorizou"), T::Text},
          {QStringLiteral("agencia"), T::Text},
          {QStringLiteral("descontar"), T::Boolean}}},
        {QStringLiteral("semfundos"),
         {{QStringLiteral("lancamento"), T::Long, true},
          {QStringLiteral("cliente"), T::Long},
          {QStringLiteral("banco"), T::Long},
          {QStringLiteral("numero"), T::Text},
          {QStringLiteral("data"), T::Date},
          {QStringLiteral("valor"), T::Currency},
          {QStringLiteral("observacao"), T::Text},
          {QStringLiteral("agencia"), T::Text},
          {QStringLiteral("empresa"), T::Text}}},
        {QStringLiteral("cliente_fornecedor"),
         {{QStringLiteral("codigo"), T::Long, true},
          {QStringLiteral("tipo"), T::Boolean},
          {QStringLiteral("nome"), T::Text},
          {QStringLiteral("endereco"), T::Text},
          {QStringLiteral("bairro"), T::Text},
          {QStringLiteral("cidade"), T::Text},
          {QStringLiteral("cep"), T::Text},
          {QStringLiteral("estado"), T::Text},
          {QStringLiteral("cgc_cpf"), T::Text},
          {QStringLiteral("inscricao_rg"), T::Text},
          {QStringLiteral("fone"), T::Text},
          {QStringLiteral("fax"), T::Text},
          {QStringLiteral("ultima_compra_venda"), T::Date},
          {QStringLiteral("observacao"), T::Text},
          {QStringLiteral("dt_nascimento"), T::Date},
          {QStringLiteral("renuneração_mensal"), T::Currency},
          {QStringLiteral("vender"), T::Text},
          {QStringLiteral("limite_credito"), T::Currency},
          {QStringLiteral("bancos_trabalha01"), T::Text},
          {QStringLiteral("bancos_trabalha02"), T::Text},
          {QStringLiteral("pessoa_autorizada01"), T::Text},
          {QStringLiteral("pessoa_autorizada02"), T::Text},
          {QStringLiteral("pai"), T::Text},
          {QStringLiteral("mae"), T::Text},
          {QStringLiteral("empresa"), T::Text},
          {QStringLiteral("ocupacao"), T::Text},
          {QStringLiteral("fone_empresa"), T::Text},
          {QStringLiteral("emailcli"), T::Text}}},
        {QStringLiteral("bancos"),
         {{QStringLiteral("codigo"), T::Long, true},
          {QStringLiteral("cod_banco"), T::Long},
          {QStringLiteral("nome"), T::Text}}},
    };
    return tables;
}

const TableInfo* knownTable(QStringView name)
{
    // Compares names without regard to case; a name not in the list gives nullptr, and callers
    // then use typeFromDeclaration for its columns.
    for (const TableInfo& t : knownTables())
        if (name.compare(t.name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Tests substrings of the upper-cased text in a fixed order, and the first hit wins. "DATETIME"
// reaches Date before the INT test, "BIGINT" gives Long and "VARCHAR" gives Text. Text with none
// of the words, or empty text, gives Unknown. Each declaration that createTableStatements writes
// maps back to its own type: "BOOLEAN NOT NULL DEFAULT 0" to Boolean, "TEXT COLLATE UNOCASE" to
// Text, "INTEGER PRIMARY KEY AUTOINCREMENT" to Long.
ColumnType typeFromDeclaration(QStringView declared)
{
    const QString d = declared.toString().toUpper();
    if (d.contains(QLatin1String("BOOL")) || d.contains(QLatin1String("BIT")) || d.contains(QLatin1String("YESNO")))
        return ColumnType::Boolean;
    if (d.contains(QLatin1String("CURRENCY")) || d.contains(QLatin1String("MONEY"))) return ColumnType::Currency;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) return ColumnType::Date;
    if (d.contains(QLatin1String("INT")) || d.contains(QLatin1String("COUNTER"))) return ColumnType::Long;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB"))
        || d.contains(QLatin1String("MEMO")))
        return ColumnType::Text;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))
        || d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DECIMAL")))
        return ColumnType::Double;
    return ColumnType::Unknown;
}

// One statement per table, in knownTables order, with the table and column names in double quotes.
// For bancos this gives CREATE TABLE "bancos" ("codigo" INTEGER PRIMARY KEY AUTOINCREMENT,
// "cod_banco" INTEGER, "nome" TEXT COLLATE UNOCASE).
QStringList createTableStatements()
{
    QStringList out;
    for (const TableInfo& t : knownTables()) {
        QStringList cols;
        for (const ColumnInfo& c : t.columns) {
            QString decl;
            // The key column gets the auto-assigned integer key whatever its listed type.
            if (c.key) decl = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
            else {
                switch (c.type) {
                case ColumnType::Long: decl = QStringLiteral("INTEGER"); break;
                case ColumnType::Double: decl = QStringLiteral("DOUBLE"); break;
                case ColumnType::Currency: decl = QStringLiteral("CURRENCY"); break;
                case ColumnType::Date: decl = QStringLiteral("DATETIME"); break;
                // NOT NULL DEFAULT 0 means that a row inserted without this column stores 0, not
                // Null.
                case ColumnType::Boolean: decl = QStringLiteral("BOOLEAN NOT NULL DEFAULT 0"); break;
                case ColumnType::Text:
                case ColumnType::Unknown: decl = QStringLiteral("TEXT COLLATE UNOCASE"); break;
                }
            }
            cols << QStringLiteral("\"%1\" %2").arg(c.name, decl);
        }
        out << QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(t.name, cols.join(QStringLiteral(", ")));
    }
    return out;
}

// A path that already exists gives FileExists. Any other failure to create the file gives
// CannotOpenDatabase with the reason.
void createDatabase(const QString& path)
{
    // Creating the file exclusively means an existing one is never touched.
    QFile file(path);
    // NewOnly makes the open fail if a file appears between the existence check and the open. The
    // check runs first so that case reports FileExists.
    if (QFileInfo::exists(path) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            com::raise(err::FileExists,
                       QStringLiteral("The file '%1' already exists; it was left untouched").arg(path));
        com::raise(err::CannotOpenDatabase,
                   QStringLiteral("Cannot create the database '%1': %2").arg(path, file.errorString()));
    }
    // The empty file is closed before SQLite opens it. The open below passes no create flag, so it
    // can only open the file just made.
    file.close();
    sqlite3* db = nullptr;
    // Closes the handle and deletes the half-made file before raising, so a failure leaves nothing
    // at the path.
    auto failed = [&](const QString& reason) {
        sqlite3_close_v2(db);
        QFile::remove(path);
        com::raise(err::CannotOpenDatabase, QStringLiteral("Cannot create the database '%1': %2").arg(path, reason));
    };
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        failed(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
    detail::registerExtensions(db);
    // All CREATE TABLE statements run between BEGIN and COMMIT in one batch, and any failure sends
    // the file to failed and deletes it.
    QString sql = QStringLiteral("PRAGMA journal_mode=DELETE; BEGIN; ");
    for (const QString& s : createTableStatements()) sql += s + QStringLiteral("; ");
    sql += QStringLiteral("COMMIT;");
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        failed(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close_v2(db);
}

QString connectionStringFor(const QString& folder)
{
    // Joins the folder to a fixed provider prefix and a fixed file name with a backslash. The path
    // is not checked for existence.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=") + folder
           + QStringLiteral("\\automacao.mdb");
}

// Everything goes in one connection transaction. Banks and people are added first because the
// cheques refer to their keys. Each Recordset opens a whole table static and optimistic, and each
// row is AddNew, setValue for each column, then Update.
void fillDemoData(Connection& connection)
{
    using com::Currency;
    using com::Date;
    using com::Variant;
    connection.BeginTrans();
    try {
        Recordset banks;
        banks.Open(QStringLiteral("bancos"), connection, adOpenStatic, adLockOptimistic);
        const struct {
            int number;
            const char* name;
        } bankRows[] = {{1, "Banco do Brasil"},
                        {104, "Caixa Econômica Federal"},
                        {237, "Bradesco"},
                        {341, "Itaú"},
                        {33, "Santander"}};
        std::vector<int32_t> bankKeys;
        for (const auto& b : bankRows) {
            banks.AddNew();
            banks.setValue(u"cod_banco", Variant(int32_t(b.number)));
            banks.setValue(u"nome", Variant(QString::fromUtf8(b.name)));
            banks.Update();
            // Read after Update, the key column holds the key the database assigned to the new
            // row.
            bankKeys.push_back(banks.value(u"codigo").toLong());
        }

        Recordset people;
        people.Open(QStringLiteral("cliente_fornecedor"), connection, adOpenStatic, adLockOptimistic);
        const struct {
            bool customer;
            const char* name;
            const char* city;
            int64_t limit;
        } peopleRows[] = {
            {true, "José da Silva", "São Paulo", 5000},     {true, "Maria Conceição Araújo", "Campinas", 8000},
            {true, "Antônio O'Brien", "Santos", 3000},      {true, "Élcio Gonçalves", "Jundiaí", 2000},
            {true, "ana paula ribeiro", "Sorocaba", 10000}, {false, "Distribuidora Açúcar Ltda", "São Paulo", 0},
        };
        std::vector<int32_t> customerKeys;
        int n = 0;
        for (const auto& p : peopleRows) {
            ++n;
            people.AddNew();
            people.setValue(u"tipo", Variant(p.customer));
            people.setValue(u"nome", Variant(QString::fromUtf8(p.name)));
            people.setValue(u"endereco", Variant(QStringLiteral("Rua %1, %2").arg(n).arg(100 + n)));
            people.setValue(u"bairro", Variant(QStringLiteral("Centro")));
            people.setValue(u"cidade", Variant(QString::fromUtf8(p.city)));
            people.setValue(u"cep", Variant(QStringLiteral("01001-00%1").arg(n)));
            people.setValue(u"estado", Variant(QStringLiteral("SP")));
            people.setValue(u"cgc_cpf", Variant(QStringLiteral("%1").arg(12345678900LL + n * 11)));
            people.setValue(u"fone", Variant(QStringLiteral("(11) 5555-010%1").arg(n)));
            people.setValue(u"vender", Variant(p.customer ? QStringLiteral("SIM") : QString::fromUtf8("NÃO")));
            people.setValue(u"limite_credito", Variant(Currency::fromUnits(p.limit)));
            people.setValue(u"observacao", Variant(QString()));
            people.Update();
            // Only the five customers are collected, so the supplier never appears on a cheque.
            if (p.customer) customerKeys.push_back(people.value(u"codigo").toLong());
        }

        Recordset cheques;
        cheques.Open(QStringLiteral("cheques"), connection, adOpenStatic, adLockOptimistic);
        const Date today = Date::today();
        // The 24 cheques cycle through the five customers and the five banks by i modulo each
        // count.
        for (int i = 0; i < 24; ++i) {
            cheques.AddNew();
            cheques.setValue(u"cliente", Variant(customerKeys[i % customerKeys.size()]));
            cheques.setValue(u"banco", Variant(bankKeys[i % bankKeys.size()]));
            cheques.setValue(u"numero", Variant(QStringLiteral("%1").arg(850100 + i * 7)));
            // data runs from 75 days before today to 6 before (i = 23) in steps of 3. bompara runs
            // from 45 days before to 93 after in steps of 6.
            cheques.setValue(u"data", Variant(today.addDays(-75 + i * 3)));
            cheques.setValue(u"bompara", Variant(today.addDays(-45 + i * 6)));
            // The whole amount 150 + 37i plus (i % 4) * 2500 in the raw four-place units. For i =
            // 1 that is 187 with a fraction of .25.
            cheques.setValue(u"valor", Variant(Currency::fromRaw((150 + i * 37) * Currency::Scale + (i % 4) * 2500)));
            cheques.setValue(u"observacao", Variant(i % 5 == 0 ? QString::fromUtf8("pré-datado") : QString()));
            cheques.setValue(u"autorizou", Variant(i % 2 ? QStringLiteral("Carlos") : QString::fromUtf8("Lúcia")));
            cheques.setValue(u"agencia",
                             i % 6 == 3 ? Variant::null() : Variant(QStringLiteral("%1-%2").arg(1000 + i).arg(i % 10)));
            // True when i is a multiple of 3: eight of the 24 cheques.
            cheques.setValue(u"descontar", Variant(i % 3 == 0));
            cheques.Update();
        }

        Recordset bounced;
        bounced.Open(QStringLiteral("semfundos"), connection, adOpenStatic, adLockOptimistic);
        for (int i = 0; i < 4; ++i) {
            bounced.AddNew();
            // For i = 0 to 3 the customer index is 0, 2, 4 and then 6 mod 5 = 1.
            bounced.setValue(u"cliente", Variant(customerKeys[(i * 2) % customerKeys.size()]));
            bounced.setValue(u"banco", Variant(bankKeys[(i + 1) % bankKeys.size()]));
            bounced.setValue(u"numero", Variant(QStringLiteral("%1").arg(770200 + i * 13)));
            bounced.setValue(u"data", Variant(today.addDays(-60 + i * 14)));
            bounced.setValue(u"valor", Variant(Currency::fromRaw((320 + i * 95) * Currency::Scale)));
            bounced.setValue(u"observacao", Variant(QStringLiteral("devolvido por insuficiência de fundos")));
            bounced.setValue(u"agencia", Variant(QStringLiteral("%1").arg(2200 + i)));
            bounced.setValue(u"empresa", Variant(QString::fromUtf8("Comércio Central")));
            bounced.Update();
        }
        connection.CommitTrans();
    } catch (...) {
        // Any exception, including a failed Update, undoes every row of this call and is rethrown.
        connection.RollbackTrans();
        throw;
    }
}

}  // namespace talvex::data
