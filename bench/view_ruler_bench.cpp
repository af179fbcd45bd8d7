// The edge rulers updated on every pointer move over a 3840 x 2160 view of an A4 page at
// 600 dpi, at a zoom that fits the page, at 1:1 and zoomed in: UpdateRuler brings both bands up
// to date (ticks, labels, the pointer's mark). With pan set the view also moves a pixel at every
// step, so the ticks and labels are drawn anew each time, as while scrolling. The same run copies
// the bands' bytes with memcpy, which is what showing them costs at the least, and reports the
// ratio. Each timed round is a pointer path of many moves.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kMoves = 50;

void CopyBand(std::vector<uint8_t>& to, const CImage32& band) {
    const size_t bytes = size_t(band.bytesPerLine) * size_t(band.height);
    to.resize(bytes);
    std::memcpy(to.data(), band.pixels, bytes);
}

void BM_UpdateRulerPerPointerMove(benchmark::State& state) {
    CMangaSystem system;
    CMangaEngine page(nullptr, &system);
    page.Initialize(4961, 7016);
    page.SetDpi(600);
    CMangaView view;
    view.Initialize(&page);
    view.ResizeView(kWidth, kHeight);
    view.Info().SetZoom(double(state.range(0)) / 100.0);
    const bool pan = state.range(1) != 0;
    CMangaViewAux& aux = view.Aux();
    std::vector<uint8_t> horizontal, vertical;
    int move = 0;

    bench::OursAgainstPeer(
        state, [] {},
        [&] {
            for (int i = 0; i < kMoves; ++i, ++move) {
                view.Event().OnMouseMove(100 + move * 7 % 3600, 80 + move * 5 % 2000);
                if (pan) view.Info().AddView(move % 2 ? 1.0 : -1.0, 0.0);
                aux.UpdateRuler();
            }
        },
        [&] {
            for (int i = 0; i < kMoves; ++i) {
                CopyBand(horizontal, aux.RulerH());
                CopyBand(vertical, aux.RulerV());
                benchmark::DoNotOptimize(horizontal.data());
                benchmark::DoNotOptimize(vertical.data());
            }
        });
    state.counters["moves"] = kMoves;
    state.counters["band_bytes"] = double(aux.RulerH().bytesPerLine) * aux.RulerH().height +
                                   double(aux.RulerV().bytesPerLine) * aux.RulerV().height;
}

// Zoom in percent: the page fitted to the window's height, 1:1, and 4 x.
BENCHMARK(BM_UpdateRulerPerPointerMove)
    ->ArgNames({"zoom%", "pan"})
    ->ArgsProduct({{30, 100, 400}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
