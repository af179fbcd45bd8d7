// Whole-page geometry on a page of painted 4000 x 3000 32-bit layers (ten by default;
// TOLVEX_PAGE_GEOMETRY_LAYERS sets the count), every tile non-uniform:
//  - Resample to 50% against ImageMagick's "-filter Box -resize 50%" of the same layers, read
//    from raw RGBA files by one convert process; "peer_io_ms" is that process reading and
//    writing the files without resizing, so "ratio_no_io" compares the resize work alone.
//  - A quarter turn (Rotate kind 0) against memcpy of the same pixel bytes.
// Each side runs in the same benchmark, alternately, on input restored outside the timing.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace kiln;
namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

int LayerCount() {
    const char* text = std::getenv("TOLVEX_PAGE_GEOMETRY_LAYERS");
    return std::clamp(text ? std::atoi(text) : 10, 1, 40);
}

// Every tile allocated, a pattern that differs per layer, partly transparent.
void Paint(CImageTile32& image, int seed) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) {
            CImage32* tile = image.TileAllocNC(col, row);
            for (int y = 0; y < 128; ++y) {
                auto* line = reinterpret_cast<uint32_t*>(tile->pixels + y * tile->bytesPerLine);
                for (int x = 0; x < 128; ++x)
                    line[x] = uint32_t(128 + ((x * 3 + y + seed) & 127)) << 24 |
                              uint32_t((x + seed) & 255) << 16 | uint32_t((y + col) & 255) << 8 |
                              uint32_t((row * 7 + seed) & 255);
            }
        }
}

CMangaEngine& SourcePage() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(kWidth, kHeight);
        int index = 0;
        for (int i = 0; i < LayerCount(); ++i) Paint(p->AddLayer32(&index, false, false)->img32, i * 37);
        return p;
    }();
    return *page;
}

// The layers as raw RGBA files for convert, removed at exit.
struct LayerFiles {
    LayerFiles() {
        dir = fs::temp_directory_path() / ("kiln_page_geometry_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const CMangaEngine& page = SourcePage();
        std::vector<uint8_t> row(size_t(kWidth) * 4);
        for (int i = 0; i < page.LayerCount(); ++i) {
            std::ofstream f(Input(i), std::ios::binary);
            const CImageTile32& image = page.LayerAt(i)->img32;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const TBpp32 p = image.PixelGet(x, y);
                    uint8_t* o = &row[size_t(x) * 4];
                    o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = p.a;
                }
                f.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
            }
        }
    }
    ~LayerFiles() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Input(int i) const { return (dir / ("layer" + std::to_string(i) + ".rgba")).string(); }
    // One convert process over every layer with the options between input and output.
    std::string Command(const std::string& options) const {
        std::string cmd =
            "convert -size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -depth 8";
        for (int i = 0; i < SourcePage().LayerCount(); ++i) cmd += " 'rgba:" + Input(i) + "'";
        return cmd + " " + options + " -depth 8 'rgba:" + (dir / "out-%d.rgba").string() + "'";
    }
    fs::path dir;
};

void BM_PageResampleHalf(benchmark::State& state) {
    if (std::system("command -v convert > /dev/null") != 0) {
        state.SkipWithError("ImageMagick's convert is required");
        return;
    }
    static const LayerFiles files;
    const std::string resize = files.Command("-filter Box -resize 50%"), io = files.Command("");
    const CMangaEngine& source = SourcePage();
    CMangaEngine page(nullptr, nullptr);
    bool ok = true;
    bench::OursAgainstPeer(
        state, [&] { page.Copy(source); },
        [&] { ok = page.Resample(kWidth / 2, kHeight / 2, nullptr) && ok; },
        [&] { ok = std::system(resize.c_str()) == 0 && ok; });
    if (!ok) state.SkipWithError("resample or convert failed");
    const auto t0 = std::chrono::steady_clock::now();
    ok = std::system(io.c_str()) == 0;
    const double ioMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.counters["peer_io_ms"] = ioMs;
    const double peerWork = state.counters["peer_ms"] - ioMs;
    state.counters["ratio_no_io"] = peerWork > 0 ? state.counters["ours_ms"] / peerWork : 0;
}
BENCHMARK(BM_PageResampleHalf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageQuarterTurn(benchmark::State& state) {
    CMangaEngine& page = SourcePage();
    const size_t bytes = size_t(kWidth) * kHeight * 4;
    std::vector<std::vector<uint8_t>> from(size_t(page.LayerCount()), std::vector<uint8_t>(bytes, 1)),
        to(from.size(), std::vector<uint8_t>(bytes));
    bench::OursAgainstPeer(
        state,
        [&] {
            if (page.width != kWidth) page.Rotate(1, nullptr);
        },
        [&] { page.Rotate(0, nullptr); },
        [&] {
            for (size_t i = 0; i < from.size(); ++i) std::memcpy(to[i].data(), from[i].data(), bytes);
            benchmark::ClobberMemory();
        });
    if (page.width != kWidth) page.Rotate(1, nullptr);
    state.counters["MB"] = double(bytes) * double(from.size()) / (1 << 20);
}
BENCHMARK(BM_PageQuarterTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
