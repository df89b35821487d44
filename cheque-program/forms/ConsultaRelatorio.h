// The statement and the title of the cheques report for the clerk's choice in the report filter:
// the cheques received or the bounced cheques joined with their customer and bank, filtered by
// customer, bank and the period of issue dates, in the order chosen.
#pragma once

#include "FiltroRelatorio.h"

#include <QString>

namespace cheques {

// The report's statement. The period always applies, on the issue date `data` (never the due
// date); an order index the report kind has no order for gives no ORDER BY.
QString consultaRelatorio(const FiltroRelatorio& filtro);

// "Relatório de Cheques" for the cheques received ("relch"), else "Relatório de Cheques Sem Fundos".
QString tituloRelatorio(const QString& modo);

}  // namespace cheques
