// Registros: navigation, the row of a key and a column's text.
#include "Registros.h"

#include "Tramex.h"

#include "com/Variant.h"
#include "data/Recordset.h"

namespace cheques {

using namespace talvex;

bool Navegar(data::Recordset& rs, int16_t botao)
{
    if (rs.RecordCount() < 1) return false;
    switch (botao) {
    case 0: rs.MoveFirst(); break;
    case 1:
        if (!rs.Bof()) rs.MovePrevious();
        if (rs.Bof()) rs.MoveFirst();
        break;
    case 2:
        if (!rs.Eof()) rs.MoveNext();
        if (rs.Eof()) rs.MoveLast();
        break;
    case 3: rs.MoveLast(); break;
    default: break;
    }
    return true;
}

void SelecionarRegistro(data::Recordset& rs, forms::ComboBox& combo, int32_t codigo)
{
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("CODIGO=") + QString::number(codigo));
    }
    SelecionarPorCodigo(combo, codigo);
}

QString TextoDe(const com::Variant& valor) { return valor.isNull() || valor.isEmpty() ? QString() : valor.toString(); }

int32_t ChaveDe(const com::Variant& valor) { return valor.isNull() || valor.isEmpty() ? 0 : valor.toLong(); }

com::Currency QuantiaDe(const com::Variant& valor)
{
    return valor.isNull() || valor.isEmpty() ? com::Currency() : valor.toCurrency();
}

}  // namespace cheques
