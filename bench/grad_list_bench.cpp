// The gradient-map preset list: UpdateView of 15 presets of three anchors each (foreground, a
// fixed colour, background), every row shown on a 200 x 450 surface, each row's 65,536-entry map
// made again for the current colours, against memcpy of those 15 maps' bytes in the same run.
#include "core/control/manga_control.h"
#include "core/panelviews/manga_grad_view.h"
#include "panel_view_fakes.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr int kPresets = 15;

void BM_GradListUpdateView(benchmark::State& state) {
    std::vector<CGradMapMaker32> presets(kPresets);
    for (int i = 0; i < kPresets; ++i) {
        CGradMapMaker32& p = presets[size_t(i)];
        p.Init(L"Preset " + std::to_wstring(i), GradLinear, GradClamp);
        p.AddAnchor(CGradMapMaker32::KindForeground, 1.0, CGradMapMaker32::InterpCosine, 0.0);
        p.AddAnchor(Bpp32(0xFF000000u | uint32_t(i * 0x111111)), i % 3, 0.3 + 0.02 * i);
        p.AddAnchor(CGradMapMaker32::KindBackground, 0.5, CGradMapMaker32::InterpLinear, 1.0);
    }
    CMangaControl control;
    control.SetColor(Bpp32(0xFF2040C0));
    control.SetColorBG(Bpp32(0xFFF0E0D0));
    CScrollPosition bar;
    NullWindow window;
    CMangaGradView view;
    view.Init(&presets, &bar);
    view.OnResize(CMangaGradView::kRowWidth, kPresets * CMangaGradView::kRowHeight);

    const size_t mapBytes = size_t(kGradMapSize) * sizeof(TBpp32);
    std::vector<unsigned char> maps(mapBytes * kPresets, 1), copy(mapBytes * kPresets);
    bench::OursAgainstPeer(
        state, [] {}, [&] { view.UpdateView(&window, control); },
        [&] {
            std::memcpy(copy.data(), maps.data(), maps.size());
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(BM_GradListUpdateView)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kiln
