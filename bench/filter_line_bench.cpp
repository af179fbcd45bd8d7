// Radial lines at the dialogs' defaults on an A4 page at 600 dpi (4961 x 7016, 818 lines about the
// page centre), drawn as OK draws them, full scale and oversampled into the 8-bit coverage image,
// and as a full preview at the zoom that fits the page in a window (mipmap level 3, scale 1/8) into
// a 32-bit work image of 621 x 877; each against ImageMagick's convert drawing the same polygons
// from an MVG file on a canvas of that size, less the same command making the bare canvas
// (start-up, allocation), both on one thread as ours. Best of the interleaved rounds of each side.
// Counters: ours_ms, peer_ms, ratio = ours / peer, and the lines drawn (the preview culls those
// wholly beside the page).
#include "core/base/random.h"
#include "core/filters/filter_line_mvg.h"
#include "core/filters/filter_line_radial.h"
#include "core/image/image_tile.h"

#include "magick_policy.h"
#include "temp_path.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4961, kHeight = 7016;
constexpr int kFitLevel = 3; // a page fitted into a 1280 x 800 window: zoom 0.114

double Seconds(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

double TimeCommand(const std::string& command) {
    const auto begin = Clock::now();
    if (std::system(command.c_str()) != 0) return -1.0;
    return Seconds(begin);
}

// One rendering of the dialogs' defaults, seed 1: oversampled at full scale, plainly anti-aliased
// in the preview.
template <class Dst>
void Render(Dst* dst, typename Dst::PixelType colour, int level, std::vector<TEffectLine>* drawn) {
    CFilterLineRadial g;
    g.width = 33 * 0.25;
    g.density = 0.25;
    g.lenRandom = 0.2;
    g.densityRandom = 0.2;
    // OK culls nothing without a selection; the preview culls by the page shown whole.
    g.oversample = level == 0;
    if (level > 0) g.clip = NRECT(0, 0, kWidth, kHeight);
    g.drawn = drawn;
    NRECT ref(0, 0, kWidth, kHeight);
    NSrand(1);
    g.Rasterlize(dst, &ref, 1.0 / (1 << level), kWidth / 2, kHeight / 2, colour);
}

template <class Dst> void RunLines(benchmark::State& state, typename Dst::PixelType colour, int level) {
    const int width = (kWidth + (1 << level) - 1) >> level, height = (kHeight + (1 << level) - 1) >> level;
    Dst dst;
    if (!dst.Resize(width, height)) {
        state.SkipWithError("no destination image");
        return;
    }
    std::vector<TEffectLine> lines;
    Render(&dst, colour, level, &lines);
    const std::filesystem::path dir = bench::TempPath("kiln-line-bench");
    std::filesystem::create_directories(dir);
    UseOwnMagickPolicy(dir);
    const std::filesystem::path mvg = dir / "lines.mvg";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::ofstream(mvg) << "viewbox 0 0 " << width << ' ' << height << '\n'
                       << EffectLinesMvgPolygons(lines, 1);
    const std::string draw = "convert -limit thread 1 mvg:" + mvg.string() + " null: 2>/dev/null";
    const std::string bare = "convert -limit thread 1 -size " + size + " xc:white null: 2>/dev/null";

    double ours = 1e9, drawn = 1e9, started = 1e9;
    for (auto _ : state) {
        dst.Clear();
        const auto begin = Clock::now();
        Render(&dst, colour, level, nullptr);
        const double o = Seconds(begin);
        ours = std::min(ours, o);
        state.SetIterationTime(o);
        const double d = TimeCommand(draw), s = TimeCommand(bare);
        if (d < 0 || s < 0) {
            state.SkipWithError("ImageMagick's convert failed or is missing");
            break;
        }
        drawn = std::min(drawn, d);
        started = std::min(started, s);
    }
    std::filesystem::remove_all(dir);
    const double peer = std::max(drawn - started, 1e-6);
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["peer_ms"] = peer * 1e3;
    state.counters["ratio"] = ours / peer;
    state.counters["lines"] = double(lines.size());
}

void BM_RadialFinalA4(benchmark::State& state) {
    RunLines<CImageTile8>(state, TBpp8{255}, 0);
}
BENCHMARK(BM_RadialFinalA4)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RadialPreviewFitA4(benchmark::State& state) {
    RunLines<CImageTile32>(state, TBpp32{0, 0, 0, 255}, kFitLevel);
}
BENCHMARK(BM_RadialPreviewFitA4)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
