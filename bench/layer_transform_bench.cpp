// Applying a transform (EventLayerTransform, bilinear) to an A4 page at 600 dpi (4961 x 7016) of
// one painted 32-bit layer, every tile non-uniform: rotate 30 degrees at scale 1 and at 0.3, a
// free perspective transform and a 5 x 5 mesh, against ImageMagick's DistortImage (SRT and
// Perspective, bilinear lookups: filter point, interpolate bilinear, transparent outside, the
// page as viewport) of the same pixels, in this process, so that only the distort is timed, no
// file transfer. The mesh, which ImageMagick lacks, runs against the perspective distort.
// "undo_ms" is the undo snapshot of the whole layer the command takes first, and "undo_share"
// its part of the command's time. The layer is lifted into the transform outside the timing,
// as the artist's Ctrl+T does.
// TOLVEX_LAYER_TRANSFORM_BENCH_SIDE makes the page a square of that side for a quick run.
#include "core/commands/layer_transform_command.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"

#include "canvas_document.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <chrono>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace kiln;

int Side(int a4) {
    return bench::SideFromEnv("TOLVEX_LAYER_TRANSFORM_BENCH_SIDE", a4);
}

const int kWidth = Side(4961), kHeight = Side(7016);
constexpr double kTurnDegrees = 30.0;
const double kTurn = kTurnDegrees * std::numbers::pi / 180.0;

// Where the page's corners go in the free transform: top-left, top-right, bottom-right,
// bottom-left, as fractions of the page.
constexpr double kCorners[4][2] = {{0.08, 0.05}, {0.95, 0.01}, {0.99, 0.97}, {0.02, 0.9}};

const CMangaEngine& MasterPage() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(kWidth, kHeight);
        int index = -1;
        CMangaLayer* layer = p->AddLayer32(&index, false, false);
        PaintBrushLike(layer->img32, NRECT(0, 0, kWidth, kHeight));
        layer->OnUpdate();
        return p;
    }();
    return *page;
}

struct TDocument : bench::TCanvasDocument {
    // The master page with its layer lifted into a transform of the form (0 rotate and zoom,
    // 1 free, 2 mesh), set up by shape.
    template <class Shape> void Lift(int form, Shape shape) {
        undo.Clear();
        page.Copy(MasterPage());
        page.SetActive(0);
        CMangaViewFloating& f = view.Floating();
        if (form == 0) f.BeginTransform();
        if (form == 1) f.BeginTransformFree();
        if (form == 2) f.BeginTransformMesh();
        shape(f);
    }
};

TDocument& Document() {
    static TDocument* document = new TDocument();
    return *document;
}

// The page's pixels in an ImageMagick image, set up to distort as ours does: bilinear lookups
// without a resampling filter, transparent outside, the result the page's size.
class CMagickPage {
public:
    CMagickPage() {
        MagickCoreGenesis(nullptr, MagickFalse);
        std::vector<TBpp32> pixels(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * size_t(kWidth) + size_t(x)] = BrushLikePixel(x, y);
        ExceptionInfo* e = AcquireExceptionInfo();
        m_source = ConstituteImage(size_t(kWidth), size_t(kHeight), "BGRA", CharPixel, pixels.data(), e);
        DestroyExceptionInfo(e);
        if (!m_source) return;
        m_source->filter = PointFilter;
        m_source->interpolate = BilinearInterpolatePixel;
        SetImageVirtualPixelMethod(m_source, TransparentVirtualPixelMethod);
        const std::string viewport = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "+0+0";
        SetImageArtifact(m_source, "distort:viewport", viewport.c_str());
    }
    bool Ok() const { return m_source != nullptr; }
    // Drops the previous result, outside the timing.
    void Forget() {
        if (m_result) m_result = DestroyImage(m_result);
    }
    bool Distort(DistortImageMethod method, const std::vector<double>& arguments) {
        Forget();
        ExceptionInfo* e = AcquireExceptionInfo();
        m_result = DistortImage(m_source, method, arguments.size(), arguments.data(), MagickFalse, e);
        DestroyExceptionInfo(e);
        return m_result != nullptr;
    }

private:
    Image* m_source = nullptr;
    Image* m_result = nullptr;
};

CMagickPage& Magick() {
    static CMagickPage* page = new CMagickPage();
    return *page;
}

// Each corner of the page, then where it goes.
std::vector<double> PerspectivePoints() {
    const double u[4] = {0, double(kWidth), double(kWidth), 0},
                 v[4] = {0, 0, double(kHeight), double(kHeight)};
    std::vector<double> points;
    for (int i = 0; i < 4; ++i)
        points.insert(points.end(), {u[i], v[i], kCorners[i][0] * kWidth, kCorners[i][1] * kHeight});
    return points;
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

template <class Shape>
void RunTransform(benchmark::State& state, int form, Shape shape, DistortImageMethod method,
                  const std::vector<double>& arguments) {
    CMagickPage& magick = Magick();
    if (!magick.Ok()) {
        state.SkipWithError("ImageMagick could not take the page");
        return;
    }
    TDocument& d = Document();
    bool ok = true;
    bench::OursAgainstPeer(
        state,
        [&] {
            magick.Forget();
            d.Lift(form, shape);
        },
        [&] { ok = EventLayerTransform(&d.event, 1) == 0x123 && ok; },
        [&] { ok = magick.Distort(method, arguments) && ok; });
    magick.Forget();
    if (!ok) {
        state.SkipWithError("the transform or the distort failed");
        return;
    }
    // The snapshot the command takes of the layer before it changes it.
    d.Lift(form, shape);
    d.view.Floating().RestoreFloating(d.page.ActiveLayer());
    const auto t0 = std::chrono::steady_clock::now();
    d.undo.PushUndoLayer(d.page.ActiveLayer(), 0, "Layer Transform");
    const double undoMs = Milliseconds(t0);
    d.view.Floating().EndTransform();
    d.undo.Clear();
    state.counters["undo_ms"] = undoMs;
    state.counters["undo_share"] = state.counters["ours_ms"] > 0 ? undoMs / state.counters["ours_ms"] : 0;
}

void BM_RotateScale1(benchmark::State& state) {
    RunTransform(state, 0, [](CMangaViewFloating& f) { f.SetTransformRot(kTurn); },
                 ScaleRotateTranslateDistortion, {1.0, kTurnDegrees});
}
BENCHMARK(BM_RotateScale1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RotateScale03(benchmark::State& state) {
    RunTransform(state, 0,
                 [](CMangaViewFloating& f) {
                     f.SetTransformRot(kTurn);
                     f.zoomX = f.zoomY = 0.3;
                 },
                 ScaleRotateTranslateDistortion, {0.3, kTurnDegrees});
}
BENCHMARK(BM_RotateScale03)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FreePerspective(benchmark::State& state) {
    RunTransform(
        state, 1,
        [](CMangaViewFloating& f) {
            for (int i = 0; i < 4; ++i) f.FreeV(i) = {kCorners[i][0] * kWidth, kCorners[i][1] * kHeight};
        },
        PerspectiveDistortion, PerspectivePoints());
}
BENCHMARK(BM_FreePerspective)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The 5 x 5 grid over the page with its inner points pushed about.
void BM_Mesh5x5(benchmark::State& state) {
    RunTransform(
        state, 2,
        [](CMangaViewFloating& f) {
            f.MeshResize(5, 5);
            for (int r = 1; r < 4; ++r)
                for (int c = 1; c < 4; ++c)
                    f.Mesh(c, r) +=
                        CVector2d(kWidth * 0.02 * ((r + c) % 3 - 1), kHeight * 0.015 * (c % 2 ? 1 : -1));
        },
        PerspectiveDistortion, PerspectivePoints());
}
BENCHMARK(BM_Mesh5x5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
