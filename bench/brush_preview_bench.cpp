// The brush panel's sample stroke of each of the 19 brushes a new brush list starts with:
// BrushPreview at 432 x 160 (the nine engine kinds and the ten shipped scripts, each running its
// Lua for every dab), against libmypaint drawing the same four-point wave at the same width and
// pressures on a surface of the same size, in the same run. Both sides start from a fresh
// surface each time, as the preview does.
#include "app/i18n/message_tables.h"
#include "app/toolpanels/builtin_brushes.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_preview.h"
#include "core/brush/brush_script.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "mypaint_stroke_peer.h"
#include "peer_ratio.h"
#include "temp_path.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 432;
constexpr int kHeight = 160;
constexpr int kSetSize = 19;

// The set, made once with its scripts in a folder of this run's own.
struct BuiltInSet {
    fs::path folder = bench::TempPath("kiln-bench-brush-preview");
    std::vector<CBrushInfo> brushes;

    BuiltInSet() {
        InstallRasterServices();
        SetSLocale(kLanguageEnglish);
        fs::create_directories(folder);
        CBrushScript::SetRoot((folder / "").wstring());
        CBrushScript::SetLang("en");
        InitBrush(brushes, folder);
    }
    ~BuiltInSet() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

BuiltInSet& Set() {
    static BuiltInSet set;
    return set;
}

// libmypaint's stroke through the preview's four points and pressures, hard and opaque, at the
// preview's width.
void MyPaintPreview(double width) {
    bench::CMyPaintPeer peer(kWidth, kHeight);
    MyPaintBrush* brush = mypaint_brush_new();
    mypaint_brush_from_defaults(brush);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC,
                                 float(std::log(std::max(width / 2, 0.2))));
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_HARDNESS, 1.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_OPAQUE, 1.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_SLOW_TRACKING, 0.0f);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_COLOR_V, 0.0f);
    mypaint_brush_new_stroke(brush);
    mypaint_surface_begin_atomic(peer.surface);
    for (const TStrokePoint& p : PreviewStrokePoints(kWidth, kHeight, 0))
        mypaint_brush_stroke_to(brush, peer.surface, float(p.x), float(p.y), float(p.pressure), 0.0f, 0.0f,
                                0.1);
    peer.Render();
    mypaint_brush_unref(brush);
}

void BM_BuiltInPreview(benchmark::State& state) {
    CBrushInfo& brush = Set().brushes.at(size_t(state.range(0)));
    const std::wstring& name = brush.name;
    state.SetLabel(std::string(name.begin(), name.end()));
    const double width = PreviewWidth(brush, kHeight, true);
    CImage32 image(kWidth, kHeight);
    std::string error;
    bench::OursAgainstPeer(
        state, [] {}, [&] { error = BrushPreview(&brush, &image, 0, true, 0); },
        [&] { MyPaintPreview(width); });
    if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_BuiltInPreview)->DenseRange(0, kSetSize - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
