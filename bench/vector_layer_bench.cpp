// A vector layer of pen strokes composited as a page: 1,000 pressure strokes of 32 points,
// 16 pixels wide and anti-aliased, on an A4 page at 600 dpi (4961 x 7016), composited by
// RasterizeFast on the 12-worker pool and serially (multithreading off), against ImageMagick
// filling the same stroke outlines (an MVG file of non-zero-winding polygons drawn onto a white
// page of that size) in the same run. ImageMagick's time is less the same command without the
// drawing (start-up, page allocation). Prints ms of each side, ours / ImageMagick and the
// pool's speedup, and checks serial = pool. TOLVEX_VECTOR_STROKES sets the stroke count.
#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_fast.h"
#include "magick_policy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kiln {
namespace {

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;

using Clock = std::chrono::steady_clock;

int StrokeCount() {
    const char* text = std::getenv("TOLVEX_VECTOR_STROKES");
    return std::clamp(text ? std::atoi(text) : 1000, 1, 1024);
}

double Seconds(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Strokes wandering over the page in steps of up to 60 pixels, pressure rising and falling.
void AddStrokes(CMangaEngine& page, CMangaLayer* layer) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> step(-60.0, 60.0);
    for (int s = 0; s < StrokeCount(); ++s) {
        std::vector<CStrokePoint> points;
        double x = 100 + double(rng() % (kWidth - 200)), y = 100 + double(rng() % (kHeight - 200));
        for (int i = 0; i < 32; ++i) {
            points.push_back({x, y, 0.2 + 0.8 * (i < 16 ? i / 15.0 : (31 - i) / 15.0)});
            x = std::clamp(x + step(rng), 0.0, double(kWidth));
            y = std::clamp(y + step(rng), 0.0, double(kHeight));
        }
        CMangaVector* stroke = page.AddVector(layer, layer->vectors.count());
        if (!stroke || !stroke->SetStroke(points, 16, 0.2, true)) continue;
        stroke->m_prop.m_aa = true;
        stroke->m_prop.m_color = Bpp32(0xff000000);
    }
}

// The stroke outlines as ImageMagick draw primitives, in page pixels.
std::filesystem::path WriteMvg(CMangaLayer* layer) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvex_vector_bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "strokes.mvg";
    std::ofstream out(path);
    // A picture of its own, read by ImageMagick's MVG reader: the policy refuses "-draw @file".
    out << "viewbox 0 0 " << kWidth << ' ' << kHeight << "\nfill white rectangle 0,0 " << kWidth << ','
        << kHeight << "\nfill black\nstroke none\nfill-rule nonzero\n";
    CRenderVectorInfo info;
    info.m_scaleX = info.m_scaleY = 1.0;
    CMangaVectorCache cache;
    for (int i = 0; i < layer->vectors.count(); ++i) {
        layer->vectors[i]->UpdateEdgeCache(cache, kWidth, kHeight, &info);
        if (cache.m_outline.size() < 3) continue;
        out << "polygon";
        for (const auto& p : cache.m_outline) out << ' ' << p.x << ',' << p.y;
        out << '\n';
    }
    return path;
}

double TimeCommand(const std::string& command) {
    const auto begin = Clock::now();
    if (std::system(command.c_str()) != 0) return -1.0;
    return Seconds(begin);
}

double TimeOurs(CMangaEngine& page, CImageTile32& dst, bool pool) {
    NSetMultiThread(pool);
    CRasterizeOption option;
    const auto begin = Clock::now();
    if (!RasterizeFast(&dst, nullptr, &page, &option, nullptr)) std::printf("RasterizeFast failed\n");
    const double seconds = Seconds(begin);
    NSetMultiThread(true);
    return seconds;
}

bool SameTiles(const CImageTile32& a, const CImageTile32& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

void BM_VectorStrokesA4(benchmark::State& state) {
    CMangaEngine page{nullptr, nullptr};
    page.Initialize(kWidth, kHeight);
    int index = 0;
    CMangaLayer* layer = page.AddLayerVector(&index, false);
    if (!layer) {
        state.SkipWithError("no vector layer");
        return;
    }
    AddStrokes(page, layer);
    const std::filesystem::path mvg = WriteMvg(layer);
    UseOwnMagickPolicy(mvg.parent_path());
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    const std::string bare = "convert -size " + size + " xc:white null: 2>/dev/null";
    const std::string draw = "convert mvg:" + mvg.string() + " null: 2>/dev/null";

    CImageTile32 serial, pooled;
    serial.Resize(kWidth, kHeight);
    pooled.Resize(kWidth, kHeight);
    TimeOurs(page, pooled, true);
    double serialSeconds = 1e9, poolSeconds = 1e9, peerSeconds = 1e9, startSeconds = 1e9;
    for (auto _ : state) {
        // Interleaved rounds, best of each, so a busy machine slows every side alike.
        for (int round = 0; round < 3; ++round) {
            poolSeconds = std::min(poolSeconds, TimeOurs(page, pooled, true));
            serialSeconds = std::min(serialSeconds, TimeOurs(page, serial, false));
            const double drawn = TimeCommand(draw), started = TimeCommand(bare);
            if (drawn < 0 || started < 0) {
                state.SkipWithError("ImageMagick's convert failed or is missing");
                return;
            }
            peerSeconds = std::min(peerSeconds, drawn);
            startSeconds = std::min(startSeconds, started);
        }
    }
    std::filesystem::remove(mvg);
    const double peerDraw = std::max(peerSeconds - startSeconds, 1e-6);
    std::printf(
        "%d strokes on %s: pool %.1f ms, serial %.1f ms, ImageMagick %.1f ms (%.1f ms with start-up)\n",
        page.VectorAt(0, 0) ? layer->vectors.count() : 0, size.c_str(), poolSeconds * 1e3,
        serialSeconds * 1e3, peerDraw * 1e3, peerSeconds * 1e3);
    std::printf(
        "pool/ImageMagick %.2f, serial/ImageMagick %.2f, pool speedup %.2f on %d cores; serial = pool: %s\n",
        poolSeconds / peerDraw, serialSeconds / peerDraw, serialSeconds / poolSeconds, NProcessorNum(),
        SameTiles(serial, pooled) ? "yes" : "NO");
    state.counters["pool_ms"] = poolSeconds * 1e3;
    state.counters["serial_ms"] = serialSeconds * 1e3;
    state.counters["imagemagick_ms"] = peerDraw * 1e3;
    state.counters["pool_per_imagemagick"] = poolSeconds / peerDraw;
}
BENCHMARK(BM_VectorStrokesA4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln

BENCHMARK_MAIN();
