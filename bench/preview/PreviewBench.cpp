// The preview's page surface beside QPainter: a typical page of 400 items (200 texts, 150
// lines, 50 shapes) replayed from the page store onto the drawing surface the preview shows
// (through the same replay that prints), and the same primitives drawn straight with QPainter
// on an image of the same size, in one run. The surface draws its lines and boxes pixel by
// pixel, as the runtime's surfaces do; its texts go through the device context, which keeps
// the fonts it made and their metrics. And the preview window itself turning between two such
// pages: the page replayed onto its page picture and brought on screen, beside a plain Qt widget
// drawing the same page in its paintEvent, repainted as often.
#include "TypicalPage.h"
#include "windows/OutputWindows.h"
#include "windows/frm_Visualizar.h"

#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"

#include "printing/SurfaceTarget.h"
#include "usercontrol/DrawingSurface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

folhara::FlxFile& twoPageStore()
{
    static std::unique_ptr<folhara::FlxFile> store = [] {
        auto s = std::make_unique<folhara::FlxFile>();
        const auto items = bench::typicalPage();
        for (int32_t page = 1; page <= 2; ++page) {
            bench::append(*s, items, bench::asArrays(items));
            s->NewPage(page + 1);
        }
        return s;
    }();
    return *store;
}

constexpr QSize kA4At96(794, 1123);

void BM_ReplayOntoPreviewSurface(benchmark::State& state)
{
    folhara::FlxFile& store = twoPageStore();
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

// The user turns the page in the preview window at 100%: the next page is replayed onto the
// page picture and the window shows it.
void BM_PreviewWindowTurnsThePage(benchmark::State& state)
{
    folhara::PreviewWindow& preview = folhara::OutputWindows::library().preview();
    preview.sizePageToSheet(kA4At96.width() * 15, kA4At96.height() * 15);
    preview.PrepareRun(300, 300, 300, 300, 0, 0, 1);
    preview.SetPageStore(&twoPageStore());
    preview.Show();
    preview.UpdatePageDisplay();
    auto& form = talvex::forms::Forms::get<folhara::frm_Visualizar>();
    form.control<talvex::forms::ComboBox>(u"cmb_Zoom").setListIndex(2);
    QWidget* page = form.control(u"pic_Visualizar").widget();
    // The window on screen before the first turn.
    QWindow* window = form.window()->windowHandle();
    while (!window->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const int before = form.core().replays();
    bool forward = true;
    for (auto _ : state) {
        if (forward) form.core().nextPage();
        else form.core().firstPage();
        forward = !forward;
        page->repaint();
        // Any update asked for meanwhile is one more paint of the turn.
        QCoreApplication::processEvents();
    }
    // Every turn replays one page.
    state.counters["replays"] = benchmark::Counter(form.core().replays() - before, benchmark::Counter::kAvgIterations);
    folhara::OutputWindows::library().unloadPreview();
}
BENCHMARK(BM_PreviewWindowTurnsThePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same turn in plain Qt: a window with a widget of the page's size whose paintEvent draws
// the page straight with QPainter; each turn repaints it.
class PlainPage : public QWidget {
public:
    PlainPage() : items_(bench::typicalPage()) { setFixedSize(kA4At96); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        bench::drawDirect(painter, items_);
        ++paints;
    }

private:
    std::vector<bench::PageItem> items_;
};

void BM_PlainQtWidgetTurnsThePage(benchmark::State& state)
{
    QWidget window;
    auto* page = new PlainPage;
    page->setParent(&window);
    window.resize(kA4At96 + QSize(40, 40));
    page->move(20, 20);
    window.show();
    while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const int before = page->paints;
    for (auto _ : state) {
        page->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["paints"] = benchmark::Counter(page->paints - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainQtWidgetTurnsThePage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps its placement in the user's settings: a folder of the run's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
