// Cloud and sand value noise: how a range is planned into octaves, the colour stretch from the
// background to the foreground colour, the seed, the selection mask, allocations that fail, and
// 512 x 512 pictures kept in tests/data that must come out byte for byte as they were kept.
#include "core/filters/value_noise.h"
#include "core/image/image_malloc.h"
#include "core/image/png_save.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace kiln {
namespace {

constexpr TBpp32 kFore{10, 200, 250, 255}, kBack{40, 30, 20, 255};

CFilterInfo RangeOf(int x, int y, int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(x, y, w, h);
    return info;
}

TEST(ValueNoisePlan, OctavesDoubleFromTheLatticeOfTheLongerSide) {
    struct Case {
        int width, height, octaves, p;
        std::vector<int> sides;
        int64_t firstStep;
    } const cases[] = {
        {100, 50, 6, 128, {2, 4, 8, 16, 32, 64}, 512},
        {3000, 2000, 8, 4096, {16, 32, 64, 128, 256, 512, 1024, 2048}, 240},
        {1, 1, 6, 1, {2}, 65536},
        {300, 20, 6, 512, {2, 4, 8, 16, 32, 64}, 128},
        {4, 3, 6, 4, {2, 4, 8}, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const TValueNoisePlan plan = PlanValueNoise(c.width, c.height, c.octaves);
        EXPECT_EQ(plan.p, c.p);
        EXPECT_EQ(plan.sides, c.sides);
        ASSERT_EQ(plan.steps.size(), c.sides.size());
        EXPECT_EQ(plan.steps[0], c.firstStep);
        // P range pixels span one octave pixel less than the side.
        for (size_t i = 0; i < plan.sides.size(); ++i)
            EXPECT_EQ(plan.steps[i], int64_t(plan.sides[i] - 1) * 65536 / plan.p);
    }
    EXPECT_EQ(CValueNoiseInfo::GetTileSize(255), 128);
    EXPECT_EQ(CValueNoiseInfo::GetTileSize(256), 256);
    EXPECT_EQ(CValueNoiseInfo::GetTileSize(511), 256);
    EXPECT_EQ(CValueNoiseInfo::GetTileSize(512), 512);
}

TEST(ValueNoise, PresetsAndDefaults) {
    CValueNoiseInfo settings;
    EXPECT_EQ(settings.seed, 0u);
    EXPECT_FALSE(settings.bicubic);
    EXPECT_EQ(settings.roughness, 0.5f);
    EXPECT_EQ(settings.octaves, 6);
    settings.SetSand();
    EXPECT_EQ(settings.roughness, 1.0f);
    EXPECT_EQ(settings.octaves, 8);
    settings.SetCloud();
    EXPECT_EQ(settings.roughness, 0.5f);
    EXPECT_EQ(settings.octaves, 6);
}

// The sums are stretched over the whole ramp: the lowest pixel is the background colour, the
// highest the foreground colour, and every pixel lies on the ramp between them.
TEST(ValueNoise, FillsTheRangeFromBackgroundToForeground) {
    for (const bool sand : {false, true})
        for (const bool bicubic : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sand " << sand << " bicubic " << bicubic);
            CImageTile32 image;
            ASSERT_TRUE(image.Resize(300, 200));
            CValueNoiseInfo settings;
            if (sand) settings.SetSand();
            settings.bicubic = bicubic;
            settings.seed = 7;
            const CFilterInfo info = RangeOf(0, 0, 300, 200);
            ASSERT_TRUE(ValueNoise32(&info, &image, kFore, kBack, settings));
            bool sawFore = false, sawBack = false;
            std::vector<int> greys(256);
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 300; ++x) {
                    const TBpp32 p = image.PixelGet(x, y);
                    sawFore |= p == kFore;
                    sawBack |= p == kBack;
                    const int j = (p.r - kBack.r) * 255 / (kFore.r - kBack.r);
                    ASSERT_EQ(p.a, 255);
                    ASSERT_GE(p.r, kBack.r);
                    ++greys[size_t(std::clamp(j, 0, 255))];
                }
            EXPECT_TRUE(sawFore);
            EXPECT_TRUE(sawBack);
            // A noise, not a few flat steps.
            EXPECT_GT(std::count_if(greys.begin(), greys.end(), [](int n) { return n > 0; }), 100);
        }
}

TEST(ValueNoise, OnePixelTakesTheBackground) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(1, 1));
    const CFilterInfo info = RangeOf(0, 0, 1, 1);
    ASSERT_TRUE(ValueNoise32(&info, &image, kFore, kBack, CValueNoiseInfo{}));
    EXPECT_EQ(image.PixelGet(0, 0), kBack);
    CImageTile8 ink;
    ASSERT_TRUE(ink.Resize(1, 1));
    ASSERT_TRUE(ValueNoise8(&info, &ink, TBpp8{200}, TBpp8{30}, CValueNoiseInfo{}));
    EXPECT_EQ(ink.PixelGet(0, 0).v, 30);
}

bool SameImages(const CImageTile8& a, const CImageTile8& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelGet(x, y) != b.PixelGet(x, y)) return false;
    return true;
}

TEST(ValueNoise, OneSeedOnePatternAnotherSeedAnother) {
    auto run = [](uint64_t seed, CImageTile8& image) {
        ASSERT_TRUE(image.Resize(130, 70));
        CValueNoiseInfo settings;
        settings.seed = seed;
        const CFilterInfo info = RangeOf(0, 0, 130, 70);
        ASSERT_TRUE(ValueNoise8(&info, &image, TBpp8{255}, TBpp8{0}, settings));
    };
    CImageTile8 a, b, c, d;
    run(5, a);
    run(5, b);
    run(6, c);
    // Only the low 32 bits seed the generator.
    run(5 + (uint64_t{1} << 32), d);
    EXPECT_TRUE(SameImages(a, b));
    EXPECT_FALSE(SameImages(a, c));
    EXPECT_TRUE(SameImages(a, d));
}

// Where the mask is 0 pixels keep their bytes and no tile is made; 255 writes the noise; a
// mask value between blends it in linearly; the mask is read through the offset.
TEST(ValueNoise, TheMaskGovernsThroughTheOffset) {
    CImageTile8 plain, masked;
    ASSERT_TRUE(plain.Resize(400, 200));
    ASSERT_TRUE(masked.Resize(400, 200));
    CImageTile8 mask;
    ASSERT_TRUE(mask.Resize(500, 300));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 140; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 70 ? 255 : 128)});
    CValueNoiseInfo settings;
    settings.seed = 3;
    CFilterInfo info = RangeOf(0, 0, 400, 200);
    ASSERT_TRUE(ValueNoise8(&info, &plain, TBpp8{255}, TBpp8{0}, settings));
    info.mask = &mask;
    info.ofsX = 20;
    ASSERT_TRUE(ValueNoise8(&info, &masked, TBpp8{255}, TBpp8{0}, settings));
    for (int y = 0; y < 200; y += 3) {
        EXPECT_EQ(masked.PixelGet(30, y), plain.PixelGet(30, y));
        EXPECT_EQ(masked.PixelGet(100, y).v, plain.PixelGet(100, y).v * 128 / 255) << y;
        EXPECT_EQ(masked.PixelGet(150, y).v, 0);
    }
    EXPECT_EQ(masked.Tile(2, 0), nullptr);
}

// The sums, the first octave or a later one: whichever cannot be had, nothing is drawn.
TEST(ValueNoise, AnAllocationThatFailsLeavesTheImageAlone) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(300, 200));
    image.PixelSet(5, 5, kFore);
    const CFilterInfo info = RangeOf(0, 0, 300, 200);
    for (const int after : {0, 1, 4}) {
        NImageMallocFailNext(1, after);
        EXPECT_FALSE(ValueNoise32(&info, &image, kFore, kBack, CValueNoiseInfo{})) << after;
    }
    EXPECT_EQ(image.AllocatedRect(), NRECT(0, 0, 128, 128));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(image.PixelGet(x, y), (x == 5 && y == 5 ? kFore : TBpp32{}));
}

TEST(ValueNoise, CloudAndSandComeOutAsKept) {
    const std::filesystem::path kept = std::filesystem::path(TOLVEX_TEST_DATA) / "noise";
    const std::filesystem::path made = std::filesystem::path(::testing::TempDir()) / "noise";
    std::filesystem::create_directories(made);
    for (const char* file : {"cloud_512.png", "sand_512.png"}) {
        SCOPED_TRACE(file);
        CValueNoiseInfo settings;
        if (file[0] == 's') settings.SetSand();
        settings.seed = 1;
        CImageTile32 image;
        ASSERT_TRUE(image.Resize(512, 512));
        const CFilterInfo info = RangeOf(0, 0, 512, 512);
        ASSERT_TRUE(ValueNoise32(&info, &image, TBpp32{255, 255, 255, 255}, TBpp32{0, 0, 0, 255}, settings));
        ASSERT_TRUE(SavePng24(made / file, &image, nullptr, nullptr));
        EXPECT_TRUE(test::ReadBytes(made / file) == test::ReadBytes(kept / file))
            << "the pattern changed; the new picture is " << (made / file).string();
    }
}

} // namespace
} // namespace kiln
