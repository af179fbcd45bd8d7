// The lens blur: the disc mean of channel^p weighted by alpha, against a model that sums every
// disc in doubles; its worked values, borders, masks, slices and the pooled rows.
#include "core/filters/lens_blur.h"

#include "core/base/parallel.h"
#include "core/base/progress.h"
#include "core/base/tick.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kiln {
namespace {

CFilterInfo LensRange(int x, int y, int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(x, y, w, h);
    return info;
}

// A picture with colour, partial alpha and transparent holes, from a fixed seed.
void LensChart(CImageTile32& image, int w, int h) {
    image.Resize(w, h);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return uint8_t(seed >> 16);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = (x / 7 + y / 5) % 4 == 0 ? 0 : uint8_t(std::max<int>(next(), 40));
            image.PixelSet(x, y, TBpp32{next(), next(), uint8_t(x * 255 / w), a});
        }
}

// Every row at once, on the calling thread or over the pool.
void LensRun(CLensBlur& lens, bool pool) {
    while (!lens.Done() && !lens.Aborted())
        ASSERT_TRUE(pool ? lens.ProcessMT(1000000) : lens.Process(1000000));
}

std::vector<uint32_t> LensWords(const CImageTile32& image) {
    std::vector<uint32_t> words;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) words.push_back(image.PixelGet(x, y).Word());
    return words;
}

// The filter written out: every disc summed afresh in doubles with the library pow.
TBpp32 LensModel(const CImageTile32& image, int cx, int cy, int r, double p) {
    double sa = 0, sr = 0, sg = 0, sb = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy) {
        const int a = int(std::sqrt(double(r * r - dy * dy)));
        for (int dx = -a; dx <= a; ++dx) {
            const TBpp32 c = image.PixelGet(std::clamp(cx + dx, 0, image.Width() - 1),
                                            std::clamp(cy + dy, 0, image.Height() - 1));
            sa += c.a;
            sr += std::pow(c.r, p) * c.a;
            sg += std::pow(c.g, p) * c.a;
            sb += std::pow(c.b, p) * c.a;
            ++n;
        }
    }
    if (sa == 0) return TBpp32{};
    auto back = [&](double s) { return uint8_t(std::min(255.0, std::pow(s / sa, 1.0 / p))); };
    return TBpp32{back(sb), back(sg), back(sr), uint8_t(sa / n)};
}

TEST(LensBlur, AgreesWithADiscSummedInDoublesWithinOneLevel) {
    CImageTile32 image;
    LensChart(image, 70, 50);
    for (int r : {0, 1, 4, 9})
        for (double p : {2.0, 2.6, 4.0}) {
            SCOPED_TRACE(testing::Message() << "r " << r << " p " << p);
            CLensBlur lens;
            ASSERT_TRUE(lens.Init(LensRange(0, 0, 70, 50), image, r, p));
            LensRun(lens, false);
            int worst = 0;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 70; ++x) {
                    const TBpp32 ours = lens.Result().PixelGet(x, y), model = LensModel(image, x, y, r, p);
                    worst = std::max({worst, std::abs(ours.r - model.r), std::abs(ours.g - model.g),
                                      std::abs(ours.b - model.b), std::abs(ours.a - model.a)});
                }
            EXPECT_LE(worst, 1);
        }
}

TEST(LensBlur, RadiusZeroKeepsEveryPixelButTransparentColour) {
    // The root takes each power back whole; a pixel without alpha has no colour to keep.
    CImageTile32 image;
    LensChart(image, 70, 50);
    for (double p : {2.0, 2.6, 4.0}) {
        CLensBlur lens;
        ASSERT_TRUE(lens.Init(LensRange(0, 0, 70, 50), image, 0, p));
        LensRun(lens, true);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 70; ++x) {
                const TBpp32 o = image.PixelGet(x, y);
                ASSERT_EQ(lens.Result().PixelGet(x, y), o.a ? o : TBpp32{}) << x << "," << y << " p " << p;
            }
    }
}

TEST(LensBlur, AWhitePixelOnBlackSpreadsIntoADiscThatBrightensWithP) {
    // 317 pixels of 255 / sqrt[p](317): brighter as p grows, the bright pixel weighing more.
    const struct {
        double p;
        int level;
    } cases[] = {{2.0, 14}, {4.0, 60}};
    for (const auto& c : cases) {
        CImageTile32 image;
        image.Resize(64, 64);
        image.Fill(TBpp32{0, 0, 0, 255});
        image.PixelSet(32, 32, TBpp32{255, 255, 255, 255});
        CLensBlur lens;
        ASSERT_TRUE(lens.Init(LensRange(0, 0, 64, 64), image, 10, c.p));
        LensRun(lens, false);
        int lit = 0, other = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const TBpp32 v = lens.Result().PixelGet(x, y);
                EXPECT_EQ(v.a, 255);
                if (v == TBpp32{uint8_t(c.level), uint8_t(c.level), uint8_t(c.level), 255})
                    ++lit;
                else
                    other += v != TBpp32{0, 0, 0, 255};
            }
        EXPECT_EQ(lit, 317) << c.p;
        EXPECT_EQ(other, 0) << c.p;
    }
}

TEST(LensBlur, FlatAreasStayAtEveryPAndBordersRepeatOutward) {
    // Discs wider than the picture: were anything outside read as transparent, alpha would fall.
    // At radius 120 and p 4 the sums pass 2^53 and round; the colour still comes back whole.
    CImageTile32 image;
    image.Resize(30, 20);
    image.Fill(TBpp32{10, 200, 90, 255});
    for (int r : {25, 120})
        for (double p : {2.0, 2.6, 3.0, 4.0}) {
            CLensBlur lens;
            ASSERT_TRUE(lens.Init(LensRange(0, 0, 30, 20), image, r, p));
            LensRun(lens, true);
            int changed = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x)
                    changed += lens.Result().PixelGet(x, y) != TBpp32{10, 200, 90, 255};
            EXPECT_EQ(changed, 0) << "r " << r << " p " << p;
        }
}

TEST(LensBlur, TransparencyHalvesAlphaAndAPartialMaskBlendsAlphaToo) {
    CImageTile32 image;
    image.Resize(80, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 80; ++x) image.PixelSet(x, y, TBpp32{50, 100, 150, 255});
    CLensBlur lens;
    ASSERT_TRUE(lens.Init(LensRange(0, 0, 80, 40), image, 8, 2.0));
    LensRun(lens, false);
    // The discs about the last transparent and the first opaque column share the middle.
    const TBpp32 before = lens.Result().PixelGet(39, 20), edge = lens.Result().PixelGet(40, 20);
    EXPECT_NEAR((before.a + edge.a) / 2.0, 127.5, 2);
    EXPECT_EQ(edge.g, 100) << "transparent pixels bring no colour";

    CImageTile8 mask;
    mask.Resize(80, 40);
    mask.Fill(TBpp8{128});
    CFilterInfo info = LensRange(0, 0, 80, 40);
    info.mask = &mask;
    CLensBlur masked;
    ASSERT_TRUE(masked.Init(info, image, 8, 2.0));
    LensRun(masked, false);
    // Over a transparent pixel: 0 x 127 + blurred x 128, over 255, for every channel.
    const TBpp32 blurred = lens.Result().PixelGet(38, 20), got = masked.Result().PixelGet(38, 20);
    EXPECT_GT(blurred.a, 0);
    EXPECT_EQ(got.a, blurred.a * 128 / 255);
    EXPECT_EQ(got.g, blurred.g * 128 / 255);
}

TEST(LensBlur, OnlyTheRangeAndTheMaskedPixelsChange) {
    CImageTile32 image;
    LensChart(image, 300, 140);
    CImageTile8 mask;
    mask.Resize(300, 140);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 150; ++x) mask.PixelSet(x + 10, y, TBpp8{255});
    CFilterInfo info = LensRange(20, 30, 250, 200); // reaches past the bottom
    info.mask = &mask;
    info.ofsX = 10;
    CLensBlur lens;
    ASSERT_TRUE(lens.Init(info, image, 3, 2.0));
    LensRun(lens, true);
    int changedInside = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool inside = x >= 20 && y >= 30 && x < 150;
            const bool changed = lens.Result().PixelGet(x, y) != image.PixelGet(x, y);
            if (inside)
                changedInside += changed;
            else
                ASSERT_FALSE(changed) << x << "," << y;
        }
    EXPECT_GT(changedInside, 130 * 110 / 2);
}

// The pool's rows are the calling thread's rows, byte for byte, masked or not.
TEST(LensBlur, RowsOverThePoolGiveTheSameBytes) {
    CImageTile32 image;
    LensChart(image, 290, 150);
    CImageTile8 mask;
    mask.Resize(290, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 290; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x)});
    for (bool masked : {false, true})
        for (double p : {2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << masked << " " << p);
            CFilterInfo info = LensRange(0, 0, 290, 150);
            if (masked) info.mask = &mask;
            CLensBlur one, pooled;
            ASSERT_TRUE(one.Init(info, image, 10, p));
            ASSERT_TRUE(pooled.Init(info, image, 10, p));
            LensRun(one, false);
            LensRun(pooled, true);
            EXPECT_TRUE(LensWords(one.Result()) == LensWords(pooled.Result()));
        }
}

// A stepped clock: every reading is 30 ms after the one before.
uint32_t g_lensNow = 0;
uint32_t LensSteppedTick() {
    return g_lensNow += 30;
}
int g_lensReports = 0;
bool LensStopAtThird(CProgressCallbackInfo) {
    return ++g_lensReports < 3;
}

TEST(LensBlur, SlicesResumeAndACancelKeepsTheFinishedRows) {
    CImageTile32 image;
    LensChart(image, 60, 100);
    const CFilterInfo all = LensRange(0, 0, 60, 100);
    NSetTickSource(LensSteppedTick);
    CLensBlur lens;
    ASSERT_TRUE(lens.Init(all, image, 4, 2.0));
    // Four rows take 120 ms of the stepped clock: a 100 ms slice ends after them.
    ASSERT_TRUE(lens.Process(100));
    EXPECT_EQ(lens.Row(), 4);
    ASSERT_TRUE(lens.Process(0));
    EXPECT_EQ(lens.Row(), 5) << "at least one row";
    ASSERT_TRUE(lens.ProcessMT(100));
    EXPECT_EQ(lens.Row(), 5 + 12 * 4);
    EXPECT_FALSE(lens.Done());
    ASSERT_TRUE(lens.ProcessMT(1000));
    EXPECT_TRUE(lens.Done());
    CLensBlur whole;
    ASSERT_TRUE(whole.Init(all, image, 4, 2.0));
    LensRun(whole, false);
    EXPECT_TRUE(LensWords(lens.Result()) == LensWords(whole.Result())) << "slices resume exactly";

    // The third delivered report says stop: the rows done so far stay blurred, the rest untouched.
    CFilterInfo info = all;
    info.callback = LensStopAtThird;
    CLensBlur stopped;
    ASSERT_TRUE(stopped.Init(info, image, 4, 2.0));
    LensRun(stopped, false);
    NSetTickSource(nullptr);
    EXPECT_TRUE(stopped.Aborted());
    EXPECT_FALSE(stopped.Done());
    const int last = stopped.Row(); // the row that asked, finished before it asked
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 99);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(stopped.Result().PixelGet(x, y), (y <= last ? whole.Result() : image).PixelGet(x, y))
                << x << "," << y;
}

TEST(LensBlur, AnEmptyRangeEndsAtOnceAndMissingCopiesRefuse) {
    CImageTile32 image;
    LensChart(image, 40, 30);
    CLensBlur lens;
    ASSERT_TRUE(lens.Init(LensRange(0, 50, 40, 10), image, 3, 2.0));
    EXPECT_FALSE(lens.Done());
    ASSERT_TRUE(lens.Process(100));
    EXPECT_TRUE(lens.Done());
    EXPECT_TRUE(LensWords(lens.Result()) == LensWords(image));

    // Each pixel allocation of Init failing in turn: refused with nothing to do, until none fails.
    int refused = 0;
    for (int after = 0;; ++after) {
        NImageMallocFailNext(1, after);
        const bool ok = lens.Init(LensRange(0, 0, 40, 30), image, 3, 2.0);
        NImageMallocFailNext(0);
        if (ok) break;
        ++refused;
        EXPECT_TRUE(lens.Done()) << after;
    }
    EXPECT_GE(refused, 2) << "both copies";
    LensRun(lens, false);
    EXPECT_TRUE(LensWords(lens.Result()) != LensWords(image));
}

} // namespace
} // namespace kiln
