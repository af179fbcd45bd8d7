// The layer panel's commonest answer to the artist's hand: the pointer moving from one row of a
// 500-layer list to the next, on the offscreen platform with a real document window. Each move is
// the list view's move, the update bits through the main window's road back into the panel, and
// the repaint Qt then makes of what changed. Reports p50 and p99 against memcpy of the list's
// bitmap (its peer, timed in the same run) and against the 16.7 ms of a 60 Hz frame.
#include "app/docwindow/mdi_child.h"
#include "app/layerpanels/form_layer.h"
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/panel_host.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"
#include "core/filters/raster_services.h"
#include "core/view/manga_view_install.h"
#include "offscreen_app.h"
#include "percentile.h"
#include "tests/document/fake_doc_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace kiln {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kLayers = 500;

// The main window as the panel meets it: the layer bits come back to the panel, as FormUpdate
// sends them.
class CBenchHost : public CFakeDocHost, public CPanelHost {
public:
    explicit CBenchHost(std::filesystem::path settings) {
        settingsFolder = settings;
        autoSaveFolder = std::move(settings);
        area = {1600, 1000, 50};
    }

    void FormUpdate(int bits) override {
        if (!layer) return;
        if (bits & muLayerResize)
            layer->FormResize();
        else if (bits & muLayerView)
            layer->UpdateView();
    }
    TDocHost DocHost() override { return Host(); }
    QWidget* ActiveDocumentWidget() const override { return child; }
    bool EndFloating() override { return true; }
    TLayoutFrame LayoutFrame() const override { return {{0, 0, 1600, 1000}, 20, 52, 1200, {}}; }
    TPanels& Panels() override { return panels; }
    QWidget* MainWidget() override { return nullptr; }
    bool RunCommand(std::string_view) override { return false; }

    TMDIChild* child = nullptr;
    TFormLayer* layer = nullptr;
};

struct TLayerPanelBench {
    TLayerPanelBench()
        : folder(std::filesystem::temp_directory_path() / "tolvex-bench-layer-panel"), host(folder) {
        bench::BenchApp();
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        std::filesystem::create_directories(folder);
        shown = std::make_unique<CDocument>(host, host.drawing);
        document = std::make_unique<TMDIChild>(*shown, host);
        document->FormCreate();
        document->resize(800, 600);
        document->show();
        TNewDocument page;
        page.width = 600;
        page.height = 800;
        document->Document().InitializePage(page);
        document->FirstView(false);
        document->Document().SetReady();
        CMangaEngine& stack = document->PageRef();
        int index = 0;
        while (stack.LayerCount() < kLayers) stack.AddLayer32(&index, false, false);
        host.child = document.get();
        host.active = &document->Document();
        form = std::make_unique<TFormLayer>(host, pictures, host.drawing);
        form->FormCreate();
        form->resize(230, 800);
        form->show();
        host.layer = form.get();
        form->FormResize();
        QCoreApplication::processEvents();
    }
    ~TLayerPanelBench() {
        host.layer = nullptr;
        form.reset();
        document.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    CBenchHost host;
    TFormResource pictures;
    // The document outlives the window that shows it.
    std::unique_ptr<CDocument> shown;
    std::unique_ptr<TMDIChild> document;
    std::unique_ptr<TFormLayer> form;
};

void BM_LayerHover(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TLayerPanelBench bench;
    TFormLayer& form = *bench.form;
    const CImage32& surface = form.ListView()->Surface();
    std::vector<uint8_t> copy(size_t(surface.bytesPerLine) * size_t(surface.height));
    const int row = form.ListView()->H();
    const auto move = [&](int i) {
        const QPointF at(120, form.ListTop() + row * (i % 2) + row / 2);
        QMouseEvent event(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &event);
        QCoreApplication::processEvents();
    };
    const auto peer = [&] {
        std::memcpy(copy.data(), surface.PixelAddressNC(0, 0), copy.size());
        benchmark::DoNotOptimize(copy.data());
    };
    move(0);
    peer();
    std::vector<double> ours, peers;
    int i = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        move(i++);
        const auto t1 = Clock::now();
        peer();
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        peers.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(ours.back() / 1000.0);
    }
    if (form.ListView()->HoverRow() < 0) state.SkipWithError("no row took the hover");
    const double p50 = bench::Percentile(ours, 0.5);
    const double p99 = bench::Percentile(ours, 0.99);
    const double peer50 = bench::Percentile(peers, 0.5);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["memcpy_p50_ms"] = peer50;
    state.counters["ratio_memcpy"] = peer50 > 0 ? p50 / peer50 : 0;
    state.counters["p99_of_frame"] = p99 / kFrameMs;
}
BENCHMARK(BM_LayerHover)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
