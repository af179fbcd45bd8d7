// The whole repaint of a 1920 x 1080 document window on a 20-layer page (A4 at 300 dpi, every
// layer a semi-transparent painted wash over the middle), drawn from the view tile cache
// (display mode 3) against the ordinary repaint path (display mode 0) of the same page in a
// view of its own, in the same run, at zoom 0.25, 0.5 and 1:
// - cold: the page marked changed before every repaint, so every tile is composited again
//   (on the worker pool) and the ordinary path composites its window afresh;
// - warm: nothing changes between repaints, so every tile is found clean and the ordinary path
//   takes what its own caches keep.
// The tile-cache path leaves vector layers, rulers and the template out; both views here have
// the rulers off so they draw the same things.
#include "core/base/view_window.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace kiln {
namespace {

constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr int kLayers = 20;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
const NRECT kPainted(kPageWidth / 2 - 800, kPageHeight / 2 - 600, 1600, 1200);

TBpp32 Painted(int x, int y, int k) {
    const int a = 40 + (x / 7 + y / 5 + k * 37) % 160;
    return TBpp32{uint8_t(x + y + k * 71), uint8_t(y / 2 + k * 29), uint8_t(x / 2 + k * 13), uint8_t(a)};
}

class NullWindow : public CViewWindow {
public:
    void Present(const TWindowPixels&, const NRECT&) override {}
};

// One page with its own settings, shown on one path.
struct Side {
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView view;

    explicit Side(bool tiles) {
        system.SetDisplayMode(tiles ? 3 : 0);
        system.rulerShow = false;
        system.grid.shown = false;
        page.Initialize(kPageWidth, kPageHeight);
        page.checkerBG = false;
        page.bgColor = Bpp32(0xFFFFFFFF);
        for (int k = 0; k < kLayers; ++k) {
            int index = 0;
            CMangaLayer* layer = page.AddLayer32(&index, false, false);
            for (int y = kPainted.y; y < kPainted.Bottom(); ++y)
                for (int x = kPainted.x; x < kPainted.Right(); ++x)
                    layer->img32.PixelSet(x, y, Painted(x, y, k));
            layer->OnUpdate();
        }
        view.Initialize(&page);
        view.ResizeView(kWindowWidth, kWindowHeight);
    }
    void Place(double zoom) {
        view.Info().SetZoom(zoom);
        view.SetViewCenter();
        view.AddDirty();
    }
};

Side& Cached() {
    static Side side(true);
    return side;
}

Side& Ordinary() {
    static Side side(false);
    return side;
}

void Run(benchmark::State& state, bool cold) {
    Side& cached = Cached();
    Side& ordinary = Ordinary();
    const double zoom = double(state.range(0)) / 100.0;
    NullWindow window;
    cached.Place(zoom);
    ordinary.Place(zoom);
    bench::OursAgainstPeer(
        state,
        [&] {
            if (!cold) return;
            cached.view.AddDirty();
            ordinary.view.AddDirty();
        },
        [&] { cached.view.UpdateView(&window); }, [&] { ordinary.view.UpdateView(&window); });
    const int hits = cached.view.TileCache().HitPercent();
    state.counters["tile_hits_percent"] = hits;
    std::printf("%s zoom %.2f: tile-cache path / ordinary path %.2f (tile hits %d %%)\n",
                cold ? "cold" : "warm", zoom, state.counters["ratio"].value, hits);
}

void BM_WholeRepaintCold(benchmark::State& state) {
    Run(state, true);
}
void BM_WholeRepaintWarm(benchmark::State& state) {
    Run(state, false);
}

BENCHMARK(BM_WholeRepaintCold)->Arg(25)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRepaintWarm)->Arg(25)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
