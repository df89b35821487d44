// The program's start, above every form: the shared routines below it name none.
#include "Inicio.h"

#include "DataEnvironment.h"
#include "FrmSplash.h"
#include "IconeDoPrograma.h"
#include "Tramex.h"

#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "runtime/TextFile.h"

#include <QDir>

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
    // A save of the data folder that a crash cut short left its unfinished copy beside init.ini.
    talvex::runtime::removeUnfinishedWrites(QDir(talvex::forms::App::Path()).filePath(QStringLiteral("init.ini")), 60);
    return talvex::forms::Forms::instance<FrmSplash>().Abrindo();
}

void EncerrarAPedido()
{
    // As "Sair": the data closed (an open transaction rolled back), then the end at once.
    if (dbconectarExists()) dbconectar().fechar();
    End();
}

}  // namespace cheques
