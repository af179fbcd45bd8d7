// The fixed gradient-map presets rendered for a pair of current colours: their order, names,
// shapes and wraps, and the colours each one gives along its period.
#include "app/projects/grad_map_presets.h"

#include "core/text/language_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kiln {
namespace {

constexpr uint32_t kFore = 0xFF204080, kBack = 0xFFC0A060;
constexpr uint32_t kClear = 0x00000000;

struct Sample {
    double at;     // position along the period, 0..1
    uint32_t argb; // expected colour
    int tolerance; // per channel
};

struct PresetCase {
    const wchar_t* name;
    TGradationType type;
    TGradationWrap wrap;
    std::vector<Sample> samples;
};

// Quarter midpoints for the four-span step presets.
std::vector<Sample> Quarters(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return {{0.125, a, 0}, {0.375, b, 0}, {0.625, c, 0}, {0.875, d, 0}};
}

std::vector<Sample> Stripe(double split) {
    return {{split / 2, kFore, 0}, {split + 0.01, kBack, 0}, {0.99, kBack, 0}};
}

// The last entry stops a step short of the end colour.
// Red to yellow at 1/24: a quarter of the first span, cosine (0.146) against linear (0.25).
const std::vector<PresetCase> kPresets = {
    {L"黒～前景色～白", GradLinear, GradClamp, {{0, 0xFF000000, 0}, {0.5, kFore, 1}, {1, 0xFFFFFFFF, 3}}},
    {L"前景色～黒～背景色", GradLinear, GradClamp, {{0, kFore, 0}, {0.5, 0xFF000000, 1}, {1, kBack, 3}}},
    {L"前景色～白～背景色", GradLinear, GradClamp, {{0, kFore, 0}, {0.5, 0xFFFFFFFF, 1}, {1, kBack, 3}}},
    {L"サインポール", GradLinear, GradRepeat, Quarters(0xFFE00000, 0xFFFFFFFF, 0xFF0000E0, 0xFFFFFFFF)},
    {L"サインポール 2", GradLinear, GradRepeat, Quarters(0xFFE00000, kClear, 0xFF0000E0, kClear)},
    {L"ストライプ (50:50)", GradLinear, GradRepeat, Stripe(0.5)},
    {L"ストライプ (34:66)", GradLinear, GradRepeat, Stripe(0.34)},
    {L"ストライプ (25:75)", GradLinear, GradRepeat, Stripe(0.25)},
    {L"ストライプ (10:90)", GradLinear, GradRepeat, Stripe(0.1)},
    {L"虹色 A",
     GradLinear,
     GradClamp,
     {{0, 0xFFFF0000, 0}, {1 / 24.0, 0xFFFF2500, 2}, {0.5, 0xFF00FFFF, 1}, {1, 0xFFFF0000, 3}}},
    {L"虹色 B",
     GradLinear,
     GradClamp,
     {{0, 0xFFFF0000, 0}, {1 / 24.0, 0xFFFF4000, 2}, {0.5, 0xFF00FFFF, 1}, {1, 0xFFFF0000, 3}}},
    // The foreground fading in and out: alpha runs 0, 255, 0; cosine is slower off the ends.
    {L"透明～前景色～透明 A",
     GradLinear,
     GradClamp,
     {{0, kFore & 0xFFFFFF, 0}, {0.125, 0x25204080, 2}, {0.5, kFore, 1}}},
    {L"透明～前景色～透明 B",
     GradLinear,
     GradClamp,
     {{0, kFore & 0xFFFFFF, 0}, {0.125, 0x40204080, 2}, {0.5, kFore, 1}}},
    {L"Pastel Stripe", GradLinear, GradRepeat, Quarters(0xFFC8A6D8, 0xFFFF51B8, 0xFF6AD6FF, 0xFFFFE70F)},
    {L"Pastel Stripe 2", GradCircle, GradRepeat, Quarters(0xFFC8A6D8, 0xFFFF51B8, 0xFF6AD6FF, 0xFFFFE70F)},
};

bool Near(TBpp32 got, TBpp32 want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

TEST(GradMapPresets, FifteenInOrderWithTheirShapesWrapsAndColours) {
    SetSLocale(kLanguageJapanese);
    const std::vector<CGradMapMaker32> presets = GradMapPresets();
    ASSERT_EQ(presets.size(), kPresets.size());
    CGradMap<TBpp32> map;
    for (size_t i = 0; i < presets.size(); ++i) {
        const CGradMapMaker32& p = presets[i];
        const PresetCase& want = kPresets[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.GetName(), want.name);
        EXPECT_EQ(p.GetType(), want.type);
        EXPECT_EQ(p.GetWrap(), want.wrap);
        ASSERT_TRUE(p.Make(&map, Bpp32(kFore), Bpp32(kBack)));
        for (const Sample& s : want.samples) {
            const TBpp32 got = map.Table()[int(s.at * (kGradMapSize - 1))];
            EXPECT_TRUE(Near(got, Bpp32(s.argb), s.tolerance))
                << "at " << s.at << ": " << int(got.a) << " " << int(got.r) << " " << int(got.g) << " "
                << int(got.b);
        }
    }
}

// The names are the interface's words: under English no preset keeps its Japanese name.
TEST(GradMapPresets, NamesFollowTheInterfaceLanguage) {
    SetSLocale(kLanguageEnglish);
    const std::vector<CGradMapMaker32> presets = GradMapPresets();
    SetSLocale(kLanguageJapanese);
    EXPECT_EQ(presets.front().GetName(), L"Black - Foreground - White");
    EXPECT_EQ(presets[3].GetName(), L"Barber Pole");
    for (const CGradMapMaker32& preset : presets)
        for (const wchar_t c : preset.GetName()) EXPECT_LT(c, 0x3000) << preset.GetName().size();
}

TEST(GradMapPresets, ColourPresetsFollowTheCurrentColours) {
    const std::vector<CGradMapMaker32> presets = GradMapPresets();
    CGradMap<TBpp32> map;
    // The first stripe's foreground part, drawn for two foregrounds.
    ASSERT_TRUE(presets[5].Make(&map, Bpp32(0xFF00FF00), Bpp32(kBack)));
    EXPECT_EQ(map.Table()[1000], Bpp32(0xFF00FF00));
    ASSERT_TRUE(presets[5].Make(&map, Bpp32(0xFFFF00FF), Bpp32(kBack)));
    EXPECT_EQ(map.Table()[1000], Bpp32(0xFFFF00FF));
    // The fixed pastel stripe ignores them.
    ASSERT_TRUE(presets[13].Make(&map, Bpp32(0xFF00FF00), Bpp32(0xFF0000FF)));
    EXPECT_EQ(map.Table()[1000], Bpp32(0xFFC8A6D8));
}

} // namespace
} // namespace kiln
