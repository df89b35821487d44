// The cheque report "Cheques recebidos" as the clerk runs it, through the program's report form
// (its statement, the report library's run, its own preview window), over the benchmarks' big
// database: a period of 10,000 cheques and the whole year, 100,000; beside the plain C++
// program (PlainReport.h) doing the same work in the same run. Each with pages per second,
// the process's peak memory during the benchmark and, for a PDF, its size:
// - ReportForm_Pages: the pages into the page store, the preview closed as soon as it waits;
//   Plain_Pages: the same pages drawn into a replayable store (a picture per page, in a file);
// - ReportForm_Pdf: the same run printed to the PDF printer from the preview;
//   Plain_Pdf: the same pages drawn into a QPdfWriter.
#include "BigDatabase.h"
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
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "printing/Printers.h"
#include "win/System.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <dlfcn.h>

using namespace talvex;

namespace {

// Periods of the big database's cheques (one issue day in 365 per cheque): 37 days hold
// 10,137 cheques, the year all 100,000.
QDate periodEnd(int64_t cheques) { return cheques >= 100000 ? QDate(2024, 12, 31) : QDate(2024, 2, 6); }
const QDate kPeriodStart(2024, 1, 1);

QTemporaryDir& outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The process's peak resident memory starts again from what it holds now.
void resetPeakMemory()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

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

void counters(benchmark::State& state, int pages, const QString& pdf = {})
{
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = peakMiB();
    if (!pdf.isEmpty()) state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

// The clerk's choice in the report filter: cheques received issued in the period, any customer
// and bank, no order.
cheques::FiltroRelatorio escolha(int64_t cheques)
{
    cheques::FiltroRelatorio f;
    f.modo = QStringLiteral("relch");
    f.inicio = com::Date::fromDate(kPeriodStart);
    f.fim = com::Date::fromDate(periodEnd(cheques));
    return f;
}

void runReportForm(benchmark::State& state, bench::UserAtTheWait::Answer answer)
{
    bench::bigDatabase();
    const QString pdf = outputDir().filePath(QStringLiteral("form.pdf"));
    printToPdf(pdf);
    int pages = 0;
    const bench::UserAtTheWait user([&](folhara::FlxFile& store) { pages = store.LastPage(); }, answer);
    resetPeakMemory();
    for (auto _ : state) forms::Forms::get<cheques::frmRel_ChequesSF>().Config(escolha(state.range(0)));
    counters(state, pages, answer == bench::UserAtTheWait::Answer::Print ? pdf : QString());
}

void ReportForm_Pages(benchmark::State& state) { runReportForm(state, bench::UserAtTheWait::Answer::Close); }
void ReportForm_Pdf(benchmark::State& state) { runReportForm(state, bench::UserAtTheWait::Answer::Print); }

void Plain_Pages(benchmark::State& state)
{
    const QString database = bench::bigDatabase().path();
    const QString store = outputDir().filePath(QStringLiteral("plain.pictures"));
    bench::PlainReportResult result;
    resetPeakMemory();
    for (auto _ : state) result = bench::plainReportToStore(database, kPeriodStart, periodEnd(state.range(0)), store);
    counters(state, result.pages);
    state.counters["lines"] = result.lines;
}

void Plain_Pdf(benchmark::State& state)
{
    const QString database = bench::bigDatabase().path();
    const QString pdf = outputDir().filePath(QStringLiteral("plain.pdf"));
    bench::PlainReportResult result;
    resetPeakMemory();
    for (auto _ : state) result = bench::plainReportToPdf(database, kPeriodStart, periodEnd(state.range(0)), pdf);
    counters(state, result.pages, pdf);
    state.counters["lines"] = result.lines;
}

// Each beside its anchor, at each size.
BENCHMARK(ReportForm_Pages)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Plain_Pages)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReportForm_Pdf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Plain_Pdf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Headless, at 96 dpi, in the program's locale, with the class registry and the settings
    // (the preview keeps its placement) in a folder of the run's own.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    QTemporaryDir home;
    const QByteArray root = home.path().toLocal8Bit();
    setenv("TALVEX_REGISTRY", (root + "/classes.reg").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    com::Locale::setUser(com::Locale::brazilianPortuguese());
    for (const char* path : {KAVENUM_LIBRARY_PATH, PACK_LIBRARY_PATH, REPORT_LIBRARY_PATH}) registerLibrary(path);
    cheques::initResources();
    forms::App::setPath(home.path());
    cheques::CaminhoDados = bench::bigDatabase().folder();
    cheques::dbconectar().abrir();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    forms::Forms::unloadAll();
    cheques::releaseDbconectar();
    printing::Printers::useSystemPrinters();
    return 0;
}
