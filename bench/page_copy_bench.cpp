// Whole-page copy (CMangaEngine::Copy, as undo snapshots and the fast writer take it) of a page
// of painted 4000 x 3000 32-bit layers, every tile non-uniform and every mipmap level built.
// The same run times memcpy of the same tile bytes (levels 0..7 of every layer) and reports
// two ratios: "x_memcpy" against copying into the copy's own tiles, which are already in
// memory, and "x_memcpy_fresh" against copying into newly allocated tile blocks, freeing the
// previous ones first, as the page copy must. TOLVEX_PAGE_COPY_LAYERS sets the number of
// layers (default 10: about 640 MB per page, two pages in memory).
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int LayerCount() {
    const char* text = std::getenv("TOLVEX_PAGE_COPY_LAYERS");
    const int n = text ? std::atoi(text) : 10;
    return std::clamp(n, 1, 100);
}

// Every tile allocated with a gradient that differs per layer, then the levels built.
void Paint(CMangaLayer& layer, int seed) {
    CImageTile32& image = layer.img32;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) {
            CImage32* tile = image.TileAllocNC(col, row);
            for (int y = 0; y < 128; ++y) {
                auto* line = reinterpret_cast<uint32_t*>(tile->pixels + y * tile->bytesPerLine);
                for (int x = 0; x < 128; ++x)
                    line[x] = 0xFF000000u | uint32_t((x + seed) & 255) << 16 |
                              uint32_t((y + col) & 255) << 8 | uint32_t((row + seed) & 255);
            }
        }
    layer.OnUpdate();
}

CMangaEngine& SourcePage() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(kWidth, kHeight);
        int index = 0;
        for (int i = 0; i < LayerCount(); ++i) Paint(*p->AddLayer32(&index, false, false), i * 37);
        return p;
    }();
    return *page;
}

template <class Tile> size_t CopyTiles(Tile* dst, const Tile* src) {
    size_t bytes = 0;
    for (int row = 0; row < src->Rows(); ++row)
        for (int col = 0; col < src->Cols(); ++col) {
            const auto* from = src->Tile(col, row);
            auto* to = dst->Tile(col, row);
            if (!from || !to) continue;
            std::memcpy(to->pixels, from->pixels, Tile::kTileBytes);
            bytes += Tile::kTileBytes;
        }
    return bytes;
}

// memcpy of every tile of every layer and level into the tiles the page copy made.
size_t CopyTileBytes(CMangaEngine& dst, const CMangaEngine& src) {
    size_t bytes = 0;
    for (int i = 0; i < src.LayerCount(); ++i) {
        bytes += CopyTiles(&dst.LayerAt(i)->img32, &src.LayerAt(i)->img32);
        for (int level = 1; level <= kMipmapLevels; ++level)
            bytes += CopyTiles(dst.LayerAt(i)->mip32.m_level[level], src.LayerAt(i)->mip32.m_level[level]);
    }
    return bytes;
}

template <class Tile> void CopyTilesFresh(std::vector<void*>& blocks, const Tile* src) {
    for (int row = 0; row < src->Rows(); ++row)
        for (int col = 0; col < src->Cols(); ++col)
            if (const auto* from = src->Tile(col, row)) {
                void* to = std::malloc(Tile::kTileBytes);
                std::memcpy(to, from->pixels, Tile::kTileBytes);
                blocks.push_back(to);
            }
}

// memcpy of the same tiles into new blocks, after freeing the blocks of the run before.
void CopyTileBytesFresh(std::vector<void*>& blocks, const CMangaEngine& src) {
    for (void* block : blocks) std::free(block);
    blocks.clear();
    for (int i = 0; i < src.LayerCount(); ++i) {
        CopyTilesFresh(blocks, &src.LayerAt(i)->img32);
        for (int level = 1; level <= kMipmapLevels; ++level)
            CopyTilesFresh(blocks, src.LayerAt(i)->mip32.m_level[level]);
    }
}

template <class Run> double BestSeconds(Run run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto begin = Clock::now();
        run();
        benchmark::ClobberMemory();
        best = std::min(best, Seconds(Clock::now() - begin));
    }
    return best;
}

void BM_PageCopy(benchmark::State& state) {
    const CMangaEngine& src = SourcePage();
    CMangaEngine dst(nullptr, nullptr);
    dst.Copy(src);
    const auto start = Clock::now();
    for (auto _ : state) {
        dst.Copy(src);
        benchmark::ClobberMemory();
    }
    const double perCopy = Seconds(Clock::now() - start) / double(state.iterations());

    size_t bytes = 0;
    const double memcpySeconds = BestSeconds([&] { bytes = CopyTileBytes(dst, src); });
    dst.Initialize(16, 16);
    std::vector<void*> blocks;
    const double freshSeconds = BestSeconds([&] { CopyTileBytesFresh(blocks, src); });
    for (void* block : blocks) std::free(block);
    state.counters["x_memcpy"] = perCopy / memcpySeconds;
    state.counters["x_memcpy_fresh"] = perCopy / freshSeconds;
    state.counters["MB"] = double(bytes) / (1 << 20);
    state.counters["layers"] = src.LayerCount();
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

BENCHMARK(BM_PageCopy)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
