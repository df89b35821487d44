// The page store under load: appending 10,000 pages of 400 items, and replaying one page onto
// an A4 image at 96 dpi. The process's peak memory is sampled as the pages grow: the items
// live on disk, so it should stay flat.
#include "FlxFile.h"

#include "printing/PageCanvas.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

using talvex::com::Array;
using talvex::com::VarType;
using talvex::com::Variant;

namespace {

std::unique_ptr<folhara::FlxFile> g_store;

Variant array(std::initializer_list<Variant> values)
{
    auto a = Array::oneDimension(VarType::Variant, 0, int32_t(values.size()) - 1);
    int32_t i = 0;
    for (const auto& v : values) a[i++] = v;
    return Variant(std::move(a));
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

// 400 items of a typical page: 200 texts, 150 lines, 50 shapes, spread over an A4 sheet.
void appendPage(folhara::FlxFile& store, int page)
{
    for (int i = 0; i < 200; ++i) {
        const int row = i / 4;
        store.InsertText(array({100 + (i % 4) * 2800, 200 + row * 300, "Arial", 9, i % 7 == 0, false, false, false, 0,
                                i % 3, false, false, QStringLiteral("Cliente %1 R$ %2").arg(page).arg(i), 2700, 280}));
    }
    for (int i = 0; i < 150; ++i) {
        const int y = 180 + (i % 50) * 300;
        store.InsertLine(array({100, y, 11000, y, i % 3 == 0 ? 2 : 0, 1, 13, 0x808080}));
    }
    for (int i = 0; i < 50; ++i)
        store.InsertShape(
            array({100 + (i % 5) * 2200, 200 + (i / 5) * 1500, 2000, 1200, 0, 1, 13, 0, i % 4, 0xEEEEEE, i % 2}));
}

void BM_AppendPages(benchmark::State& state)
{
    const int pages = int(state.range(0));
    for (auto _ : state) {
        g_store = std::make_unique<folhara::FlxFile>();
        for (int p = 1; p <= pages; ++p) {
            appendPage(*g_store, p);
            g_store->NewPage(p + 1);
            if (p == 100 || p == 1000 || p == 5000 || p == pages) {
                state.counters["peak_MiB_at_" + std::to_string(p)] = peakMiB();
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * pages * 400);
    state.counters["pages"] = g_store->LastPage();
}
BENCHMARK(BM_AppendPages)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ReplayPageA4(benchmark::State& state)
{
    if (!g_store) {
        g_store = std::make_unique<folhara::FlxFile>();
        for (int p = 1; p <= 10; ++p) {
            appendPage(*g_store, p);
            g_store->NewPage(p + 1);
        }
    }
    QImage image(794, 1123, QImage::Format_RGB32);  // A4 at 96 dpi
    QPainter painter(&image);
    talvex::printing::PageCanvas canvas(&painter, 96, 96, QStringLiteral("PictureBox"));
    talvex::win::DeviceCaps caps;
    caps.horzRes = caps.physicalWidth = image.width();
    caps.vertRes = caps.physicalHeight = image.height();
    canvas.setDeviceCaps(caps);
    const int last = g_store->LastPage();
    int page = 1;
    for (auto _ : state) {
        painter.fillRect(image.rect(), Qt::white);
        g_store->PrintPage(canvas, page);
        page = int((int64_t(page) * 7919) % last) + 1;  // pages spread over the store
    }
    canvas.setPainter(nullptr);
    state.SetItemsProcessed(int64_t(state.iterations()) * 400);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_ReplayPageA4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_store.reset();
    benchmark::Shutdown();
    return 0;
}
