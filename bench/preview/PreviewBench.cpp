// The preview's page surface beside QPainter: a typical page of 400 items (200 texts, 150
// lines, 50 shapes) replayed from the page store onto the drawing surface the preview shows
// (through the same replay that prints), and the same primitives drawn straight with QPainter
// on an image of the same size, in one run. The surface draws its lines and boxes pixel by
// pixel, as the runtime's surfaces do; its texts go through the device context, which keeps
// the fonts it made and their metrics, and show without smoothing, as the direct drawing's do.
// And the preview window itself turning between two such pages: the page replayed onto its page
// picture and brought on screen, beside a plain Qt widget drawing the same page in its
// paintEvent, repainted as often. Like for like, the plain page shows the same part of the page
// as the preview (between its toolbar and its bars, at 100%), and each side counts the pixels
// its paints were asked for.
#include "TypicalPage.h"
#include "windows/OutputWindows.h"
#include "windows/frm_Visualizar.h"

#include "forms/Forms.h"
#include "forms/controls/Intrinsic.h"

#include "printing/SurfaceTarget.h"
#include "usercontrol/DrawingSurface.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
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
        bench::drawDirect(painter, items, QFont::NoAntialias);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(items.size()));
}
BENCHMARK(BM_DirectQPainterPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pixels a widget's paints were asked for, and how many paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    int64_t pixels = 0;
    QRegion last;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            last = static_cast<QPaintEvent*>(e)->region();
            for (const QRect& r : last) pixels += int64_t(r.width()) * r.height();
        }
        return false;
    }
};

// The preview window as a run leaves it, on screen: the two-page store, 100%, page 1 shown.
QWidget* showPreview()
{
    folhara::PreviewWindow& preview = folhara::OutputWindows::library().preview();
    preview.sizePageToSheet(kA4At96.width() * 15, kA4At96.height() * 15);
    preview.PrepareRun(300, 300, 300, 300, 0, 0, 1);
    preview.SetPageStore(&twoPageStore());
    preview.Show();
    preview.UpdatePageDisplay();
    auto& form = talvex::forms::Forms::get<folhara::frm_Visualizar>();
    form.control<talvex::forms::ComboBox>(u"cmb_Zoom").setListIndex(2);
    QWindow* window = form.window()->windowHandle();
    while (!window->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return form.control(u"pic_Visualizar").widget();
}

// The part of the page (page pixels) a paint of the preview's page shows: what the toolbar, the
// bars and the corner box leave of it in the window.
QRegion previewExposure()
{
    static const QRegion exposed = [] {
        QWidget* page = showPreview();
        PaintWatch watch(page);
        page->repaint();
        QCoreApplication::processEvents();
        QRegion shown = watch.last;
        folhara::OutputWindows::library().unloadPreview();
        return shown;
    }();
    return exposed;
}

// One turn, as the user's click turns the page: the next page (or back to the first) replayed
// onto the page picture, which the turn paints at once. Any update asked for meanwhile is one
// more paint of the turn. Out of line, so that callgrind can count the turns alone
// (--toggle-collect).
[[gnu::noinline]] void turnPreviewPage(folhara::PreviewCore& core, bool forward)
{
    if (forward) core.nextPage();
    else core.firstPage();
    QCoreApplication::processEvents();
}

// The user turns the page in the preview window at 100%.
void BM_PreviewWindowTurnsThePage(benchmark::State& state)
{
    QWidget* page = showPreview();
    auto& core = talvex::forms::Forms::get<folhara::frm_Visualizar>().core();
    PaintWatch watch(page);
    const int before = core.replays();
    bool forward = true;
    for (auto _ : state) {
        turnPreviewPage(core, forward);
        forward = !forward;
    }
    // Every turn replays one page, in one paint of the part the window shows.
    state.counters["replays"] = benchmark::Counter(core.replays() - before, benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(watch.paints, benchmark::Counter::kAvgIterations);
    state.counters["exposed_pixels"] = benchmark::Counter(double(watch.pixels), benchmark::Counter::kAvgIterations);
    folhara::OutputWindows::library().unloadPreview();
}
BENCHMARK(BM_PreviewWindowTurnsThePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same turn in plain Qt: a widget of the page's size whose paintEvent draws the page straight
// with QPainter (texts without smoothing, as the preview shows them), inside a window that shows
// the same part of it as the preview does; each turn repaints it.
class PlainPage : public QWidget {
public:
    PlainPage() : items_(bench::typicalPage()) { setFixedSize(kA4At96); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        bench::drawDirect(painter, items_, QFont::NoAntialias);
    }

private:
    std::vector<bench::PageItem> items_;
};

[[gnu::noinline]] void turnPlainPage(QWidget* page)
{
    page->repaint();
    QCoreApplication::processEvents();
}

void BM_PlainQtWidgetTurnsThePage(benchmark::State& state)
{
    const QRegion exposed = previewExposure();
    QWidget window;
    window.resize(exposed.boundingRect().size());
    auto* page = new PlainPage;
    page->setParent(&window);
    page->move(-exposed.boundingRect().topLeft());
    page->setMask(exposed);
    window.show();
    while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    PaintWatch watch(page);
    for (auto _ : state) turnPlainPage(page);
    state.counters["paints"] = benchmark::Counter(watch.paints, benchmark::Counter::kAvgIterations);
    state.counters["exposed_pixels"] = benchmark::Counter(double(watch.pixels), benchmark::Counter::kAvgIterations);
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
