// The two live previews of the layer dialogs, per step as the artist types:
// - a text layer's text rendered again (UpdateText: 10 lines of 12 CJK characters at 72 pt on a
//   600 dpi page, which the text caps at 512 pixels), against FreeType alone loading and
//   rendering the same 120 glyphs of the same face at the same size in the same run
//   ("x_freetype" is ours / FreeType's);
// - a screen tone typed into the halftone dialog: the layer's cells rebuilt for 10 to 80 lines
//   per inch at 600 dpi and the 220 x 69 strip drawn from them, against one 60 Hz frame
//   ("x_frame" below 1 means the preview follows every key within a frame).
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"
#include "core/panelviews/manga_view_object.h"
#include "core/panelviews/panel_surface.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr const char* kFaceFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kDpi = 600;
constexpr int kCappedPixels = 512; // 72 pt at 600 dpi is 600 pixels, beyond what a text draws
const std::wstring kCharacters = L"吹き出しの台詞を打ち込むたびに画面が追いかけます。";

struct TPage {
    CMangaCore core{nullptr, nullptr};
    TPage() {
        core.width = 4960;
        core.height = 7016;
        core.SetDpi(kDpi);
    }
};

CTextBalloon Text() {
    CTextBalloon text;
    text.SetFont(L"IPAGothic", 128);
    text.unit = 0;
    text.cs = 72;
    for (int line = 0; line < 10; ++line) {
        std::wstring s;
        for (int i = 0; i < 12; ++i) s += kCharacters[size_t(line * 5 + i) % kCharacters.size()];
        text.AddLine(s);
    }
    return text;
}

// The best of several runs of FreeType rendering every character of the text.
double FreeTypeSeconds(const CTextBalloon& text) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFaceFile, 0, &face)) return 0;
    FT_Set_Pixel_Sizes(face, 0, kCappedPixels);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        for (const std::wstring& line : text.textLines)
            for (const wchar_t c : line) {
                FT_Load_Char(face, FT_ULong(c), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
                benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return best;
}

void BM_TextLayerPreview(benchmark::State& state) {
    TPage page;
    CMangaLayer layer;
    layer.page = &page.core;
    layer.type = LayerText;
    layer.text = Text();
    if (!UpdateText(&layer, layer.text)) state.SkipWithError("the text did not render"); // fonts loaded once
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!UpdateText(&layer, layer.text)) state.SkipWithError("the text did not render");
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double peer = FreeTypeSeconds(layer.text);
    state.counters["x_freetype"] = peer > 0 ? total / double(state.iterations()) / peer : 0;
    state.counters["freetype_ms"] = peer * 1e3;
    state.counters["pixels"] = double(layer.img32.Width()) * layer.img32.Height();
}

// range(0): lines per inch typed.
void BM_HalftoneKeystroke(benchmark::State& state) {
    InstallRasterServices();
    TPage page;
    CMangaLayer layer;
    layer.page = &page.core;
    layer.type = Layer8bpp;
    layer.Initialize(page.core.width, page.core.height);
    layer.SetHalftone(HalftoneCircle, 60, true);
    CImage32 strip(220, 69);
    const int lines = int(state.range(0));
    int key = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        // Alternate between two counts so that every step really rebuilds the cells.
        layer.SetHalftone(HalftoneCircle, lines + (key++ & 1), false);
        CMangaViewObject::DrawHalftonePreview(strip, 0, 0, strip.width, strip.height, layer);
        DrawFrameEdges(&strip, 0, 0, strip.width - 1, strip.height - 1, Bpp32(0xFF000000), 128);
        benchmark::DoNotOptimize(strip.pixels);
    }
    const double perKey =
        std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["x_frame"] = perKey / (1.0 / 60);
}

BENCHMARK(BM_TextLayerPreview)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HalftoneKeystroke)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
