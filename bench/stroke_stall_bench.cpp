// Stalls across many strokes: strokes of 16 pen samples at 240 Hz, paced in real time, through a
// real document window on an A4 600 dpi page (4961 x 7016) with the main window's timers running
// as in the program, offscreen. The page holds one layer, or a heavy page's 20: the stroke inks the
// top one over nineteen painted, overlapping layers that every repaint composites. A sample's time runs from
// the moment the pen reported it to the end of its handling, the canvas's synchronous repaint included; a
// sample whose turn comes while the window's thread is still busy (with the stroke or anything else) waits,
// and that wait counts. The peer is a plain QWidget of the canvas's size holding a page-sized QImage: a press
// draws a dab of the brush's radius, each later sample the round-capped line of that width from
// the sample before (the ink our brush lays between them), and repaints that rectangle, driven
// on the same schedule in the same run.
//
// Counters: p50_ms, p99_ms and max_ms per sample, ours and the peer's, their ratios, and the
// drift: p50 and p99 of the last tenth of the strokes over those of the first tenth (a thousand
// of each at the default 10,000 strokes). The busy_ counters give the thread time the window's
// thread spent handling each sample, which a machine busy with other work does not inflate: the
// sample times above count every wait for the processor; busy_press_, busy_move_ and busy_penup_ split
// that time by the sample's place in its stroke. TOLVEX_STALL_STROKES lowers the stroke count for
// quick runs; TOLVEX_STALL_LOG=1 lists every sample of ours over 4 ms on stderr.
#include "app/docwindow/doc_canvas.h"
#include "app/mainwindow/main_ticks.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_info.h"
#include "percentile.h"
#include "platform/qt_tablet.h"
#include "shell_bench_app.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <time.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kSamplesPerStroke = 16;
// The pen is lifted for this many sample periods between strokes: quick hatching.
constexpr int kGapPeriods = 4;
constexpr double kPeriodMs = 1000.0 / 240.0;
// Page pixels the pen moves per sample.
constexpr double kStepPx = 24.0;
constexpr double kLogOverMs = 4.0;

int StrokeCount() {
    const char* text = std::getenv("TOLVEX_STALL_STROKES");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 10000;
}

struct TSample {
    QEvent::Type type;
    // Page pixels.
    QPointF page;
    double pressure;
};

// Strokes spread over the page, each a short slightly bent line, the pressure rising and
// falling; the same for ours and the peer.
std::vector<TSample> PlannedSamples(int strokes) {
    std::mt19937 random(20261213);
    std::uniform_real_distribution<double> x(0.1 * kPageWidth, 0.9 * kPageWidth);
    std::uniform_real_distribution<double> y(0.1 * kPageHeight, 0.9 * kPageHeight);
    std::uniform_real_distribution<double> angle(0, 6.283);
    std::vector<TSample> samples;
    samples.reserve(size_t(strokes) * kSamplesPerStroke);
    for (int s = 0; s < strokes; ++s) {
        const QPointF start(x(random), y(random));
        const double a = angle(random);
        for (int i = 0; i < kSamplesPerStroke; ++i) {
            const double t = double(i) / (kSamplesPerStroke - 1);
            const double turn = a + 0.6 * t;
            const QPointF p = start + QPointF(std::cos(turn), std::sin(turn)) * (kStepPx * i);
            const QEvent::Type type = i == 0                       ? QEvent::TabletPress
                                      : i == kSamplesPerStroke - 1 ? QEvent::TabletRelease
                                                                   : QEvent::TabletMove;
            samples.push_back({type, p, 0.3 + 0.7 * std::sin(t * 3.14159)});
        }
    }
    return samples;
}

// Each sample's time from its due moment to the end of its handling, and the processor time the
// handling took on the window's thread, in ms.
struct TTimes {
    std::vector<double> wall, busy;
};

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs the samples on the 240 Hz schedule, the event loop running between them as it would while
// the pen is idle; send gets the sample and its time stamp in ms.
TTimes Paced(const std::vector<TSample>& samples, const std::function<void(size_t, double)>& send) {
    TTimes times;
    times.wall.reserve(samples.size());
    times.busy.reserve(samples.size());
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t stroke = i / kSamplesPerStroke;
        const double slot = double(i + stroke * kGapPeriods) * kPeriodMs;
        const Clock::time_point due = start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double, std::milli>(slot));
        // Short sleeps while the turn is far, then a spin: a late wake-up is not the window's.
        for (;;) {
            QApplication::processEvents();
            const auto left = due - Clock::now();
            if (left <= Clock::duration::zero()) break;
            if (left > std::chrono::milliseconds(1))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double busy = ThreadMs();
        send(i, slot);
        times.busy.push_back(ThreadMs() - busy);
        times.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
    }
    return times;
}

// The p50 and p99 of the last tenth of the strokes over those of the first tenth.
void Drift(const std::vector<double>& times, double* p50, double* p99) {
    const size_t window = std::max<size_t>(1, times.size() / kSamplesPerStroke / 10) * kSamplesPerStroke;
    std::vector<double> first(window), last(window);
    std::copy_n(times.begin(), window, first.begin());
    std::copy_n(times.end() - ptrdiff_t(window), window, last.begin());
    *p50 = bench::Percentile(last, 0.5) / bench::Percentile(first, 0.5);
    *p99 = bench::Percentile(last, 0.99) / bench::Percentile(first, 0.99);
}

TTimes OurStrokes(benchmark::State& state, double radius, int layers, const std::vector<TSample>& samples,
                  QSize* canvasSize, double* zoom, std::vector<QPointF>* positions) {
    bench::CShellBench shell;
    shell.form->ToolWindows()->StartUp();
    TMDIChild* child = shell.NewA4(layers);
    if (!child) {
        state.SkipWithError("no document window");
        return {};
    }
    // Offscreen has no pen device: the tablet reader opens on the benchmark's, so each sample also
    // takes the pen road a tablet takes (the reader's packet, then the pen's own move).
    const QPointingDevice pen("stall pen", 9200, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    auto* tablet = dynamic_cast<CQtTablet*>(shell.form->DocHost().window.Tablet());
    if (!tablet || !tablet->Initialize(0, true, {&pen})) {
        state.SkipWithError("the tablet reader did not open");
        return {};
    }
    MangaTool()->SetBrushNormal();
    AM()->Control()->BrushNormal()->size = 2 * radius;
    shell.form->Ticks().Start();
    TDocCanvas* canvas = child->Canvas();
    QApplication::processEvents();
    *canvasSize = canvas->size();
    const CMangaViewInfo& view = child->View().Info();
    const double ratio = canvas->PixelRatio();
    // Client pixels are device pixels; the peer works in widget pixels.
    *zoom = view.Zoom() / ratio;
    positions->clear();
    for (const TSample& sample : samples) {
        double x = 0, y = 0;
        view.ImageToClient(sample.page.x(), sample.page.y(), &x, &y);
        positions->push_back(QPointF(x, y) / ratio);
    }
    const bool log = std::getenv("TOLVEX_STALL_LOG") != nullptr;
    TTimes times = Paced(samples, [&](size_t i, double stamp) {
        const TSample& sample = samples[i];
        const QPointF at = (*positions)[i];
        const QPointF global = canvas->mapToGlobal(at);
        // The pointer follows the pen, as the window system moves it.
        QCursor::setPos(global.toPoint());
        QTabletEvent event(sample.type, &pen, at, global, sample.pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           sample.type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                           sample.type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        event.setTimestamp(ulong(stamp));
        QApplication::sendEvent(canvas, &event);
    });
    if (log)
        for (size_t i = 0; i < times.wall.size(); ++i)
            if (times.wall[i] > kLogOverMs)
                std::fprintf(stderr, "r=%g stroke %zu sample %zu: %.2f ms (busy %.2f ms)\n", radius,
                             i / kSamplesPerStroke, i % kSamplesPerStroke, times.wall[i], times.busy[i]);
    shell.form->Ticks().Stop();
    return times;
}

// The bare peer: a page in a QImage shown at the canvas's zoom, inked from sample to sample.
class CPeerCanvas : public QWidget {
public:
    // origin: where the page's top-left corner lies in the widget.
    CPeerCanvas(QSize size, double zoom, QPointF origin)
        : m_page(kPageWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied), m_zoom(zoom),
          m_origin(origin) {
        m_page.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }
    // The ink from one page point to the next (a dab where they meet), then the widget repaints
    // its rectangle.
    void Ink(QPointF from, QPointF to, double radius) {
        {
            QPainter painter(&m_page);
            painter.setRenderHint(QPainter::Antialiasing);
            if (from == to) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawEllipse(to, radius, radius);
            } else {
                painter.setPen(QPen(Qt::black, 2 * radius, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(from, to);
            }
        }
        const double reach = radius * m_zoom + 2;
        const QRectF line = QRectF(m_origin + from * m_zoom, m_origin + to * m_zoom).normalized();
        repaint(line.adjusted(-reach, -reach, reach, reach).toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRectF target = event->rect();
        const QRectF source((target.topLeft() - m_origin) / m_zoom, target.size() / m_zoom);
        painter.drawImage(target, m_page, source);
    }

private:
    QImage m_page;
    double m_zoom;
    QPointF m_origin;
};

TTimes PeerStrokes(double radius, const std::vector<TSample>& samples, QSize size,
                   const std::vector<QPointF>& positions, double zoom) {
    CPeerCanvas peer(size, zoom, positions[0] - samples[0].page * zoom);
    peer.show();
    QApplication::processEvents();
    return Paced(samples, [&](size_t i, double) {
        const bool press = i == 0 || samples[i].type == QEvent::TabletPress;
        peer.Ink(samples[press ? i : i - 1].page, samples[i].page, radius);
    });
}

void BM_StrokeStalls(benchmark::State& state) {
    const double radius = double(state.range(0));
    const int layers = int(state.range(1));
    const std::vector<TSample> samples = PlannedSamples(StrokeCount());
    TTimes ours, peer;
    for (auto _ : state) {
        QSize size;
        double zoom = 1;
        std::vector<QPointF> positions;
        ours = OurStrokes(state, radius, layers, samples, &size, &zoom, &positions);
        if (ours.wall.empty()) return;
        peer = PeerStrokes(radius, samples, size, positions, zoom);
        double total = 0;
        for (const double t : ours.wall) total += t;
        state.SetIterationTime(total / 1e3);
    }
    // Quantiles, ratios to the peer and drift of one kind of time; prefix "" or "busy_".
    const auto report = [&](const std::string& prefix, const std::vector<double>& mine,
                            const std::vector<double>& theirs) {
        const auto name = [&](const char* what) { return prefix + what; };
        for (const auto& [what, p] : {std::pair{"p50", 0.5}, std::pair{"p99", 0.99}, std::pair{"max", 1.0}}) {
            const double a = bench::Percentile(mine, p), b = bench::Percentile(theirs, p);
            state.counters[name(what) + "_ms"] = a;
            state.counters["peer_" + name(what) + "_ms"] = b;
            state.counters[name("ratio_") + what] = a / b;
        }
        double drift50 = 0, drift99 = 0;
        Drift(mine, &drift50, &drift99);
        state.counters[name("drift_p50")] = drift50;
        state.counters[name("drift_p99")] = drift99;
        Drift(theirs, &drift50, &drift99);
        state.counters["peer_" + name("drift_p50")] = drift50;
        state.counters["peer_" + name("drift_p99")] = drift99;
    };
    report("", ours.wall, peer.wall);
    report("busy_", ours.busy, peer.busy);
    // Where our busy time goes: the press, the moves and the pen-up (which finishes the curve and
    // records the stroke for undo) each have their own cost.
    for (const auto& [role, first, last] :
         {std::tuple{"press", 0, 0}, std::tuple{"move", 1, kSamplesPerStroke - 2},
          std::tuple{"penup", kSamplesPerStroke - 1, kSamplesPerStroke - 1}}) {
        std::vector<double> times;
        for (size_t i = 0; i < ours.busy.size(); ++i) {
            const int k = int(i % kSamplesPerStroke);
            if (k >= first && k <= last) times.push_back(ours.busy[i]);
        }
        state.counters[std::string("busy_") + role + "_p50_ms"] = bench::Percentile(times, 0.5);
        state.counters[std::string("busy_") + role + "_p99_ms"] = bench::Percentile(times, 0.99);
    }
}

BENCHMARK(BM_StrokeStalls)
    ->ArgNames({"r", "layers"})
    ->Args({2, 1})
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({500, 1})
    ->Args({200, 20})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
