// The program's start, above every form: the shared routines below it name none.
#include "Inicio.h"

#include "FrmSplash.h"
#include "IconeDoPrograma.h"

#include "forms/Form.h"

static void initChequesResources() { Q_INIT_RESOURCE(cheques); }

namespace cheques {

void initResources()
{
    static bool done = false;
    if (done) return;
    done = true;
    initChequesResources();
}

bool Main()
{
    initResources();
    // Every window, the splash, the forms and the report windows alike, shows the program.
    AplicarIconeDoPrograma();
    return talvex::forms::Forms::instance<FrmSplash>().Abrindo();
}

}  // namespace cheques
