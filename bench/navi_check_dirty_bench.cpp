// The navigator taking up an edit (what its CheckDirty runs once the layer rests): a 30-layer A4
// page at 600 dpi (4961 x 7016) composited again from the layers' mipmaps into the overview of a
// 230 x 200 navigator and smoothed into its preview, against ImageMagick's `convert -resize` of
// the same page, composited beforehand (untimed) and read raw, to the same preview size in the
// same run. Counters: ours_ms, peer_ms and ratio = ours / peer.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/filters/raster_services.h"
#include "core/panelviews/manga_navi_view.h"
#include "core/view/draw_mipmap.h"
#include "core/view/manga_view.h"
#include "layered_page.h"
#include "magick_policy.h"
#include "peer_ratio.h"
#include "temp_path.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kiln {
namespace {

constexpr int kLayers = 30;
constexpr int kNaviWidth = 230, kNaviHeight = 200;

void BM_CheckDirtyAgainstMagickResize(benchmark::State& state) {
    InstallRasterServices();
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    page.Initialize(4961, 7016);
    bench::BuildLayeredPage(
        page, [](const CImageTile32&, const NRECT&) {}, kLayers);
    CMangaView view;
    view.Initialize(&page);
    view.ResizeView(1920, 1080);
    CMangaNaviView navi;
    navi.OnResize(&view, kNaviWidth, kNaviHeight, true, 1, true);
    const int w = page.previewImage.width, h = page.previewImage.height;

    // The peer's input: the same page composited at full size, written raw.
    const std::filesystem::path dir = bench::TempPath("kiln-navi-bench");
    std::filesystem::create_directories(dir);
    UseOwnMagickPolicy(dir);
    const std::filesystem::path raw = dir / "page.bgra";
    {
        CImage32 composite(page.width, page.height);
        DrawMipmap(&view, &composite, 1.0, Bpp32(0xFFFFFFFF));
        std::ofstream out(raw, std::ios::binary);
        for (int y = 0; y < composite.height; ++y)
            out.write(reinterpret_cast<const char*>(composite.PixelAddressNC(0, y)),
                      std::streamsize(composite.width) * 4);
    }
    const std::string command = "convert -size " + std::to_string(page.width) + "x" +
                                std::to_string(page.height) + " -depth 8 BGRA:" + raw.string() + " -resize " +
                                std::to_string(w) + "x" + std::to_string(h) +
                                "! BGRA:" + (dir / "preview.bgra").string();
    bool ok = true;
    bench::OursAgainstPeer(
        state, [&] { *page.mergedPart->DirtyRect() = NRECT(0, 0, page.width, page.height); },
        [&] { navi.Rerender(&view, true); }, [&] { ok = std::system(command.c_str()) == 0 && ok; });
    std::filesystem::remove_all(dir);
    state.counters["preview_px"] = double(w) * h;
    if (!ok) state.SkipWithError("ImageMagick's convert did not run");
}
BENCHMARK(BM_CheckDirtyAgainstMagickResize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace kiln
