// The pattern fill dialog's live preview at each slider move: a 1920 x 1080 canvas over a
// 4961 x 7016 painted 32-bit layer, the visible part copied again into the view's work image and
// a 256 x 256 colour pattern laid over it, turned 30 degrees at 150 %, with nearest sampling as
// during a drag; at zoom 100 % (mipmap level 0) and 25 % (level 2). p50 and p99 against memcpy of
// the work image's bytes in the same run.
#include "core/base/path_text.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"
#include "core/filters/raster_services.h"
#include "core/image/png_save.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/texture_fill_apply.h"
#include "core/panelviews/texture_fill_settings.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"
#include "core/view/manga_view_info.h"
#include "painted_tiles.h"
#include "step_against_memcpy.h"
#include "temp_path.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace kiln {
namespace {

void BM_TextureFillPreviewAgainstMemcpy(benchmark::State& state) {
    InstallRasterServices();
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    page.Initialize(4961, 7016);
    int index = -1;
    CMangaLayer* layer = page.AddLayer32(&index, false, false);
    PaintStrokesOverWash(layer->img32, layer->Width(), layer->Height(), 5);
    layer->OnUpdate();
    CMangaView view;
    view.Initialize(&page);
    view.ResizeView(1920, 1080);
    view.Info().SetZoom(state.range(0) / 100.0);

    CImage32 tile(256, 256);
    for (int y = 0; y < tile.height; ++y)
        for (int x = 0; x < tile.width; ++x)
            tile.PixelSet(x, y, TBpp32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    const std::filesystem::path file = bench::TempPath("kiln-pattern-bench", ".png");
    CCurrentPattern pattern;
    const bool loaded = SavePng32(file, &tile, nullptr, nullptr) &&
                        pattern.Load(PathText(file)) == CCurrentPattern::TLoad::Loaded;
    std::filesystem::remove(file);
    if (!loaded) {
        state.SkipWithError("the pattern did not load");
        return;
    }
    CTextureFillSettings settings;
    settings.angle = 30;
    settings.magnification = 150;
    int cx = 0, cy = 0;
    TextureFillCentre(view, &cx, &cy);
    // A first round outside the timing: the work tiles and the pool's threads are made once.
    TexturePreview(view, pattern, settings, cx, cy, true, nullptr);
    const size_t workBytes = AllocatedTileBytes(view.Filter().work32);
    int move = 0;
    bench::TimeStepAgainstMemcpy(state, workBytes, [&] {
        // One slider step further each time.
        settings.densityBar.SetPosForce(0, 50 + (++move % 50));
        TexturePreview(view, pattern, settings, cx, cy, true, nullptr);
    });
    view.Filter().WorkClear();
}
BENCHMARK(BM_TextureFillPreviewAgainstMemcpy)
    ->Arg(100)
    ->Arg(25)
    ->ArgName("zoom_percent")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace
} // namespace kiln
