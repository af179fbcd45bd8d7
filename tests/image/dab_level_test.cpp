// The short cuts of the dab's pixel level against the plain arithmetic they replace: division by
// multiply and shift, the fade step it gives for every squared distance of many radii, and the
// rim coverage answered without sampling equals counting every sub-sample.
#include "core/image/dab_pixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kiln {
namespace {

TEST(DabLevel, FadeStepEqualsTheDivision) {
    CCircleInfo<TBpp32> info;
    for (double r : {0.3, 1.0, 2.5, 3.0, 3.01, 7.7, 10.0, 49.9, 50.0, 123.4, 200.0, 777.7, 2000.0}) {
        CFillLineInfo<TBpp32> line;
        TClipFillInfo box{};
        line.Init(&info, &box, 10.3, 20.6, r);
        const int64_t divisor = line.small ? line.outer2 : line.outer2 >> 8;
        const int64_t step = std::max<int64_t>(1, line.outer2 / 200000); // every d for small radii
        for (int64_t d = 0; d < line.outer2; d += step) {
            const int64_t expected = divisor ? (line.small ? d : d >> 8) * line.fadeSteps / divisor : 0;
            ASSERT_EQ(line.FadeIndex(d), expected) << "radius " << r << " d " << d;
        }
        const int64_t last = line.outer2 - 1; // the largest step, which the loop may step over
        ASSERT_EQ(line.FadeIndex(last),
                  divisor ? (line.small ? last : last >> 8) * line.fadeSteps / divisor : 0);
    }
}

TEST(DabLevel, ExactDivisorEqualsTheDivision) {
    // Every coverage dividend of the sample counts a pixel can have, then the far ends.
    for (int64_t divisor = 1; divisor <= 700; ++divisor) {
        dab_detail::CExactDivisor divide;
        divide.Set(divisor);
        for (int64_t a = 0; a <= 255 * divisor; ++a)
            ASSERT_EQ(divide(uint64_t(a)), a / divisor) << a << "/" << divisor;
    }
    const int64_t top = (int64_t{1} << 62) - 1;
    for (int64_t divisor : {int64_t{3}, int64_t{255}, int64_t{65536}, int64_t{65537}, int64_t{2147483647}}) {
        dab_detail::CExactDivisor divide;
        divide.Set(divisor);
        for (int64_t a : {top, top - 1, top / divisor * divisor, top / divisor * divisor - 1})
            ASSERT_EQ(divide(uint64_t(a)), a / divisor) << a << "/" << divisor;
    }
    dab_detail::CExactDivisor none;
    none.Set(0);
    EXPECT_EQ(none(12345), 0);
}

// With or without the shortcuts for pixels wholly inside or outside, and with lines counted in
// one step or in wider steps.
TEST(DabLevel, RimCoverageEqualsCountingEverySample) {
    const int steps[][2] = {{1, 2}, {2, 1}, {3, 3}};
    for (int sub : {1, 3, 5, 8})
        for (const auto& step : steps)
            for (double r : {0.7, 2.2, 3.0, 9.4, 31.5}) {
                CCircleInfo<TBpp32> info;
                info.subSamples = sub, info.subStepX = step[0], info.subStepY = step[1];
                CFillLineInfo<TBpp32> line;
                TClipFillInfo box{};
                line.Init(&info, &box, 40.37, 41.81, r);
                for (int y = 0; y < 84; ++y)
                    for (int x = 0; x < 84; ++x) {
                        const int64_t sx0 = int64_t(x) * sub - line.subCx,
                                      sy0 = int64_t(y) * sub - line.subCy;
                        int inside = 0, count = 0;
                        for (int sy = 0; sy < sub; sy += line.subStepY)
                            for (int sx = 0; sx < sub; sx += line.subStepX, ++count)
                                inside += (sx0 + sx) * (sx0 + sx) + (sy0 + sy) * (sy0 + sy) < line.subRadius2;
                        ASSERT_EQ(dab_detail::RimCoverage(line, x, y), inside * 255 / count)
                            << "sub " << sub << " radius " << r << " at " << x << "," << y;
                        ASSERT_EQ(dab_detail::RimCoverage<false>(line, x, y), inside * 255 / count)
                            << "counted alone: sub " << sub << " radius " << r << " at " << x << "," << y;
                    }
            }
}

// The largest h with h * h below q, about perfect squares, at the edge of the exact square root
// of doubles and beyond it.
TEST(DabLevel, HalfChordIsTheLargestSquareBelow) {
    for (int64_t m : {int64_t{2}, int64_t{1000}, int64_t{67108863}, int64_t{67108864}, int64_t{67108865},
                      int64_t{3037000000}})
        for (int64_t q : {m * m - 1, m * m, m * m + 1}) {
            const int64_t h = dab_detail::HalfChord(q);
            EXPECT_TRUE(h * h < q && (h + 1) * (h + 1) >= q) << q;
        }
    EXPECT_EQ(dab_detail::HalfChord(0), -1);
    EXPECT_EQ(dab_detail::HalfChord(-5), -1);
}

int32_t* TableOfOnes(double radius, int, double) {
    auto* t = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * size_t((radius + 5) * 4)));
    std::fill(t, t + int((radius + 5) * 4), 1);
    return t;
}
int32_t* TableOfTwos(double radius, int, double) {
    auto* t = TableOfOnes(radius, 0, 0);
    std::fill(t, t + int((radius + 5) * 4), 2);
    return t;
}

// The shared fade table is built again when an argument or the installed builder changes, and
// handed out again otherwise; without a builder there is none.
TEST(DabLevel, SharedFadeTableFollowsItsArgumentsAndBuilder) {
    SetDabFadeTableBuilder(TableOfOnes);
    const auto a = DabSharedFadeTable(10, 200, 1.0);
    ASSERT_TRUE(a);
    EXPECT_EQ(DabSharedFadeTable(10, 200, 1.0), a);
    EXPECT_NE(DabSharedFadeTable(10, 201, 1.0), a);
    EXPECT_NE(DabSharedFadeTable(11, 201, 1.0), DabSharedFadeTable(10, 201, 1.0));
    SetDabFadeTableBuilder(TableOfTwos);
    EXPECT_EQ(DabSharedFadeTable(10, 200, 1.0).get()[0], 2);
    SetDabFadeTableBuilder(nullptr);
    EXPECT_FALSE(DabSharedFadeTable(10, 200, 1.0));
    EXPECT_EQ(a.get()[0], 1); // a table handed out stays alive with its holder
}

} // namespace
} // namespace kiln
