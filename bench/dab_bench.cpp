// Brush dabs per second on tiled layers at the radii a brush spans, soft (fade), anti-aliased
// and through a mask, for 32-bit and 8-bit layers; the same with the layer's mipmap brought
// up to date after each dab; and, as the reference of the run, memcpy of the bytes under the
// dab's box.
//
// Against libmypaint in the same run (peer ratio printed): the same round dabs, soft and hard,
// 64 along a diagonal per round, onto a 32-bit tiled layer (and for the hard dab also the pen's
// 8-bit coverage buffer) and libmypaint's fixed tiled surface, each row twice:
// - pool 0, one thread each: our single-thread dab, libmypaint's OpenMP at one thread;
// - pool 1, what an artist's stroke meets: our dispatcher as the renderer calls it (the worker
//   pool for dabs large enough to pay for it), libmypaint's OpenMP on every processor.
// BandedAgainstSerial times our banded dab on the pool against our single-thread dab, the
// measurement behind the dispatcher's threshold.
#include "core/filters/raster_services.h"
#include "core/image/fill_circle.h"
#include "core/image/mipmap_tile.h"

#include "mypaint_threads.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>
#include <libmypaint/mypaint-fixed-tiled-surface.h>

#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr int kSide = 2560;

double RadiusOf(const benchmark::State& state) {
    return state.range(0) / 10.0;
}

CImageTile8& Mask() {
    static CImageTile8 mask;
    if (mask.Width() == 0) {
        mask.Resize(kSide, kSide);
        mask.Fill(TBpp8{200});
    }
    return mask;
}

template <class Tile> CCircleInfo<typename Tile::PixelType> SoftDab() {
    CCircleInfo<typename Tile::PixelType> info;
    if constexpr (std::is_same_v<typename Tile::PixelType, TBpp32>)
        info.color = TBpp32{40, 80, 160, 255};
    else
        info.color = TBpp8{255};
    info.opacity = 180;
    info.fade = true;
    return info;
}

// Dabs step along a diagonal so that every dab lands partly on fresh pixels.
template <class Tile, bool kMipmap> void BM_Dab(benchmark::State& state) {
    InstallRasterServices();
    const double r = RadiusOf(state);
    Tile layer;
    layer.Resize(kSide, kSide);
    CMipmapTile<Tile, kMipmapLevels> mipmap;
    mipmap.m_level[0] = &layer;
    for (int i = 1; i <= kMipmapLevels; ++i) mipmap.m_level[i] = new Tile;
    mipmap.Resize();
    const auto info = SoftDab<Tile>();
    double pos = 0;
    for (auto _ : state) {
        const double c = kSide / 2 + (pos = pos > 200 ? 0 : pos + 1.5);
        FillCircleAuto(&layer, &Mask(), 0, 0, c, c, r, &info);
        if constexpr (kMipmap) {
            const int x = int(c - r), side = int(2 * r + 2);
            UpdateMipmapFast(mipmap, x, x, side, side);
        }
    }
    mipmap.FreeMipmap();
    state.SetItemsProcessed(state.iterations());
    state.counters["dabs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The reference: copying the bytes of the dab's box once.
template <int kBytesPerPixel> void BM_MemcpyBox(benchmark::State& state) {
    const int side = int(2 * RadiusOf(state) + 2);
    std::vector<unsigned char> src(size_t(side) * side * kBytesPerPixel, 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["boxes/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// 64 dabs of ours along a diagonal against libmypaint's dabs of the given opacity and hardness
// at the same centres, both with the row's threading.
template <class Tile, class Info>
void DabsAgainstMyPaint(benchmark::State& state, const Info& info, float opacity, float hardness) {
    const double r = double(state.range(0));
    constexpr int kDabs = 64;
    bench::CRowThreads threads(state, 1);
    Tile layer;
    layer.Resize(kSide, kSide);
    MyPaintFixedTiledSurface* peer = mypaint_fixed_tiled_surface_new(kSide, kSide);
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(peer);
    auto centre = [&](int i) { return kSide / 2 - 100 + i * 3.7; };
    bench::OursAgainstPeer(
        state, [] {},
        [&] {
            for (int i = 0; i < kDabs; ++i)
                FillCircleAuto(&layer, nullptr, 0, 0, centre(i), centre(i), r, &info);
        },
        [&] {
            mypaint_surface_begin_atomic(surface);
            for (int i = 0; i < kDabs; ++i)
                mypaint_surface_draw_dab(surface, float(centre(i)), float(centre(i)), float(r), 0.63f, 0.31f,
                                         0.16f, opacity, hardness, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
            mypaint_surface_end_atomic(surface, nullptr);
        });
    mypaint_surface_unref(surface);
    state.counters["dabs/s"] =
        benchmark::Counter(double(state.iterations()) * kDabs, benchmark::Counter::kIsRate);
}

void PeerRadii(benchmark::internal::Benchmark* b) {
    bench::RadiiByThreads(b, {2, 10, 50, 200});
    b->UseManualTime();
}

void BM_DabAgainstMyPaint(benchmark::State& state) {
    InstallRasterServices(); // the fade table of soft dabs
    DabsAgainstMyPaint<CImageTile32>(state, SoftDab<CImageTile32>(), 180.0f / 255.0f, 0.5f);
}

BENCHMARK(BM_DabAgainstMyPaint)->Apply(PeerRadii);

// The hard anti-aliased dab against libmypaint's hard dab (hardness 1): ours as the pen draws it
// (full opacity into its 8-bit coverage buffer, only raising pixels, five sub-samples on the rim)
// and onto a 32-bit layer; libmypaint onto its fixed tiled surface.
template <class Tile> void BM_HardDabAgainstMyPaint(benchmark::State& state) {
    CCircleInfo<typename Tile::PixelType> info;
    if constexpr (std::is_same_v<typename Tile::PixelType, TBpp32>) {
        info.color = TBpp32{40, 80, 160, 255};
    } else {
        info.color = TBpp8{255};
        info.maxMode = true;
    }
    DabsAgainstMyPaint<Tile>(state, info, 1.0f, 1.0f);
}

BENCHMARK(BM_HardDabAgainstMyPaint<CImageTile8>)->Apply(PeerRadii);
BENCHMARK(BM_HardDabAgainstMyPaint<CImageTile32>)->Apply(PeerRadii);

// Our banded dab on the worker pool against our single-thread dab, 16 along a diagonal: the hard
// pen dab into an 8-bit coverage buffer and the soft dab onto a 32-bit layer. Where the ratio
// falls below 1 the pool pays for waking its workers.
template <class Tile> void BM_BandedAgainstSerial(benchmark::State& state) {
    InstallRasterServices();
    const double r = double(state.range(0));
    CCircleInfo<typename Tile::PixelType> info = SoftDab<Tile>();
    if constexpr (std::is_same_v<typename Tile::PixelType, TBpp8>) {
        info.fade = false;
        info.maxMode = true;
        info.opacity = 255;
    }
    Tile layer;
    layer.Resize(kSide, kSide);
    auto dabs = [&](auto fill) {
        for (int i = 0; i < 16; ++i) fill(kSide / 2 - 100 + i * 3.7);
    };
    bench::OursAgainstPeer(
        state, [] {},
        [&] {
            dabs([&](double c) { FillCircleBanded(&layer, nullptr, 0, 0, c, c, r, &info, NProcessorNum()); });
        },
        [&] { dabs([&](double c) { FillCircleSerial(&layer, nullptr, 0, 0, c, c, r, &info); }); });
    state.SetLabel("ratio = pool / one thread");
}

void BandRadii(benchmark::internal::Benchmark* b) {
    for (int r : {10, 25, 50, 100, 150, 200, 300, 400, 600}) b->Arg(r);
    b->ArgName("r")->UseManualTime();
}

BENCHMARK(BM_BandedAgainstSerial<CImageTile8>)->Apply(BandRadii);
BENCHMARK(BM_BandedAgainstSerial<CImageTile32>)->Apply(BandRadii);

// Radii in tenths of a pixel.
void Radii(benchmark::internal::Benchmark* b) {
    for (int r10 : {20, 100, 500, 999, 1000, 3000, 10000}) b->Arg(r10);
    b->ArgName("r10")->UseRealTime();
}

BENCHMARK(BM_Dab<CImageTile32, false>)->Apply(Radii);
BENCHMARK(BM_Dab<CImageTile8, false>)->Apply(Radii);
BENCHMARK(BM_Dab<CImageTile32, true>)->Apply(Radii);
BENCHMARK(BM_Dab<CImageTile8, true>)->Apply(Radii);
BENCHMARK(BM_MemcpyBox<4>)->Apply(Radii);
BENCHMARK(BM_MemcpyBox<1>)->Apply(Radii);

} // namespace
} // namespace kiln
