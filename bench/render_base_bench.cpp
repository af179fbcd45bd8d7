// The page flattened for File > Rasterize (RenderPage): a 20-layer A4 page at 600 dpi, each layer
// a painted quarter of the page at its own place, composited to 32 bits on the worker pool and
// on one thread, against ImageMagick laying the same 20 pictures over a transparent page in its
// own process (no file read or write timed). Counters: ours_ms, magick_ms and ratio = ours /
// magick. TOLVEX_RENDER_BASE_BENCH_SIDE sets a smaller square page for a quick run.
#include "app/mainwindow/page_render.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/filters/raster_services.h"
#include <magick/MagickCore.h>

#include "canvas_document.h"
#include "layered_page.h"
#include "magick_policy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_RENDER_BASE_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_RENDER_BASE_BENCH_SIDE", 7016);

// The page for us and the same pictures for ImageMagick, made once outside the timing.
struct TPages {
    TPages() {
        InstallRasterServices();
        page.Initialize(kWidth, kHeight);
        const std::filesystem::path policy =
            std::filesystem::temp_directory_path() / "kiln-render-base-bench";
        std::filesystem::create_directories(policy);
        UseOwnMagickPolicy(policy);
        MagickCoreGenesis(nullptr, MagickFalse);
        ExceptionInfo* e = AcquireExceptionInfo();
        bench::BuildLayeredPage(page, [&](const CImageTile32& stamp, const NRECT& r) {
            std::vector<TBpp32> bytes(size_t(r.width) * size_t(r.height));
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) bytes[size_t(y) * r.width + x] = stamp.PixelGet(x, y);
            pictures.push_back(
                ConstituteImage(size_t(r.width), size_t(r.height), "BGRA", CharPixel, bytes.data(), e));
        });
        std::vector<TBpp32> clear(size_t(kWidth) * size_t(kHeight));
        canvas = ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, clear.data(), e);
        DestroyExceptionInfo(e);
    }

    // The pictures laid over a fresh transparent page; the copy of the page is not timed.
    double MagickFlatten() {
        ExceptionInfo* e = AcquireExceptionInfo();
        Image* flat = CloneImage(canvas, 0, 0, MagickTrue, e);
        const auto t0 = Clock::now();
        for (int i = 0; i < bench::kLayeredPageLayers && flat; ++i) {
            const NRECT r = bench::LayeredPageRect(i, kWidth, kHeight);
            CompositeImage(flat, OverCompositeOp, pictures[size_t(i)], r.x, r.y);
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (flat) DestroyImage(flat);
        DestroyExceptionInfo(e);
        return ms;
    }

    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    std::vector<Image*> pictures;
    Image* canvas = nullptr;
};

TPages& Pages() {
    static TPages* pages = new TPages();
    return *pages;
}

// state.range(0): 1 for the worker pool.
void BM_RenderBase(benchmark::State& state) {
    TPages& pages = Pages();
    const bool multiThread = state.range(0) != 0;
    TRasterizeChoice choice;
    double ours = 0, magick = 0;
    bool ok = true;
    for (auto _ : state) {
        CImageTile32 image32;
        CImageTile8 image8;
        const auto t0 = Clock::now();
        ok = RenderPage(pages.page, choice, multiThread, image32, image8, nullptr, nullptr) == 32 && ok;
        const double o = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ours += o;
        state.SetIterationTime(o / 1e3);
        magick += pages.MagickFlatten();
    }
    if (!ok) state.SkipWithError("the page was not composited");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["magick_ms"] = magick / n;
    state.counters["ratio"] = magick > 0 ? ours / magick : 0;
}

BENCHMARK(BM_RenderBase)
    ->ArgName("mt")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
