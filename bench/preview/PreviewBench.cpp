// The preview's page surface beside QPainter: a typical page of 400 items (200 texts, 150
// lines, 50 shapes) replayed from the page store onto the drawing surface the preview shows
// (through the same replay that prints), and the same primitives drawn straight with QPainter
// on an image of the same size, in one run. The surface draws its lines and boxes pixel by
// pixel, as the runtime's surfaces do; its texts go through the device context, which keeps
// the fonts it made and their metrics.
#include "TypicalPage.h"

#include "printing/SurfaceTarget.h"
#include "usercontrol/DrawingSurface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

folhara::FlxFile& onePageStore()
{
    static std::unique_ptr<folhara::FlxFile> store = [] {
        auto s = std::make_unique<folhara::FlxFile>();
        const auto items = bench::typicalPage();
        bench::append(*s, items, bench::asArrays(items));
        s->NewPage(2);
        return s;
    }();
    return *store;
}

constexpr QSize kA4At96(794, 1123);

void BM_ReplayOntoPreviewSurface(benchmark::State& state)
{
    folhara::FlxFile& store = onePageStore();
    talvex::uc::DrawingSurface surface;
    surface.resizeSurface(kA4At96);
    surface.setBackColor(0xFFFFFF);
    talvex::printing::SurfaceTarget target(surface);
    for (auto _ : state) {
        surface.Cls();
        store.PrintPage(target, 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 400);
}
BENCHMARK(BM_ReplayOntoPreviewSurface)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DirectQPainterPage(benchmark::State& state)
{
    const auto items = bench::typicalPage();
    QImage image(kA4At96, QImage::Format_RGB32);
    QPainter painter(&image);
    for (auto _ : state) {
        painter.fillRect(image.rect(), Qt::white);
        bench::drawDirect(painter, items);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(items.size()));
}
BENCHMARK(BM_DirectQPainterPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
