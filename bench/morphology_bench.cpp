// Grow and shrink of a 4000 x 3000 8-bit mask (a large disc, rectangles and a ragged band of
// single pixels) at radius 2, 20 and 200, by square and by disc, against ImageMagick's
// "-morphology Dilate Disk:r" on the same mask written as a PGM file, timed in the same run.
// ImageMagick's disc costs one kernel element per pixel (about r^2 x pi per pixel), so at
// radius 200 it takes tens of minutes on the whole mask; that case runs on a 500 x 375 crop of
// the same mask (1/64 of the area) and says so in its name. The square passes cost about the
// same at every radius; the disc passes grow with r (one ring per disc row at each pixel
// where the square leaves the answer open).
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace kiln;
namespace fs = std::filesystem;

constexpr int kWidth = 4000, kHeight = 3000;

void MakeMask(CImageTile8& img, int w, int h) {
    img.Resize(w, h);
    CFillInfo<TBpp8> fill{FillCopy, 255, Bpp8(255)};
    for (int y = 0; y < h; ++y) {
        const int dy = y - 1500, half = dy * dy < 1100 * 1100 ? int(std::sqrt(1100.0 * 1100 - dy * dy)) : -1;
        if (half >= 0) img.Fill(&fill, 2000 - half, y, 2 * half + 1, 1);
        for (int x = 3400 + (y * 13) % 37; x < 3800 && y > 2000; x += 9) img.PixelSet(x, y, Bpp8(255));
    }
    img.Fill(&fill, 200, 200, 700, 500);
    img.Fill(&fill, 300, 2300, 1000, 300);
}

const CImageTile8& Mask() {
    static CImageTile8 mask;
    if (mask.Width() == 0) MakeMask(mask, kWidth, kHeight);
    return mask;
}

fs::path WritePgm(const CImageTile8& img, int w, int h, const std::string& name) {
    const fs::path path = fs::temp_directory_path() / name;
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.put(char(img.PixelGet(x, y).v));
    return path;
}

enum Op { GrowSquare, GrowDisc, ShrinkSquare, ShrinkDisc };

void BM_Morphology(benchmark::State& state, Op op) {
    const int r = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CImageTile8 img, temp;
        img.Copy(Mask());
        state.ResumeTiming();
        switch (op) {
        case GrowSquare:
            ExtendX(&img, &temp, r, nullptr);
            ExtendY(&temp, &img, r, nullptr);
            break;
        case GrowDisc:
            ExtendRound(&img, r, nullptr);
            break;
        case ShrinkSquare:
            ShrinkX(&img, &temp, r, nullptr);
            ShrinkY(&temp, &img, r, nullptr);
            break;
        case ShrinkDisc:
            _ShrinkRound(&img, r, 1, nullptr);
            break;
        }
        benchmark::DoNotOptimize(img.Tile(0, 0));
    }
}

void BM_ImageMagickDilateDisk(benchmark::State& state, int w, int h) {
    const int r = int(state.range(0));
    const fs::path in = WritePgm(Mask(), w, h, "kiln_morphology_bench.pgm");
    const fs::path out = fs::temp_directory_path() / "kiln_morphology_bench_out.pgm";
    const std::string command = "convert '" + in.string() + "' -morphology Dilate Disk:" + std::to_string(r) +
                                " '" + out.string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ImageMagick's convert failed or is missing");
            break;
        }
    }
    fs::remove(in);
    fs::remove(out);
}

BENCHMARK_CAPTURE(BM_Morphology, grow_square, GrowSquare)
    ->Arg(2)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Morphology, grow_disc, GrowDisc)
    ->Arg(2)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Morphology, shrink_square, ShrinkSquare)
    ->Arg(2)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Morphology, shrink_disc, ShrinkDisc)
    ->Arg(2)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagickDilateDisk, whole_mask, kWidth, kHeight)
    ->Arg(2)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagickDilateDisk, crop_500x375, 500, 375)
    ->Arg(2)
    ->Arg(20)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
