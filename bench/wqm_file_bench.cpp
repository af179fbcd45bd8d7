// The ".wqm" save and open of an A4 600 dpi page (4961 x 7016) of painted 32-bit layers, and the
// same page's ".wqd"/".wqdbin" pair, with snappy and with zlib tiles, against the least a safe
// save or an open can do, in the same run:
// the plain library compressing the same raw tiles on the same worker pool, writing them to a
// file, syncing it once and renaming it; reading that file and decoding every tile into a newly
// allocated one on the same pool. Counters:
// ours_MBps and peer_MBps (raw tile bytes per second), ratio (our time / the peer's), file_MB
// (of the ".wqm", or of the pair's packer),
// and for the saves join_ms (joining the pair) and thumb_ms (OpenWQMThumb of the result); for the
// ".wqm" open, levels_ms: the mipmap levels and thumbnails the open leaves for later, built as
// the first zoomed-out drawing of the page builds them, and first_fit_ms: that drawing, the
// whole page composited at level 3 (a fit in a 1600 x 1000 window) right after an open;
// open_fit_ms and open_fit_bg_ms: from the open's start to that drawing's end, without and with
// the background build of the levels, to set beside peer_ms (the raw read and decode).
// TOLVEX_WQM_BENCH_LAYERS sets the layer count (default 2; the full page has 20, about 2 GB
// in memory); the targets are a snappy save at least half as fast as raw snappy and an open
// within 1.1 times the peer's read and decode.
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqd_thumb.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_draw.h"
#include "painted_tiles.h"
#include "peer_ratio.h"
#include "temp_path.h"
#include "tile_peer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kiln;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;

int LayerCount() {
    const char* text = std::getenv("TOLVEX_WQM_BENCH_LAYERS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 2;
}

CMangaEngine& Page() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(kWidth, kHeight);
        for (int i = 0; i < LayerCount(); ++i) {
            int index = 0;
            CMangaLayer* layer = p->AddLayer32(&index, false, false);
            PaintStrokesOverWash(layer->img32, kWidth, kHeight, uint32_t(i + 1));
            layer->OnUpdate();
        }
        return p;
    }();
    return *page;
}

double RawMB() {
    const CImageTile32& img = Page().LayerAt(0)->img32;
    return double(img.Cols()) * img.Rows() * LayerCount() * bench::CTilePeer::kRaw / (1 << 20);
}

std::filesystem::path Target(bool zlib) {
    return bench::TempPath(zlib ? "kiln-bench-zlib" : "kiln-bench-snappy", ".wqm");
}

std::filesystem::path PeerTarget(bool zlib) {
    return bench::TempPath(zlib ? "kiln-bench-zlib" : "kiln-bench-snappy", ".peer");
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The pair's two files.
std::filesystem::path PairXml(bool zlib) {
    return bench::TempPath(zlib ? "kiln-bench-zlib" : "kiln-bench-snappy", ".wqd");
}

std::filesystem::path PairPacker(bool zlib) {
    std::filesystem::path packer = PairXml(zlib);
    return packer.replace_extension(".wqdbin");
}

// What a benchmark wrote, removed at its end: a run of a few benchmarks alone leaves nothing
// behind (the peer's file alone is over a gigabyte at 20 layers).
void Remove(std::initializer_list<std::filesystem::path> files) {
    for (const auto& file : files) std::filesystem::remove(file);
}

void Report(benchmark::State& state, const std::filesystem::path& file) {
    state.counters["ours_MBps"] = RawMB() / (state.counters["ours_ms"] / 1e3);
    state.counters["peer_MBps"] = RawMB() / (state.counters["peer_ms"] / 1e3);
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / (1 << 20);
}

void BM_SaveWQMProject(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    bench::CTilePeer peer(Page(), zlib);
    CWQDSaveInfo info(zlib, nullptr);
    bench::OursAgainstPeer(
        state, [] {}, [&] { SaveWQMProject(&Page(), Target(zlib), &info); },
        [&] { peer.SaveFile(PeerTarget(zlib)); });
    Report(state, Target(zlib));

    // The join alone, of the pair the save writes.
    const auto folder = bench::TempPath("kiln-bench-join");
    std::filesystem::create_directories(folder);
    SaveWQDProject(&Page(), folder / "kiln-bench.wqd", &info);
    auto start = std::chrono::steady_clock::now();
    MergeWQMProject(folder / "kiln-bench.wqd", folder / "kiln-bench.wqdbin",
                    folder / "kiln-bench-joined.wqm");
    state.counters["join_ms"] = Milliseconds(start);
    std::filesystem::remove_all(folder);
    CImage32 thumb;
    int w = 0, h = 0;
    start = std::chrono::steady_clock::now();
    OpenWQMThumb(&thumb, Target(zlib), &w, &h);
    state.counters["thumb_ms"] = Milliseconds(start);
    Remove({Target(zlib), PeerTarget(zlib)});
}

// Each round opens into a fresh page with open(page), against the peer reading back its file.
template <class Open> void OpenAgainstPeer(benchmark::State& state, bool zlib, Open open) {
    bench::CTilePeer peer(Page(), zlib);
    peer.SaveFile(PeerTarget(zlib));
    std::unique_ptr<CMangaEngine> opened;
    bench::OursAgainstPeer(
        state,
        [&] {
            opened = std::make_unique<CMangaEngine>(nullptr, nullptr);
            peer.Release();
        },
        [&] { open(opened.get()); }, [&] { peer.OpenFile(PeerTarget(zlib)); });
    opened.reset();
    peer.Release();
    Remove({PeerTarget(zlib)});
}

// What the open leaves for the first zoomed-out drawing: building every layer's levels alone,
// then the whole drawing at level 3 on the canvas's workers, each after a fresh open.
void ReportFirstZoomedOut(benchmark::State& state, const std::filesystem::path& file) {
    const auto opened = [&] {
        auto page = std::make_unique<CMangaEngine>(nullptr, nullptr);
        CWQDOpenInfo open;
        OpenWQMProject(page.get(), file, nullptr, &open, nullptr);
        return page;
    };
    std::unique_ptr<CMangaEngine> page = opened();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < page->LayerCount(); ++i) page->LayerAt(i)->BuildDeferredLevels();
    state.counters["levels_ms"] = Milliseconds(start);
    page.reset();
    page = opened();
    CMangaView view;
    view.Initialize(page.get());
    constexpr int kLevel = 3;
    CImage32 fit;
    fit.Resize((kWidth >> kLevel) + 1, (kHeight >> kLevel) + 1);
    start = std::chrono::steady_clock::now();
    view.Draw().Composite(&fit, NRECT(0, 0, kWidth, kHeight), kLevel, true);
    state.counters["first_fit_ms"] = Milliseconds(start);

    // From the open's start to the fitted view painted, the levels built by that drawing alone
    // and with the open road's background build started as the read ends.
    for (const bool background : {false, true}) {
        page.reset();
        start = std::chrono::steady_clock::now();
        page = opened();
        if (background) page->BuildLevelsInBackground();
        view.Initialize(page.get());
        view.Draw().Composite(&fit, NRECT(0, 0, kWidth, kHeight), kLevel, true);
        state.counters[background ? "open_fit_bg_ms" : "open_fit_ms"] = Milliseconds(start);
    }
}

void BM_OpenWQMProject(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    CWQDSaveInfo info(zlib, nullptr);
    SaveWQMProject(&Page(), Target(zlib), &info);
    OpenAgainstPeer(state, zlib, [&](CMangaEngine* page) {
        CWQDOpenInfo open;
        OpenWQMProject(page, Target(zlib), nullptr, &open, nullptr);
    });
    Report(state, Target(zlib));
    ReportFirstZoomedOut(state, Target(zlib));
    Remove({Target(zlib)});
}

void BM_SaveWQDProject(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    bench::CTilePeer peer(Page(), zlib);
    CWQDSaveInfo info(zlib, nullptr);
    bench::OursAgainstPeer(
        state, [] {}, [&] { SaveWQDProject(&Page(), PairXml(zlib), &info); },
        [&] { peer.SaveFile(PeerTarget(zlib)); });
    Report(state, PairPacker(zlib));
    Remove({PairXml(zlib), PairPacker(zlib), PeerTarget(zlib)});
}

void BM_OpenWQDProject(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    CWQDSaveInfo info(zlib, nullptr);
    SaveWQDProject(&Page(), PairXml(zlib), &info);
    const int64_t packerSize = int64_t(std::filesystem::file_size(PairPacker(zlib)));
    OpenAgainstPeer(state, zlib, [&](CMangaEngine* page) {
        CWQDOpenInfo open;
        OpenWQDProject(page, PairXml(zlib), PairPacker(zlib), 0, packerSize, nullptr, &open, nullptr);
    });
    Report(state, PairPacker(zlib));
    Remove({PairXml(zlib), PairPacker(zlib)});
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"zlib"});
    b->Args({0})->Args({1});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
}

BENCHMARK(BM_SaveWQMProject)->Apply(Arguments);
BENCHMARK(BM_OpenWQMProject)->Apply(Arguments);
BENCHMARK(BM_SaveWQDProject)->Apply(Arguments);
BENCHMARK(BM_OpenWQDProject)->Apply(Arguments);

} // namespace
