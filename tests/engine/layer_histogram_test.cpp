/*
 * Covers which image a layer gives to the histogram counters and where the counts end up. The
 * counters are replaceable functions, so the tests install ones that record the image's address
 * and add fixed amounts to fixed bins. histogram[0] takes the combined counts or those of 8-bit
 * ink, and 1 to 3 take red, green and blue.
 */
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Counters that note which image they were given and mark one bin per histogram.
struct RecordedCounts {
    // The counters are lambdas without captures, so what they see goes into static members. The
    // untyped pointer can hold the address of a 32-bit or an 8-bit image.
    static inline const void* image = nullptr;
    static inline int calls = 0;
};

// Resets the records on construction and installs an empty set of counters on destruction, so the
// test without counters does not depend on running first. Each histogram gets its own bin, which
// makes a swapped channel visible, and the bins are added to, so counts that were not cleared
// would show.
struct CountersInstalled {
    CountersInstalled() {
        RecordedCounts::image = nullptr;
        RecordedCounts::calls = 0;
        THistogramCounters counters;
        counters.combined32 = [](THistogram& bins, const CImageTile32& image) {
            RecordedCounts::image = &image;
            ++RecordedCounts::calls;
            bins[1] += 10;
        };
        counters.channels32 = [](THistogram& r, THistogram& g, THistogram& b, const CImageTile32&) {
            ++RecordedCounts::calls;
            r[2] += 1;
            g[3] += 1;
            b[4] += 1;
        };
        counters.values8 = [](THistogram& bins, const CImageTile8& image) {
            RecordedCounts::image = &image;
            ++RecordedCounts::calls;
            bins[5] += 7;
        };
        SetHistogramCounters(counters);
    }
    ~CountersInstalled() { SetHistogramCounters({}); }
};

TEST(LayerHistogram, CountsTheFirstLevelOfAtMost1536PixelsOnASide) {
    // Each level halves the size: 4000 needs two steps to reach 1000, while 1536 still fits at
    // level 0. 3073 is just over 2 x 1536 = 3072 and therefore needs level 2. Either side can
    // decide the level.
    CountersInstalled installed;
    for (const auto& [width, height, level] :
         {std::tuple{4000, 3000, 2}, {1536, 1536, 0}, {1537, 100, 1}, {100, 1537, 1}, {3073, 10, 2}}) {
        CMangaLayer layer;
        layer.Initialize(width, height);
        layer.histogram[0][200] = 99; // stale counts are cleared
        layer.Edit();
        layer.UpdateHistogram();
        // Level 0 is the layer's own image and is not taken from the mipmap's list.
        const void* expected =
            level == 0 ? static_cast<const void*>(&layer.img32) : layer.mip32.m_level[level];
        EXPECT_EQ(RecordedCounts::image, expected) << width << " x " << height;
        EXPECT_EQ(layer.histogram[0][200], 0u);
        EXPECT_EQ(layer.histogram[0][1], 10u);
        EXPECT_EQ(layer.histogram[3][4], 1u);
        EXPECT_FALSE(layer.NeedHistUpdate());
    }
    CMangaLayer ink;
    ink.type = Layer8bpp;
    ink.Initialize(4000, 3000);
    ink.UpdateHistogram();
    EXPECT_EQ(RecordedCounts::image, ink.mip8.m_level[2]);
    EXPECT_EQ(ink.histogram[0][5], 7u);
    // Ink has no channels, so the bin that channels32 would mark for red stays empty.
    EXPECT_EQ(ink.histogram[1][2], 0u);
    // Other kinds count nothing.
    RecordedCounts::calls = 0;
    CMangaLayer bits;
    bits.type = Layer1bpp;
    bits.Initialize(100, 100);
    bits.UpdateHistogram();
    EXPECT_EQ(RecordedCounts::calls, 0);
    EXPECT_EQ(bits.histogram[0][5], 0u);
}

TEST(LayerHistogram, WithoutCountersTheHistogramsStayEmpty) {
    CMangaLayer layer;
    layer.Initialize(100, 100);
    layer.img32.PixelSet(1, 1, Bpp32(0xFFFFFFFF));
    // A stale count, which must be cleared even when there is nothing to count with.
    layer.histogram[1][9] = 3;
    layer.UpdateHistogram();
    EXPECT_EQ(layer.histogram[1][9], 0u);
}

} // namespace
} // namespace kiln
