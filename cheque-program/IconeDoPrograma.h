// The program's icon: a cheque with its amount line and a signature, drawn at each size the
// desktop asks for (title bars, the task bar, window lists), so every window of the program,
// the library windows it opens included, shows the program rather than the toolkit.
#pragma once

#include <QIcon>

namespace cheques {

QIcon IconeDoPrograma();

// Makes it the icon of every window that has none of its own.
void AplicarIconeDoPrograma();

}  // namespace cheques
