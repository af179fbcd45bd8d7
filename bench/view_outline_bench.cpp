// The brush outline following the pointer over a 3840 x 2160 view: DisplayBrushSize on every
// pointer move, partial (patching only the area the outline left and entered) for brushes of 64
// and 500 window pixels, and whole (copying the back buffer first). The same run does memcpy
// of the bytes each step moves - the patched rows from the back buffer and the outline's rows
// into the cache bitmap - and reports the ratio. Each timed round is a pointer path of many
// moves, so the clock is read far less often than a move takes.
#include "core/base/view_window.h"
#include "core/view/manga_view.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

class NullWindow : public CViewWindow {
public:
    void Present(const TWindowPixels&, const NRECT& area) override { benchmark::DoNotOptimize(area); }
};

struct Move {
    int x, y;
};

// A diagonal pointer path of n moves, 3 pixels right and 2 down per move.
std::vector<Move> Path(int n) {
    std::vector<Move> path;
    for (int i = 0; i < n; ++i) path.push_back({400 + 3 * i % 3000, 300 + 2 * i % 1500});
    return path;
}

void CopyRows(CImage32& dst, const CImage32& src, NRECT area, int dx, int dy) {
    area.Clip(src.width, src.height);
    for (int y = 0; y < area.height; ++y) {
        const int ty = area.y + y + dy;
        if (ty < 0 || ty >= dst.height) continue;
        std::memcpy(dst.PixelAddressNC(area.x + dx, ty), src.PixelAddressNC(area.x, area.y + y),
                    size_t(area.width) * 4);
    }
}

// memcpy of what one move of the outline moves: the patched area, then the outline image.
void PeerMove(CImage32& cache, const CImage32& back, const CImage32& cursor, NRECT& last, Move m,
              bool whole) {
    const NRECT r(m.x - cursor.width / 2, m.y - cursor.height / 2, cursor.width, cursor.height);
    NRECT changed = last;
    changed.Add(r);
    changed.Extend(2, 2);
    if (whole || last.IsNull())
        std::memcpy(cache.pixels, back.pixels, size_t(back.bytesPerLine) * size_t(back.height));
    else
        CopyRows(cache, back, changed, 0, 0);
    CopyRows(cache, cursor, NRECT(0, 0, cursor.width, cursor.height), r.x, r.y);
    last = r;
}

void BM_OutlineFollowsThePointer(benchmark::State& state) {
    const int d = int(state.range(0));
    const bool partial = state.range(1) != 0;
    const int moves = partial ? 200 : 4;
    CMangaView view;
    view.ResizeView(kWidth, kHeight);
    CImage32& back = view.BackBuffer();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) back.PixelSetNC(x, y, Bpp32(0xFF000000u | uint32_t(x * 7 + y * 13)));
    view.CacheBitmap().Copy(back);
    view.UpdateBrushCursor(d);
    NullWindow window;
    const std::vector<Move> path = Path(moves);
    CImage32 peerCache(kWidth, kHeight);
    NRECT peerLast;

    // Outside the timing both sides draw the outline once where the path starts, so every timed
    // move of the partial runs patches.
    const Move start{path[0].x - 3, path[0].y - 2};
    bench::OursAgainstPeer(
        state,
        [&] {
            view.SetCursorInside(true);
            view.Event().OnMouseMove(start.x, start.y);
            view.DisplayBrushSize(&window, partial, false, 0, 0);
            peerLast.SetNull();
            PeerMove(peerCache, back, view.BrushCursorImage(), peerLast, start, true);
        },
        [&] {
            for (const Move& m : path) {
                view.Event().OnMouseMove(m.x, m.y);
                view.DisplayBrushSize(&window, partial, false, 0, 0);
            }
        },
        [&] {
            for (const Move& m : path)
                PeerMove(peerCache, back, view.BrushCursorImage(), peerLast, m, !partial);
        });
    state.counters["moves"] = moves;
}

BENCHMARK(BM_OutlineFollowsThePointer)
    ->ArgNames({"d", "partial"})
    ->Args({64, 1})
    ->Args({500, 1})
    ->Args({64, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
