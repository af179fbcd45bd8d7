// What the debug log costs an artist who never shows it: a recorded 1,000-sample pen stroke on an
// A4 600 dpi page (4961 x 7016) of the developer workspace, replayed as a drag, with the calls a
// document window makes into the log at each sample (the stopwatch, a timing line, a note and the
// contact line) on a hidden log, against the same stroke with no log calls at all, alternately
// in the same run. Counters: ours_ms (hidden log), peer_ms (no log) and their ratio.
#include "app/document/debug_log.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_layer.h"
#include "core/panelviews/developer_facade.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace kiln;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;
constexpr int kSamples = 1000;

constexpr int kClientWidth = 1600;
constexpr int kClientHeight = 1000;

// A wave across the part of the page the 1600 x 1000 view shows about the page centre, as a pen
// reports it.
std::vector<CVector2d> RecordedStroke() {
    std::vector<CVector2d> points;
    for (int i = 0; i < kSamples; ++i) {
        const double t = double(i) / (kSamples - 1);
        points.push_back({kWidth / 2.0 + (t - 0.5) * 1400.0, kHeight / 2.0 + 400.0 * std::sin(t * 6.28)});
    }
    return points;
}

int InkedTiles(const CImageTile32& image) {
    int count = 0;
    for (int row = 0; row * CImageTile32::kSide < image.Height(); ++row)
        for (int col = 0; col * CImageTile32::kSide < image.Width(); ++col)
            count += image.Tile(col, row) != nullptr;
    return count;
}

void Replay(VOroveDuriro& facade, const std::vector<CVector2d>& points, CDebugLog* log) {
    CMangaEvent& event = *facade.event;
    for (size_t i = 0; i < points.size(); ++i) {
        if (log) {
            log->BeginProc();
            log->UpdateTouchLabel();
        }
        double x = 0.0, y = 0.0;
        facade.view->ImageToClient(points[i].x, points[i].y, &x, &y);
        if (i == 0)
            event.OnMouseDown(nullptr, ButtonLeft, x, y, 0.7);
        else if (i + 1 == points.size())
            event.OnMouseUp(nullptr, ButtonLeft, x, y, 0.7);
        else
            event.OnMouseMove(nullptr, ButtonLeft, x, y, 0.7);
        if (log) {
            log->EndProc(L"draw: ");
            log->PushString(L"sample " + std::to_wstring(i));
        }
    }
}

void BM_StrokeWithHiddenLog(benchmark::State& state) {
    MangaTool()->SetBrushNormal();
    VOroveDuriro facade;
    facade.OnResize(kClientWidth, kClientHeight);
    facade.CanvasNew(kWidth, kHeight, 600);
    facade.view->SetViewCenter(kWidth / 2.0, kHeight / 2.0);
    const std::vector<CVector2d> points = RecordedStroke();
    CDebugLog hidden;
    kiln::bench::OursAgainstPeer(
        state, [&] { facade.CanvasNew(kWidth, kHeight, 600); }, [&] { Replay(facade, points, &hidden); },
        [&] { Replay(facade, points, nullptr); });
    // The stroke must have painted for the comparison to mean anything.
    state.counters["inked_tiles"] = double(InkedTiles(facade.engine->LayerAt(0)->img32));
}
BENCHMARK(BM_StrokeWithHiddenLog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
