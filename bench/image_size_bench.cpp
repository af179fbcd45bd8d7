// Edit > Image Size to 50 % and the layer panel's Rotate Right on a 20-layer A4 page at 600 dpi,
// each layer a painted quarter of the page at its own place. The page's resample
// (CMangaEngine::Resample, every layer and the selection) runs against libvips's vips_resize of
// the same 20 pictures by 0.5; the active layer's quarter turn (TurnLayer: the store turned,
// laid on the grid again, mipmaps, thumbnails and tone rebuilt) against ImageMagick's RotateImage
// of the same picture by 90 degrees. Each peer runs with its own threads in this process, its
// operation cache off; no file is read or written. Counters: ours_ms, peer_ms, ratio = ours /
// peer. TOLVEX_IMAGE_SIZE_BENCH_SIDE sets a smaller square page for a quick run.
#include "app/mainwindow/commands/layer_turn.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/raster_services.h"
#include "core/image/blt_rect.h"
#include <magick/MagickCore.h>
#include <vips/vips.h>

#include "canvas_document.h"
#include "magick_policy.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace kiln;

constexpr int kLayers = 20;
const int kWidth = bench::SideFromEnv("TOLVEX_IMAGE_SIZE_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_IMAGE_SIZE_BENCH_SIDE", 7016);

NRECT LayerRect(int i) {
    return NRECT((i % 4) * kWidth / 6, (i / 4) * kHeight / 8, kWidth / 2, kHeight / 2);
}

// The page for us and its 20 pictures as plain BGRA rows for the peers, made once untimed.
struct TSizePages {
    TSizePages() {
        InstallRasterServices();
        page.Initialize(kWidth, kHeight);
        for (int i = 0; i < kLayers; ++i) {
            const NRECT r = LayerRect(i);
            CImageTile32 stamp;
            PaintStrokesOverWash(stamp, r.width, r.height, uint32_t(i + 1));
            int index = -1;
            CMangaLayer* layer = page.AddLayer32(&index, false, false);
            CBltInfo<TBpp32> copy;
            BltRect(&copy, layer->img32, r.x, r.y, stamp, 0, 0, r.width, r.height);
            layer->OnUpdate();
            std::vector<TBpp32>& bytes = pictures.emplace_back(size_t(r.width) * size_t(r.height));
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) bytes[size_t(y) * r.width + x] = stamp.PixelGet(x, y);
        }
    }

    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    std::vector<std::vector<TBpp32>> pictures;
};

TSizePages& Pages() {
    static TSizePages* pages = new TSizePages();
    return *pages;
}

void BM_ImageSizeHalfAgainstVips(benchmark::State& state) {
    if (VIPS_INIT("image_size_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    vips_cache_set_max(0);
    TSizePages& pages = Pages();
    std::vector<VipsImage*> inputs;
    for (int i = 0; i < kLayers; ++i) {
        const NRECT r = LayerRect(i);
        std::vector<TBpp32>& bytes = pages.pictures[size_t(i)];
        inputs.push_back(vips_image_new_from_memory(bytes.data(), bytes.size() * sizeof(TBpp32), r.width,
                                                    r.height, 4, VIPS_FORMAT_UCHAR));
    }
    CMangaEngine work{nullptr, &pages.system};
    bool ok = true;
    bench::OursAgainstPeer(
        state, [&] { work.Copy(pages.page); },
        [&] { ok = work.Resample(kWidth / 2, kHeight / 2, nullptr) && work.width == kWidth / 2 && ok; },
        [&] {
            for (VipsImage* input : inputs) {
                VipsImage* half = nullptr;
                if (vips_resize(input, &half, 0.5, nullptr)) {
                    ok = false;
                    continue;
                }
                size_t size = 0;
                g_free(vips_image_write_to_memory(half, &size));
                g_object_unref(half);
            }
        });
    for (VipsImage* input : inputs) g_object_unref(input);
    if (!ok) state.SkipWithError("a side did not resample");
}

void BM_LayerQuarterTurnAgainstMagick(benchmark::State& state) {
    TSizePages& pages = Pages();
    const std::filesystem::path policy = std::filesystem::temp_directory_path() / "kiln-image-size-bench";
    std::filesystem::create_directories(policy);
    UseOwnMagickPolicy(policy);
    MagickCoreGenesis(nullptr, MagickFalse);
    ExceptionInfo* e = AcquireExceptionInfo();
    const NRECT r = LayerRect(0);
    Image* picture =
        ConstituteImage(size_t(r.width), size_t(r.height), "BGRA", CharPixel, pages.pictures[0].data(), e);
    CMangaLayer& layer = *pages.page.LayerAt(0);
    const int width = layer.Width();
    bool ok = picture != nullptr;
    // Ours turns back untimed, so that every round turns the same store.
    bool turned = false;
    bench::OursAgainstPeer(
        state,
        [&] {
            if (turned) ok = TurnLayer(layer, LayerTurnLeft, nullptr) && ok;
            turned = false;
        },
        [&] {
            ok = TurnLayer(layer, LayerTurnRight, nullptr) && ok;
            turned = true;
        },
        [&] {
            if (Image* upright = picture ? RotateImage(picture, 90, e) : nullptr)
                DestroyImage(upright);
            else
                ok = false;
        });
    if (turned) TurnLayer(layer, LayerTurnLeft, nullptr);
    if (picture) DestroyImage(picture);
    DestroyExceptionInfo(e);
    if (!ok || layer.Width() != width) state.SkipWithError("a side did not turn");
}

BENCHMARK(BM_ImageSizeHalfAgainstVips)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayerQuarterTurnAgainstMagick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
