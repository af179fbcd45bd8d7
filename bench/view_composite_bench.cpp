// The display compositor of a canvas view: a 1920 x 1080 window of a 20-layer A4 page at 600 dpi
// (4961 x 7016) composited at mipmap levels 0 and 2, in 12 bands on the worker pool
// (DrawCanvasMT) and in one pass (DrawCanvas), against pixman compositing the same level
// pixels, premultiplied, with PIXMAN_OP_OVER onto a white window in the same run. Prints
// Mpx/s of window pixels for both, ours / pixman, and the bytes the compositing buffers (band
// and work images, the layers' folder and clip buffers) hold afterwards; checks sampled pixels
// against pixman's (within 2 levels per layer).
//
// Each layer is a painted, semi-transparent 32-bit normal layer. Of its full-size store only the
// tiles under the level-0 window are painted, and its level-2 image is painted whole: those are
// all the pixels the two composites read, and a page painted everywhere would take about 4 GB.
#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace kiln {
namespace {

constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kLayers = 20;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;

// A colour wash whose alpha runs through every level in diagonal bands, different per layer.
TBpp32 Painted(int x, int y, int k) {
    const int a = (x / 3 + y / 5 + k * 37) % 256;
    return TBpp32{uint8_t(x + y + k * 71), uint8_t(y / 2 + k * 29), uint8_t(x / 2 + k * 13), uint8_t(a)};
}

uint32_t Premultiplied(TBpp32 p) {
    auto pm = [&](int c) { return uint32_t((c * p.a + 127) / 255); };
    return uint32_t(p.a) << 24 | pm(p.r) << 16 | pm(p.g) << 8 | pm(p.b);
}

// The page rectangle the window shows at each level.
NRECT WindowRect(int level) {
    return level == 0 ? NRECT(1500, 3000, kWindowWidth, kWindowHeight)
                      : NRECT(0, 0, kWindowWidth << level, kWindowHeight << level);
}

// Paints every tile of the image that meets the level rectangle r; level pixel (x, y) shows the
// wash at page pixel (x, y) << level.
void PaintTiles(CImageTile32& image, const NRECT& r, int level, int k) {
    for (int row = r.y / 128; row <= (int(r.Bottom()) - 1) / 128 && row < image.Rows(); ++row)
        for (int col = r.x / 128; col <= (int(r.Right()) - 1) / 128 && col < image.Cols(); ++col) {
            CImage32* tile = image.TileAllocNC(col, row);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    tile->PixelSetNC(x, y, Painted((col * 128 + x) << level, (row * 128 + y) << level, k));
        }
}

struct Fixture {
    CMangaEngine page{nullptr, nullptr};
    CMangaView view;

    Fixture() {
        page.Initialize(kPageWidth, kPageHeight);
        page.checkerBG = false;
        page.bgColor = Bpp32(0xFFFFFFFF);
        for (int k = 0; k < kLayers; ++k) {
            int index = 0;
            CMangaLayer* layer = page.AddLayer32(&index, false, false);
            PaintTiles(layer->img32, WindowRect(0), 0, k);
            CImageTile32* reduced = layer->mip32.m_level[2];
            PaintTiles(*reduced, NRECT(0, 0, reduced->Width(), reduced->Height()), 2, k);
        }
        view.Initialize(&page);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The level pixels under the window, premultiplied, one picture per layer, OVER a white window.
struct Peer {
    Peer(Fixture& f, int level) : window(size_t(kWindowWidth) * kWindowHeight) {
        const NRECT r = WindowRect(level);
        for (int k = 0; k < f.page.LayerCount(); ++k) {
            CMangaLayer* layer = f.page.LayerAt(k);
            const CImageTile32& image = level == 0 ? layer->img32 : *layer->mip32.m_level[level];
            const int x0 = r.x >> level, y0 = r.y >> level;
            width = std::min(kWindowWidth, image.Width() - x0);
            height = std::min(kWindowHeight, image.Height() - y0);
            pixels.emplace_back(size_t(width) * size_t(height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.back()[size_t(y) * width + x] = Premultiplied(image.PixelGet(x0 + x, y0 + y));
            layers.push_back(
                pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.back().data(), width * 4));
        }
        target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWindowWidth, kWindowHeight, window.data(),
                                          kWindowWidth * 4);
    }
    ~Peer() {
        for (pixman_image_t* layer : layers) pixman_image_unref(layer);
        pixman_image_unref(target);
    }
    void Composite() {
        std::fill(window.begin(), window.end(), 0xffffffffu);
        for (pixman_image_t* layer : layers)
            pixman_image_composite32(PIXMAN_OP_OVER, layer, nullptr, target, 0, 0, 0, 0, 0, 0, width, height);
    }

    std::vector<uint32_t> window;
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<pixman_image_t*> layers;
    pixman_image_t* target = nullptr;
    int width = 0;
    int height = 0;
};

// The largest channel difference over 100000 sampled window pixels (both are opaque).
int WorstDifference(const CImage32& ours, const Peer& peer) {
    std::mt19937 rng(7);
    int worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const int x = int(rng() % kWindowWidth), y = int(rng() % kWindowHeight);
        const TBpp32 a = ours.PixelGetNC(x, y);
        const TBpp32 b = Bpp32(peer.window[size_t(y) * kWindowWidth + size_t(x)]);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return worst;
}

// The band and work images of the compositor and the folder and clip buffers of every layer.
uint64_t BufferBytes(Fixture& f) {
    uint64_t bytes = f.view.Draw().Size();
    for (int k = 0; k < f.page.LayerCount(); ++k)
        for (int slot = 0; slot < CMangaLayer::kSlots; ++slot)
            for (const CImage32* buffer :
                 {f.page.LayerAt(k)->FolderBuffer(slot), f.page.LayerAt(k)->ClipBuffer(slot)})
                bytes += uint64_t(buffer->height) * uint64_t(buffer->bytesPerLine);
    return bytes;
}

void BM_ViewComposite(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool banded = state.range(1) != 0;
    Fixture& f = Shared();
    Peer peer(f, level);
    CImage32 window(kWindowWidth, kWindowHeight);
    const NRECT rect = WindowRect(level);
    const double scale = std::ldexp(1.0, -level);
    bench::OursAgainstPeer(
        state, [] {},
        [&] {
            if (banded)
                f.view.Draw().DrawCanvasMT(&window, rect, level, scale, false);
            else
                f.view.Draw().DrawCanvas(&window, rect, level, scale, false, -1, 0);
        },
        [&] { peer.Composite(); });
    const double megapixels = double(kWindowWidth) * kWindowHeight / 1e6;
    const double oursMs = state.counters["ours_ms"], peerMs = state.counters["peer_ms"];
    const int worst = WorstDifference(window, peer);
    const uint64_t buffers = BufferBytes(f);
    std::printf("level %d, %s: ours %.1f Mpx/s (%.2f ms), pixman %.1f Mpx/s (%.2f ms), ours/pixman %.2f, "
                "worst sampled difference %d (allowed %d), compositing buffers %llu bytes\n",
                level, banded ? "DrawCanvasMT" : "DrawCanvas", megapixels / oursMs * 1e3, oursMs,
                megapixels / peerMs * 1e3, peerMs, oursMs / peerMs, worst, 2 * kLayers,
                static_cast<unsigned long long>(buffers));
    state.counters["ours_Mpx_s"] = megapixels / oursMs * 1e3;
    state.counters["pixman_Mpx_s"] = megapixels / peerMs * 1e3;
    state.counters["buffer_bytes"] = double(buffers);
    state.counters["cores"] = NProcessorNum();
    if (worst > 2 * kLayers) state.SkipWithError("the composite differs from pixman's");
}

BENCHMARK(BM_ViewComposite)
    ->ArgNames({"level", "banded"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
