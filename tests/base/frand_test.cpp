/*
 * Checks the real-valued random functions Frand and Grand, which draw from the integer generator
 * seeded by NSrand. The tests pin repeatability, the exact mapping from integer to real, both ends
 * of the range, and the behaviour on several threads. Most tests seed first, so their results
 * don't depend on what ran before.
 */
#include "core/base/frand.h"
#include "core/base/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace kiln {
namespace {

// Mixes all three kinds of draw, so one comparison covers them together and in order.
std::vector<double> DrawReals(uint32_t seed) {
    NSrand(seed);
    std::vector<double> v;
    for (int i = 0; i < 50; ++i) {
        v.push_back(Frand());
        v.push_back(Frand(-3, 5));
        v.push_back(Grand(10, 2));
    }
    return v;
}

TEST(FrandTest, SameSeedGivesSameSequence) {
    EXPECT_EQ(DrawReals(1234), DrawReals(1234));
    EXPECT_NE(DrawReals(1234), DrawReals(1235));
}

TEST(FrandTest, FollowsTheIntegerGenerator) {
    NSrand(1); // the generator yields 41, 18467, 6334
    EXPECT_DOUBLE_EQ(Frand(), 41 / 32767.0);
    // The integer is scaled by 32767 into the range: 18467 gives about 15.64. With the bounds
    // swapped it counts down from 20, so 6334 gives about 18.07.
    EXPECT_DOUBLE_EQ(Frand(10, 20), 10 + 10 * (18467 / 32767.0));
    EXPECT_DOUBLE_EQ(Frand(20, 10), 20 - 10 * (6334 / 32767.0));
}

TEST(FrandTest, ReachesBothEnds) {
    // Find seeds whose first value is the generator's minimum and maximum.
    uint32_t seedMax = 0, seedMin = 0;
    bool haveMax = false, haveMin = false;
    for (uint32_t s = 0; !(haveMax && haveMin); ++s) {
        NSrand(s);
        const int v = NRand();
        if (v == kRandMax && !haveMax) seedMax = s, haveMax = true;
        if (v == 0 && !haveMin) seedMin = s, haveMin = true;
    }
    NSrand(seedMax);
    // Exact equality is meant: both ends of the range can be drawn.
    EXPECT_EQ(Frand(), 1.0);
    NSrand(seedMin);
    EXPECT_EQ(Frand(), 0.0);
}

TEST(FrandTest, StaysWithinZeroToOneOnEveryThread) {
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes its own element, so no lock is
    // needed.
    std::vector<int> outside(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &outside] {
            NSrand(static_cast<uint32_t>(t * 7919));
            for (int i = 0; i < 100000; ++i) {
                const double v = Frand();
                // Written as a negation so that a NaN counts as outside too.
                if (!(v >= 0.0 && v <= 1.0)) ++outside[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(outside, std::vector<int>(8, 0));
}

// Neither thread seeds, so equal results mean that each thread starts from the same state of its
// own.
TEST(FrandTest, FreshThreadsDrawTheSameSequence) {
    auto draw = [] {
        std::vector<double> v;
        std::thread th([&v] {
            for (int i = 0; i < 20; ++i) v.push_back(Frand());
        });
        th.join();
        return v;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(FrandTest, GaussianHasTheRequestedMeanAndDeviation) {
    NSrand(99);
    constexpr int kCount = 20000;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < kCount; ++i) {
        const double v = Grand(5, 3);
        sum += v;
        sumSq += v * v;
    }
    const double mean = sum / kCount;
    // Variance as mean of squares minus squared mean: ideally 34 - 25 = 9, so sigma is 3.
    const double sigma = std::sqrt(sumSq / kCount - mean * mean);
    // With 20000 draws the mean's standard error is 3 / sqrt(20000), about 0.02, so 0.1 leaves
    // ample room.
    EXPECT_NEAR(mean, 5, 0.1);
    EXPECT_NEAR(sigma, 3, 0.1);
}

} // namespace
} // namespace kiln
