// Grow and shrink of a 4000 x 3000 8-bit mask (a large disc, rectangles and a ragged band of
// single pixels) at radius 2, 20 and 200, by square and by disc, against ImageMagick's
// "-morphology Dilate Disk:r" on the same mask written as a PGM file, timed in the same run.
// ImageMagick's disc costs one kernel element per pixel (about r^2 x pi per pixel), so at
// radius 200 it takes tens of minutes on the whole mask; that case runs on a 500 x 375 crop of
// the same mask (1/64 of the area) and says so in its name. The square passes cost about the
// same at every radius, and so do the distance passes that take the disc of this two-level
// mask above radius 12. The same mask as a 1-bit layer is timed against the 8-bit path on the
// same pixels and against the running-extreme sampler that served 1-bit masks before.
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

#include "peer_ratio.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The mask's pixels as one plain buffer for libvips.
const std::vector<uint8_t>& MaskBytes() {
    static std::vector<uint8_t> bytes;
    if (bytes.empty()) {
        bytes.resize(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) bytes[size_t(y) * kWidth + x] = Mask().PixelGet(x, y).v;
    }
    return bytes;
}

// Runs a libvips pipeline from the mask to memory.
template <class Build> void RunVips(Build build) {
    VipsImage* in = vips_image_new_from_memory(MaskBytes().data(), MaskBytes().size(), kWidth, kHeight, 1,
                                               VIPS_FORMAT_UCHAR);
    VipsImage* out = build(in);
    size_t size = 0;
    if (out) g_free(vips_image_write_to_memory(out, &size));
    if (out) g_object_unref(out);
    g_object_unref(in);
}

// The reference distance transform: the exact squared Euclidean distance to the nearest set
// pixel by the lower envelope of parabolas (Felzenszwalb and Huttenlocher), columns then rows,
// on one thread, thresholded at r into out.
void ThresholdedDistance(const std::vector<uint8_t>& mask, std::vector<uint8_t>& out, int r) {
    const double inf = 1e20;
    std::vector<double> d(mask.size()), f(std::max(kWidth, kHeight)), z(f.size() + 1), dt(f.size());
    std::vector<int> v(f.size());
    auto pass = [&](int n) { // dt = envelope of f over n samples
        int k = 0;
        v[0] = 0, z[0] = -inf, z[1] = inf;
        for (int q = 1; q < n; ++q) {
            double s;
            while ((s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k])) <= z[k]) --k;
            ++k, v[k] = q, z[k] = s, z[k + 1] = inf;
        }
        k = 0;
        for (int q = 0; q < n; ++q) {
            while (z[k + 1] < q) ++k;
            dt[q] = (q - v[k]) * double(q - v[k]) + f[v[k]];
        }
    };
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y) f[y] = mask[size_t(y) * kWidth + x] ? 0 : inf;
        pass(kHeight);
        for (int y = 0; y < kHeight; ++y) d[size_t(y) * kWidth + x] = dt[y];
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) f[x] = d[size_t(y) * kWidth + x];
        pass(kWidth);
        for (int x = 0; x < kWidth; ++x) out[size_t(y) * kWidth + x] = dt[x] <= double(r) * r ? 255 : 0;
    }
}

void BM_DiscGrowAgainstPeer(benchmark::State& state) {
    if (VIPS_INIT("morphology_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const int r = int(state.range(0));
    CImageTile8 img;
    auto restore = [&] { img.Copy(Mask()); };
    auto ours = [&] { ExtendRound(&img, r, nullptr); };
    if (r <= 10) {
        // Dilation by the disc: 255 where the disc is, 128 ("either") elsewhere.
        VipsImage* disc = vips_image_new_matrix(2 * r + 1, 2 * r + 1);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                *VIPS_MATRIX(disc, x + r, y + r) = x * x + y * y <= r * r ? 255 : 128;
        bench::OursAgainstPeer(state, restore, ours, [&] {
            RunVips([&](VipsImage* in) {
                VipsImage* out = nullptr;
                vips_morph(in, &out, disc, VIPS_OPERATION_MORPHOLOGY_DILATE, nullptr);
                return out;
            });
        });
        g_object_unref(disc);
    } else {
        std::vector<uint8_t> out(MaskBytes().size());
        bench::OursAgainstPeer(state, restore, ours, [&] { ThresholdedDistance(MaskBytes(), out, r); });
    }
}

BENCHMARK(BM_DiscGrowAgainstPeer)->Arg(2)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// The mask with soft edges: every full pixel next to an empty one becomes 128, so the disc
// grow and shrink take the chord passes (grey values) instead of the distance passes.
const CImageTile8& SoftMask() {
    static CImageTile8 soft;
    if (soft.Width() == 0) {
        soft.Copy(Mask());
        for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x)
                if (Mask().PixelGet(x, y).v &&
                    (!Mask().PixelGet(x - 1, y).v || !Mask().PixelGet(x + 1, y).v ||
                     !Mask().PixelGet(x, y - 1).v || !Mask().PixelGet(x, y + 1).v))
                    soft.PixelSet(x, y, Bpp8(128));
    }
    return soft;
}

// Soft-edged disc grow and shrink by the chord passes against the running-extreme sampler that
// served such masks before, on the same mask in the same run (the ratio is chords / sampler).
void BM_SoftDiscAgainstSampler(benchmark::State& state) {
    const int r = int(state.range(0));
    const bool grow = state.range(1) != 0;
    CImageTile8 img;
    bench::OursAgainstPeer(
        state, [&] { img.Copy(SoftMask()); },
        [&] { grow ? ExtendRound(&img, r, nullptr) : _ShrinkRound(&img, r, 1, nullptr); },
        [&] { grow ? ExtendRoundSampled(&img, r, nullptr) : _ShrinkRoundSampled(&img, r, 1, nullptr); });
}

BENCHMARK(BM_SoftDiscAgainstSampler)
    ->Args({2, 1})
    ->Args({20, 1})
    ->Args({200, 1})
    ->Args({20, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The mask as a 1-bit layer: always two-level, so the disc takes the chord passes at radius 12
// or less and the distance passes above, reading and storing packed bits.
const CImageTile1& OneBitMask() {
    static CImageTile1 bits;
    if (bits.Width() == 0) {
        bits.Resize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Mask().PixelGet(x, y).v) bits.PixelSet(x, y, Bpp1(1));
    }
    return bits;
}

// The reference a 1-bit disc is timed against: the 8-bit path on the same pixels (the ratio is
// 1-bit / 8-bit), or the running-extreme sampler that served 1-bit masks before (the ratio is
// passes / sampler; at radius 200 one sampled run takes tens of seconds).
enum Reference { EightBitPath, Sampler };

void BM_OneBitDisc(benchmark::State& state, Reference reference) {
    const int r = int(state.range(0));
    const bool grow = state.range(1) != 0;
    CImageTile1 bits;
    CImageTile8 bytes;
    auto disc = [&](auto& img) { grow ? ExtendRound(&img, r, nullptr) : _ShrinkRound(&img, r, 1, nullptr); };
    bench::OursAgainstPeer(
        state,
        [&] {
            bits.Copy(OneBitMask());
            if (reference == EightBitPath) bytes.Copy(Mask());
        },
        [&] { disc(bits); },
        [&] {
            if (reference == EightBitPath)
                disc(bytes);
            else
                grow ? ExtendRoundSampled(&bits, r, nullptr) : _ShrinkRoundSampled(&bits, r, 1, nullptr);
        });
}

BENCHMARK_CAPTURE(BM_OneBitDisc, against_8bit, EightBitPath)
    ->Args({2, 1})
    ->Args({200, 1})
    ->Args({2, 0})
    ->Args({200, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OneBitDisc, against_sampler, Sampler)
    ->Args({2, 1})
    ->Args({20, 0})
    ->Args({200, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
