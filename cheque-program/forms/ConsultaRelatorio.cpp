// The report's statement: the base join of its kind, the filter and the order clause.
#include "ConsultaRelatorio.h"

#include <array>

namespace cheques {

namespace {

// Each kind: its base join (ending in one blank), its title and its order clauses by index in
// the filter's order list; nullptr where the kind has no such order.
struct TipoDaConsulta {
    const char* base;
    const char* titulo;
    std::array<const char*, 5> ordens;
};

const TipoDaConsulta kRecebidosTipo{
    "Select * from (cheques inner join cliente_fornecedor on cheques.cliente=cliente_fornecedor.codigo) "
    "inner join bancos on cheques.banco=bancos.codigo ",
    "Relatório de Cheques",
    {" ORDER BY bancos.nome,bompara", " ORDER BY numero,bompara", " ORDER BY cliente_fornecedor.nome,bompara",
     " ORDER BY data,bompara", " ORDER BY bompara,cliente_fornecedor.nome"}};

const TipoDaConsulta kSemFundosTipo{
    "Select * from (semfundos inner join cliente_fornecedor on semfundos.cliente=cliente_fornecedor.codigo) "
    "inner join bancos on semfundos.banco=bancos.codigo ",
    "Relatório de Cheques Sem Fundos",
    {" ORDER BY bancos.nome,data", " ORDER BY numero,data", " ORDER BY cliente_fornecedor.nome,data",
     " ORDER BY data,cliente_fornecedor.nome", nullptr}};

// Any kind but the cheques received is the bounced cheques'.
const TipoDaConsulta& tipoDaConsulta(const QString& modo)
{
    return modo == kRecebidos ? kRecebidosTipo : kSemFundosTipo;
}

// Dates go into the statement as #mm/dd/yyyy#.
QString dataSql(const talvex::com::Date& d) { return d.date().toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

QString consultaRelatorio(const FiltroRelatorio& filtro)
{
    const TipoDaConsulta& tipo = tipoDaConsulta(filtro.modo);
    QString condicao;
    if (filtro.cliente) condicao = QStringLiteral(" cliente=") + QString::number(*filtro.cliente);
    if (filtro.banco)
        condicao += (condicao.isEmpty() ? QStringLiteral(" banco=") : QStringLiteral(" And banco="))
                    + QString::number(*filtro.banco);
    condicao += (condicao.isEmpty() ? QStringLiteral(" data between #") : QStringLiteral(" and data between #"))
                + dataSql(filtro.inicio) + QStringLiteral("# and #") + dataSql(filtro.fim) + u'#';

    QString consulta = QString::fromUtf8(tipo.base) + QStringLiteral(" where ") + condicao;
    if (filtro.ordem >= 0 && size_t(filtro.ordem) < tipo.ordens.size() && tipo.ordens[size_t(filtro.ordem)])
        consulta += QString::fromUtf8(tipo.ordens[size_t(filtro.ordem)]);
    return consulta;
}

QString tituloRelatorio(const QString& modo) { return QString::fromUtf8(tipoDaConsulta(modo).titulo); }

}  // namespace cheques
