// Screen tones as a person sees them: a 0..255 ramp screened at 600 dpi is kept in tests/data as
// PNG files to look at, and must come out of the cells bit for bit as it was kept. Every pixel
// also matches a model of the level mixing and the lookup written here from nothing but the
// public cells, so a change in the cells, the mixing or the lookup cannot pass unseen.
#include "core/filters/halftone_data.h"
#include "core/image/png_save.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace kiln {
namespace {

constexpr int kRampWidth = 1024, kRampHeight = 160;

int RampLevel(int x) {
    return x * 255 / (kRampWidth - 1);
}

// The runs of levels that share a cell's ink count, and where in its run each level lies.
struct TMixModel {
    int low[256];
    int high[256];
    int fraction[256];

    explicit TMixModel(const CHalftoneData& tone) {
        int count[256];
        for (int i = 0; i < 256; ++i) {
            const CImage1& cell = tone.Cell(i);
            count[i] = 0;
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x) count[i] += cell.PixelGet(x, y).v;
        }
        for (int i = 0; i < 256; ++i) low[i] = i > 0 && count[i] == count[low[i - 1]] ? low[i - 1] : i;
        for (int a = 0; a < 256;) {
            int b = a + 1;
            while (b < 256 && count[b] == count[a]) ++b;
            for (int i = a; i < b; ++i) high[i] = std::min(b, 255);
            a = b;
        }
        for (int j = 0; j < 256; ++j) {
            const int s = high[j] - low[j];
            fraction[j] = s >= 2 ? (j - low[j]) * 64 / s : -1;
        }
    }
};

constexpr int kBayer[64] = {0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                            12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                            3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                            15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};

int ModelPixel(const CHalftoneData& tone, const TMixModel& m, int x, int y, int level) {
    if (level == 0) return 0;
    if (level == 255) return 1;
    const int w = tone.CellWidth(), h = tone.CellHeight();
    const int cx = x / w, cy = y / h;
    auto bit = [&](int l) { return tone.Cell(l).PixelGet(x % w, y % h).v; };
    const int f = m.fraction[level];
    if (tone.Type() != HalftoneCircle) {
        if (f <= 0) return bit(level);
        return f >= kBayer[(cy & 7) * 8 + (cx & 7)] ? bit(m.high[level]) : bit(m.low[level]);
    }
    const int s = cx + cy;
    if (s % 2 == 1 && level < 128) return 0;
    if (s % 2 == 0 && level >= 128) return 1;
    if (f <= 0) return bit(level);
    const int u = cx + s / 2, v = cy - u;
    const bool higher = f >= kBayer[(v & 7) * 8 + (u & 7)];
    if (m.high[level] == 128 || m.high[level] == 255) return higher ? 1 : bit(m.low[level]);
    return higher ? bit(m.high[level]) : bit(m.low[level]);
}

TEST(HalftoneRamp, RampsComeOutAsKeptAndAsTheModelSays) {
    struct Case {
        const char* file;
        THalftoneType type;
        double lines;
    } const cases[] = {
        {"ramp_dots_60.png", HalftoneCircle, 60},
        {"ramp_dots_10.png", HalftoneCircle, 10},
        {"ramp_xlines_60.png", HalftoneXLine, 60},
        {"ramp_ylines_60.png", HalftoneYLine, 60},
    };
    const std::filesystem::path kept = std::filesystem::path(TOLVEX_TEST_DATA) / "halftone";
    const std::filesystem::path made = std::filesystem::path(::testing::TempDir()) / "halftone";
    std::filesystem::create_directories(made);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CHalftoneData tone;
        tone.Create(c.type, c.lines, 600);
        const TMixModel model(tone);
        CImageTile1 ramp;
        ASSERT_TRUE(ramp.Resize(kRampWidth, kRampHeight));
        int differing = 0;
        for (int y = 0; y < kRampHeight; ++y)
            for (int x = 0; x < kRampWidth; ++x) {
                const int ink = tone.DitherPixel(x, y, RampLevel(x)).v & 1;
                differing += ink != ModelPixel(tone, model, x, y, RampLevel(x));
                ramp.PixelSet(x, y, TBpp1{uint8_t(ink)});
            }
        EXPECT_EQ(differing, 0) << "against the model";
        ASSERT_TRUE(SavePng1(made / c.file, &ramp, nullptr, 600));
        EXPECT_TRUE(test::ReadBytes(made / c.file) == test::ReadBytes(kept / c.file))
            << "the ramp changed; the new picture is " << (made / c.file).string();
    }
}

} // namespace
} // namespace kiln
