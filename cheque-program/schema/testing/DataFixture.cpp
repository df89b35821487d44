/*
 * Builds a throwaway database in a QTemporaryDir and adds rows to it through the same recordset
 * layer the program uses. The constructor creates the file and, on request, the demonstration set.
 * Each add method opens an updatable recordset on one table, appends a row with AddNew, setValue
 * and Update, and reads back the key the database assigned. Every method shares one Connection
 * that the fixture owns, opens on first use and closes in the destructor, before the folder is
 * removed.
 */
#include "DataFixture.h"

#include "ChequeTables.h"
#include "NewDatabase.h"

#include "data/Recordset.h"

#include <stdexcept>
#include <utility>

namespace cheques::fixture {

using namespace talvex::data;
using talvex::com::Variant;

DataFixture::DataFixture(bool withDemo)
{
    // A failed QTemporaryDir has no usable path, so stop here rather than let createDatabase work
    // on a bad location.
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
    // createDatabase refuses any existing path; the folder was just made, so the file cannot exist
    // yet.
    schema::createDatabase(path());
    // fillDemoData needs an open connection; this call opens the fixture's own.
    if (withDemo) schema::fillDemoData(connection());
}

DataFixture::~DataFixture()
{
    // connection_ stays null if no method ever needed it. The body runs before members are
    // destroyed, and dir_ is declared first, so the folder is removed only after the connection is
    // closed.
    if (connection_) connection_->Close();
}

QString DataFixture::path() const { return dir_.filePath(QStringLiteral("automacao.mdb")); }

QString DataFixture::connectionString() const
{
    // A copy is taken because replace works in place. Forward slashes become backslashes, so
    // "C:/Temp/x" becomes "C:\Temp\x" before it goes to connectionStringFor.
    return schema::connectionStringFor(QString(dir_.path()).replace(u'/', u'\\'));
}

Connection& DataFixture::connection()
{
    // Opened once with the schema's table list; later calls return the same object.
    if (!connection_) {
        connection_ = std::make_unique<Connection>();
        connection_->Open(connectionString(), schema::tables());
    }
    return *connection_;
}

int32_t DataFixture::addBank(int32_t codBanco, const QString& nome)
{
    Recordset rs;
    // The query only supplies an updatable view of the bancos columns; AddNew then appends the new
    // row.
    rs.Open(QStringLiteral("select * from bancos where codigo = 0"), connection(), adOpenStatic, adLockOptimistic);
    rs.AddNew();
    rs.setValue(u"cod_banco", Variant(codBanco));
    rs.setValue(u"nome", Variant(nome));
    rs.Update();
    // After Update the new row holds the key the database gave it.
    return rs.value(u"codigo").toLong();
}

int32_t DataFixture::addCustomer(const QString& nome, talvex::com::Currency limiteCredito, bool tipo)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from cliente_fornecedor where codigo = 0"), connection(), adOpenStatic,
            adLockOptimistic);
    rs.AddNew();
    rs.setValue(u"tipo", Variant(tipo));
    rs.setValue(u"nome", Variant(nome));
    // This overload sets vender to "SIM" for every customer; the header defaults the credit limit
    // to 1000 units.
    rs.setValue(u"vender", Variant(QStringLiteral("SIM")));
    rs.setValue(u"limite_credito", Variant(limiteCredito));
    rs.Update();
    return rs.value(u"codigo").toLong();
}

int32_t DataFixture::addCustomer(const CustomerRow& row)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from cliente_fornecedor where codigo = 0"), connection(), adOpenStatic,
            adLockOptimistic);
    rs.AddNew();
    rs.setValue(u"tipo", Variant(row.tipo));
    // Pairs each column name with a pointer into row; the pointers live only for this call.
    const std::pair<const char16_t*, const Variant*> columns[] = {
        {u"nome", &row.nome},
        {u"endereco", &row.endereco},
        {u"bairro", &row.bairro},
        {u"cidade", &row.cidade},
        {u"cep", &row.cep},
        {u"estado", &row.estado},
        {u"cgc_cpf", &row.cgc_cpf},
        {u"inscricao_rg", &row.inscricao_rg},
        {u"fone", &row.fone},
        {u"fax", &row.fax},
        {u"ultima_compra_venda", &row.ultima_compra_venda},
        {u"observacao", &row.observacao},
        {u"dt_nascimento", &row.dt_nascimento},
        {u"renuneração_mensal", &row.renuneracao_mensal},
        {u"vender", &row.vender},
        {u"limite_credito", &row.limite_credito},
        {u"bancos_trabalha01", &row.bancos_trabalha01},
        {u"bancos_trabalha02", &row.bancos_trabalha02},
        {u"pessoa_autorizada01", &row.pessoa_autorizada01},
        {u"pessoa_autorizada02", &row.pessoa_autorizada02},
        {u"pai", &row.pai},
        {u"mae", &row.mae},
        {u"empresa", &row.empresa},
        {u"ocupacao", &row.ocupacao},
        {u"fone_empresa", &row.fone_empresa},
        {u"emailcli", &row.emailcli},
    };
    // Columns whose value is Empty are skipped, so the database leaves them Null.
    for (const auto& [column, value] : columns)
        if (!value->isEmpty()) rs.setValue(column, *value);
    rs.Update();
    return rs.value(u"codigo").toLong();
}

namespace {
// Columns common to cheques and semfundos. agencia is passed as the Variant it is, so a Null stays
// Null instead of being converted.
void writeCommon(Recordset& rs, const ChequeRow& row)
{
    rs.setValue(u"cliente", Variant(row.cliente));
    rs.setValue(u"banco", Variant(row.banco));
    rs.setValue(u"numero", Variant(row.numero));
    rs.setValue(u"data", Variant(row.data));
    rs.setValue(u"valor", Variant(row.valor));
    rs.setValue(u"observacao", Variant(row.observacao));
    rs.setValue(u"agencia", row.agencia);
}
}  // namespace

int32_t DataFixture::addCheque(const ChequeRow& row)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from cheques where lancamento = 0"), connection(), adOpenStatic, adLockOptimistic);
    rs.AddNew();
    writeCommon(rs, row);
    // bompara is also passed through as a Variant, keeping a Null due date.
    rs.setValue(u"bompara", row.bompara);
    rs.setValue(u"autorizou", Variant(row.autorizou));
    rs.setValue(u"descontar", Variant(row.descontar));
    rs.Update();
    // In the cheques table the key column is lancamento, not codigo.
    return rs.value(u"lancamento").toLong();
}

int32_t DataFixture::addBounced(const ChequeRow& row, const QString& empresa)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from semfundos where lancamento = 0"), connection(), adOpenStatic,
            adLockOptimistic);
    rs.AddNew();
    writeCommon(rs, row);
    // The only column semfundos takes beyond the common ones; the header defaults it to "Empresa".
    rs.setValue(u"empresa", Variant(empresa));
    rs.Update();
    return rs.value(u"lancamento").toLong();
}

// Runs the statement on the fixture's connection, opening it first if needed, and returns
// Execute's result unchanged.
int DataFixture::execute(const QString& statement) { return connection().Execute(statement); }

}  // namespace cheques::fixture
