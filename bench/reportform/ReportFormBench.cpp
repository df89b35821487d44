// The cheque report "Cheques recebidos" as the clerk prints it through the program's report form
// (its statement, the report library's run, its own preview window), beside the plain C++
// program doing the same work (PlainReport.h), side by side in one run, each size a database of
// its own: the year's report of a database of 10,000, 100,000 and 300,000 cheques (and with
// --with-million of 1,000,000: some ten minutes more). Each side runs once per iteration in a
// process of its own (OneRun.h), which gives its CPU time (all threads, user and system) and its
// peak resident memory; every side keeps freed memory as the program does, so the allocator
// setting is the same on both.
// - Pages/N: the report into the page store, the preview closed as soon as it waits, beside the
//   plain program doing the store's work (`records`: each item a record and its text, written
//   through a buffer) and beside it drawing each page into a picture (`pictures`);
// - Pdf/N: the same run printed to the PDF printer from the preview, beside the plain program
//   drawing into a QPdfWriter (`plain`) and, as an extra, the same with the allocator left at
//   the C library's default (`plain_default`); pages and total are read back from every PDF
//   (poppler-utils).
// Time is the report's CPU time; `pages`, `ms_per_page`, `peak_MiB` and `start_MiB` (what the
// process held as its run began: the report's holds the program's shared recordsets, the whole
// cheques table, from then) are the report's; for each anchor, `<anchor>_s` is its CPU time,
// `x_<anchor>` the report's over it, `<anchor>_peak_MiB` its peak and `over_<anchor>_MiB` how far
// the report's peak lies above it. Before a ratio is reported both sides must show the same
// number of pages and the same total on their last page: when they differ the benchmark stops
// with an error saying how, and the program ends with status 1.
// The databases are built once and kept, one folder a size, in the build folder's
// bench-databases (or the folder of --database-cache=<folder>): the first run builds them (the
// million takes a minute or two), later runs reuse them. To profile one side alone:
//   bench_report_form --one-run form-pdf <cache>/cheques-v1-100000 2024-01-01 2024-12-31 <output>
// (sides: form-pages, form-pdf, plain-records, plain-pictures, plain-pdf, plain-pdf-default).
#include "BigDatabase.h"
#include "OneRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using bench::Outcome;
using bench::Side;

// Every database spreads its cheques over the days of 2024: the year's report holds them all.
const QDate kYearStart(2024, 1, 1);
const QDate kYearEnd(2024, 12, 31);

QString& databaseCache()
{
    static QString folder = QString::fromUtf8(BENCH_DATABASE_CACHE);
    return folder;
}

QTemporaryDir& outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

bool sidesDiffered = false;

Outcome run(Side side, int64_t cheques, const QString& output)
{
    const QString database = bench::keptBigDatabase(int(cheques), databaseCache());
    if (database.isEmpty()) {
        Outcome failed;
        failed.failure =
            QStringLiteral("the database of %1 cheques cannot be built in %2").arg(cheques).arg(databaseCache());
        return failed;
    }
    return bench::runApart(side, database, kYearStart, kYearEnd, outputDir().filePath(output));
}

// What a PDF shows: its number of pages (pdfinfo) and the amount after "Total:" on its last
// page (pdftotext).
void readBack(const QString& pdf, Outcome& outcome)
{
    if (!outcome.failure.isEmpty()) return;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(-1);
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info.readAllStandardOutput());
    if (!pages.hasMatch()) {
        outcome.failure = QStringLiteral("pdfinfo could not read %1").arg(pdf);
        return;
    }
    outcome.pages = pages.captured(1).toInt();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), pages.captured(1), QStringLiteral("-l"),
                                             pages.captured(1), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(-1);
    const auto total = QRegularExpression(QStringLiteral(R"(Total:\s*([0-9.,]+))"))
                           .match(QString::fromUtf8(text.readAllStandardOutput()));
    outcome.lastTotal = total.hasMatch() ? total.captured(1) : QString();
}

// True when the plain side shows what the report shows; otherwise the benchmark stops with
// the difference and reports nothing.
bool sameReport(benchmark::State& state, const Outcome& report, const char* plainName, const Outcome& plain)
{
    QString error;
    if (!report.failure.isEmpty() || !plain.failure.isEmpty()) {
        error = report.failure.isEmpty() ? plain.failure : report.failure;
    } else if (report.pages != plain.pages || report.lastTotal != plain.lastTotal || report.lastTotal.isEmpty()) {
        error = QStringLiteral("the sides differ: the report has %1 pages and the total \"%2\" on its last page, "
                               "%3 has %4 pages and \"%5\"")
                    .arg(report.pages)
                    .arg(report.lastTotal)
                    .arg(QString::fromLatin1(plainName))
                    .arg(plain.pages)
                    .arg(plain.lastTotal);
    }
    if (error.isEmpty()) return true;
    sidesDiffered = true;
    state.SkipWithError(error.toUtf8().constData());
    return false;
}

// The report's figures: its CPU time as the benchmark's time, its pages, the CPU time of a
// page, its peak memory, what it held as the run began, the size of what it wrote.
void reportFigures(benchmark::State& state, const Outcome& report)
{
    state.SetIterationTime(report.cpuSeconds);
    state.counters["pages"] = report.pages;
    state.counters["ms_per_page"] = report.cpuSeconds * 1e3 / report.pages;
    state.counters["peak_MiB"] = report.peakMiB;
    state.counters["start_MiB"] = report.startMiB;
    state.counters["MB"] = report.outputMB;
}

// An anchor's figures beside the report's: its CPU time, the report's over it, its peak
// memory, what it held as the run began and how far the report's peak lies above its own, the
// size of what it wrote.
void anchorFigures(benchmark::State& state, const std::string& name, const Outcome& report, const Outcome& anchor)
{
    state.counters[name + "_s"] = anchor.cpuSeconds;
    state.counters["x_" + name] = report.cpuSeconds / anchor.cpuSeconds;
    state.counters[name + "_peak_MiB"] = anchor.peakMiB;
    state.counters[name + "_start_MiB"] = anchor.startMiB;
    state.counters["over_" + name + "_MiB"] = report.peakMiB - anchor.peakMiB;
    state.counters[name + "_MB"] = anchor.outputMB;
}

void Pages(benchmark::State& state)
{
    for (auto _ : state) {
        const Outcome report = run(Side::FormPages, state.range(0), QStringLiteral("form.store"));
        const Outcome records = run(Side::PlainRecords, state.range(0), QStringLiteral("plain.records"));
        const Outcome pictures = run(Side::PlainPictures, state.range(0), QStringLiteral("plain.pictures"));
        if (!sameReport(state, report, "the plain records", records)
            || !sameReport(state, report, "the plain pictures", pictures))
            break;
        reportFigures(state, report);
        anchorFigures(state, "records", report, records);
        anchorFigures(state, "pictures", report, pictures);
    }
}

void Pdf(benchmark::State& state)
{
    for (auto _ : state) {
        Outcome report = run(Side::FormPdf, state.range(0), QStringLiteral("form.pdf"));
        Outcome plain = run(Side::PlainPdf, state.range(0), QStringLiteral("plain.pdf"));
        Outcome plainDefault = run(Side::PlainPdfDefault, state.range(0), QStringLiteral("plain-default.pdf"));
        readBack(outputDir().filePath(QStringLiteral("form.pdf")), report);
        readBack(outputDir().filePath(QStringLiteral("plain.pdf")), plain);
        readBack(outputDir().filePath(QStringLiteral("plain-default.pdf")), plainDefault);
        if (!sameReport(state, report, "the plain PDF", plain)
            || !sameReport(state, report, "the plain PDF with the default allocator", plainDefault))
            break;
        reportFigures(state, report);
        anchorFigures(state, "plain", report, plain);
        anchorFigures(state, "plain_default", report, plainDefault);
    }
}

// Each beside its anchors, at each size.
void registerBenchmarks(bool withMillion)
{
    std::vector<int64_t> sizes = {10000, 100000, 300000};
    if (withMillion) sizes.push_back(1000000);
    for (const auto& [name, function] : {std::pair{"Pages", &Pages}, std::pair{"Pdf", &Pdf}}) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function);
        for (int64_t size : sizes) b->Arg(size);
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (bench::isOneRun(argc, argv)) return bench::oneRun(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication app(argc, argv);
    // Every child keeps its settings (the preview's placement) in the same folder.
    const QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", (home.path().toLocal8Bit() + "/config").constData(), 1);
    bool withMillion = false;
    const QString cacheOption = QStringLiteral("--database-cache=");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == u"--with-million") withMillion = true;
        else if (arg.startsWith(cacheOption)) databaseCache() = arg.mid(cacheOption.size());
    }
    benchmark::Initialize(&argc, argv);
    registerBenchmarks(withMillion);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return sidesDiffered ? 1 : 0;
}
