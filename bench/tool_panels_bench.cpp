// The tool windows' two commonest answers to the artist, on the offscreen platform with every real
// panel of the tool panel set (tool bar, brush panel with 60 brushes, colour panel, snap window):
// - ToolSwitch: SetActiveTool between the brush and the rectangle selection, which switches the
//   brush panel between its lists, the snap window between its strips and redraws the tool bar;
// - BrushSwitch: a press on another row of the brush list, which makes it the stroke's brush and
//   redraws the list and its 170 x 64 sample stroke.
// Each reports p50 and p99 against memcpy of the surfaces the step repaints (its peer, timed in
// the same run) and against the 16.7 ms of a 60 Hz frame.
// - ToolOptionsTick: one tick of the tool options window's copy timer, every control of every page
//   into the drawing state, with the stamp in pattern mode on a 2048 x 2048 pattern, so the tick
//   also makes the pattern current and redraws the stamp's two 50 x 50 pictures. Its peer is a
//   bare QPainter tiling the same pattern into two 50 x 50 QImages over a checker; it also reports
//   the allocations one tick makes (none expected).
#include "app/document/doc_host.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/brush/brush_list_file.h"
#include "core/control/main_config.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/image/png_save.h"
#include "offscreen_app.h"
#include "percentile.h"
#include "tests/document/fake_doc_host.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations are counted while a step being measured asks for it.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kiln {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kBrushes = 60;

// The main window the tool windows talk to, with its settings folder.
class CBenchHost : public CFakeDocHost, public CPanelHost {
public:
    explicit CBenchHost(std::filesystem::path settings) {
        settingsFolder = settings;
        autoSaveFolder = std::move(settings);
        area = {1600, 1000, 50};
    }

    TDocHost DocHost() override { return Host(); }
    QWidget* ActiveDocumentWidget() const override { return nullptr; }
    bool EndFloating() override { return true; }
    TLayoutFrame LayoutFrame() const override { return {{0, 0, 1600, 1000}, 20, 52, 1200, {}}; }
    TPanels& Panels() override { return panels; }
    QWidget* MainWidget() override { return nullptr; }
    bool RunCommand(std::string_view) override { return false; }
};

// The panel set over a settings folder holding kBrushes brushes, registered like the main window
// registers it.
struct TPanelBench {
    TPanelBench()
        : folder(std::filesystem::temp_directory_path() / "tolvex-bench-tool-panels"), host(folder) {
        bench::BenchApp();
        InstallRasterServices();
        std::filesystem::create_directories(folder);
        std::vector<CBrushInfo> brushes(kBrushes);
        for (int i = 0; i < kBrushes; ++i) {
            brushes[size_t(i)].name = L"Brush " + std::to_wstring(i);
            brushes[size_t(i)].size = brushes[size_t(i)].registeredSize = 2.0 + i;
        }
        SaveBrush(folder / "brush.xml", brushes, {}, 0);
        set = std::make_unique<CToolPanelSet>(host, host.drawing);
        host.panels.FormBrush = &set->Brush();
        host.panels.FormColor = &set->Colour();
        host.panels.FormAlign = &set->Align();
        host.panels.FormToolbar = &set->Toolbar();
        set->StartUp();
    }
    ~TPanelBench() {
        set.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    CBenchHost host;
    std::unique_ptr<CToolPanelSet> set;
};

template <class Step, class Peer>
void Measure(benchmark::State& state, Step step, Peer peer, const std::string& peerName = "memcpy") {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours;
    std::vector<double> peers;
    step(0);
    peer();
    int i = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step(i++);
        const auto t1 = Clock::now();
        peer();
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        peers.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(ours.back() / 1000.0);
    }
    const double p50 = bench::Percentile(ours, 0.5);
    const double p99 = bench::Percentile(ours, 0.99);
    const double peer50 = bench::Percentile(peers, 0.5);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters[peerName + "_p50_ms"] = peer50;
    state.counters["ratio_" + peerName] = peer50 > 0 ? p50 / peer50 : 0;
    state.counters["p99_of_frame"] = p99 / kFrameMs;
}

// Copies every surface a step repaints, as the least any redraw of them costs.
struct TSurfaceCopy {
    void Add(const CImage32& image) { sources.push_back(&image); }
    void operator()() {
        for (size_t i = 0; i < sources.size(); ++i) {
            const CImage32& image = *sources[i];
            const size_t bytes = size_t(image.bytesPerLine) * size_t(image.height);
            if (copies.size() <= i) copies.emplace_back(bytes);
            copies[i].resize(bytes);
            std::memcpy(copies[i].data(), image.PixelAddressNC(0, 0), bytes);
        }
        benchmark::DoNotOptimize(copies.data());
    }
    std::vector<const CImage32*> sources;
    std::vector<std::vector<uint8_t>> copies;
};

void BM_ToolSwitch(benchmark::State& state) {
    TPanelBench bench;
    TSurfaceCopy copy;
    copy.Add(bench.set->Toolbar().Surface());
    copy.Add(bench.set->Brush().ListView().Surface());
    copy.Add(bench.set->Brush().ListView().Preview());
    copy.Add(bench.set->Align().StripSurface());
    Measure(
        state, [&](int i) { bench.set->Toolbar().SetActiveTool(i % 2 ? 16 : 0, false); }, copy);
}
BENCHMARK(BM_ToolSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BrushSwitch(benchmark::State& state) {
    TPanelBench bench;
    TFormBrush& brush = bench.set->Brush();
    brush.resize(212, 400);
    const int rowHeight = brush.ListView().HL();
    TSurfaceCopy copy;
    copy.Add(brush.ListView().Surface());
    copy.Add(brush.ListView().Preview());
    Measure(
        state,
        [&](int i) {
            const QPointF at(60, TFormBrush::kBrushHeaderHeight + rowHeight * (i % 2) + rowHeight / 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, brush.mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&brush, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, brush.mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&brush, &release);
        },
        copy);
    if (brush.ListView().ActiveIndex() < 0) state.SkipWithError("no brush became active");
}
BENCHMARK(BM_BrushSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kPatternSide = 2048;
constexpr int kStampPicture = 50;

// A 2048 x 2048 colour pattern with no two neighbours alike.
QImage PatternImage() {
    QImage pattern(kPatternSide, kPatternSide, QImage::Format_ARGB32);
    for (int y = 0; y < kPatternSide; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pattern.scanLine(y));
        for (int x = 0; x < kPatternSide; ++x) row[x] = 0xFF000000u | (uint32_t(x * 7 ^ y * 13) & 0xFFFFFFu);
    }
    return pattern;
}

void BM_ToolOptionsTick(benchmark::State& state) {
    TPanelBench bench;
    TFormControl& options = bench.set->Control();
    TFormBrush& brush = bench.set->Brush();
    bench.host.panels.FormControl = &options;
    const QImage pattern = PatternImage();
    CImage32 picture(kPatternSide, kPatternSide);
    for (int y = 0; y < kPatternSide; ++y)
        std::memcpy(picture.PixelAddressNC(0, y), pattern.constScanLine(y), size_t(kPatternSide) * 4);
    const std::filesystem::path file = bench.folder / "big.png";
    SavePng32(file, &picture, nullptr, nullptr);
    brush.ChangeMode(1);
    brush.DropFiles({file});
    MangaTool()->SetBrushStamp();
    options.UpdatePanel();
    options.findChild<QComboBox*>(QStringLiteral("ComboBoxStampMode"))->setCurrentIndex(1);
    options.UpdateTimer();
    QCoreApplication::processEvents();
    if (!AM()->Control()->texture32) state.SkipWithError("the pattern did not become the stamp's");

    QImage peerPictures[2] = {QImage(kStampPicture, kStampPicture, QImage::Format_ARGB32),
                              QImage(kStampPicture, kStampPicture, QImage::Format_ARGB32)};
    QImage checker(8, 8, QImage::Format_ARGB32);
    checker.fill(0xFFFFFFFF);
    QPainter(&checker).fillRect(4, 0, 4, 4, QColor(0xD0, 0xD0, 0xD0));
    const auto peer = [&] {
        for (QImage& target : peerPictures) {
            QPainter painter(&target);
            painter.fillRect(target.rect(), QBrush(checker));
            painter.fillRect(target.rect(), QBrush(pattern));
            painter.setPen(Qt::black);
            painter.drawRect(target.rect().adjusted(0, 0, -1, -1));
        }
        benchmark::DoNotOptimize(peerPictures[0].constBits());
    };
    // The most allocations a tick made after the first.
    long allocations = 0;
    Measure(
        state,
        [&](int i) {
            g_allocations = 0;
            g_counting = true;
            options.UpdateTimer();
            g_counting = false;
            if (i > 0) allocations = std::max(allocations, g_allocations.load());
        },
        peer, "qpainter");
    state.counters["allocations_per_tick"] = double(allocations);

    bench.host.panels.FormControl = nullptr;
}
BENCHMARK(BM_ToolOptionsTick)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
