// A process that holds a page store as a preview does, for the clean-up's tests: a store with a
// picture and a report file half written (the path in FOLHARA_STORE_REPORT), in the temporary
// folder TMPDIR names. It prints "ready" once everything is made and then waits; a termination
// signal ends it as the program ends (the end clean-ups, then at once), SIGKILL as a crash does.
#include "store/FlxFile.h"

#include "runtime/EndCleanup.h"
#include "runtime/TerminationSignal.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    talvex::runtime::onTerminationSignal([] {
        talvex::runtime::runEndCleanups();
        std::_Exit(0);
    });
    auto* store = new folhara::FlxFile;  // held until the process ends
    QFile picture(store->NewTmpFileName());
    if (!picture.open(QIODevice::WriteOnly) || picture.write("x") != 1) return 1;
    picture.close();
    store->QZVFileName = qEnvironmentVariable("FOLHARA_STORE_REPORT");
    if (!store->OpenText(1, 1)) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
