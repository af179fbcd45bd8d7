// Opening an A4 600 dpi ".wqm" (4961 x 7016) of painted 32-bit layers through the main window's
// open road (reader, page, document window, first view) against snappy decompressing the same
// tiles from memory on the same worker pool, in the same run. Counters: ours_ms, peer_ms,
// ratio (ours / peer). TOLVEX_WQM_BENCH_LAYERS sets the layer count (default 2; the artist's
// page has 20, about 2 GB in memory).
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
#include "painted_tiles.h"
#include "peer_ratio.h"
#include "shell_bench_app.h"
#include "temp_path.h"
#include "tile_peer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kiln;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;

int LayerCount() {
    const char* text = std::getenv("TOLVEX_WQM_BENCH_LAYERS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 2;
}

void BM_OpenProjectWqm(benchmark::State& state) {
    bench::CShellBench shell;
    auto page = std::make_unique<CMangaEngine>(nullptr, nullptr);
    page->Initialize(kWidth, kHeight);
    for (int i = 0; i < LayerCount(); ++i) {
        int index = 0;
        CMangaLayer* layer = page->AddLayer32(&index, false, false);
        PaintStrokesOverWash(layer->img32, kWidth, kHeight, uint32_t(i + 1));
        layer->OnUpdate();
    }
    const auto path = bench::TempPath("kiln-bench-open", ".wqm");
    CWQDSaveInfo info(false, nullptr);
    if (!SaveWQMProject(page.get(), path, &info)) {
        state.SkipWithError("the page could not be written");
        return;
    }
    bench::CTilePeer peer(*page, false);
    peer.Compress();
    page.reset();
    bool opened = true;
    bench::OursAgainstPeer(
        state, [&] { shell.CloseAll(); },
        [&] { opened = opened && shell.form->OpenRoad().OpenProject(path.wstring(), false); },
        [&] { peer.Decompress(); });
    if (!opened || shell.services.messages != 0) state.SkipWithError("the open failed");
    state.counters["layers"] = LayerCount();
    shell.CloseAll();
    std::filesystem::remove(path);
}

BENCHMARK(BM_OpenProjectWqm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
