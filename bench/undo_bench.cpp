// Undo steps of painted 32-bit pixels: the push, then PopUndo (which captures the redo record)
// and the restore of the record's packed data, for a 300 x 300 rectangle (PushUndoRect) and for
// a whole A4 600 dpi layer of 4961 x 7016 (PushUndoLayer). The peer in the same run is memcpy of
// the same tile bytes as often as the step moves them: out for the push, out for the redo
// capture and back for the restore. "undo_MB" is what the history counts for the step (both
// records) beside "raw_MB", the tile bytes of one copy. TOLVEX_UNDO_BENCH_SIDE overrides the
// layer's size (a square of that side) for a quick run.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"

#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr int kA4Width = 4961;
constexpr int kA4Height = 7016;

struct TBenchPage {
    TBenchPage(int w, int h) {
        page.Initialize(w, h, Layer32bpp);
        PaintBrushLike(page.LayerAt(0)->img32, NRECT(0, 0, w, h));
    }
    CMangaLayer& Layer() { return *page.LayerAt(0); }
    CMangaEngine page{nullptr, nullptr};
};

TBenchPage& BenchPage() {
    static TBenchPage* p = [] {
        const char* side = std::getenv("TOLVEX_UNDO_BENCH_SIDE");
        const int n = side ? std::atoi(side) : 0;
        return n > 0 ? new TBenchPage(n, n) : new TBenchPage(kA4Width, kA4Height);
    }();
    return *p;
}

// The tile bytes of the cells the rectangle touches, copied out to one block and back.
struct TPeerBytes {
    TPeerBytes(CImageTile32& image, NRECT rect) : image(image), cells(rect) {
        cells.Align(128);
        copy.resize(Tiles().size() * CImageTile32::kTileBytes);
    }
    // Looked up afresh on every run: a restore may have replaced the tiles.
    std::vector<CImage32*> Tiles() const {
        std::vector<CImage32*> tiles;
        for (int row = cells.y / 128; row < cells.Bottom() / 128; ++row)
            for (int col = cells.x / 128; col < cells.Right() / 128; ++col)
                if (CImage32* tile = image.Tile(col, row)) tiles.push_back(tile);
        return tiles;
    }
    // Out, out again and back, as the step moves them.
    void Run() {
        const std::vector<CImage32*> tiles = Tiles();
        for (int pass = 0; pass < 3; ++pass) {
            uint8_t* to = copy.data();
            for (CImage32* tile : tiles) {
                if (pass < 2)
                    std::memcpy(to, tile->pixels, CImageTile32::kTileBytes);
                else
                    std::memcpy(tile->pixels, to, CImageTile32::kTileBytes);
                to += CImageTile32::kTileBytes;
            }
            benchmark::ClobberMemory();
        }
    }
    double MB() const { return double(copy.size()) / (1 << 20); }

    CImageTile32& image;
    NRECT cells;
    std::vector<uint8_t> copy;
};

void Report(benchmark::State& state, const CMangaUndo& undo, const TPeerBytes& peer) {
    state.counters["undo_MB"] = double(undo.Size()) / (1 << 20);
    state.counters["raw_MB"] = peer.MB();
}

void BM_UndoRect300(benchmark::State& state) {
    TBenchPage& bench = BenchPage();
    const NRECT rect(1000, 1000, 300, 300);
    CMangaUndo undo;
    TPeerBytes peer(bench.Layer().img32, rect);
    kiln::bench::OursAgainstPeer(
        state, [&] { undo.Clear(); },
        [&] {
            undo.PushUndoRect(bench.Layer().img32, &rect, 0, "Brush");
            undo.PopUndo(bench.page)->m_packed32->Deflate(bench.Layer().img32);
        },
        [&] { peer.Run(); });
    // One step as the history holds it after the undo.
    undo.Clear();
    undo.PushUndoRect(bench.Layer().img32, &rect, 0, "Brush");
    undo.PopUndo(bench.page);
    Report(state, undo, peer);
}

void BM_UndoWholeLayer(benchmark::State& state) {
    TBenchPage& bench = BenchPage();
    CMangaUndo undo;
    TPeerBytes peer(bench.Layer().img32, NRECT(0, 0, bench.page.width, bench.page.height));
    kiln::bench::OursAgainstPeer(
        state, [&] { undo.Clear(); },
        [&] {
            undo.PushUndoLayer(&bench.Layer(), 0, "Layer");
            undo.PopUndo(bench.page)->m_layerPacked->Deflate(&bench.Layer(), &bench.page);
        },
        [&] { peer.Run(); });
    undo.Clear();
    undo.PushUndoLayer(&bench.Layer(), 0, "Layer");
    undo.PopUndo(bench.page);
    Report(state, undo, peer);
}

BENCHMARK(BM_UndoRect300)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_UndoWholeLayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
