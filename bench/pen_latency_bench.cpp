// Pen sample to ink on screen: a recorded pen stroke of Qt tablet events on an A4 600 dpi page
// (4961 x 7016) at 100 % in a real document window, offscreen. The samples come at 200 Hz on a
// virtual clock: sample k arrives at k x 5 ms, or once the window has handled the one before,
// and its handling (the event and the paints it causes) takes as long as it really takes. A
// sample's ink latency runs from its arrival to the end of the first handling after which the
// window's backing store shows ink at its position: the stroke's final ink, or, with the
// provisional display on, its provisional ink. The peer is a memcpy of the area each handling
// repainted, timed in the same run. Run with the provisional display off (0) and on (1), with the
// default brush on a one-layer page, and with a 200 px radius brush on a heavy page of 20 painted,
// overlapping layers.
// Counters: ink_p50_ms and ink_p99_ms, handle_p50_ms and handle_p99_ms (a sample's own
// handling), the peer's p50 and p99 and the ink's ratios to them, and uninked, the share of
// samples the screen never showed ink at.
#include "app/docwindow/doc_canvas.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_tool.h"
#include "core/view/manga_view.h"
#include "percentile.h"
#include "shell_bench_app.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QTabletEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr double kSamplePeriodMs = 5.0;
// A pixel this much darker than it was before the stroke shows ink.
constexpr int kInkDarker = 48;

// Notes the area of each paint the canvas receives.
class CPaintProbe : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRect rect = static_cast<QPaintEvent*>(event)->region().boundingRect();
            area += int64_t(rect.width()) * rect.height();
        }
        return false;
    }
    int64_t area = 0;
};

struct TSample {
    QEvent::Type type;
    QPointF position;
    double pressure;
};

// A stroke as a pen reports it at 200 Hz: a loop across the visible page, the pressure rising
// and falling.
std::vector<TSample> RecordedStroke(QSizeF canvas) {
    std::vector<TSample> samples;
    constexpr int kCount = 240;
    for (int i = 0; i < kCount; ++i) {
        const double t = double(i) / (kCount - 1);
        const QPointF p(canvas.width() * (0.2 + 0.6 * t), canvas.height() * (0.5 + 0.3 * std::sin(t * 6.28)));
        const QEvent::Type type = i == 0            ? QEvent::TabletPress
                                  : i == kCount - 1 ? QEvent::TabletRelease
                                                    : QEvent::TabletMove;
        samples.push_back({type, p, 0.2 + 0.7 * std::sin(t * 3.14)});
    }
    return samples;
}

// What the window shows: the raster backing store of its top-level window, or null.
const QImage* Shown(const QWidget* widget) {
    QBackingStore* store = widget->window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

// before: the backing store as it was before the stroke, which a heavy page has painted.
bool InkShownAt(const QWidget* canvas, const QImage& shown, const QImage& before, QPointF at) {
    const QPoint p =
        (QPointF(canvas->mapTo(canvas->window(), at.toPoint())) * shown.devicePixelRatio()).toPoint();
    return shown.valid(p) && qGray(shown.pixel(p)) < qGray(before.pixel(p)) - kInkDarker;
}

void BM_PenSampleToInk(benchmark::State& state) {
    bench::CShellBench shell;
    const int radius = int(state.range(1));
    TMDIChild* child = shell.NewA4(int(state.range(2)));
    if (!child) {
        state.SkipWithError("no document window");
        return;
    }
    MangaTool()->SetBrushNormal();
    CBrushInfo* brush = AM()->Control()->BrushNormal();
    const double defaultSize = brush->size;
    if (radius > 0) brush->size = 2 * radius;
    child->Document().Dispatcher().Display().provisionalInk = state.range(0) != 0;
    TDocCanvas* canvas = child->Canvas();
    child->View().SetZoom(1.0);
    child->View().SetViewCenter();
    child->UpdateView();
    QApplication::processEvents();
    const QImage* shown = Shown(canvas);
    if (!shown) {
        state.SkipWithError("no raster backing store");
        return;
    }
    CPaintProbe probe;
    canvas->installEventFilter(&probe);
    const QPointingDevice pen("bench pen", 9100, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    const std::vector<TSample> stroke = RecordedStroke(canvas->size());
    const size_t frameBytes =
        size_t(canvas->width() * canvas->PixelRatio()) * size_t(canvas->height() * canvas->PixelRatio()) * 4;
    std::vector<unsigned char> from(frameBytes, 0x5a), to(frameBytes);
    std::vector<double> ink, handle, peer;
    int64_t painted = 0, paintedArea = 0, uninked = 0;
    for (auto _ : state) {
        const QImage before = shown->copy();
        double clock = 0, total = 0;
        // Arrival times of the samples not yet shown inked.
        std::vector<std::pair<size_t, double>> waiting;
        for (size_t k = 0; k < stroke.size(); ++k) {
            const TSample& sample = stroke[k];
            const double arrival = double(k) * kSamplePeriodMs;
            clock = std::max(clock, arrival);
            probe.area = 0;
            const auto t0 = Clock::now();
            QTabletEvent event(sample.type, &pen, sample.position, canvas->mapToGlobal(sample.position),
                               sample.pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                               sample.type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                               sample.type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
            QApplication::sendEvent(canvas, &event);
            // The repaint the sample asked for, as the event loop would run it next.
            QApplication::processEvents();
            const auto t1 = Clock::now();
            const double took = std::chrono::duration<double, std::milli>(t1 - t0).count();
            clock += took;
            total += took;
            handle.push_back(took);
            waiting.emplace_back(k, arrival);
            std::erase_if(waiting, [&](const std::pair<size_t, double>& w) {
                if (!InkShownAt(canvas, *shown, before, stroke[w.first].position)) return false;
                ink.push_back(clock - w.second);
                return true;
            });
            const size_t bytes = std::min<size_t>(size_t(probe.area) * 4, frameBytes);
            painted += probe.area > 0;
            paintedArea += probe.area;
            const auto t2 = Clock::now();
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            const auto t3 = Clock::now();
            peer.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        }
        uninked += int64_t(waiting.size());
        state.SetIterationTime(total / 1e3);
        child->UndoRedoAct(0);
    }
    const double p50 = bench::Percentile(ink, 0.5), p99 = bench::Percentile(ink, 0.99);
    const double peer50 = bench::Percentile(peer, 0.5), peer99 = bench::Percentile(peer, 0.99);
    // Samples whose handling repainted the canvas, and the mean area each painted.
    state.counters["painted"] = double(painted) / double(handle.size());
    state.counters["area_px"] = painted ? double(paintedArea) / double(painted) : 0;
    state.counters["uninked"] = double(uninked) / double(handle.size());
    state.counters["ink_p50_ms"] = p50;
    state.counters["ink_p99_ms"] = p99;
    state.counters["handle_p50_ms"] = bench::Percentile(handle, 0.5);
    state.counters["handle_p99_ms"] = bench::Percentile(handle, 0.99);
    state.counters["peer_p50_ms"] = peer50;
    state.counters["peer_p99_ms"] = peer99;
    state.counters["ratio_p50"] = peer50 > 0 ? p50 / peer50 : 0;
    state.counters["ratio_p99"] = peer99 > 0 ? p99 / peer99 : 0;
    canvas->removeEventFilter(&probe);
    brush->size = defaultSize;
}

BENCHMARK(BM_PenSampleToInk)
    ->ArgNames({"provisional", "r", "layers"})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Args({0, 200, 20})
    ->Args({1, 200, 20})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
