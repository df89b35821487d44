// Registros: the shared registers as the forms show them: a register moved by the four
// navigation buttons, a register moved to the row of a key with its combo box choosing that
// key, and a column's value as a field shows it.
#pragma once

#include "com/Currency.h"

#include <QString>
#include <cstdint>

namespace talvex::com {
class Variant;
}
namespace talvex::data {
class Recordset;
}
namespace talvex::forms {
class ComboBox;
}

namespace cheques {

// Moves a register's rows as its four navigation buttons do: 0 to the first row, 1 to the
// previous one, 2 to the next one, 3 to the last one (at either end it stays on the first or
// last row); any other index does not move. False, and nothing moves, when it has no rows.
bool Navegar(talvex::data::Recordset& rs, int16_t botao);

// Moves a shared register to the row of `codigo` (other forms see where it stands) and chooses
// that row's item in the combo box by its key (SelecionarPorCodigo).
void SelecionarRegistro(talvex::data::Recordset& rs, talvex::forms::ComboBox& combo, int32_t codigo);

// A column's value as a field shows it: "" for a Null or Empty column.
QString TextoDe(const talvex::com::Variant& valor);
// A key column's value: 0 for a Null or Empty column.
int32_t ChaveDe(const talvex::com::Variant& valor);
// A money column's value: 0 for a Null or Empty column.
talvex::com::Currency QuantiaDe(const talvex::com::Variant& valor);

}  // namespace cheques
