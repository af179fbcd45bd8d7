// Pen sample to presented pixels: a recorded pen stroke of Qt tablet events on an A4 600 dpi
// page (4961 x 7016) in a real document window, offscreen. Each sample is timed from the event
// to the end of the canvas's paint it causes; the peer is a memcpy of the area that paint
// repainted, timed for the same sample in the same run. Counters: p50_ms and p99_ms of ours and
// of the peer, and their ratios.
#include "app/docwindow/doc_canvas.h"
#include "core/control/manga_tool.h"
#include "percentile.h"
#include "shell_bench_app.h"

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

void BM_PenSampleToPixels(benchmark::State& state) {
    bench::CShellBench shell;
    TNewDocument a4;
    a4.width = 4961;
    a4.height = 7016;
    a4.dpi = 600;
    shell.form->Workspace().CreateDocument(a4);
    TMDIChild* child = shell.Active();
    if (!child) {
        state.SkipWithError("no document window");
        return;
    }
    MangaTool()->SetBrushNormal();
    TDocCanvas* canvas = child->Canvas();
    QApplication::processEvents();
    CPaintProbe probe;
    canvas->installEventFilter(&probe);
    const QPointingDevice pen("bench pen", 9100, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    const std::vector<TSample> stroke = RecordedStroke(canvas->size());
    const size_t frameBytes =
        size_t(canvas->width() * canvas->PixelRatio()) * size_t(canvas->height() * canvas->PixelRatio()) * 4;
    std::vector<unsigned char> from(frameBytes, 0x5a), to(frameBytes);
    std::vector<double> ours, peer;
    int64_t painted = 0, paintedArea = 0;
    for (auto _ : state) {
        double total = 0;
        for (const TSample& sample : stroke) {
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
            const size_t bytes = std::min<size_t>(size_t(probe.area) * 4, frameBytes);
            painted += probe.area > 0;
            paintedArea += probe.area;
            const auto t2 = Clock::now();
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            const auto t3 = Clock::now();
            const double o = std::chrono::duration<double, std::milli>(t1 - t0).count();
            ours.push_back(o);
            peer.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
            total += o;
        }
        state.SetIterationTime(total / 1e3);
        child->UndoRedoAct(0);
    }
    const double p50 = bench::Percentile(ours, 0.5), p99 = bench::Percentile(ours, 0.99);
    const double peer50 = bench::Percentile(peer, 0.5), peer99 = bench::Percentile(peer, 0.99);
    // Samples whose repaint reached the canvas, and the mean area each painted.
    state.counters["painted"] = double(painted) / double(ours.size());
    state.counters["area_px"] = painted ? double(paintedArea) / double(painted) : 0;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["peer_p50_ms"] = peer50;
    state.counters["peer_p99_ms"] = peer99;
    state.counters["ratio_p50"] = peer50 > 0 ? p50 / peer50 : 0;
    state.counters["ratio_p99"] = peer99 > 0 ? p99 / peer99 : 0;
    canvas->removeEventFilter(&probe);
}

BENCHMARK(BM_PenSampleToPixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
