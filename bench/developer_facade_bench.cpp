// The developer workspace's filters on an A4 600 dpi page (4961 x 7016) of one 32-bit layer,
// each with its undo record, flat-tile pass and refresh, against the bare core filter on the
// same pixels in the same run: what the workspace adds around a filter. Gaussian blur of radius
// 8 and a mosaic of 8 x 8 cells. Counters: ours_ms, peer_ms and ours / peer.
// TOLVEX_DEVELOPER_FACADE_BENCH_SIDE makes the page a square of that side.
#include "core/engine/manga_layer.h"
#include "core/filters/filter_info.h"
#include "core/filters/gauss_blur.h"
#include "core/filters/mosaic.h"
#include "core/panelviews/developer_facade.h"

#include "canvas_document.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace kiln;

const int kWidth = bench::SideFromEnv("TOLVEX_DEVELOPER_FACADE_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_DEVELOPER_FACADE_BENCH_SIDE", 7016);

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 5);
        return p;
    }();
    return *image;
}

// ours runs on the workspace's layer, peer on a plain image; both start from the painted page.
void FacadeAgainstCore(benchmark::State& state, const std::function<void(VOroveDuriro&)>& ours,
                       const std::function<void(const CFilterInfo&, CImageTile32&)>& peer) {
    VOroveDuriro facade;
    facade.CanvasNew(kWidth, kHeight, 600);
    CImageTile32 plain;
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    bench::OursAgainstPeer(
        state,
        [&] {
            facade.undo->Clear();
            facade.engine->LayerAt(0)->img32.Copy(Painted());
            plain.Copy(Painted());
        },
        [&] { ours(facade); }, [&] { peer(info, plain); });
}

void BM_FacadeGauss8(benchmark::State& state) {
    FacadeAgainstCore(
        state, [](VOroveDuriro& f) { f.FilterGauss(8.0f); },
        [](const CFilterInfo& info, CImageTile32& image) { GaussBlurBoxMT(&info, &image, 8.0); });
}
BENCHMARK(BM_FacadeGauss8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FacadeMosaic8(benchmark::State& state) {
    FacadeAgainstCore(
        state, [](VOroveDuriro& f) { f.FilterMosaic(8); },
        [](const CFilterInfo& info, CImageTile32& image) {
            CImageTile32 source;
            source.Copy(image);
            Mosaic(&info, source, &image, 8, 8, MosaicWholeCells);
        });
}
BENCHMARK(BM_FacadeMosaic8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
