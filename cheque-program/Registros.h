// Registros: the shared registers as the forms show and change them: a register moved by the
// four navigation buttons, a register moved to the row of a key with its combo box choosing
// that key, a column's value as a field shows it, the row of an entry number, the question
// before a row is deleted, and a register listed in a combo or list box.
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
class Control;
}  // namespace talvex::forms

namespace cheques {

// Moves a register's rows as its four navigation buttons do: 0 to the first row, 1 to the
// previous one, 2 to the next one, 3 to the last one (at either end it stays on the first or
// last row); any other index does not move. False, and nothing moves, when it has no rows.
bool Navegar(talvex::data::Recordset& rs, int16_t botao);

// Moves a shared register to the row of `codigo` (other forms see where it stands) and chooses
// that row's item in the combo box by its key (SelecionarPorCodigo).
void SelecionarRegistro(talvex::data::Recordset& rs, talvex::forms::ComboBox& combo, int32_t codigo);

// The entry number held in a form's hidden entry box. Only the program writes that box, so a
// text that is no number is the program's own fault (TypeMismatch).
int32_t NumeroLancamento(const QString& texto);
// Moves rs from its first row to the row of entry number `lancamento`; false when rs has no
// such row.
bool IrParaLancamento(talvex::data::Recordset& rs, int32_t lancamento);
// The same for a save that changes that row: a row that is gone since it was shown (another
// program deleted it) raises RowChanged.
void AcharLancamento(talvex::data::Recordset& rs, int32_t lancamento);

// Tells the clerk that the cheque picked or being saved is no longer in the database (another
// program settled or deleted it meanwhile).
void ChequeNaoEncontrado();

// Asks before the shown row of a register is deleted. False when the register has no rows
// (the clerk is told so) or when the clerk answers No.
bool ConfirmarExclusao(talvex::data::Recordset& rs);

// Fills a combo or list box with the rows of `rs` sorted by `campoTexto`: each item the text of
// a row, its key (`campoChave`) the item's data; nothing chosen. Pending events are processed
// every few milliseconds, so a long register keeps the window responsive.
void PreencherCombo(talvex::forms::Control& lista, talvex::data::Recordset& rs, const QString& campoTexto,
                    const QString& campoChave);

// A column's value as a field shows it: "" for a Null or Empty column.
QString TextoDe(const talvex::com::Variant& valor);
// A key column's value: 0 for a Null or Empty column.
int32_t ChaveDe(const talvex::com::Variant& valor);
// A money column's value: 0 for a Null or Empty column.
talvex::com::Currency QuantiaDe(const talvex::com::Variant& valor);
// A money column's value as a list shows it in the format given: "" for a Null or Empty column
// (a row without an amount, or one another program stored that no amount can hold), never 0,00.
QString TextoDaQuantia(const talvex::com::Variant& valor, const QString& formato);

}  // namespace cheques
