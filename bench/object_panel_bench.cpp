// The object panel's view redrawn in full, against memcpy of its surface in the same run: a
// vector layer of 1024 rectangles in a 204 x 350 list (the shown rows composed, the others
// skipped), and the information face of 8000 x 8000 1-, 8- and 32-bit layers (output-rule ramp
// or histograms and screen tone, and a thumbnail scaled from a small mipmap level).
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "core/filters/dither.h"
#include "core/filters/raster_services.h"
#include "core/geometry/draw_grad.h"
#include "core/panelviews/manga_view_object.h"
#include "core/view/manga_view.h"
#include "panel_view_fakes.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

using namespace kiln;

constexpr int kWidth = 204;
constexpr int kHeight = 350;
constexpr int kSide = 8000;

struct TDocument {
    TDocument() {
        InstallRasterServices();
        page.Initialize(kSide, kSide);
        canvas.Initialize(&page);
    }
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView canvas;
};

struct TPanel {
    explicit TPanel(TDocument& d) : doc(d) {
        view.Initialize(&bar);
        view.OnResize(&window, &doc.canvas, kWidth, kHeight);
    }
    void Run(benchmark::State& state) {
        kiln::bench::OursAgainstPeer(
            state, [] {}, [&] { view.UpdateView(&window, &doc.canvas); },
            [&] {
                std::memcpy(copy.pixels, view.Surface().pixels,
                            size_t(view.Surface().bytesPerLine) * kHeight);
                benchmark::DoNotOptimize(copy.pixels);
            });
    }
    TDocument& doc;
    CScrollPosition bar;
    NullWindow window;
    CMangaViewObject view;
    CImage32 copy{kWidth, kHeight};
};

void BM_ObjectList1024(benchmark::State& state) {
    TDocument doc;
    int index = -1;
    CMangaLayer* layer = doc.page.AddLayerVector(&index, false);
    for (int i = 0; i < 1024; ++i) {
        CMangaVector* v = layer->vectors.add();
        v->SetParent(&doc.page);
        v->SetRect(i * 7 % kSide, i * 13 % kSide, 300, 200);
        v->m_prop.m_color = Bpp32(0xFF000000u | uint32_t(i * 2654435761u));
        v->m_prop.m_name = L"Object " + std::to_wstring(i);
        v->ResizeThumb();
        v->UpdateThumb();
    }
    TPanel panel(doc);
    panel.Run(state);
}
BENCHMARK(BM_ObjectList1024)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A diagonal ramp over the whole layer, its mipmap and histograms brought up to date.
void BM_InformationFace(benchmark::State& state) {
    TDocument doc;
    int index = -1;
    const TLayerType type = TLayerType(state.range(0));
    CMangaLayer* layer = type == Layer1bpp   ? doc.page.AddLayer1(&index, false)
                         : type == Layer8bpp ? doc.page.AddLayer8(&index, false, 0)
                                             : doc.page.AddLayer32(&index, false, false);
    CGradParam param;
    param.Set(0, 0, kSide, kSide, GradLinear, GradClamp);
    const NRECT rect{0, 0, kSide, kSide};
    CDither rule;
    if (type == Layer1bpp)
        DrawGrad1(layer->img1, nullptr, &rect, 0, 0, &param, 0, 255, GradForeToBack, &rule, nullptr);
    else if (type == Layer8bpp)
        DrawGradTile(layer->img8, nullptr, &rect, 0, 0, &param, Bpp8(0), Bpp8(255), GradForeToBack, nullptr);
    else
        DrawGradTile(layer->img32, nullptr, &rect, 0, 0, &param, Bpp32(0xFFFF8000), Bpp32(0xFF0040FF),
                     GradForeToBack, nullptr);
    layer->OnUpdate();
    layer->UpdateHistogram();
    TPanel panel(doc);
    panel.Run(state);
}
BENCHMARK(BM_InformationFace)
    ->Arg(Layer1bpp)
    ->Arg(Layer8bpp)
    ->Arg(Layer32bpp)
    ->ArgName("type")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
