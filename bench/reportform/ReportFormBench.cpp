// The cheque report "Cheques recebidos" as the clerk prints it through the program's report form
// (its statement, the report library's run, its own preview window), beside the plain C++
// program doing the same work (PlainReport.h), side by side in one run, over periods of one
// database of 300,000 cheques: 9,863 cheques (12 days), 100,283 (four months) and all 300,000
// (the year). Each side runs once per iteration in a process of its own (OneRun.h), which
// gives its CPU time (all threads, user and system) and its peak resident memory.
// - Pages/N: the report into the page store, the preview closed as soon as it waits, beside the
//   plain program doing the store's work (each item a record and its text, written through a
//   buffer) and beside it drawing each page into a picture;
// - Pdf/N: the same run printed to the PDF printer from the preview, beside the plain program
//   drawing into a QPdfWriter, as written and with the allocator setting the program makes
//   (`kept`); pages and total are read back from every PDF (poppler-utils).
// Time is the report's CPU time; for each anchor, `<anchor>_s` is its CPU time, `x_<anchor>` the
// report's over it, `over_<anchor>_MiB` how far the report's peak memory lies above its own;
// `start_MiB` and `<anchor>_start_MiB` are what each process held as its run began (the
// report's process holds the program's shared recordsets, the whole cheques table, from then).
// Before a ratio is reported both sides must show the same number of pages and the same total
// on their last page: when they differ the benchmark stops with an error saying how, and the
// program ends with status 1. Medians: --benchmark_repetitions=3 --benchmark_report_aggregates_only.
// To profile one side alone: --keep-database=<folder> leaves a copy of the database there, for
//   bench_report_form --one-run form-pdf <folder> 2024-01-01 2024-12-31 <output>
// (sides: form-pages, form-pdf, plain-records, plain-pictures, plain-pdf, plain-pdf-kept).
#include "BigDatabase.h"
#include "OneRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::Outcome;
using bench::Side;

constexpr int kDatabaseCheques = 300000;
const QDate kPeriodStart(2024, 1, 1);

// The database spreads its cheques evenly over the days of 2024, 821 or 822 a day.
QDate periodEnd(int64_t cheques)
{
    if (cheques <= 10000) return QDate(2024, 1, 12);
    if (cheques <= 100000) return QDate(2024, 5, 1);
    return QDate(2024, 12, 31);
}

QTemporaryDir& outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

bool sidesDiffered = false;

Outcome run(Side side, int64_t cheques, const QString& output)
{
    return bench::runApart(side, bench::bigDatabase(kDatabaseCheques).folder(), kPeriodStart, periodEnd(cheques),
                           outputDir().filePath(output));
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
        Outcome kept = run(Side::PlainPdfKept, state.range(0), QStringLiteral("kept.pdf"));
        readBack(outputDir().filePath(QStringLiteral("form.pdf")), report);
        readBack(outputDir().filePath(QStringLiteral("plain.pdf")), plain);
        readBack(outputDir().filePath(QStringLiteral("kept.pdf")), kept);
        if (!sameReport(state, report, "the plain PDF", plain) || !sameReport(state, report, "the kept PDF", kept))
            break;
        reportFigures(state, report);
        anchorFigures(state, "plain", report, plain);
        anchorFigures(state, "kept", report, kept);
    }
}

// Each beside its anchors, at each size.
BENCHMARK(Pages)->Arg(10000)->Arg(100000)->Arg(300000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf)->Arg(10000)->Arg(100000)->Arg(300000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (bench::isOneRun(argc, argv)) return bench::oneRun(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication app(argc, argv);
    // Every child keeps its settings (the preview's placement) in the same folder.
    const QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", (home.path().toLocal8Bit() + "/config").constData(), 1);
    benchmark::Initialize(&argc, argv);
    const QString keep = QStringLiteral("--keep-database=");
    for (int i = 1; i < argc; ++i)
        if (const QString arg = QString::fromLocal8Bit(argv[i]); arg.startsWith(keep)) {
            const QString folder = arg.mid(keep.size());
            QDir().mkpath(folder);
            QFile::copy(bench::bigDatabase(kDatabaseCheques).path(),
                        QDir(folder).filePath(QStringLiteral("automacao.mdb")));
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return sidesDiffered ? 1 : 0;
}
