// A brush step's refresh of the layer effects on a painted 4000 x 3000 layer, each beside
// BltCopy of the same rectangle between two tiled images of the layer's depth, timed in the same
// run; "x_bltcopy" is the ratio. Cases: the watercolour-edge rectangle update (UpdateWcEdge) of
// 64 x 64 and 256 x 256 steps at edge widths 3 and 10, and the screen-tone rebuild of a 256 x 256
// step (UpdateHalftone with the 1-bit mipmap, 60 lines at 600 dpi). Steps start off the tile
// grid, as a pen's do.
#include "core/base/random.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"
#include "core/image/blt_rect.h"
#include "core/image/fill_circle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace kiln;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
// Where the timed steps land: inside the painted strokes, 37 and 53 pixels past a tile corner.
constexpr int kStepX = 1573;
constexpr int kStepY = 1333;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Soft pen strokes across the middle of the layer, as an artist's sketch leaves it.
template <class Tile, class Pixel> void PaintStrokes(Tile& image, Pixel colour) {
    CCircleInfo<Pixel> dab;
    dab.color = colour;
    dab.opacity = 180;
    NSrand(5);
    for (int stroke = 0; stroke < 60; ++stroke) {
        double x = 800 + NRand() % 2400, y = 600 + NRand() % 1800;
        const double dx = (NRand() % 200 - 100) / 10.0, dy = (NRand() % 200 - 100) / 10.0;
        for (int i = 0; i < 80; ++i, x += dx, y += dy)
            FillCircleSerial(&image, nullptr, 0, 0, x, y, 14, &dab);
    }
}

// The best time of a BltCopy of the rectangle from one tiled image to another.
template <class Tile> double BltCopySeconds(Tile& src, int x, int y, int side) {
    Tile dst;
    dst.Resize(src.Width(), src.Height());
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltCopy;
    double best = 1e9;
    for (int run = 0; run < 30; ++run) {
        const auto start = Clock::now();
        for (int i = 0; i < 10; ++i) BltRect(&info, dst, x, y, src, x, y, side, side);
        best = std::min(best, Seconds(Clock::now() - start) / 10);
    }
    return best;
}

struct TPage {
    CMangaCore core{nullptr, nullptr};
    TPage() {
        core.width = kWidth;
        core.height = kHeight;
    }
};

std::unique_ptr<CMangaLayer> NewLayer(TPage& page, TLayerType type) {
    auto layer = std::make_unique<CMangaLayer>();
    layer->page = &page.core;
    layer->type = type;
    layer->Initialize(kWidth, kHeight);
    return layer;
}

void Report(benchmark::State& state, Clock::duration elapsed, double peer) {
    const double perCall = Seconds(elapsed) / double(state.iterations());
    state.counters["x_bltcopy"] = perCall / peer;
    state.counters["bltcopy_us"] = peer * 1e6;
}

// range(0): step side; range(1): "wcEdgePx".
void BM_WcEdgeStep(benchmark::State& state) {
    TPage page;
    auto layer = NewLayer(page, Layer32bpp);
    PaintStrokes(layer->img32, Bpp32(0xFF3060C0));
    layer->SetEffectType(1);
    layer->SetEffectWcPixel(int(state.range(1)));
    layer->UpdateWcEdge(nullptr);
    const int side = int(state.range(0));
    const NRECT step(kStepX, kStepY, side, side);
    const auto start = Clock::now();
    for (auto _ : state) layer->UpdateWcEdge(&step);
    const auto elapsed = Clock::now() - start;
    Report(state, elapsed, BltCopySeconds(layer->img32, kStepX, kStepY, side));
}

void BM_ToneStep(benchmark::State& state) {
    InstallRasterServices();
    TPage page;
    auto layer = NewLayer(page, Layer8bpp);
    PaintStrokes(layer->img8, Bpp8(255));
    layer->SetHalftone(HalftoneCircle, 60, true);
    layer->UpdateHalftone();
    const int side = int(state.range(0));
    const auto start = Clock::now();
    for (auto _ : state) layer->UpdateHalftone(kStepX, kStepY, side, side);
    const auto elapsed = Clock::now() - start;
    Report(state, elapsed, BltCopySeconds(layer->img8, kStepX, kStepY, side));
}

BENCHMARK(BM_WcEdgeStep)
    ->Args({64, 3})
    ->Args({256, 3})
    ->Args({64, 10})
    ->Args({256, 10})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToneStep)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace
