// Whole-page compositing of painted, semi-transparent 32-bit normal layers over white, composited by
// RasterizeFast serially (multithreading off) and on the 12-worker pool, against pixman compositing the same
// pictures, premultiplied, with PIXMAN_OP_OVER onto a white page in the same run. Prints ms per layer of
// each, ours / pixman, the pool's speedup, the cores, GB/s of layer pixels and the memory the layers hold in
// compositing buffers after the pass; checks serial = pool and sampled pixels against pixman's
// (within 2 levels per layer). The page is A4 at 150 dpi (1240 x 1754) unless
// TOLVEX_COMPOSITOR_PAGE=a4 asks for 600 dpi (4961 x 7016), which with the 20 layers takes
// about 6 GB: run it only with the memory free. TOLVEX_COMPOSITOR_LAYERS sets the layer count.
#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_fast.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace kiln {
namespace {

const bool kFullSize = [] {
    const char* text = std::getenv("TOLVEX_COMPOSITOR_PAGE");
    return text && std::strcmp(text, "a4") == 0;
}();
const int kWidth = kFullSize ? 4961 : 1240;
const int kHeight = kFullSize ? 7016 : 1754;

using Clock = std::chrono::steady_clock;

int LayerCount() {
    const char* text = std::getenv("TOLVEX_COMPOSITOR_LAYERS");
    return std::clamp(text ? std::atoi(text) : 20, 1, 40);
}

// A painted layer: colour washes whose alpha runs through every level in soft diagonal bands,
// different for each layer; every tile allocated.
TBpp32 Painted(int x, int y, int k) {
    const int a = (x / 3 + y / 5 + k * 37) % 256;
    return TBpp32{uint8_t(x + y + k * 71), uint8_t(y / 2 + k * 29), uint8_t(x / 2 + k * 13), uint8_t(a)};
}

uint32_t Premultiplied(TBpp32 p) {
    auto pm = [&](int c) { return uint32_t((c * p.a + 127) / 255); };
    return uint32_t(p.a) << 24 | pm(p.r) << 16 | pm(p.g) << 8 | pm(p.b);
}

struct Fixture {
    CMangaEngine page{nullptr, nullptr};
    std::vector<std::vector<uint32_t>> peerLayers;
    std::vector<uint32_t> peerPage = std::vector<uint32_t>(size_t(kWidth) * kHeight);

    Fixture() {
        page.Initialize(kWidth, kHeight);
        for (int k = 0; k < LayerCount(); ++k) {
            int index = 0;
            CMangaLayer* layer = page.AddLayer32(&index, false, false);
            CImageTile32& image = layer->img32;
            std::vector<uint32_t> peer(size_t(kWidth) * kHeight);
            for (int row = 0; row < image.Rows(); ++row)
                for (int col = 0; col < image.Cols(); ++col) {
                    CImage32* tile = image.TileAllocNC(col, row);
                    for (int y = 0; y < 128; ++y)
                        for (int x = 0; x < 128; ++x) {
                            const int px = col * 128 + x, py = row * 128 + y;
                            const TBpp32 p = Painted(px, py, k);
                            tile->PixelSetNC(x, y, p);
                            if (px < kWidth && py < kHeight)
                                peer[size_t(py) * kWidth + size_t(px)] = Premultiplied(p);
                        }
                }
            peerLayers.push_back(std::move(peer));
        }
    }
};

double Seconds(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// One pass of ours into a destination whose tiles an earlier pass made, as pixman draws on a
// page it already has.
double TimeOurs(Fixture& f, CImageTile32& dst, bool pool) {
    NSetMultiThread(pool);
    CRasterizeOption option;
    const auto begin = Clock::now();
    if (!RasterizeFast(&dst, nullptr, &f.page, &option, nullptr)) std::printf("RasterizeFast failed\n");
    const double seconds = Seconds(begin);
    NSetMultiThread(true);
    return seconds;
}

struct Peer {
    explicit Peer(Fixture& f) : fixture(f) {
        page = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, f.peerPage.data(), kWidth * 4);
        for (auto& pixels : f.peerLayers)
            layers.push_back(
                pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixels.data(), kWidth * 4));
    }
    ~Peer() {
        for (pixman_image_t* layer : layers) pixman_image_unref(layer);
        pixman_image_unref(page);
    }
    // The white page, then every layer OVER it.
    double Time() {
        const auto begin = Clock::now();
        std::fill(fixture.peerPage.begin(), fixture.peerPage.end(), 0xffffffffu);
        for (pixman_image_t* layer : layers)
            pixman_image_composite32(PIXMAN_OP_OVER, layer, nullptr, page, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        return Seconds(begin);
    }
    Fixture& fixture;
    pixman_image_t* page;
    std::vector<pixman_image_t*> layers;
};

bool SameTiles(const CImageTile32& a, const CImageTile32& b) {
    for (int row = 0; row < a.Rows(); ++row)
        for (int col = 0; col < a.Cols(); ++col) {
            const CImage32* ta = a.Tile(col, row);
            const CImage32* tb = b.Tile(col, row);
            if (!ta || !tb) {
                if (ta || tb || !(a.Flat(col, row) == b.Flat(col, row))) return false;
            } else if (!ta->IsSame(*tb)) {
                return false;
            }
        }
    return true;
}

// The largest channel difference of 100000 sampled pixels; the page is opaque, so pixman's
// premultiplied result reads as straight colour.
int WorstDifference(const CImageTile32& ours, const std::vector<uint32_t>& peer) {
    std::mt19937 rng(7);
    int worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const int x = int(rng() % kWidth), y = int(rng() % kHeight);
        const TBpp32 a = ours.PixelGet(x, y);
        const TBpp32 b = Bpp32(peer[size_t(y) * kWidth + size_t(x)]);
        worst = std::max(
            {worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
    return worst;
}

uint64_t SlotBufferBytes(const CMangaEngine& page) {
    uint64_t bytes = 0;
    for (int i = 0; i < page.LayerCount(); ++i) {
        const CMangaLayer* layer = page.LayerAt(i);
        // Everything a plain layer holds besides its tiles: its idle buffers.
        bytes += layer->Size() - uint64_t(layer->img32.Cols()) * uint64_t(layer->img32.Rows()) * 65536;
    }
    return bytes;
}

void BM_CompositeA4(benchmark::State& state) {
    Fixture f;
    const int layers = f.page.LayerCount();
    CImageTile32 serial, pooled;
    serial.Resize(kWidth, kHeight);
    pooled.Resize(kWidth, kHeight);
    Peer peer(f);
    // An untimed round makes the destinations' tiles and warms both sides; then the best of
    // three interleaved rounds, so a busy machine slows each side alike.
    TimeOurs(f, serial, false);
    TimeOurs(f, pooled, true);
    peer.Time();
    double serialSeconds = 1e9, poolSeconds = 1e9, peerSeconds = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            serialSeconds = std::min(serialSeconds, TimeOurs(f, serial, false));
            peerSeconds = std::min(peerSeconds, peer.Time());
            poolSeconds = std::min(poolSeconds, TimeOurs(f, pooled, true));
        }
    }
    const bool same = SameTiles(serial, pooled);
    const int worst = WorstDifference(pooled, f.peerPage);
    const double layerBytes = double(kWidth) * kHeight * 4 * layers;
    const int cores = NProcessorNum();
    std::printf("%d x %d page, %d layers: serial %.1f ms/layer, pool %.1f ms/layer, pixman %.1f ms/layer\n",
                kWidth, kHeight, layers, serialSeconds * 1e3 / layers, poolSeconds * 1e3 / layers,
                peerSeconds * 1e3 / layers);
    std::printf("ours/pixman %.2f (target <= 2), pool speedup %.2f on %d cores (target >= %.1f), "
                "serial %.2f GB/s, pool %.2f GB/s, pixman %.2f GB/s\n",
                serialSeconds / peerSeconds, serialSeconds / poolSeconds, cores, std::min(12, cores) / 2.0,
                layerBytes / serialSeconds / 1e9, layerBytes / poolSeconds / 1e9,
                layerBytes / peerSeconds / 1e9);
    std::printf("serial = pool: %s; worst sampled difference from pixman %d (allowed %d); "
                "compositing buffers held after the pass: %llu bytes\n",
                same ? "yes" : "NO", worst, 2 * layers,
                static_cast<unsigned long long>(SlotBufferBytes(f.page)));
    state.counters["serial_ms_per_layer"] = serialSeconds * 1e3 / layers;
    state.counters["pool_ms_per_layer"] = poolSeconds * 1e3 / layers;
    state.counters["pixman_ms_per_layer"] = peerSeconds * 1e3 / layers;
    state.counters["ours_per_pixman"] = serialSeconds / peerSeconds;
    state.counters["pool_speedup"] = serialSeconds / poolSeconds;
    if (!same || worst > 2 * layers) state.SkipWithError("results differ");
}

BENCHMARK(BM_CompositeA4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
