// Mosaic, noise, cloud and sand on an A4 600 dpi page (4961 x 7016) of one 32-bit layer, each on
// the calling thread as the filters run, against the same work by peers in this process with
// their own threads: the mosaic in 8 x 8 cells (with the layer copy the filter reads from)
// against ImageMagick's box scaling to 1/8 and back (convert -scale 12.5% -scale 800%), noise of
// amount 32 against ImageMagick's uniform noise (+noise Uniform), and cloud and sand against
// libvips' Perlin noise of the same size. Counters: ours_ms, peer_ms and ours / peer.
// The mosaic dialog's canvas preview at 100 % (filter_preview_cycle.h), cells of 8, 64 and 255.
// TOLVEX_MOSAIC_NOISE_CLOUD_BENCH_SIDE makes the page a square of that side.

// The peers come first: glib names a member "signals", which Qt's headers make a keyword.
#include <vips/vips.h>

#include "app/filterdialogs/filter_mosaic_dialog.h"
#include "core/filters/mosaic.h"
#include "core/filters/noise.h"
#include "core/filters/value_noise.h"
#include <magick/MagickCore.h>

#include "canvas_document.h"
#include "filter_preview_cycle.h"
#include "magick_policy.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <QSpinBox>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace kiln;

const int kWidth = bench::SideFromEnv("TOLVEX_MOSAIC_NOISE_CLOUD_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_MOSAIC_NOISE_CLOUD_BENCH_SIDE", 7016);

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 3);
        return p;
    }();
    return *image;
}

CFilterInfo WholePage() {
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    return info;
}

// The painted page as an ImageMagick image, made once outside the timing.
Image* MagickPage() {
    static Image* page = [] {
        const std::filesystem::path policy = std::filesystem::temp_directory_path() / "kiln-mosaic-bench";
        std::filesystem::create_directories(policy);
        UseOwnMagickPolicy(policy);
        MagickCoreGenesis(nullptr, MagickFalse);
        std::vector<TBpp32> bytes(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) bytes[size_t(y) * kWidth + x] = Painted().PixelGet(x, y);
        ExceptionInfo* e = AcquireExceptionInfo();
        Image* made = ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, bytes.data(), e);
        DestroyExceptionInfo(e);
        return made;
    }();
    return page;
}

void BM_Mosaic8(benchmark::State& state) {
    if (!MagickPage()) {
        state.SkipWithError("ImageMagick has no page");
        return;
    }
    CImageTile32 image;
    const CFilterInfo info = WholePage();
    bench::OursAgainstPeer(
        state, [&] { image.Copy(Painted()); },
        [&] {
            CImageTile32 source;
            source.Copy(image);
            Mosaic(&info, source, &image, 8, 8, MosaicWholeCells);
        },
        [] {
            ExceptionInfo* e = AcquireExceptionInfo();
            Image* small = ScaleImage(MagickPage(), size_t(kWidth / 8), size_t(kHeight / 8), e);
            Image* big = small ? ScaleImage(small, size_t(kWidth), size_t(kHeight), e) : nullptr;
            if (big) DestroyImage(big);
            if (small) DestroyImage(small);
            DestroyExceptionInfo(e);
        });
}
BENCHMARK(BM_Mosaic8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// state.range(0): the cells' side.
void BM_MosaicPreview(benchmark::State& state) {
    const int side = int(state.range(0));
    bench::TimePreviewAt100(
        state,
        [side](CDocument& document, CStatusSink& status) {
            auto form = std::make_unique<TFormFilterMosaic>(document, status);
            form->UpDownX->setValue(side);
            form->UpDownY->setValue(side);
            return form;
        },
        [](TFormFilterMosaic& form) { form.UpdateChild(); });
}

BENCHMARK(BM_MosaicPreview)
    ->Arg(8)
    ->Arg(64)
    ->Arg(255)
    ->ArgName("cell")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_Noise32(benchmark::State& state) {
    if (!MagickPage()) {
        state.SkipWithError("ImageMagick has no page");
        return;
    }
    CImageTile32 image;
    const CFilterInfo info = WholePage();
    NoiseSeed(1);
    bench::OursAgainstPeer(
        state, [&] { image.Copy(Painted()); }, [&] { Noise(&info, &image, 32.0, NoiseColour); },
        [] {
            ExceptionInfo* e = AcquireExceptionInfo();
            if (Image* noisy = AddNoiseImage(MagickPage(), UniformNoise, e)) DestroyImage(noisy);
            DestroyExceptionInfo(e);
        });
}
BENCHMARK(BM_Noise32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// state.range(0): 0 cloud, 1 sand.
void BM_CloudSand(benchmark::State& state) {
    if (VIPS_INIT("filter_mosaic_noise_cloud_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    CImageTile32 image;
    image.Resize(kWidth, kHeight);
    const CFilterInfo info = WholePage();
    CValueNoiseInfo settings;
    if (state.range(0)) settings.SetSand();
    settings.seed = 1;
    bench::OursAgainstPeer(
        state, [&] { image.Clear(); },
        [&] {
            ValueNoise32(&info, &image, TBpp32{255, 255, 255, 255}, TBpp32{0, 0, 0, 255}, settings);
        },
        [] {
            VipsImage* out = nullptr;
            if (vips_perlin(&out, kWidth, kHeight, "uchar", TRUE, nullptr) != 0) return;
            size_t size = 0;
            g_free(vips_image_write_to_memory(out, &size));
            g_object_unref(out);
        });
}
BENCHMARK(BM_CloudSand)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sand")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
