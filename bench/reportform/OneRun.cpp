// One side of the report benchmark in a process of its own: the child's start, its one run and
// its measures, and the parent's call that starts it and reads its outcome.
#include "OneRun.h"

#include "PlainReport.h"

#include "../report/UserAtTheWait.h"
#include "DataEnvironment.h"
#include "FiltroRelatorio.h"
#include "Inicio.h"
#include "Tramex.h"
#include "frmRel_ChequesSF.h"
#include "store/FlxFile.h"

#include "com/ClassRegistry.h"
#include "com/Locale.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "printing/Printers.h"
#include "runtime/FreedMemory.h"
#include "win/System.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sys/resource.h>

using namespace talvex;

namespace bench {

namespace {

constexpr const char* kOneRun = "--one-run";

const char* sideName(Side side)
{
    switch (side) {
    case Side::FormPages: return "form-pages";
    case Side::FormPdf: return "form-pdf";
    case Side::PlainRecords: return "plain-records";
    case Side::PlainPictures: return "plain-pictures";
    case Side::PlainPdf: return "plain-pdf";
    case Side::PlainPdfDefault: return "plain-pdf-default";
    }
    return "";
}

bool sideNamed(const char* name, Side& side)
{
    for (Side s : {Side::FormPages, Side::FormPdf, Side::PlainRecords, Side::PlainPictures, Side::PlainPdf,
                   Side::PlainPdfDefault})
        if (std::strcmp(name, sideName(s)) == 0) {
            side = s;
            return true;
        }
    return false;
}

// ---- the child's measures

double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// From its construction to `stop`: CPU and wall time, and the peak resident memory (the
// process's high-water mark starts again from what it holds as the run begins).
class Measure {
public:
    Measure()
    {
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        startMiB_ = statusMiB("VmRSS:");
        cpu_ = cpuSeconds();
        wall_.start();
    }
    void stop(Outcome& outcome) const
    {
        outcome.cpuSeconds = cpuSeconds() - cpu_;
        outcome.wallSeconds = double(wall_.nsecsElapsed()) / 1e9;
        outcome.peakMiB = statusMiB("VmHWM:");
        outcome.startMiB = startMiB_;
    }

private:
    double startMiB_ = 0;
    double cpu_ = 0;
    QElapsedTimer wall_;
};

// The outcome on the last line of the standard output, as runApart reads it.
void tell(const Outcome& o)
{
    std::printf("\n%d\t%s\t%.6f\t%.6f\t%.3f\t%.3f\t%.6f\n", o.pages, o.lastTotal.toUtf8().constData(), o.cpuSeconds,
                o.wallSeconds, o.peakMiB, o.startMiB, o.outputMB);
}

double fileMB(const QString& path) { return double(QFileInfo(path).size()) / 1e6; }

// ---- the report form's side

void registerLibrary(const char* path)
{
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        std::exit(2);
    }
    auto registerServer = reinterpret_cast<com::DllRegisterServerFn>(dlsym(library, "DllRegisterServer"));
    if (!registerServer || registerServer() != com::hresult::Ok) std::exit(2);
}

// The PDF printer as the program offers it (600 dpi), its save dialog answered with `path`.
void printToPdf(const QString& path)
{
    printing::PrinterInfo pdf;
    pdf.kind = printing::PrinterInfo::Kind::Pdf;
    pdf.deviceName = printing::Printers::pdfPrinterName();
    pdf.copies = false;
    printing::Printers::configure({pdf});
    win::seam::setSaveDialogProvider([path](win::OPENFILENAMEA& ofn) {
        ofn.file = path;
        return true;
    });
}

// The amount beside "Total:" on the store's last page.
QString lastPageTotal(const folhara::FlxFile& store)
{
    bool next = false;
    for (const folhara::PageItemRecord& item : store.pageItems(store.LastPage())) {
        if (item.kind != folhara::ItemKind::Text) continue;
        QString text = store.ReadString(item.textPosition, item.textLength);
        if (next) return text;
        next = text == u"Total:";
    }
    return {};
}

// What the store holds, as a SHA-1 in hex: its font names, its item file and its string heap
// (each page break sends both to the disk whole), so two runs that built the same pages give
// the same digest.
QByteArray storeDigest(const folhara::FlxFile& store)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QString& font : store.fontNames()) digest.addData(font.toUtf8() + '\n');
    for (const QString& path : {store.itemFilePath(), store.heapFilePath()}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file)) return QByteArrayLiteral("unreadable");
    }
    return digest.result().toHex();
}

// The clerk's choice in the report filter: cheques received issued in the period, any customer
// and bank, no order.
cheques::FiltroRelatorio escolha(QDate from, QDate to)
{
    cheques::FiltroRelatorio f;
    f.modo = cheques::kRecebidos;
    f.inicio = com::Date::fromDate(from);
    f.fim = com::Date::fromDate(to);
    return f;
}

int formRun(Side side, const QString& databaseFolder, QDate from, QDate to, const QString& output)
{
    const QTemporaryDir home;
    const QByteArray root = home.path().toLocal8Bit();
    setenv("TALVEX_REGISTRY", (root + "/classes.reg").constData(), 1);
    for (const char* path : {KAVENUM_LIBRARY_PATH, PACK_LIBRARY_PATH, REPORT_LIBRARY_PATH}) registerLibrary(path);
    cheques::initResources();
    forms::App::setPath(home.path());
    cheques::CaminhoDados = databaseFolder;
    cheques::dbconectar().abrir();

    const bool pdf = side == Side::FormPdf;
    if (pdf) printToPdf(output);
    Outcome outcome;
    double digestSeconds = 0;  // the store's digest is the benchmark's, not the report's
    const UserAtTheWait user(
        [&](folhara::FlxFile& store) {
            outcome.pages = store.LastPage();
            outcome.lastTotal = lastPageTotal(store);
            if (pdf) return;
            outcome.outputMB = fileMB(store.itemFilePath()) + fileMB(store.heapFilePath());
            const double began = cpuSeconds();
            QFile digest(output);
            if (digest.open(QIODevice::WriteOnly)) digest.write(storeDigest(store) + '\n');
            digestSeconds = cpuSeconds() - began;
        },
        pdf ? UserAtTheWait::Answer::Print : UserAtTheWait::Answer::Close);
    const Measure measure;
    forms::Forms::get<cheques::frmRel_ChequesSF>().Config(escolha(from, to));
    measure.stop(outcome);
    outcome.cpuSeconds -= digestSeconds;
    if (pdf) outcome.outputMB = fileMB(output);

    forms::Forms::unloadAll();
    cheques::releaseDbconectar();
    printing::Printers::useSystemPrinters();
    tell(outcome);
    return 0;
}

// ---- the plain program's side

int plainRun(Side side, const QString& databaseFolder, QDate from, QDate to, const QString& output)
{
    const QString database = QDir(databaseFolder).filePath(QStringLiteral("automacao.mdb"));
    Outcome outcome;
    PlainReportResult result;
    const Measure measure;
    if (side == Side::PlainRecords) result = plainReportToRecords(database, from, to, output);
    else if (side == Side::PlainPictures) result = plainReportToPictures(database, from, to, output);
    else result = plainReportToPdf(database, from, to, output);
    measure.stop(outcome);
    outcome.pages = result.pages;
    outcome.lastTotal = result.lastTotal;
    outcome.outputMB = fileMB(output) + (side == Side::PlainRecords ? fileMB(output + QStringLiteral(".text")) : 0);
    tell(outcome);
    return 0;
}

}  // namespace

bool isOneRun(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], kOneRun) == 0; }

int oneRun(int argc, char** argv)
{
    // --one-run <side> <database folder> <first day> <last day> <output>
    Side side{};
    if (argc != 7 || !sideNamed(argv[2], side)) {
        std::fprintf(stderr, "%s <side> <database folder> <yyyy-mm-dd> <yyyy-mm-dd> <output>\n", kOneRun);
        return 2;
    }
    const QString databaseFolder = QString::fromLocal8Bit(argv[3]);
    const QDate from = QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate);
    const QDate to = QDate::fromString(QString::fromLatin1(argv[5]), Qt::ISODate);
    const QString output = QString::fromLocal8Bit(argv[6]);

    const bool form = side == Side::FormPages || side == Side::FormPdf;
    if (side != Side::PlainPdfDefault) runtime::keepFreedMemory();
    // Headless, at 96 dpi, in the program's locale, the settings (the preview keeps its
    // placement) in a folder of the parent's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    com::Locale::setUser(com::Locale::brazilianPortuguese());
    if (form) return formRun(side, databaseFolder, from, to, output);
    return plainRun(side, databaseFolder, from, to, output);
}

Outcome runApart(Side side, const QString& databaseFolder, QDate from, QDate to, const QString& output)
{
    Outcome outcome;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kOneRun), QString::fromLatin1(sideName(side)), databaseFolder,
                 from.toString(Qt::ISODate), to.toString(Qt::ISODate), output});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\n').last().split('\t');
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || fields.size() != 7) {
        outcome.failure = QStringLiteral("the %1 run failed: %2")
                              .arg(QString::fromLatin1(sideName(side)),
                                   QString::fromLocal8Bit(child.readAllStandardError()).trimmed().right(2000));
        return outcome;
    }
    outcome.pages = fields[0].toInt();
    outcome.lastTotal = QString::fromUtf8(fields[1]);
    outcome.cpuSeconds = fields[2].toDouble();
    outcome.wallSeconds = fields[3].toDouble();
    outcome.peakMiB = fields[4].toDouble();
    outcome.startMiB = fields[5].toDouble();
    outcome.outputMB = fields[6].toDouble();
    return outcome;
}

}  // namespace bench
