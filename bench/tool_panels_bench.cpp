// The tool windows' two commonest answers to the artist, on the offscreen platform with every real
// panel of the tool panel set (tool bar, brush panel with 60 brushes, colour panel, snap window):
// - ToolSwitch: SetActiveTool between the brush and the rectangle selection, which switches the
//   brush panel between its lists, the snap window between its strips and redraws the tool bar;
// - BrushSwitch: a press on another row of the brush list, which makes it the stroke's brush and
//   redraws the list and its 170 x 64 sample stroke.
// Each reports p50 and p99 against memcpy of the surfaces the step repaints (its peer, timed in
// the same run) and against the 16.7 ms of a 60 Hz frame.
#include "app/docwindow/doc_host.h"
#include "app/settings/main_config.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/brush/brush_list_file.h"
#include "core/control/manga_tool.h"
#include "core/filters/raster_services.h"
#include "offscreen_app.h"
#include "percentile.h"
#include "tests/docwindow/fake_doc_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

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

    CDocHost& DocHost() override { return *this; }
    TMDIChild* ActiveChild() const override { return nullptr; }
    bool EndFloating() override { return true; }
    TLayoutFrame LayoutFrame() const override { return {{0, 0, 1600, 1000}, 20, 52, 1200}; }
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
        set = std::make_unique<CToolPanelSet>(host);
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

template <class Step, class Peer> void Measure(benchmark::State& state, Step step, Peer peer) {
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
    state.counters["memcpy_p50_ms"] = peer50;
    state.counters["ratio_memcpy"] = peer50 > 0 ? p50 / peer50 : 0;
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

} // namespace
} // namespace kiln
