// The dab kinds beyond the pen, on a 4096 x 4096 32-bit layer holding a painted picture:
// - KindStroke: a 1,000-sample stroke of each kind fed point by point as the stroke pipeline
//   does, against the pen's stroke over the same samples at the same radius (ratio kind / pen).
// - Finger: the finger's stroke against libmypaint's smudging brush (smudge 1.0, equal radius and
//   hardness) over the same samples on its own surface, once with one thread each side and once
//   with our worker pool and libmypaint's OpenMP on every processor (pool 1, what a stroke meets).
// - Preview: 100 brush previews of 200 x 60 of each kind, against 100 pen previews.
#include "core/brush/brush_info.h"
#include "core/brush/brush_preview.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/brush/stroke_material_multi.h"
#include "core/engine/manga_density.h"
#include "core/filters/raster_services.h"
#include "mypaint_threads.h"
#include "peer_ratio.h"

extern "C" {
#include <mypaint-brush.h>
#include <mypaint-fixed-tiled-surface.h>
}

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace kiln {
namespace {

constexpr int kSide = 4096;
constexpr int kSamples = 1000;
constexpr double kPenIntervalS = 1.0 / 240.0;

// A wave across the layer, 4 to 8 pixels between samples, as a quick pen stroke.
CVector2<double> StrokeSample(int k) {
    return {300.0 + 3.4 * k, kSide / 2 + 900.0 * std::sin(k / 90.0)};
}

// A soft round tip with a colour ramp, 64 x 64, so the tip kinds have something to turn.
CStrokeMaterialMulti& Tips() {
    static CStrokeMaterialMulti tips = [] {
        CStrokeMaterialMulti t;
        CImage32 picture;
        picture.Resize(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
                const uint8_t a = d >= 1 ? 0 : uint8_t(255 * (1 - d));
                picture.PixelSetNC(x, y, TBpp32{uint8_t(4 * x), uint8_t(4 * y), 90, a});
            }
        t.Set(&picture, 0);
        t.Set(&picture, 1);
        return t;
    }();
    return tips;
}

// The layer every stroke starts from: colour in squares of 32, so blur and finger have work.
struct Picture {
    CImageTile32 image;
    Picture() {
        image.Resize(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                image.PixelSet(
                    x, y, ((x >> 5) + (y >> 5)) & 1 ? TBpp32{40, 90, 200, 255} : TBpp32{230, 220, 210, 255});
    }
};

const CImageTile32& StartPicture() {
    static Picture picture;
    return picture.image;
}

struct Target {
    CImageTile32 layer, saved;
    CMangaDensity density;
    CBrushInfo brush;
    CMangaBrushUpdateInfo info;
    CMangaBrush renderer;

    Target(TBrushType type, double r) {
        layer.Copy(StartPicture());
        saved.Copy(StartPicture());
        density.ResizeDensity(kSide, kSide);
        density.ResizeGauss(kSide, kSide);
        brush.SetType(type);
        brush.tips = &Tips();
        info.width = 2 * r;
        renderer.SetType(type);
    }

    void Stroke() {
        CBrushStroke stroke;
        stroke.SetInfo(&brush);
        for (int k = 0; k < kSamples; ++k) {
            const CVector2<double> s = StrokeSample(k);
            TStrokePoint point;
            InitStrokePoint(point);
            point.x = s.x, point.y = s.y, point.pressure = 1.0;
            stroke.points.push_back(point);
            NRECT out;
            renderer.Set32(&layer, &saved, &density, nullptr);
            renderer.Update(&stroke, &out, &info, true);
        }
    }
};

void BM_KindStroke(benchmark::State& state) {
    InstallRasterServices();
    const TBrushType type = TBrushType(state.range(0));
    const double r = double(state.range(1));
    std::unique_ptr<Target> kind, pen;
    bench::OursAgainstPeer(
        state,
        [&] {
            kind = std::make_unique<Target>(type, r);
            pen = std::make_unique<Target>(BrushPen, r);
        },
        [&] { kind->Stroke(); }, [&] { pen->Stroke(); });
    state.SetLabel("ratio = kind / pen");
}

// libmypaint's smudging brush along the same samples.
void MyPaintSmudge(double r) {
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(kSide, kSide);
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(fixed);
    MyPaintBrush* brush = mypaint_brush_new();
    mypaint_brush_from_defaults(brush);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC, float(std::log(r)));
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_HARDNESS, 1.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_OPAQUE, 1.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_SLOW_TRACKING, 0.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_SMUDGE, 1.0f);
    mypaint_brush_new_stroke(brush);
    for (int k = 0; k < kSamples; ++k) {
        const CVector2<double> s = StrokeSample(k);
        mypaint_surface_begin_atomic(surface);
        mypaint_brush_stroke_to(brush, surface, float(s.x), float(s.y), 1.0f, 0.0f, 0.0f, kPenIntervalS);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
    }
    mypaint_brush_unref(brush);
    mypaint_surface_unref(surface);
}

void BM_FingerAgainstMyPaint(benchmark::State& state) {
    InstallRasterServices();
    const double r = double(state.range(0));
    bench::CRowThreads threads(state, 1);
    std::unique_ptr<Target> finger;
    bench::OursAgainstPeer(
        state, [&] { finger = std::make_unique<Target>(BrushFinger, r); }, [&] { finger->Stroke(); },
        [&] { MyPaintSmudge(r); });
}

void BM_Preview(benchmark::State& state) {
    InstallRasterServices();
    CBrushInfo kind, pen;
    kind.SetType(TBrushType(state.range(0)));
    kind.tips = &Tips();
    kind.size = 20;
    pen.size = 20;
    CImage32 image;
    image.Resize(200, 60);
    auto hundred = [&](CBrushInfo* brush) {
        for (int i = 0; i < 100; ++i) BrushPreview(brush, &image, i, true, 0);
    };
    bench::OursAgainstPeer(
        state, [] {}, [&] { hundred(&kind); }, [&] { hundred(&pen); });
    state.SetLabel("ratio = kind / pen, 100 previews");
}

constexpr TBrushType kKinds[] = {BrushWC,      BrushBlur,      BrushFinger,  BrushBitmap, BrushBitmapWC,
                                 BrushScatter, BrushScatterWC, BrushPattern, BrushRoller};

void KindsAndRadii(benchmark::internal::Benchmark* b) {
    for (TBrushType type : kKinds)
        for (int r : {10, 50}) b->Args({type, r});
    b->ArgNames({"kind", "r"});
}

void Kinds(benchmark::internal::Benchmark* b) {
    for (TBrushType type : kKinds) b->Arg(type);
    b->ArgName("kind");
}

BENCHMARK(BM_KindStroke)->Apply(KindsAndRadii)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FingerAgainstMyPaint)
    ->Apply([](benchmark::internal::Benchmark* b) {
        bench::RadiiByThreads(b, {10, 50});
    })
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview)->Apply(Kinds)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
