// The distance passes of the disc grow and shrink against the running-extreme sampler on
// random two-level masks, pixel for pixel, at every radius from 1 to 64 and at 200: grow,
// shrink, and shrink holding the border, on sizes that end inside a tile. A cancelled or failed
// disc grow or shrink of an 8-bit or a 1-bit mask leaves the mask as it was.
#include "core/base/parallel.h"
#include "core/geometry/mask_disc_distance.h"
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

#include "base/fake_tick.h"
#include "geometry/mask_test_util.h"

#include <gtest/gtest.h>

#include "core/image/image_malloc.h"

#include <random>

namespace kiln {
namespace {

// Blobs and specks: rectangles and discs of full pixels over sparse full noise, then the same
// carved with empty holes, so that both grow and shrink meet edges of every direction.
template <MaskTile T> void RandomTwoLevel(T& img, int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    img.Resize(w, h);
    const auto full = MaskPixel<T>(MaskFull<T>), empty = MaskPixel<T>(0);
    CFillInfo<typename T::PixelType> fill;
    fill.color = full;
    for (int i = 0; i < 6; ++i)
        img.Fill(&fill, int(rng() % w), int(rng() % h), 1 + int(rng() % (w / 2)), 1 + int(rng() % (h / 2)));
    for (int i = 0; i < w * h / 60; ++i) img.PixelSet(int(rng() % w), int(rng() % h), full);
    for (int i = 0; i < w * h / 90; ++i) img.PixelSet(int(rng() % w), int(rng() % h), empty);
}

using Kind = test::TDiscKind;

bool Sampled(CImageTile8& img, int r, Kind k) {
    return k == Kind::Grow ? ExtendRoundSampled(&img, r, nullptr)
                           : _ShrinkRoundSampled(&img, r, k == Kind::Shrink ? 1 : 2, nullptr);
}

template <MaskTile T> bool Dispatched(T& img, int r, Kind k) {
    return k == Kind::Grow ? ExtendRound(&img, r, nullptr)
                           : _ShrinkRound(&img, r, k == Kind::Shrink ? 1 : 2, nullptr);
}

// The distance passes themselves: the dispatch sends small radii to the chord passes.
bool Distance(CImageTile8& img, int r, Kind k) {
    const TDiscMorphology kind = k == Kind::Grow     ? TDiscMorphology::Grow
                                 : k == Kind::Shrink ? TDiscMorphology::Shrink
                                                     : TDiscMorphology::ShrinkHoldSquare;
    CImageTile8 out;
    return DiscByDistance(img, out, r, kind, nullptr) && img.SwapCells(out);
}

struct Case {
    int radius, width, height;
};

class DiscDistance : public ::testing::TestWithParam<Case> {};

TEST_P(DiscDistance, SameMasksAsTheSampler) {
    const Case c = GetParam();
    for (Kind k : {Kind::Grow, Kind::Shrink, Kind::ShrinkHoldBorder}) {
        CImageTile8 sampled, distance;
        RandomTwoLevel(sampled, c.width, c.height, uint32_t(c.radius));
        RandomTwoLevel(distance, c.width, c.height, uint32_t(c.radius));
        ASSERT_TRUE(IsTwoLevelMask(distance));
        ASSERT_TRUE(Sampled(sampled, c.radius, k));
        ASSERT_TRUE(Distance(distance, c.radius, k));
        ASSERT_EQ(test::Plain(distance), test::Plain(sampled)) << "kind " << int(k) << " radius " << c.radius;
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int r = 1; r <= 64; ++r) cases.push_back({r, r < 24 ? 150 : 140, r < 24 ? 133 : 131});
    cases.push_back({200, 260, 200});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Radii, DiscDistance, ::testing::ValuesIn(Cases()));

// Serial and parallel runs give the same mask (radius 20: the distance passes).
TEST(DiscDistanceRuns, SerialEqualsParallel) {
    CImageTile8 a, b;
    RandomTwoLevel(a, 700, 300, 5);
    RandomTwoLevel(b, 700, 300, 5);
    NSetMultiThread(false);
    ASSERT_TRUE(ExtendRound(&a, 20, nullptr));
    NSetMultiThread(true);
    ASSERT_TRUE(ExtendRound(&b, 20, nullptr));
    EXPECT_EQ(test::Plain(a), test::Plain(b));
}

bool Stop(CProgressCallbackInfo) {
    return false;
}

template <class T> class DiscRunsTest : public ::testing::Test {};
using DiscMaskTypes = ::testing::Types<CImageTile8, CImageTile1>;
TYPED_TEST_SUITE(DiscRunsTest, DiscMaskTypes);

// A cancelled run leaves the caller's mask exactly as it was, in the chord passes (radius 5)
// and in the distance passes (radius 20).
TYPED_TEST(DiscRunsTest, CancelLeavesTheMask) {
    CFakeTick clock(1000, 100); // every report passes the throttle
    TypeParam img;
    RandomTwoLevel(img, 200, 150, 8);
    const test::TPlainMask before = test::Plain(img);
    const std::vector<int> cells = test::CellState(img);
    for (int r : {5, 20})
        for (int mode : {1, 2}) {
            EXPECT_FALSE(ExtendRound(&img, r, &Stop));
            EXPECT_FALSE(_ShrinkRound(&img, r, mode, &Stop));
        }
    EXPECT_EQ(test::Plain(img), before);
    EXPECT_EQ(test::CellState(img), cells);
}

// Memory running out at any allocation of a round grow or shrink leaves the caller's mask as it
// was, or the run succeeds with the whole result: the result is built aside. (The grow once
// cleared the mask first and lost it, answering true.) The chord passes (radius 3, and an 8-bit
// MakeMask's grey values at radius 20) and the distance passes (two-level masks at radius 20)
// are run.
TYPED_TEST(DiscRunsTest, OutOfMemoryAnywhereKeepsTheMask) {
    using T = TypeParam;
    for (int r : {3, 20})
        for (bool random : {true, false})
            for (Kind k : {Kind::Grow, Kind::Shrink, Kind::ShrinkHoldBorder}) {
                T src;
                if (random)
                    RandomTwoLevel(src, 300, 260, 3);
                else
                    test::MakeMask(src, 300, 260);
                T expected;
                expected.Copy(src);
                ASSERT_TRUE(Dispatched(expected, r, k));
                const test::TPlainMask before = test::Plain(src), after = test::Plain(expected);
                for (int succeed = 0;; ++succeed) {
                    T img;
                    ASSERT_TRUE(img.Copy(src));
                    NImageMallocFailNext(1 << 30, succeed);
                    const bool ok = Dispatched(img, r, k);
                    NImageMallocFailNext(0);
                    ASSERT_EQ(test::Plain(img), ok ? after : before)
                        << (random ? "random " : "made ") << int(k) << " radius " << r << " after "
                        << succeed;
                    if (ok) break;
                }
            }
}

} // namespace
} // namespace kiln
