/*
 * Checks the sliding maximum and minimum over a disc, and the ring buffer that does the same over
 * a row of values. A sampler needs its mode and edge list set first, then InitCue at a starting
 * pixel, then Next for each step of one pixel to the right. The ring is likewise configured,
 * filled by Init and then fed by Push, which drops the oldest value.
 */
#include "core/geometry/circle_misc.h"
#include "core/geometry/circle_sampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

// A ring over the row span (x .. x + n - 1, y) of img, in the given mode.
CPeakRingBuffer<CImageTile8> Ring(const CImageTile8& img, int x, int y, int n, bool maximum) {
    CPeakRingBuffer<CImageTile8> ring;
    ring.maximum = maximum;
    // Both starting values lie just outside 0..255, so the first pixel read replaces them in
    // either mode.
    ring.initialExtreme = maximum ? -1 : 256;
    ring.Init(&img, x, y, n);
    return ring;
}

TEST(CircleSamplerTest, RadiusZeroAnswersTheCentreAndOutsideReadsZero) {
    CImageTile8 img;
    img.Resize(200, 100);
    img.Fill(Bpp8(200));
    img.PixelSet(150, 50, Bpp8(90));
    for (bool maximum : {true, false}) {
        CCircleSampler<CImageTile8> sampler;
        sampler.maximum = maximum;
        CCircleMisc::GetCircleEdge(sampler.edge, 0);
        sampler.InitCue(&img, 149, 50);
        EXPECT_EQ(sampler.Extreme(), 200);
        sampler.Next(&img, 150, 50);
        EXPECT_EQ(sampler.Extreme(), 90);
        sampler.Next(&img, 151, 50);
        EXPECT_EQ(sampler.Extreme(), 200);
    }
    // A disc reaching past the border: the minimum there is 0, the maximum is unchanged.
    CCircleSampler<CImageTile8> low, high;
    // Only low changes its mode; high relies on the default, which is the maximum.
    low.maximum = false;
    CCircleMisc::GetCircleEdge(low.edge, 3);
    high.edge = low.edge;
    // With radius 3 at x = 2 the centre row spans columns -1 to 5, so one column lies outside the
    // image. The pixel of 90 is far out of reach.
    low.InitCue(&img, 2, 50);
    high.InitCue(&img, 2, 50);
    EXPECT_EQ(low.Extreme(), 0);
    EXPECT_EQ(high.Extreme(), 200);
}

TEST(CircleSamplerTest, SlidingMatchesAFreshStartAtEveryStep) {
    CImageTile8 img;
    img.Resize(300, 60);
    // The values wander over rows 28 to 32, so they enter and leave the disc through different
    // rows of its edge. As 251 is prime, they do not repeat within 251 columns.
    for (int x = 0; x < 300; ++x) img.PixelSet(x, 30 + (x * 7) % 5 - 2, Bpp8(uint8_t(x * 37 % 251)));
    for (bool maximum : {true, false}) {
        CCircleSampler<CImageTile8> sliding, fresh;
        sliding.maximum = fresh.maximum = maximum;
        CCircleMisc::GetCircleEdge(sliding.edge, 6);
        fresh.edge = sliding.edge;
        // The centre runs from the first column to the last, so the disc hangs over both borders
        // along the way.
        sliding.InitCue(&img, 0, 30);
        for (int x = 1; x < 300; ++x) {
            sliding.Next(&img, x, 30);
            fresh.InitCue(&img, x, 30);
            ASSERT_EQ(sliding.Extreme(), fresh.Extreme()) << x;
        }
    }
}

TEST(PeakRingBufferTest, EqualValuesMoveThePeakToTheNewestSlot) {
    CImageTile8 img;
    img.Resize(10, 1);
    img.Fill(Bpp8(7));
    CPeakRingBuffer<CImageTile8> ring = Ring(img, 0, 0, 4, true);
    EXPECT_EQ(ring.peak, 3); // the last of equal values
    // Six pushes into four slots make the write position wrap round. The newest of equal values
    // stays in the ring longest, so the peak belongs there.
    for (int i = 0; i < 6; ++i) {
        const int slot = ring.position;
        ring.Push(7);
        EXPECT_EQ(ring.peak, slot);
    }
    // A ring of width 1 answers the pushed value.
    CPeakRingBuffer<CImageTile8> one = Ring(img, 0, 0, 1, true);
    // The 0 after 200 shows that the old peak goes when its slot is overwritten.
    for (int v : {3, 200, 0, 9}) {
        one.Push(v);
        EXPECT_EQ(one.PeakValue(), v);
    }
}

TEST(PeakRingBufferTest, MinimumHoldsASmallValueUntilItLeaves) {
    CImageTile8 img;
    img.Resize(10, 1);
    img.Fill(Bpp8(255));
    CPeakRingBuffer<CImageTile8> ring = Ring(img, 0, 0, 3, false);
    EXPECT_EQ(ring.PeakValue(), 255);
    const std::vector<int> pushes{255, 40, 255, 255, 255};
    // The 40 answers for its own push and the next two; the third push after it overwrites its
    // slot in the ring of 3.
    const std::vector<int> answers{255, 40, 40, 40, 255};
    for (size_t i = 0; i < pushes.size(); ++i) {
        ring.Push(pushes[i]);
        EXPECT_EQ(ring.PeakValue(), answers[i]) << i;
    }
}

} // namespace
} // namespace kiln
