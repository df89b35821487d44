// The program's four tables and its connection string.
#include "ChequeTables.h"

namespace cheques::schema {

using talvex::data::ColumnType;
using talvex::data::TableInfo;

// The vector is a function-local static, built on the first call and kept for the life of the
// program, so the returned reference and any pointer into it stay valid. Tables come in creation
// order. Each column has a name and a ColumnType; the extra true is set only on each table's first
// column (lancamento or codigo).
const std::vector<TableInfo>& tables()
{
    using T = ColumnType;
    static const std::vector<TableInfo> all{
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
    // Every caller gets the same instance; nothing here rebuilds or changes it.
    return all;
}

// A linear scan over the four entries ignoring case: table(u"CHEQUES") returns the cheques entry,
// and table(u"caixa") returns null.
const TableInfo* table(QStringView name)
{
    for (const TableInfo& t : tables())
        if (name.compare(t.name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString connectionStringFor(const QString& folder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=") + folder
           + QStringLiteral("\\automacao.mdb");
}

}  // namespace cheques::schema
