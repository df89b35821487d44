// Cheques: the cheque keeper's program.
#include "Tramex.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Windows here unload rather than close; the program decides itself when it is done.
    app.setQuitOnLastWindowClosed(false);
    cheques::setFimDoLaco([] { QCoreApplication::quit(); });
    if (!cheques::Main()) return 1;
    return app.exec();
}
