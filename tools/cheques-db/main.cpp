// cheques-db create [--demo] <path/automacao.mdb>
// Creates the four tables of the cheque program in a new database file; never touches an
// existing file. --demo fills a small demonstration set.
#include "ChequeTables.h"
#include "NewDatabase.h"

#include "data/Connection.h"

#include "com/RuntimeError.h"
#include "runtime/FileSizeLimit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: cheques-db create [--demo] <path/automacao.mdb>\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Under a file-size limit the database's writes fail as on a full disk, so the half-made
    // file goes again and the error is told, instead of SIGXFSZ ending the tool.
    talvex::runtime::refuseWritesPastFileSizeLimit();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.takeFirst() != QLatin1String("create")) return usage();
    bool demo = false;
    if (!args.isEmpty() && args.first() == QLatin1String("--demo")) {
        demo = true;
        args.removeFirst();
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) return usage();
    const QString path = args.first();
    bool created = false;
    try {
        cheques::schema::createDatabase(path);
        created = true;
        if (demo) {
            talvex::data::Connection connection;
            connection.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=")
                                + QFileInfo(path).absoluteFilePath(),
                            cheques::schema::tables());
            cheques::schema::fillDemoData(connection);
            connection.Close();
        }
    } catch (const talvex::com::RuntimeError& e) {
        // A file this run created but could not finish goes again; an existing one is untouched.
        if (created) QFile::remove(path);
        std::fprintf(stderr, "cheques-db: error %d: %s\n", e.number(), e.description().toLocal8Bit().constData());
        return 1;
    }
    std::printf("created %s%s\n", path.toLocal8Bit().constData(), demo ? " with demonstration data" : "");
    return 0;
}
