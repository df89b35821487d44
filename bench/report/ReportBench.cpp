// The page store and the report file beside plain writes of the same bytes, and the page replay
// beside the same primitives drawn straight with QPainter, all in one run:
// - appending 10,000 pages of 400 items, with the process's peak memory as the pages grow (the
//   items live on disk, so it should stay flat), and plain buffered writes of the store's bytes;
// - exporting every page to a report file, and plain buffered writes of the file's bytes;
// - replaying page 1 and page 10,000 of that store onto an A4 image at 96 dpi;
// - replaying a typical page beside drawing it directly, with the two images compared pixel
//   by pixel.
#include "TypicalPage.h"

#include "printing/PageCanvas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Pages = 10000;

struct Shared {
    std::vector<bench::PageItem> page = bench::typicalPage();
    std::vector<talvex::com::Variant> arrays = bench::asArrays(page);
    std::unique_ptr<folhara::FlxFile> store;
    QTemporaryDir dir;
    int64_t storeBytes = 0;   // item file and string heap
    int64_t reportBytes = 0;  // the report file of every page
    QImage replayed;
};

Shared& shared()
{
    static Shared s;
    return s;
}

// Peak resident memory of the process in MiB.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

int64_t fileSize(const QString& path) { return QFileInfo(path).size(); }

folhara::FlxFile& largeStore()
{
    Shared& s = shared();
    if (!s.store) {
        s.store = std::make_unique<folhara::FlxFile>();
        for (int p = 1; p <= Pages; ++p) {
            bench::append(*s.store, s.page, s.arrays);
            s.store->NewPage(p + 1);
        }
        s.storeBytes = fileSize(s.store->itemFilePath()) + fileSize(s.store->heapFilePath());
    }
    return *s.store;
}

void BM_AppendPages(benchmark::State& state)
{
    Shared& s = shared();
    for (auto _ : state) {
        s.store = std::make_unique<folhara::FlxFile>();
        for (int p = 1; p <= Pages; ++p) {
            bench::append(*s.store, s.page, s.arrays);
            s.store->NewPage(p + 1);
            if (p == 100 || p == 1000 || p == 5000 || p == Pages)
                state.counters["peak_MiB_at_" + std::to_string(p)] = peakMiB();
        }
    }
    s.storeBytes = fileSize(s.store->itemFilePath()) + fileSize(s.store->heapFilePath());
    state.counters["MB"] = double(s.storeBytes) / 1e6;
    state.SetItemsProcessed(int64_t(state.iterations()) * Pages * int64_t(s.page.size()));
}
BENCHMARK(BM_AppendPages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plain buffered writes of the store's bytes, record by record and text by text, as a
// program writing them with the C library alone would.
void BM_PlainWriteStoreBytes(benchmark::State& state)
{
    Shared& s = shared();
    folhara::FlxFile& store = largeStore();
    const auto items = store.pageItems(1);
    std::vector<QByteArray> records, texts;
    for (const auto& item : items) {
        records.push_back(item.toBytes());
        const QString text = store.ReadString(item.textPosition, item.textLength);
        texts.emplace_back(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    const QByteArray itemPath = QFile::encodeName(s.dir.filePath(QStringLiteral("plain.items")));
    const QByteArray heapPath = QFile::encodeName(s.dir.filePath(QStringLiteral("plain.heap")));
    int64_t bytes = 0;
    for (auto _ : state) {
        std::FILE* itemFile = std::fopen(itemPath.constData(), "wb");
        std::FILE* heapFile = std::fopen(heapPath.constData(), "wb");
        bytes = 0;
        for (int p = 1; p <= Pages; ++p) {
            for (size_t i = 0; i < records.size(); ++i) {
                bytes += int64_t(std::fwrite(texts[i].constData(), 1, size_t(texts[i].size()), heapFile));
                bytes += int64_t(std::fwrite(records[i].constData(), 1, size_t(records[i].size()), itemFile));
            }
        }
        std::fclose(itemFile);
        std::fclose(heapFile);
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["same_bytes_as_store"] = bytes == s.storeBytes;
}
BENCHMARK(BM_PlainWriteStoreBytes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes every page of the large store to its report file; true when the file is complete.
bool exportEveryPage(folhara::FlxFile& store)
{
    bool ok = store.OpenText(1, Pages);
    store.SavePageText(1);
    for (int p = 2; p <= Pages; ++p) {
        store.NewPageText(p);
        store.SavePageText(p);
    }
    return store.CloseText() && ok;
}

QString reportPath() { return shared().dir.filePath(QStringLiteral("report.qzv")); }

// The report file of every page, exported once when no benchmark has written it yet (outside
// any timing), and its size.
int64_t reportFileBytes()
{
    Shared& s = shared();
    if (s.reportBytes == 0) {
        folhara::FlxFile& store = largeStore();
        store.QZVFileName = reportPath();
        exportEveryPage(store);
        s.reportBytes = fileSize(store.QZVFileName);
    }
    return s.reportBytes;
}

void BM_ExportReport(benchmark::State& state)
{
    Shared& s = shared();
    folhara::FlxFile& store = largeStore();
    store.QZVFileName = reportPath();
    bool ok = false;
    for (auto _ : state) ok = exportEveryPage(store);
    s.reportBytes = fileSize(store.QZVFileName);
    state.counters["MB"] = double(s.reportBytes) / 1e6;
    state.counters["complete"] = ok;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_ExportReport)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plain buffered writes of the report file's bytes, a record's worth at a time, then put on
// the disk as the export's close does (arg 1) or left to the system (arg 0).
void BM_PlainWriteReportBytes(benchmark::State& state)
{
    Shared& s = shared();
    const int64_t reportBytes = reportFileBytes();
    QFile report(reportPath());
    report.open(QIODevice::ReadOnly);
    const QByteArray page = report.read(1 << 20);  // the bytes written, their content aside
    const QByteArray path = QFile::encodeName(s.dir.filePath(QStringLiteral("plain.qzv")));
    constexpr size_t piece = 64;
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.constData(), "wb");
        int64_t left = reportBytes;
        size_t at = 0;
        while (left > 0) {
            const size_t n = size_t(std::min<int64_t>(left, piece));
            if (at + n > size_t(page.size())) at = 0;
            std::fwrite(page.constData() + at, 1, n, out);
            at += n;
            left -= int64_t(n);
        }
        std::fflush(out);
        if (state.range(0)) fsync(fileno(out));
        std::fclose(out);
    }
    state.counters["MB"] = double(reportBytes) / 1e6;
    state.counters["same_bytes_as_report"] = fileSize(QFile::decodeName(path)) == reportBytes;
}
BENCHMARK(BM_PlainWriteReportBytes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A white A4 page at 96 dpi with a canvas on it.
struct A4 {
    QImage image{794, 1123, QImage::Format_RGB32};
    QPainter painter;
    talvex::printing::PageCanvas canvas{nullptr, 96, 96, QStringLiteral("PictureBox")};
    A4()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        canvas.setPainter(&painter);
        talvex::win::DeviceCaps caps;
        caps.horzRes = caps.physicalWidth = image.width();
        caps.vertRes = caps.physicalHeight = image.height();
        canvas.setDeviceCaps(caps);
    }
    ~A4() { canvas.setPainter(nullptr); }
    void clear() { painter.fillRect(image.rect(), Qt::white); }
};

void BM_ReplayPage(benchmark::State& state)
{
    folhara::FlxFile& store = largeStore();
    const auto page = int32_t(state.range(0));
    A4 a4;
    for (auto _ : state) {
        a4.clear();
        store.PrintPage(a4.canvas, page);
    }
    a4.painter.end();
    if (page == 1) shared().replayed = a4.image;
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(shared().page.size()));
}
BENCHMARK(BM_ReplayPage)->Arg(1)->Arg(Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DirectQPainterPage(benchmark::State& state)
{
    Shared& s = shared();
    A4 a4;
    for (auto _ : state) {
        a4.clear();
        bench::drawDirect(a4.painter, s.page);
    }
    a4.painter.end();
    // The replayed page beside the direct one, pixel by pixel.
    int differing = 0;
    if (s.replayed.size() == a4.image.size()) {
        for (int y = 0; y < a4.image.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(a4.image.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(s.replayed.constScanLine(y));
            for (int x = 0; x < a4.image.width(); ++x) differing += a[x] != b[x];
        }
        a4.image.save(s.dir.filePath(QStringLiteral("direct.png")));
    }
    state.counters["pixels"] = double(a4.image.width()) * a4.image.height();
    state.counters["differing_pixels"] = differing;
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.page.size()));
}
BENCHMARK(BM_DirectQPainterPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shared().store.reset();
    benchmark::Shutdown();
    return 0;
}
