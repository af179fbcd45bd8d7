// Layer refreshes and moves on A4 pages at 600 dpi (4961 x 7016), and the memory layers hold.
// Each timed case also times memcpy of the same tile bytes in the same run and reports the
// ratio as "x_memcpy": OnUpdateBrush and OnUpdate(rect) of 64 x 64 and 256 x 256 rectangles
// on 32- and 8-bit layers (bytes of the level-0 tiles the rectangle touches), and Move of a
// painted layer (bytes of its painted tiles). The memory cases report what the heap grows by
// for an empty layer beside its tile grids, and for a page of 200 painted layers beside their
// painted tiles, and what row buffers allocated with the image size would add ("eager_rows").
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace kiln;

constexpr int kA4Width = 4961;
constexpr int kA4Height = 7016;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The best of several timed memcpy runs of the given bytes.
double MemcpySeconds(size_t bytes) {
    std::vector<unsigned char> src(bytes, 1), dst(bytes, 2);
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
        const auto start = Clock::now();
        for (int i = 0; i < 10; ++i) {
            std::memcpy(dst.data(), src.data(), bytes);
            benchmark::ClobberMemory();
        }
        best = std::min(best, Seconds(Clock::now() - start) / 10);
    }
    return best;
}

// Bytes of the level-0 tiles under a rectangle.
template <class Tile> size_t TouchedTileBytes(int x, int y, int w, int h) {
    const int cols = (x + w + 127) / 128 - x / 128, rows = (y + h + 127) / 128 - y / 128;
    return size_t(cols) * size_t(rows) * Tile::kTileBytes;
}

struct TPage {
    CMangaCore core{nullptr, nullptr};
    TPage() {
        core.width = kA4Width;
        core.height = kA4Height;
    }
};

std::unique_ptr<CMangaLayer> NewLayer(TPage& page, TLayerType type) {
    auto layer = std::make_unique<CMangaLayer>();
    layer->page = &page.core;
    layer->type = type;
    layer->Initialize(kA4Width, kA4Height);
    layer->ResizeThumb();
    layer->ClearThumb();
    return layer;
}

// Paints a soft-edged square of the given side at (x, y): every touched tile non-uniform.
void Paint(CMangaLayer& layer, int x, int y, int side) {
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const int a = 255 - (i + j) % 64;
            if (layer.type == Layer32bpp)
                layer.img32.PixelSet(x + i, y + j, Bpp32(uint32_t(a) << 24 | 0x203040));
            else
                layer.img8.PixelSet(x + i, y + j, Bpp8(uint8_t(a)));
        }
}

template <class Refresh> void RunRefresh(benchmark::State& state, TLayerType type, Refresh refresh) {
    TPage page;
    auto layer = NewLayer(page, type);
    const int side = int(state.range(0));
    const int x = 2048, y = 3072; // on the tile grid, so a 64 x 64 rectangle touches one tile
    Paint(*layer, x, y, side);
    layer->OnUpdate();
    const auto start = Clock::now();
    for (auto _ : state) refresh(*layer, x, y, side, side);
    const double perCall = Seconds(Clock::now() - start) / double(state.iterations());
    const size_t bytes = type == Layer32bpp ? TouchedTileBytes<CImageTile32>(x, y, side, side)
                                            : TouchedTileBytes<CImageTile8>(x, y, side, side);
    state.counters["x_memcpy"] = perCall / MemcpySeconds(bytes);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

void BM_OnUpdateBrush32(benchmark::State& state) {
    RunRefresh(state, Layer32bpp,
               [](CMangaLayer& l, int x, int y, int w, int h) { l.OnUpdateBrush(x, y, w, h); });
}
void BM_OnUpdateBrush8(benchmark::State& state) {
    RunRefresh(state, Layer8bpp,
               [](CMangaLayer& l, int x, int y, int w, int h) { l.OnUpdateBrush(x, y, w, h); });
}
void BM_OnUpdateRect32(benchmark::State& state) {
    RunRefresh(state, Layer32bpp, [](CMangaLayer& l, int x, int y, int w, int h) { l.OnUpdate(x, y, w, h); });
}
void BM_OnUpdateRect8(benchmark::State& state) {
    RunRefresh(state, Layer8bpp, [](CMangaLayer& l, int x, int y, int w, int h) { l.OnUpdate(x, y, w, h); });
}

// Moves a layer painted with a 1024 x 1024 square back and forth by (-300, 170).
void BM_Move32(benchmark::State& state) {
    TPage page;
    auto layer = NewLayer(page, Layer32bpp);
    Paint(*layer, 1500, 2500, 1024);
    layer->OnUpdate();
    const size_t bytes = AllocatedTileBytes(layer->img32);
    int sign = -1;
    const auto start = Clock::now();
    for (auto _ : state) {
        layer->Move(300 * sign, -170 * sign);
        sign = -sign;
    }
    const double perCall = Seconds(Clock::now() - start) / double(state.iterations());
    state.counters["x_memcpy"] = perCall / MemcpySeconds(bytes);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// The tile and flat-value tables of a tiled image.
struct GridBytes {
    template <class Tile> size_t operator()(const Tile& image) const {
        return size_t(image.Cols()) * size_t(image.Rows()) *
               (sizeof(void*) + sizeof(typename Tile::PixelType));
    }
};

// The main and 12 per-thread row buffers a tiled image would hold if they came with its size.
struct EagerRowBytes {
    template <class Tile> size_t operator()(const Tile& image) const {
        return 13 * size_t(image.Cols()) * Tile::kChunkBytes;
    }
};

// Sums f over every tiled image of a layer, mipmap levels included.
template <class F> size_t SumOverImages(const CMangaLayer& l, F f) {
    auto levels = [&](const auto& m) {
        size_t bytes = 0;
        for (int i = 1; i <= kMipmapLevels; ++i)
            if (m.m_level[i]) bytes += f(*m.m_level[i]);
        return bytes;
    };
    return f(l.img64) + f(l.img32) + f(l.img8) + f(l.img1) + f(l.wcEdge) + f(l.wcWork) + f(l.wcImage) +
           f(l.materials.composite) + levels(l.mip32) + levels(l.mip8) + levels(l.mip1) + levels(l.wcMip) +
           levels(l.materials.compositeMip);
}

size_t LayerGridBytes(const CMangaLayer& l) {
    return SumOverImages(l, GridBytes{});
}

void BM_EmptyLayerMemory(benchmark::State& state) {
    TPage page;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto layer = NewLayer(page, Layer32bpp);
        const size_t held = HeapInUse() - before;
        const size_t grid = LayerGridBytes(*layer);
        state.counters["held_KiB"] = double(held) / 1024;
        state.counters["grid_KiB"] = double(grid) / 1024;
        state.counters["beyond_grid_KiB"] = (double(held) - double(grid)) / 1024;
        state.counters["eager_rows_KiB"] = double(SumOverImages(*layer, EagerRowBytes{})) / 1024;
    }
}

// 200 layers, each painted with a 300 x 300 square at its own place, refreshed as after a
// stroke; "page_MiB" is what the heap grew by, "painted_MiB" what the layers' tiles and
// mipmap tiles hold (Size()).
void BM_PageOf200LayersMemory(benchmark::State& state) {
    for (auto _ : state) {
        const size_t before = HeapInUse();
        TPage page;
        std::vector<std::unique_ptr<CMangaLayer>> layers;
        uint64_t painted = 0;
        for (int i = 0; i < 200; ++i) {
            layers.push_back(NewLayer(page, i % 4 == 0 ? Layer8bpp : Layer32bpp));
            Paint(*layers.back(), 100 + (i * 211) % 4500, 100 + (i * 337) % 6500, 300);
            layers.back()->OnUpdate();
            painted += layers.back()->Size();
        }
        const size_t held = HeapInUse() - before;
        state.counters["page_MiB"] = double(held) / (1 << 20);
        state.counters["painted_MiB"] = double(painted) / (1 << 20);
        state.counters["grids_MiB"] = double(LayerGridBytes(*layers[0]) * 200) / (1 << 20);
    }
}

BENCHMARK(BM_OnUpdateBrush32)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnUpdateBrush8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnUpdateRect32)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnUpdateRect8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Move32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyLayerMemory)->Iterations(1);
BENCHMARK(BM_PageOf200LayersMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
