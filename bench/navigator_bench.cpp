// The navigator panel on a 20-layer A4 page at 600 dpi (4961 x 7016) in a 320 x 320 panel:
// - PanRepaint: the navigator's repaint during a pan (overview, view frame, and the colour
//   management's display conversion of sRGB to Adobe RGB on), the canvas moved between
//   repaints, against memcpy of its surface in the same run.
// - RefreshAfterEdit: the refresh after an edit (a new stamp: the overview composited again from
//   the layers' mipmaps and scaled into the preview), against the compositing DrawMipmap alone
//   on the same page.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/filters/raster_services.h"
#include "core/panelviews/manga_navi_view.h"
#include "core/view/draw_mipmap.h"
#include "core/view/manga_view.h"
#include "layered_page.h"
#include "panel_view_fakes.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kiln {
namespace {

constexpr int kPanel = 320;

std::vector<uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TNaviPage {
    TNaviPage() {
        InstallRasterServices();
        page.Initialize(4961, 7016);
        bench::BuildLayeredPage(page, [](const CImageTile32&, const NRECT&) {});
        view.Initialize(&page);
        view.ResizeView(1280, 800);
        view.Info().SetZoom(0.25);
        navi.OnResize(&view, kPanel, kPanel, false, 1, false);
    }
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView view;
    CMangaNaviView navi;
};

TNaviPage& Page() {
    static TNaviPage p;
    return p;
}

void BM_PanRepaint(benchmark::State& state) {
    TNaviPage& p = Page();
    const std::vector<uint8_t> srgb = ReadFile("/usr/share/color/icc/colord/sRGB.icc");
    const std::vector<uint8_t> adobe = ReadFile("/usr/share/color/icc/colord/AdobeRGB1998.icc");
    CMangaEngineCMS& cms = *p.page.cmsPart;
    if (!cms.OpenProfileRGB(srgb.data(), srgb.size()) || !cms.OpenProfileDisp(adobe.data(), adobe.size())) {
        state.SkipWithError("colord-data's profiles are missing");
        return;
    }
    cms.SetEnabled(true);
    cms.RefreshTransform();
    NullWindow window;
    CImage32 copy(kPanel, kPanel);
    int step = 0;
    bench::OursAgainstPeer(
        state,
        [&] {
            ++step;
            p.view.SetView(double(step % 200) - 100, double(step % 150) - 75);
        },
        [&] { p.navi.UpdateView(&window, &p.view); },
        [&] {
            const CImage32& s = p.navi.Surface();
            std::memcpy(copy.pixels, s.pixels, size_t(s.bytesPerLine) * size_t(s.height));
            benchmark::DoNotOptimize(copy.pixels);
        });
    cms.SetEnabled(false);
}
BENCHMARK(BM_PanRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RefreshAfterEdit(benchmark::State& state) {
    TNaviPage& p = Page();
    uint64_t stamp = 1;
    bench::OursAgainstPeer(
        state, [] {}, [&] { p.navi.OnResize(&p.view, kPanel, kPanel, false, ++stamp, false); },
        [&] { DrawMipmap(&p.view, &p.page.previewPage, p.page.previewScale, Bpp32(0xFFFFFFFF)); });
    state.counters["renders"] = p.navi.Renders();
}
BENCHMARK(BM_RefreshAfterEdit)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
