// Cheques: the cheque keeper's program.
#include "Inicio.h"
#include "Tramex.h"
#include "com/Locale.h"
#include "forms/UserLanguage.h"
#include "runtime/FileSizeLimit.h"
#include "runtime/FreedMemory.h"
#include "runtime/TerminationSignal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Under a file-size limit a report's temporary files must fail as on a full disk (told to the
    // clerk) rather than end the program with every open form: before anything writes.
    talvex::runtime::refuseWritesPastFileSizeLimit();
    // Printing a long report frees and allocates the same large buffers page after page.
    talvex::runtime::keepFreedMemory();
    QApplication app(argc, argv);
    // Windows here unload rather than close; the program decides itself when it is done.
    app.setQuitOnLastWindowClosed(false);
    // The program is written for Brazilian Portuguese: its formats, its messages and the
    // libraries' windows follow that locale on any desktop.
    talvex::com::Locale::setUser(talvex::com::Locale::brazilianPortuguese());
    // Qt's own calendar, dialogs and menus speak the clerk's language too.
    talvex::forms::applyUserLanguage();
    cheques::setFimDoLaco([] { QCoreApplication::quit(); });
    // A log-out (SIGTERM) ends the program as "Sair" does, whatever window is open.
    talvex::runtime::onTerminationSignal([] { cheques::EncerrarAPedido(); });
    if (!cheques::Main()) return 1;
    return app.exec();
}
