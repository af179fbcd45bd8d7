// Dabs per second of the brush-only fills (the hard 8-bit disc, the clone stamp on an 8-bit
// layer, the 64-bit finger) at the radii a brush spans. Each run also times, on the same dab
// positions, the anti-aliased 8-bit dab every pen draws with (FillCircleAA8_Auto) and a memset
// of each dab's box at the routine's pixel size, and prints how many times longer those peers
// took than the routine (above 1: the routine is faster).
#include "core/brush/fill_circle_finger.h"
#include "core/brush/fill_circle_stamp.h"
#include "core/filters/raster_services.h"
#include "core/image/fill_circle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr int kSide = 2560;

// Dabs step along a diagonal so that every dab lands partly on fresh pixels.
double Centre(int64_t i) {
    return kSide / 2 + double(i % 134) * 1.5;
}

template <class Dab> double Seconds(int64_t n, Dab dab) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < n; ++i) dab(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Fast8 {
    static constexpr int kBytesPerPixel = 1;
    CImageTile8 layer;
    CCircleInfo<TBpp8> info;
    Fast8() {
        layer.Resize(kSide, kSide);
        info.color = TBpp8{255};
        info.opacity = 180;
    }
    void Dab(int64_t i, double r) { FillCircle8Fast(&layer, Centre(i), Centre(i), r, &info); }
};

struct Stamp8 {
    static constexpr int kBytesPerPixel = 1;
    CImageTile8 layer;
    CCircleInfo<TBpp8> info;
    Stamp8() {
        layer.Resize(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            layer.DrawXLine(y % 97, kSide - 1 - y % 89, y, TBpp8{uint8_t(y)}, 255);
        info.opacity = 200;
    }
    void Dab(int64_t i, double r) {
        FillCircleStamp(&layer, nullptr, 0, 0, Centre(i), Centre(i), r, &info, -300, 170);
    }
};

struct Finger64 {
    static constexpr int kBytesPerPixel = 8;
    CImageTile64 layer, source;
    CCircleInfo<TBpp64> info;
    Finger64() {
        layer.Resize(kSide, kSide);
        source.Resize(kSide, kSide);
        CFillInfo<TBpp64> paint{FillCopy, 65535, Bpp64(60000, 50000, 20000, 9000)};
        source.Fill(&paint, 0, 0, kSide, kSide);
        info.opacity = 40000;
    }
    void Dab(int64_t i, double r) {
        const int c = int(Centre(i));
        FillCircleFinger64(&layer, nullptr, &source, c - 3, c - 2, 0, 0, Centre(i), Centre(i), r, &info,
                           false);
    }
};

template <class Routine> void BM_BrushFill(benchmark::State& state) {
    InstallRasterServices();
    const double r = double(state.range(0));
    Routine routine;
    int64_t i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) routine.Dab(i++, r);
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int64_t n = state.iterations();

    CImageTile8 peerLayer;
    peerLayer.Resize(kSide, kSide);
    CCircleInfo<TBpp8> aa;
    aa.color = TBpp8{255};
    aa.opacity = 180;
    const double aaSeconds = Seconds(
        n, [&](int64_t k) { FillCircleAA8_Auto(&peerLayer, nullptr, 0, 0, Centre(k), Centre(k), r, &aa); });
    const int boxSide = int(2 * r + 2);
    std::vector<unsigned char> box(size_t(boxSide) * boxSide * Routine::kBytesPerPixel);
    const double memsetSeconds = Seconds(n, [&](int64_t k) {
        std::memset(box.data(), int(k & 0xff), box.size());
        benchmark::DoNotOptimize(box.data());
    });

    state.counters["dabs/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    state.counters["AA8_time/ours"] = aaSeconds / ours;
    state.counters["memset_time/ours"] = memsetSeconds / ours;
}

void Radii(benchmark::internal::Benchmark* b) {
    for (int r : {2, 10, 50, 200}) b->Arg(r);
    b->ArgName("r")->UseRealTime();
}

BENCHMARK(BM_BrushFill<Fast8>)->Apply(Radii);
BENCHMARK(BM_BrushFill<Stamp8>)->Apply(Radii);
BENCHMARK(BM_BrushFill<Finger64>)->Apply(Radii);

} // namespace
} // namespace kiln
