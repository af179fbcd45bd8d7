// Gradient-map definitions rendered into their 65,536-entry tables: the ramp without a pair,
// linear, cosine and step spans, the current colours with their alpha, pairs that write
// nothing, and positions that start late or fall outside 0..1.
#include "core/geometry/grad_map_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace kiln {
namespace grad_map_maker_test {

using Anchor = CGradMapMaker32::Anchor;

constexpr TBpp32 kBlack = Bpp32(0xFF000000u), kWhite = Bpp32(0xFFFFFFFFu);
constexpr TBpp32 kRed = Bpp32(0xFFFF0000u), kBlue = Bpp32(0xFF0000FFu);
// The alpha byte is 0 in both current colours, so an alpha of 127 or 255 in an expected entry has
// to come from the anchor's alpha.
constexpr TBpp32 kForeground = Bpp32(0x00336699u), kBackground = Bpp32(0x00CC8844u);

Anchor Fixed(TBpp32 c, double position, int interpolation = CGradMapMaker32::InterpLinear) {
    return Anchor{CGradMapMaker32::KindFixed, 1.0, c, interpolation, position};
}
// The colour stays zero: anchors of a current kind take their channels from the colours passed to
// Make.
Anchor Current(int kind, double alpha, double position, int interpolation = CGradMapMaker32::InterpLinear) {
    return Anchor{kind, alpha, TBpp32{}, interpolation, position};
}
TBpp32 Grey(int v) {
    return TBpp32{uint8_t(v), uint8_t(v), uint8_t(v), 255};
}
TBpp32 WithAlpha(TBpp32 c, int alpha) {
    c.a = uint8_t(alpha);
    return c;
}
// What a linear red-to-blue span from entry h over n entries holds at entry h + m.
TBpp32 RedToBlue(int m, int n) {
    const double u = double(m) / n;
    // Channels stand in the order blue, green, red, alpha. The change in red is truncated towards
    // zero before it is added, so a falling channel rounds up where a rising one rounds down: at u
    // = 0.5 blue is int(127.5) = 127 and red is 255 - 127 = 128.
    return TBpp32{uint8_t(255 * u), 0, uint8_t(255 + int(-255 * u)), 255};
}

// A position p stands at entry int(p * 65535), so 0.5 is entry 32767 and 0.25 is entry 16383. A
// span fills the entries up to the one before its end, and the last entry of the table repeats its
// neighbour; hence the cap at 65534, and white ends at 65534 * 255 / 65535 = 254, not 255. A step
// span holds the colour of its end anchor throughout.
TEST(GradMapMakerTest, TablesFromAnchorLists) {
    struct Case {
        const char* name;
        std::vector<Anchor> anchors;
        std::function<TBpp32(int)> entry; // what entry i must hold
    } cases[] = {
        {"no anchor: the opaque ramp", {}, [](int i) { return Grey(i * 255 / 65536); }},
        {"one anchor: the same ramp", {Fixed(kRed, 0.0)}, [](int i) { return Grey(i * 255 / 65536); }},
        {"black to white",
         {Fixed(kBlack, 0.0), Fixed(kWhite, 1.0)},
         [](int i) { return Grey(std::min(i, 65534) * 255 / 65535); }},
        {"positions outside 0..1 are clamped",
         {Fixed(kBlack, -0.5), Fixed(kWhite, 1.5)},
         [](int i) { return Grey(std::min(i, 65534) * 255 / 65535); }},
        {"step, then red to blue",
         {Fixed(kBlack, 0.0, CGradMapMaker32::InterpStep), Fixed(kRed, 0.5), Fixed(kBlue, 1.0)},
         [](int i) { return i <= 32766 ? kRed : RedToBlue(std::min(i, 65534) - 32767, 65535 - 32767); }},
        {"a pair at one position writes nothing",
         {Fixed(kBlack, 0.0), Fixed(kRed, 0.5), Fixed(kBlue, 0.5), Fixed(kWhite, 1.0)},
         [](int i) {
             // Black to red ends at entry 32766 with red at 254; the red and blue anchors share
             // entry 32767, so the pair between them has no width.
             if (i < 32767) return TBpp32{0, 0, uint8_t(255 * i / 32767), 255};
             const int v = int(255.0 * (std::min(i, 65534) - 32767) / (65535 - 32767));
             return TBpp32{uint8_t(255), uint8_t(v), uint8_t(v), 255};
         }},
        {"no pair spans: the first anchor's colour",
         {Fixed(kRed, 0.5), Fixed(kBlue, 0.5), Fixed(kWhite, 0.2)},
         [](int) { return kRed; }},
        {"below the first anchor: its colour",
         {Fixed(kRed, 0.25), Fixed(kBlue, 1.0)},
         [](int i) { return i < 16383 ? kRed : RedToBlue(std::min(i, 65534) - 16383, 65535 - 16383); }},
        {"last anchor below the end continues flat",
         {Fixed(kBlack, 0.0), Fixed(kWhite, 0.5)},
         [](int i) { return Grey(std::min(i, 32766) * 255 / 32767); }},
        {"current colours at half alpha give 127",
         {Current(CGradMapMaker32::KindForeground, 0.5, 0.0),
          Current(CGradMapMaker32::KindForeground, 0.5, 1.0)},
         [](int) { return WithAlpha(kForeground, 127); }},
        {"background anchor takes the background's channels",
         {Current(CGradMapMaker32::KindBackground, 1.0, 0.0, CGradMapMaker32::InterpStep), Fixed(kRed, 1.0)},
         [](int) { return kRed; }},
        {"cosine span eases the fade out",
         {Current(CGradMapMaker32::KindForeground, 1.0, 0.0, CGradMapMaker32::InterpCosine),
          Current(CGradMapMaker32::KindForeground, 0.0, 1.0)},
         [](int i) {
             // The weight follows half a cosine wave, slow at both ends: a quarter of the way in
             // it is about 0.146 instead of 0.25.
             const double u = (1.0 - std::cos(std::numbers::pi * std::min(i, 65534) / 65535)) / 2.0;
             return WithAlpha(kForeground, 255 + int(-255 * u));
         }},
    };
    for (const Case& c : cases) {
        CGradMapMaker32 maker;
        for (const Anchor& a : c.anchors) maker.AddAnchor(a);
        CGradMap<TBpp32> map;
        // Make gets a table already filled with blue, so an entry it failed to write would show up
        // as blue instead of holding a plausible value by chance.
        ASSERT_TRUE(map.MakeLinear({kBlue, kBlue})); // what memory held before
        ASSERT_TRUE(maker.Make(&map, kForeground, kBackground)) << c.name;
        const TBpp32* table = map.Table();
        int wrong = 0;
        for (int i = 0; i < kGradMapSize; i++) {
            const TBpp32 want = c.entry(i);
            // The counter moves only on a mismatch and limits the report to three entries per case
            // instead of up to 65,536.
            if (table[i] != want && wrong++ < 3)
                ADD_FAILURE() << c.name << ": entry " << i << " is " << std::hex << table[i].Word()
                              << ", not " << want.Word();
        }
    }
}

TEST(GradMapMakerTest, CosineStaysAboveTheLinearFadeInItsFirstHalf) {
    CGradMapMaker32 cosine, linear;
    // The interpolation of an anchor governs the span that starts at it, so the second anchor can
    // stay linear in both lists.
    cosine.AddAnchor(CGradMapMaker32::KindForeground, 1.0, CGradMapMaker32::InterpCosine, 0.0);
    cosine.AddAnchor(CGradMapMaker32::KindForeground, 0.0, CGradMapMaker32::InterpLinear, 1.0);
    linear.AddAnchor(CGradMapMaker32::KindForeground, 1.0, CGradMapMaker32::InterpLinear, 0.0);
    linear.AddAnchor(CGradMapMaker32::KindForeground, 0.0, CGradMapMaker32::InterpLinear, 1.0);
    CGradMap<TBpp32> eased, straight;
    ASSERT_TRUE(cosine.Make(&eased, kForeground, kBackground));
    ASSERT_TRUE(linear.Make(&straight, kForeground, kBackground));
    // At entry 16384 the cosine weight 0.146 takes off int(37.3) = 37, while the linear weight
    // 0.25 takes off int(63.75) = 63.
    EXPECT_EQ(eased.Table()[16384].a, 218);
    EXPECT_EQ(straight.Table()[16384].a, 192);
    EXPECT_EQ(eased.Table()[32767].a, 128);
}

TEST(GradMapMakerTest, AnchorListEditing) {
    CGradMapMaker32 maker;
    maker.AddAnchor(kRed, CGradMapMaker32::InterpLinear, 0.0);
    maker.AddAnchor(CGradMapMaker32::KindBackground, 0.25, CGradMapMaker32::InterpStep, 0.75);
    ASSERT_NE(maker.GetAnchor(1), nullptr);
    EXPECT_EQ(maker.GetAnchor(1)->kind, CGradMapMaker32::KindBackground);
    EXPECT_EQ(maker.GetAnchor(1)->color, TBpp32{});
    EXPECT_EQ(maker.GetAnchor(-1), nullptr);
    EXPECT_EQ(maker.GetAnchor(2), nullptr);
    // Index 2 is one past the end and removes nothing; removing index 0 then moves the 0.75 anchor
    // down to index 0.
    maker.RemoveAnchor(2);
    maker.RemoveAnchor(0);
    ASSERT_EQ(maker.AnchorCount(), 1);
    EXPECT_EQ(maker.GetAnchor(0)->position, 0.75);
    maker.Init(L"Sepia", GradCircle, GradMirror);
    EXPECT_EQ(maker.AnchorCount(), 0);
    EXPECT_EQ(maker.GetName(), L"Sepia");
    EXPECT_EQ(maker.GetType(), GradCircle);
    EXPECT_EQ(maker.GetWrap(), GradMirror);
}

TEST(GradMapMakerTest, AnExistingTableIsFilledInPlace) {
    CGradMapMaker32 maker;
    maker.AddAnchor(kBlack, CGradMapMaker32::InterpLinear, 0.0);
    maker.AddAnchor(kWhite, CGradMapMaker32::InterpLinear, 1.0);
    CGradMap<TBpp32> map;
    ASSERT_TRUE(maker.Make(&map, kForeground, kBackground));
    const TBpp32* table = map.Table();
    // The second run must write into the table that is already there, so that a pointer taken from
    // Table() earlier stays usable across Make.
    ASSERT_TRUE(maker.Make(&map, kForeground, kBackground));
    EXPECT_EQ(map.Table(), table);
}

} // namespace grad_map_maker_test
} // namespace kiln
