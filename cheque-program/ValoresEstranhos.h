// Values another program stored that the program cannot show (text in a number or date column,
// an amount or a date out of range): the data layer reads them as Null and keeps them stored;
// the clerk is told once which rows hold them, in one message for all that one window read.
#pragma once

#include "data/Connection.h"

#include <QString>

#include <vector>

namespace cheques {

// Notes a value met while rows are read and has the message shown once the event loop runs
// again (a recordset that is reading its rows cannot wait for the clerk).
void AnotarValorEstranho(const talvex::data::ForeignValue& valor);

// Shows the message for the values noted and not yet told, if any.
void AvisarValoresEstranhos();

// The message for the given values: one line per row and column, at most a dozen.
QString MensagemValoresEstranhos(const std::vector<talvex::data::ForeignValue>& valores);

}  // namespace cheques
