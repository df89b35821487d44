// A database of the program's four tables in a temporary folder, removed with the fixture.
// Rows are added through the data layer itself; each add returns the key the database gave.
#pragma once

#include "data/Connection.h"

#include "com/Currency.h"
#include "com/Date.h"
#include "com/Variant.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace cheques::fixture {

using talvex::data::Connection;

struct ChequeRow {
    int32_t cliente = 0;
    int32_t banco = 0;
    QString numero;
    talvex::com::Date data;
    talvex::com::Variant bompara;  // a Date, or Null
    talvex::com::Currency valor;
    QString observacao;
    QString autorizou;
    talvex::com::Variant agencia;  // text, or Null
    bool descontar = false;
};

// A row of cliente_fornecedor with every column; a value left Empty is stored as Null.
struct CustomerRow {
    bool tipo = true;
    talvex::com::Variant nome, endereco, bairro, cidade, cep, estado, cgc_cpf, inscricao_rg, fone, fax;
    talvex::com::Variant ultima_compra_venda, observacao, dt_nascimento, renuneracao_mensal, vender, limite_credito;
    talvex::com::Variant bancos_trabalha01, bancos_trabalha02, pessoa_autorizada01, pessoa_autorizada02;
    talvex::com::Variant pai, mae, empresa, ocupacao, fone_empresa, emailcli;
};

class DataFixture {
public:
    // An empty database (the four tables); withDemo fills the demonstration set.
    explicit DataFixture(bool withDemo = false);
    ~DataFixture();

    QString folder() const { return dir_.path(); }
    QString path() const;              // folder()/automacao.mdb
    QString connectionString() const;  // as the program builds it for folder()

    // A connection of the fixture's own, opened on first use.
    Connection& connection();

    int32_t addBank(int32_t codBanco, const QString& nome);
    int32_t addCustomer(const QString& nome,
                        talvex::com::Currency limiteCredito = talvex::com::Currency::fromUnits(1000), bool tipo = true);
    int32_t addCustomer(const CustomerRow& row);
    int32_t addCheque(const ChequeRow& row);
    int32_t addBounced(const ChequeRow& row, const QString& empresa = QStringLiteral("Empresa"));
    int execute(const QString& statement);

private:
    QTemporaryDir dir_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace cheques::fixture
