// Auto-save of an A4 600 dpi page (4961 x 7016) of painted 32-bit layers, run as the main
// window runs it: one slice per marching-ants tick, the first writing the document XML, each
// further one windows of tiles of the layer blocks while the next still fits in 100 ms, and one
// at the end taking the ".wqm" a thread of its own synced, checked and put in place, then making
// the backup. Ticks follow one another at once (a pause of 5 ms while work the last one left runs
// off the window's thread: a part of a block being compressed, the file on its way to the disk), so the
// longest tick is the longest the window stalls. The peer is snappy compressing the raw tiles of the page's
// largest layer from memory into memory on the same worker pool, in the same run. Counters: stall_ms (the
// longest tick), start_ms (the tick writing the XML and the page's own records), layer_tick_ms (the longest
// tick writing layer blocks), finish_ms (the tick that ends the run), ticks, run_ms (the whole run), peer_ms
// and ratio (stall / peer), layer_ratio (layer tick / peer), wqm_MB. TOLVEX_AUTOSAVE_BENCH_LAYERS sets the
// layer count (default 20, about 2.7 GB in memory).
#include "app/document/document.h"
#include "app/mainwindow/autosave/main_auto_save.h"
#include "core/base/parallel.h"
#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/manga_auto_save.h"
#include "painted_tiles.h"
#include "temp_path.h"
#include "tests/document/fake_document_window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <snappy.h>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;
constexpr size_t kRaw = CImageTile32::kTileBytes;

int LayerCount() {
    const char* text = std::getenv("TOLVEX_AUTOSAVE_BENCH_LAYERS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 20;
}

// The real clock moved on by a jump, so that a run is due at once instead of after a minute.
std::atomic<uint32_t> g_jump{0};
uint32_t JumpingTick() {
    const auto now = Clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + g_jump.load();
}

// A real document, in a window that shows nothing, holding the painted page.
class CBenchDocument {
public:
    CBenchDocument() {
        auto page = std::make_unique<CMangaEngine>(nullptr, nullptr);
        page->Initialize(kWidth, kHeight);
        for (int i = 0; i < LayerCount(); ++i) {
            int index = 0;
            CMangaLayer* layer = page->AddLayer32(&index, false, false);
            PaintStrokesOverWash(layer->img32, kWidth, kHeight, uint32_t(i + 1));
            layer->OnUpdate();
        }
        Doc().AdoptPage(std::move(page), L"");
        Doc().NewAutoSaveId(1700000000);
    }
    CDocument& Doc() { return m_window.Document(); }
    CMangaEngine& Page() { return Doc().Page(); }
    CMangaAutoSave& Save() { return Doc().AutoSaveState(); }

    // An edit and its release, then the clock jumps past the wait.
    void EditAndWait() {
        CMangaUndo& undo = Doc().History();
        ++undo.m_revision;
        Page().edited = true;
        Save().Postponement();
        Save().NeedProcess(&Page(), &undo);
        g_jump += 2 * CMangaAutoSave::kFirstDelay;
    }

private:
    CallLog m_log;
    CFakeDocumentWindow m_window{&m_log, "bench"};
};

CBenchDocument& Document() {
    static CBenchDocument* document = [] {
        NSetTickSource(&JumpingTick);
        return new CBenchDocument;
    }();
    return *document;
}

// The peer: every raw tile of the layer with the most tiles, compressed on the worker pool.
struct TPeerTile {
    const char* raw;
    std::vector<char> packed;
};

void CompressPeerTile(void* param) {
    int slot, batch, sequence;
    auto* tile = static_cast<TPeerTile*>(GetParallelFuncParam(param, slot, batch, sequence));
    tile->packed.resize(snappy::MaxCompressedLength(kRaw));
    size_t length = 0;
    snappy::RawCompress(tile->raw, kRaw, tile->packed.data(), &length);
    benchmark::DoNotOptimize(length);
}

double PeerMilliseconds() {
    const CImageTile32* largest = nullptr;
    size_t most = 0;
    for (int i = 0; i < Document().Page().LayerCount(); ++i) {
        const CImageTile32& img = Document().Page().LayerAt(i)->img32;
        size_t tiles = 0;
        for (int row = 0; row < img.Rows(); ++row)
            for (int col = 0; col < img.Cols(); ++col) tiles += img.Tile(col, row) != nullptr;
        if (tiles >= most) {
            most = tiles;
            largest = &img;
        }
    }
    std::vector<TPeerTile> tiles;
    for (int row = 0; row < largest->Rows(); ++row)
        for (int col = 0; col < largest->Cols(); ++col)
            if (const CImage32* tile = largest->Tile(col, row))
                tiles.push_back({reinterpret_cast<const char*>(tile->pixels), {}});
    std::vector<void*> items;
    for (TPeerTile& tile : tiles) items.push_back(&tile);
    NRun(&CompressPeerTile, items, nullptr);
    const auto start = Clock::now();
    NRun(&CompressPeerTile, items, nullptr);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_AutoSaveTicks(benchmark::State& state) {
    CBenchDocument& document = Document();
    const std::filesystem::path folder = bench::TempPath("kiln-bench-autosave");
    std::filesystem::create_directories(folder / "autosave");
    std::filesystem::create_directories(folder / "autosave_backup");
    CMainAutoSave saver;
    saver.SetFolders(folder / "autosave", folder / "autosave_backup");
    bool finished = false;
    bool failed = false;
    saver.SetDebugLog([&](const std::wstring& line) {
        finished |= line.starts_with(L"[AutoSave] Merge - ");
        failed |= line == L"[AutoSave] Canceled";
    });

    double stall = 0, startTick = 0, layerTick = 0, finish = 0, peer = 0, run = 0;
    int ticks = 0;
    for (auto _ : state) {
        document.EditAndWait();
        finished = false;
        double longest = 0;
        const auto begun = Clock::now();
        for (int tick = 0; !finished && !failed; ++tick) {
            if (document.Save().Waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto start = Clock::now();
            saver.AutoSave(document.Doc(), &JumpingTick);
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, took);
            if (finished) {
                finish = took;
            } else if (tick == 0) {
                startTick = std::max(startTick, took);
            } else {
                layerTick = std::max(layerTick, took);
            }
            ++ticks;
        }
        run += std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
        stall = std::max(stall, longest);
        state.SetIterationTime(longest / 1e3);
        peer += PeerMilliseconds();
    }
    if (failed) state.SkipWithError("the auto-save failed (a page too large for one .wqm?)");
    const double n = double(state.iterations());
    peer /= n;
    state.counters["stall_ms"] = stall;
    state.counters["start_ms"] = startTick;
    state.counters["layer_tick_ms"] = layerTick;
    state.counters["finish_ms"] = finish;
    state.counters["ticks"] = double(ticks) / n;
    state.counters["run_ms"] = run / n;
    state.counters["peer_ms"] = peer;
    state.counters["ratio"] = peer > 0 ? stall / peer : 0;
    state.counters["layer_ratio"] = peer > 0 ? layerTick / peer : 0;
    std::error_code ec;
    state.counters["wqm_MB"] = double(std::filesystem::file_size(
                                   folder / "autosave" / document.Doc().AutoSaveId() / "auto_save.wqm", ec)) /
                               (1 << 20);
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(BM_AutoSaveTicks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
