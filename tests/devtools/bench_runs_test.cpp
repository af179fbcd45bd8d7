// The benchmark window's runs on small images with a stepped clock: their lines, and what the
// tile pass creates.
#include "app/devtools/bench_runs.h"
#include "app/devtools/bench_span.h"

#include "core/base/tick.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

uint32_t g_benchNow = 0;
// Each read of the clock is 7 ms after the last.
uint32_t SteppedBenchTick() {
    // The step is added before the value is returned, so after SetUp the first read gives 7.
    return g_benchNow += 7;
}

class BenchRuns : public ::testing::Test {
protected:
    void SetUp() override {
        g_benchNow = 0;
        NSetTickSource(SteppedBenchTick);
    }
    void TearDown() override { NSetTickSource(nullptr); }
};

TEST_F(BenchRuns, EachSpanPrintsItsLabelAndTime) {
    struct TCase {
        std::vector<std::string> (*run)(int);
        std::vector<std::string> lines;
    };
    const TCase cases[] = {
        {&RunRotBench, {"Rot (NA): 7 ms", "Rot: 7 ms", "Rot MT: 7 ms"}},
        {&RunAllocBench,
         {"Alloc T: 7 ms", "Alloc T (NC): 7 ms", "Alloc P (Pixel): 7 ms", "Alloc P (Fill): 7 ms"}},
        {&RunLineBench, {"Line T: 7 ms", "Line P: 7 ms", "Line T (A): 7 ms", "Line P (A): 7 ms"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.run(300), c.lines);
}

// In 64 bits, 0x10 minus 0xFFFFFFF0 is 0xFFFFFFFF00000020, whose low word is 0x20, or 32. A low
// word of 0x80000000 prints as the lowest signed 32-bit number.
TEST_F(BenchRuns, LinesPrintTheLowWordSignedAcrossTheWrap) {
    struct TCase {
        uint64_t elapsed;
        const char* line;
    };
    const TCase cases[] = {
        {0, "Fill Once: 0 ms"},
        {37, "Fill Once: 37 ms"},
        {uint64_t(0x10) - uint32_t(0xFFFFFFF0u), "Fill Once: 32 ms"},
        {0x80000000u, "Fill Once: -2147483648 ms"},
    };
    for (const TCase& c : cases) EXPECT_EQ(BenchLine("Fill Once: ", c.elapsed), c.line);
    // Taking off 7 cancels the step of the next read, so the span starts at 0xFFFFFFF0 and ends at
    // 0x10, across the wrap.
    g_benchNow = 0xFFFFFFF0u - 7;
    CBenchSpan span;
    g_benchNow = 0x10 - 7;
    EXPECT_EQ(span.End("Rot: "), "Rot: 32 ms");
}

int TileCount(const CImageTile32& image) {
    int count = 0;
    // Partly filled cells at the right and bottom edges count too: 300 x 200 gives 3 columns and 2
    // rows.
    for (int row = 0; row * 128 < image.Height(); ++row)
        for (int col = 0; col * 128 < image.Width(); ++col) count += image.Tile(col, row) != nullptr;
    return count;
}

TEST_F(BenchRuns, TheCornerPassMakesOneTilePerCellOnceAndMarksItsCorner) {
    CImageTile32 image;
    ASSERT_TRUE(image.Resize(300, 200));
    CellCornerPass(image);
    EXPECT_EQ(TileCount(image), 3 * 2);
    const CImage32* first = image.Tile(0, 0);
    CellCornerPass(image);
    EXPECT_EQ(image.Tile(0, 0), first) << "the second pass writes into the tiles it finds";
    // Column 2, row 1 starts at (256, 128). Only that top left pixel is marked; its neighbour
    // stays 0.
    EXPECT_EQ(image.PixelGet(256, 128), Bpp32(0xFF00FF00u));
    EXPECT_EQ(image.PixelGet(257, 128), Bpp32(0u));
}

} // namespace
} // namespace kiln
