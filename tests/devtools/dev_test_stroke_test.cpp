// The test window's timed stroke on its private page: its caption's milliseconds across the
// tick's wrap, and that repeating it leaks nothing (the workspace frees all its parts).
#include "app/devtools/dev_test_stroke.h"

#include "core/base/parallel.h"
#include "core/base/tick.h"
#include "core/control/manga_tool.h"
#include "core/image/tile_reserve.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define KILN_COUNT_WITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KILN_COUNT_WITH_ASAN 1
#endif
#endif
#ifdef KILN_COUNT_WITH_ASAN
// The address sanitizer's allocator count (its header is not installed with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace kiln {
namespace {

// Bytes the heap holds for the program now.
size_t HeldBytes() {
#ifdef KILN_COUNT_WITH_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A small brush keeps each run short; the page, view and arc are the window's.
TDevTestStrokeSizes SmallBrushStroke() {
    TDevTestStrokeSizes sizes;
    sizes.brushSize = 30.0;
    sizes.points = 60;
    return sizes;
}

uint32_t g_devTestNow = 0;
uint32_t SteppedDevTestTick() {
    return g_devTestNow += 0x10;
}

TEST(DevTestStroke, TheCaptionReadsTheTicksBetweenAsSignedMilliseconds) {
    EXPECT_EQ(StrokeCaption(1234), "1234 ms");
    EXPECT_EQ(StrokeCaption(-5), "-5 ms");
    // The clock steps 16 ms per reading from just below the wrap; the stroke reads it more than
    // twice (its events are timed too), so only the sign and the unit are fixed here.
    g_devTestNow = 0xFFFFFFF0u;
    NSetTickSource(&SteppedDevTestTick);
    const int32_t ms = RunDevTestStroke(nullptr, SmallBrushStroke());
    NSetTickSource(nullptr);
    EXPECT_GE(ms, 16);
    EXPECT_LT(ms, 1 << 20) << "the wrap was read as a huge unsigned difference";
}

TEST(DevTestStroke, TenStrokesLeakNothingAndLeaveThreadsOn) {
    MangaTool()->SetBrushNormal();
    NSetMultiThread(false);
    // The first run makes what lives for the program (thread records, tables).
    RunDevTestStroke(nullptr, SmallBrushStroke());
    EXPECT_TRUE(NMultiThread());
    // The stock of ready tiles is full at both counts.
    SettleTileReserve();
    const size_t before = HeldBytes();
    for (int run = 0; run < 10; ++run) RunDevTestStroke(nullptr, SmallBrushStroke());
    SettleTileReserve();
    const size_t after = HeldBytes();
    // A leaked page alone would be megabytes; allow the allocator's own bookkeeping.
    EXPECT_LT(after, before + 256 * 1024) << "held " << before << " then " << after;
}

} // namespace
} // namespace kiln
