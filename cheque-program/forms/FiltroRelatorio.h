// FiltroRelatorio: what the clerk chose in the report filter, taken whole when printing starts,
// so that changing or closing the filter (or another form changing Modo) during a run changes
// nothing of that run.
#pragma once

#include "com/Date.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace cheques {

// The two report kinds, as `Modo` and `FiltroRelatorio::modo` name them.
inline const QString kRecebidos = QStringLiteral("relch");  // cheques received (table cheques)
inline const QString kSemFundos = QStringLiteral("relsf");  // bounced cheques (table semfundos)

struct FiltroRelatorio {
    // "relch": cheques received (table cheques); "relsf": bounced cheques (table semfundos).
    QString modo;
    std::optional<int32_t> cliente;  // the customer's codigo; none: every customer
    std::optional<int32_t> banco;    // the bank's codigo; none: every bank
    talvex::com::Date inicio;        // first and last issue day of the period, both included
    talvex::com::Date fim;
    int ordem = -1;  // index in the filter's order list; -1: none chosen
};

}  // namespace cheques
