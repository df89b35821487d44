// The benchmarks' big database, filled with the plain C API in one transaction.
#include "BigDatabase.h"

#include "NewDatabase.h"
#include "data/Session.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace bench {

namespace {

// Inserts banks, then customers, then `count` cheques into the database at `path`, each table
// through one statement that is prepared once and reset after each row.
void fill(const QString& path, int count)
{
    sqlite3* s = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction around every insert, committed at the end, so the rows are not written one
    // commit at a time.
    sqlite3_exec(s, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(s, "insert into bancos (cod_banco, nome) values (?1, ?2)", -1, &st, nullptr);
    for (int i = 1; i <= Banks; ++i) {
        sqlite3_bind_int(st, 1, i);
        // The name comes from `i * 7919 % 1000`, padded to three digits: bank 1 gets "Banco 919"
        // and bank 2 gets "Banco 838".
        const QByteArray name = QStringLiteral("Banco %1").arg(i * 7919 % 1000, 3, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(s,
                       "insert into cliente_fornecedor (tipo, nome, endereco, cidade, estado, vender, limite_credito) "
                       "values (?1, ?2, 'Rua das Flores, 100', 'São Paulo', 'SP', 'SIM', 5000)",
                       -1, &st, nullptr);
    const char* first[] = {"José", "Maria", "Élcio", "ana", "Antônio", "Conceição", "Paulo", "Luís"};
    for (int i = 1; i <= Customers; ++i) {
        // Every twentieth customer (i = 20, 40, …) gets tipo 0; the rest get 1, the rows the
        // list's `tipo=true` statements keep.
        sqlite3_bind_int(st, 1, i % 20 == 0 ? 0 : 1);
        // The first name cycles through the eight in `first`, so customer 1 becomes "Maria da
        // Silva 4729".
        const QByteArray name =
            QStringLiteral("%1 da Silva %2").arg(QString::fromUtf8(first[i % 8])).arg(i * 104729 % 100000).toUtf8();
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(s,
                       "insert into cheques (cliente, banco, numero, data, bompara, valor, observacao, autorizou, "
                       "agencia, descontar) "
                       "values (?1, ?2, ?3, ?4, ?5, ?6, '', 'Carlos', '0001-2', ?7)",
                       -1, &st, nullptr);
    for (int i = 1; i <= count; ++i) {
        // For cheque i = 1: cliente 8, banco 2, numero "800001", issued 2024-01-02, due
        // 2024-02-01, valor 2 and descontar 0; cheque 2 has descontar 1.
        sqlite3_bind_int(st, 1, 1 + i * 7 % Customers);
        sqlite3_bind_int(st, 2, 1 + i % Banks);
        const QByteArray numero = QByteArray::number(800000 + i);
        sqlite3_bind_text(st, 3, numero.constData(), -1, SQLITE_TRANSIENT);
        // Issue dates repeat every 365 cheques, and each due date falls 30 days after its issue
        // date, stored as "yyyy-MM-dd 00:00:00" text.
        const QDate d = QDate(2024, 1, 1).addDays(i % 365);
        const QByteArray data = d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        const QByteArray bompara = d.addDays(30).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_text(st, 4, data.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, bompara.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 6, i % 5000 + 1);  // whole amounts, stored as they are
        sqlite3_bind_int(st, 7, i % 2 == 0);      // half of them for discount
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(s, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(s);
}

}  // namespace

cheques::fixture::DataFixture& bigDatabase() { return bigDatabase(Cheques); }

cheques::fixture::DataFixture& bigDatabase(int count)
{
    static std::map<int, std::unique_ptr<cheques::fixture::DataFixture>> made;
    // Indexing the map inserts an empty pointer for a new count, so each count is built and filled
    // only on its first call and then returned from the map.
    std::unique_ptr<cheques::fixture::DataFixture>& db = made[count];
    if (!db) {
        db = std::make_unique<cheques::fixture::DataFixture>();
        fill(db->path(), count);
    }
    return *db;
}

QString keptBigDatabase(int count, const QString& cacheFolder)
{
    // The folder's name changes with what fill() writes, so a kept database never outlives it.
    QString folder = QDir(cacheFolder).filePath(QStringLiteral("cheques-v1-%1").arg(count));
    const QString path = QDir(folder).filePath(QStringLiteral("automacao.mdb"));
    // When a finished file is already there, it is reused without being opened or checked.
    if (QFile::exists(path)) return folder;
    if (!QDir().mkpath(folder)) return {};
    // Built beside its name and renamed when whole, so a run stopped midway leaves no half
    // database for the next one to take.
    const QString building = path + QStringLiteral(".building");
    // Clears whatever a stopped earlier build left under the building name before the schema is
    // created there again.
    QFile::remove(building);
    try {
        cheques::schema::createDatabase(building);
    } catch (...) {
        return {};
    }
    fill(building, count);
    if (!QFile::rename(building, path)) return {};
    return folder;
}

// The where clause goes between the joins and the order by. Code elsewhere inserts other clauses
// before " order by", so that text must stay as written.
QString chequeListStatement(const QString& where)
{
    return QStringLiteral(
               "Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
               "inner join bancos on cheques.banco=bancos.codigo ")
           + where + QStringLiteral(" order by cliente_fornecedor.nome,cheques.bompara ");
}

// Gives "…bancos.codigo  where descontar=true  order by cliente_fornecedor.nome,cheques.bompara ",
// which matches the even-numbered cheques.
QString discountStatement() { return chequeListStatement(QStringLiteral(" where descontar=true ")); }

void registerExtensions(sqlite3* db)
{
    // Without them the statements would not prepare and a benchmark would measure nothing.
    if (talvex::data::detail::registerExtensions(db) != SQLITE_OK) std::abort();
}

void shellPrintRows(sqlite3* db, const QByteArray& sql, std::string& out)
{
    // Cleared on each call, so `out` holds the rows of only the last run.
    out.clear();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (i) out += '|';
            // A NULL column gives no text and stays an empty field between its separators: a row
            // of three columns with a NULL in the middle prints "a||c".
            if (const unsigned char* text = sqlite3_column_text(st, i)) out += reinterpret_cast<const char*>(text);
        }
        out += '\n';
    }
    sqlite3_finalize(st);
}

}  // namespace bench
