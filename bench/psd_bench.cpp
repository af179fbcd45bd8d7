// Layered PSD on a page of 20 painted 32-bit layers (A4 at 600 dpi, 4961 x 7016, divided by
// PSD_BENCH_SCALE on each side, default 4: the full page holds 2.8 GB of layers and more again
// when read back): SavePSD raw and PackBits and OpenPSD of the PackBits file, against
// ImageMagick's convert reading the same file and writing it RLE-compressed, in the same run.
// convert runs under a policy.xml of its own (Debian's refuses pictures of this size). Reported:
// MB/s of raw layer pixels for each step, the best of two convert runs, convert's time over our
// save plus open (above 1: we are faster), and the peak resident memory of ours and of convert.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/psd_open.h"
#include "core/fileio/psd_save.h"
#include "magick_policy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kLayers = 20;

int Scale() {
    const char* s = std::getenv("PSD_BENCH_SCALE");
    return s ? std::clamp(std::atoi(s), 1, 16) : 4;
}

// Each layer holds a band of strokes and soft colour across a third of the page, the bands
// moving down the page from layer to layer, as painted layers of a comic page do.
void Paint(CMangaLayer* layer, int index, int w, int h) {
    const int top = h * index / (kLayers + 10), rows = h / 3;
    uint32_t seed = uint32_t(index) * 7919 + 1;
    for (int y = top; y < std::min(h, top + rows); ++y) {
        TBpp32* row = layer->img32.CachePush(layer->img32.MainCache(), 0, y, w);
        if (!row) return;
        for (int x = 0; x < w; ++x) {
            seed = seed * 214013 + 2531011;
            const bool stroke = (x + y / 3 + index * 17) % 97 < 4;
            const uint8_t a = stroke ? 255 : uint8_t((x * 255 / w) & 0xF0);
            if (a) row[x] = TBpp32{uint8_t(x * 13 / 7), uint8_t(y * 5 / 11), uint8_t(index * 12), a};
        }
        layer->img32.CachePop(reinterpret_cast<unsigned char*>(layer->img32.MainCache()), 0, y, w);
    }
}

double Seconds(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double PeakMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_PsdLayers(benchmark::State& state) {
    const int w = 4961 / Scale(), h = 7016 / Scale();
    const fs::path dir = fs::temp_directory_path() / ("psd_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    UseOwnMagickPolicy(dir);

    CMangaEngine page(nullptr, nullptr);
    page.Initialize(w, h);
    for (int i = 0; i < kLayers; ++i) {
        int index = 0;
        Paint(page.AddLayer32(&index, false, false), i, w, h);
    }
    const double mb = double(w) * h * 4 * kLayers / 1e6;
    double raw = 0, packed = 0, open = 0, magick = 1e9;
    bool ok = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ok &= SavePSD(dir / "raw.psd", &page, {false, false, false}, nullptr, nullptr, nullptr);
        raw += Seconds(t0);
        t0 = Clock::now();
        ok &= SavePSD(dir / "packed.psd", &page, {true, false, false}, nullptr, nullptr, nullptr);
        const double save = Seconds(t0);
        packed += save;
        t0 = Clock::now();
        {
            CMangaEngine read(nullptr, nullptr);
            COpenPSDInfo info;
            ok &= OpenPSD(dir / "packed.psd", &read, &info, nullptr);
        }
        const double o = Seconds(t0);
        open += o;
        state.SetIterationTime(save + o);
    }
    const double ours = PeakMB();
    // /usr/bin/time reports convert's own peak: a child's rusage would count the forked copy of
    // this process as well.
    const fs::path peak = dir / "convert_peak";
    const std::string command = "/usr/bin/time -f %M -o '" + peak.string() + "' convert '" +
                                (dir / "packed.psd").string() + "' -compress RLE '" +
                                (dir / "magick.psd").string() + "'";
    double magickPeakMB = 0;
    for (int k = 0; k < 2; ++k) {
        const auto t0 = Clock::now();
        ok &= std::system(command.c_str()) == 0;
        magick = std::min(magick, Seconds(t0));
        double kb = 0;
        std::ifstream(peak) >> kb;
        magickPeakMB = std::max(magickPeakMB, kb / 1024);
    }
    const double n = double(state.iterations());
    state.counters["ok"] = ok;
    state.counters["save_raw_MB/s"] = mb / (raw / n);
    state.counters["save_packbits_MB/s"] = mb / (packed / n);
    state.counters["open_MB/s"] = mb / (open / n);
    state.counters["convert_MB/s"] = mb / magick;
    state.counters["convert_over_ours"] = magick / ((packed + open) / n);
    state.counters["ours_peak_MB"] = ours;
    state.counters["convert_peak_MB"] = magickPeakMB;
    state.counters["packbits_file_MB"] = double(fs::file_size(dir / "packed.psd")) / 1e6;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_PsdLayers)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
