// The cheque list's row texts, formatted from the rows read when each row is first needed.
#include "LinhasDaLista.h"

#include "Registros.h"

#include "data/Recordset.h"

namespace cheques {

using namespace talvex;
using com::Currency;

namespace {

// A column's number; a missing one raises the recordset's error for it.
int coluna(const data::Recordset& rs, const QString& nome)
{
    const int i = rs.fieldIndex(nome);
    if (i < 0) rs.value(nome);
    return i;
}

}  // namespace

forms::ListView::RowFill LinhasDaLista(const data::Recordset& rs, const QString& campoNome, const QString& campoData)
{
    struct Colunas {
        int lancamento, numero, nome, agencia, data, valor;
    };
    const Colunas c{coluna(rs, QStringLiteral("lancamento")),
                    coluna(rs, QStringLiteral("numero")),
                    coluna(rs, campoNome),
                    coluna(rs, QStringLiteral("agencia")),
                    coluna(rs, campoData),
                    coluna(rs, QStringLiteral("valor"))};
    return [linhas = rs.shownRows(), c](int linha, forms::ListItem& item) {
        item.setText(TextoDe(linhas->value(linha, c.lancamento)));
        item.setSmallIcon(QStringLiteral("codigo"));
        item.setSubItems(1, TextoDe(linhas->value(linha, c.numero)));
        item.setSubItems(2, TextoDe(linhas->value(linha, c.nome)));
        item.setSubItems(3, TextoDe(linhas->value(linha, c.agencia)));
        item.setSubItems(4, TextoDe(linhas->value(linha, c.data)));
        const com::Variant valor = linhas->value(linha, c.valor);
        const Currency quantia = QuantiaDe(valor);
        item.setSubItems(5, TextoDaQuantia(valor, QStringLiteral("#,##0.00")));
        // The running total adds the amount itself, never the text shown.
        item.setTag(quantia.toInvariantString());
    };
}

}  // namespace cheques
