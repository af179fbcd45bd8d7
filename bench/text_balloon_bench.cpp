// Rendering a text object of 20 lines of 40 CJK characters at 83 pixels with a 3-pixel edge
// (UpdateImage into a 32-bit image: measuring, glyphs, coverage, the round grow of the edge
// and both blends), against FreeType alone loading and rendering the same 800 glyphs of the
// same face at the same size, timed in the same run. "x_freetype" is ours / FreeType's; the
// case without an edge shows what the edge costs.
#include "core/engine/text_balloon.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

constexpr const char* kFaceFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const std::wstring kCharacters = L"漫画の吹き出しに縦書きで台詞を入れる作業はとても大切です。"
                                 L"文字の大きさや行間を調整して読みやすくしましょう！";

CTextBalloon Text(int edge) {
    CTextBalloon text;
    text.SetFont(L"IPAGothic", 128);
    text.edgePixel = edge;
    for (int line = 0; line < 20; ++line) {
        std::wstring s;
        for (int i = 0; i < 40; ++i) s += kCharacters[size_t(line * 7 + i) % kCharacters.size()];
        text.AddLine(s);
    }
    return text;
}

// The best of several runs of FreeType rendering every character of the text.
double FreeTypeSeconds(const CTextBalloon& text) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFaceFile, 0, &face)) return 0;
    // IPAGothic's ascent and descent make one em: 83 pixels of cell are 83 of em.
    FT_Set_Pixel_Sizes(face, 0, 83);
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

void BM_TextBalloon(benchmark::State& state) {
    const CTextBalloon text = Text(int(state.range(0)));
    CImage32 image;
    text.UpdateImage(&image, 600); // fonts found and loaded once, as in a running program
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!text.UpdateImage(&image, 600)) state.SkipWithError("the text did not render");
        total += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(image.pixels);
    }
    const double peer = FreeTypeSeconds(text);
    state.counters["x_freetype"] = peer > 0 ? total / double(state.iterations()) / peer : 0;
    state.counters["pixels"] = double(image.width) * image.height;
}

BENCHMARK(BM_TextBalloon)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
